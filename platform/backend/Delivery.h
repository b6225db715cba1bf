#pragma once
#include <cstdint>
#include <deque>
#include <functional>

namespace Backend {

// The main-thread queue of answers. Post stamps an answer with the current frame; Poll runs, in
// post order, every answer stamped before the frame it runs in, so nothing posted during a frame
// runs in that frame. The frame comes from the counter given (the engine's frame count); without
// one the queue counts its own polls, and then an answer waits for one full poll in between (a
// frame later at the earliest wherever the loop places Poll). Main thread only.
class Delivery {
 public:
  explicit Delivery(std::function<int64_t()> frameCounter = {});

  void Post(std::function<void()> answer);
  // Runs what is due. An answer that posts again is run by a later poll. An exception from an
  // answer is logged and does not stop the others.
  void Poll();
  [[nodiscard]] size_t Pending() const noexcept { return _queue.size(); }

 private:
  struct Entry {
    int64_t stamp;
    std::function<void()> answer;
  };
  [[nodiscard]] int64_t Now() const;

  std::function<int64_t()> _frameCounter;
  int64_t _polls = 0;
  std::deque<Entry> _queue;
};

}  // namespace Backend
