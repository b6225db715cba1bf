/*
 * Shows toast messages through one popup per world and a pool of lines. ShowMessage finds or makes
 * the popup, takes a line from GetItem, parents and activates it, and hands it the text. The line
 * goes back to the pool by deactivating itself when its run ends.
 */
#include "ui/framework/MessagePopup.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {
namespace {
// Each world's own popup.
struct Popup {
  Engine::Ref<MessagePopup> popup;
};
Engine::Ref<MessagePopup>& Kept() {
  return Engine::RuntimeService<Popup>::GetOrDetached().popup;
}
}  // namespace

void MessagePopup::ShowMessage(const std::string& message) {
  if (message.empty()) return;
  ShowMessage(message, Engine::Color::White());
}

void MessagePopup::ShowMessage(const std::string& message, Engine::Color color) {
  if (message.empty()) return;
  // The popup is looked up in three steps: the one kept from an earlier call, one already present
  // in the scene, then a new one from the template.
  MessagePopup* popup = Kept().Get();
  if (popup == nullptr) {
    if (auto* runtime = Engine::Runtime::Current()) popup = runtime->FindObjectOfType<MessagePopup>();
  }
  if (popup == nullptr) {
    Engine::GameObject* go = Detail::InstantiateUI(MESSAGE_POPUP_PATH_NAME);
    if (go == nullptr) return;
    if (auto* manager = Manager::Instance()) manager->AttachCanvas(go, CANVAS);
    popup = go->GetComponent<MessagePopup>();
    if (popup == nullptr) return;
  }
  Kept() = popup;
  MessageItem* item = popup->GetItem();
  if (item == nullptr) return;
  Engine::Transform* under = popup->parent ? &popup->parent->GetTransform() : &popup->GetTransform();
  item->GetTransform().SetParent(under, false);
  item->GetTransform().SetAsLastSibling();  // the newest line is drawn over the older ones
  item->GetGameObject().SetActive(true);    // a reused line is idle (inactive) until now
  item->Set(message, color);
}

// Takes the first inactive line and instantiates only when all are busy, so the pool grows to the
// largest number of lines shown at once: three overlapping messages leave three lines.
MessageItem* MessagePopup::GetItem() {
  for (auto& ref : messages)
    if (MessageItem* m = ref.Get(); m != nullptr && !m->GetGameObject().ActiveSelf()) return m;
  Engine::GameObject* go = Detail::InstantiateUI(MESSAGE_ITEM_PATH_NAME);
  if (go == nullptr) return nullptr;
  auto* item = go->GetComponent<MessageItem>();
  if (item != nullptr) messages.emplace_back(item);  // made lines join the pool
  return item;
}

}  // namespace Ostrelvane::UI
