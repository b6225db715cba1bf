/*
 * Stamps queued callbacks with a frame number and runs them from a later Poll, which catches what
 * they throw.
 */
#include "platform/backend/Delivery.h"

#include <exception>

#include "platform/engine/Log.h"

namespace Backend {

Delivery::Delivery(std::function<int64_t()> frameCounter) : _frameCounter(std::move(frameCounter)) {}

int64_t Delivery::Now() const {
  return _frameCounter ? _frameCounter() : _polls;
}

void Delivery::Post(std::function<void()> answer) {
  _queue.push_back({Now(), std::move(answer)});
}

void Delivery::Poll() {
  const int64_t now = Now();
  ++_polls;
  // Answers posted while this runs carry a stamp >= now and stay queued.
  while (!_queue.empty() && _queue.front().stamp < now) {
    // The entry leaves the queue before its callback runs, so a callback that throws is not run
    // again and one that posts finds the queue consistent.
    auto answer = std::move(_queue.front().answer);
    _queue.pop_front();
    try {
      answer();
    } catch (const std::exception& e) {
      Engine::Log::Error("Backend", "an answer callback threw: {}", e.what());
    } catch (...) {
      Engine::Log::Error("Backend", "an answer callback threw");
    }
  }
}

}  // namespace Backend
