#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "ui/framework/MessageItem.h"

namespace Ostrelvane::UI {

// The toast: each message takes an idle line (or a new one) under `parent`; lines shown together
// start at the same place and overlap, each on its own timeline, the newest on top. The scene's
// toast popup is made on first use, on canvas key 3.
class MessagePopup : public Engine::Component {
 public:
  static constexpr const char* MESSAGE_POPUP_PATH_NAME = "MessagePopup";
  static constexpr const char* MESSAGE_ITEM_PATH_NAME = "MessageItem";
  static constexpr int32_t CANVAS = 3;

  // An empty message is ignored.
  static void ShowMessage(const std::string& message);
  static void ShowMessage(const std::string& message, Engine::Color color);

  Engine::Ref<Engine::GameObject> parent;
  std::vector<Engine::Ref<MessageItem>> messages;

 private:
  [[nodiscard]] MessageItem* GetItem();
};

}  // namespace Ostrelvane::UI
