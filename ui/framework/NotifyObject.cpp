/*
 * Applies look, visibility and count to a badge. Set turns the type into a sprite name and lets
 * the scene's sprite cache, reached through Manager, put it on the icon.
 */
#include "ui/framework/NotifyObject.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

void NotifyObject::Set(RedDotType type) {
  // None falls through to the normal dot like any unlisted value; hiding the badge is the job of
  // Show(false).
  const char* name = type == RedDotType::Equip     ? EQUIP_ICON_NAME
                     : type == RedDotType::LevelUp ? LEVELUP_ICON_NAME
                     : type == RedDotType::Number  ? NUMBER_ICON_NAME
                                                   : NORMAL_ICON_NAME;
  if (auto* manager = Manager::Instance()) manager->sprites().SetSprite(_icon.Get(), name);
}

void NotifyObject::Show(bool show) {
  GetGameObject().SetActive(show);
}

bool NotifyObject::IsShow() const {
  return GetGameObject().ActiveSelf();
}

void NotifyObject::SetNum(int32_t num) {
  Gui::Text* text = _number.Get();
  if (text == nullptr) return;
  text->SetText(std::to_string(num));
  text->GetGameObject().SetActive(true);
}

}  // namespace Ostrelvane::UI
