#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Event.h"

namespace Ostrelvane::Network {

// How the screen shows a failed request's text.
enum class FailureView : int32_t { ErrorDialog = 0, Message = 1 };

struct RequestFailure {
  std::string text;
  FailureView view = FailureView::ErrorDialog;
};

// An error of the whole account (another device signed in, maintenance, a block): the game ends
// once the player closes its dialog when quits is set.
struct AccountError {
  std::string text;
  bool quits = false;
};

// What the client has to tell the player. It shows nothing itself: the scenes subscribe and show
// the dialog or the busy indicator, so that a caller without a screen can use the client. One set
// per running world; main thread only.
struct NetworkReports {
  Engine::Event<const RequestFailure&> requestFailed;
  Engine::Event<const AccountError&> accountError;
  Engine::Event<bool> busy;  // true while a purchase is under way, false when it answered

  [[nodiscard]] static NetworkReports& Current();
};

}  // namespace Ostrelvane::Network
