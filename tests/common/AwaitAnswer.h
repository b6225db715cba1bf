#pragma once
#include <memory>
#include <optional>

#include "platform/engine/Driver.h"

namespace TestCommon {

// Sends one request through send(callback) and steps frames until it is answered (or four
// seconds pass); the answer's success flag, false when none came.
template <typename Send>
bool AwaitAnswer(Engine::Driver& driver, Send send) {
  // Shared with the callback, which may be answered after this returns.
  auto heard = std::make_shared<std::optional<bool>>();
  send([heard](bool ok, const auto&...) { *heard = ok; });
  driver.StepUntil([&] { return heard->has_value(); }, 240);
  return heard->value_or(false);
}

}  // namespace TestCommon
