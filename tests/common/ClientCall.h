#pragma once
// One call through a test's own embedded client, polled until it answers: the client answers on
// a later poll, and each poll counts as a frame of its frame counter.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/backend/EmbeddedClient.h"

namespace TestCommon {

inline Backend::Result CallAndPoll(Backend::EmbeddedClient& client, int64_t& frame,
                                   const std::function<void(Backend::Client::Callback)>& send) {
  std::optional<Backend::Result> answer;
  send([&](const Backend::Result& r) { answer = r; });
  for (int i = 0; i < 10 && !answer; ++i) {
    ++frame;
    client.Poll();
  }
  return answer.value_or(Backend::Result::Failure("0", "NotAnswered", "not answered"));
}

}  // namespace TestCommon
