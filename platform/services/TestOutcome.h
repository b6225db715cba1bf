#pragma once
#include <cstdint>
#include <functional>

namespace Services {

// How a local stand-in answers. Succeed is what a working service does; Fail and Cancel are for
// tests (the service failed; the player backed out).
enum class TestOutcome : int32_t { Succeed, Fail, Cancel };

// Moves an answer to a later frame on the main thread (the app's frame queue). The stand-ins
// answer through it; when it is empty they answer inside the call.
using Post = std::function<void(std::function<void()>)>;

inline void Deliver(const Post& post, std::function<void()> answer) {
  if (post) {
    post(std::move(answer));
  } else {
    answer();
  }
}

}  // namespace Services
