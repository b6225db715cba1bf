/*
 * Fills the popup for one missing currency and turns a button press into a jump to a place that
 * offers it. Set stores the currency, and OnClick later maps it through LinkOf and passes the link
 * to the shortcut handler.
 */
#include "ui/framework/CurrencyInsufficientPopup.h"

#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

void CurrencyInsufficientPopup::Awake() {
  UIPanel::Awake();
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

void CurrencyInsufficientPopup::Set(CurrencyType type, const std::string& title, const std::string& desc,
                                    const std::string& message, const std::string& icon,
                                    const std::string& slot) {
  _type = type;
  if (_title) _title->SetText(title);
  if (_desc) _desc->SetText(desc);
  if (_message) _message->SetText(message);
  // The sprites come from the manager; without one the texts still change and both images stay as
  // they were.
  if (auto* manager = Manager::Instance()) {
    manager->sprites().SetSprite(_icon.Get(), icon);
    manager->sprites().SetSprite(_slot.Get(), slot);
  }
}

std::optional<LinkType> CurrencyInsufficientPopup::LinkOf(CurrencyType type) noexcept {
  switch (type) {
    case CurrencyType::Gold:
      return LinkType::LINK_SHOP_GOLD;
    case CurrencyType::Gem:
      return LinkType::LINK_SHOP_GEM;
    case CurrencyType::Energy:
      return LinkType::LINK_ENERGY_RECHARGE;
    case CurrencyType::Dna:
      return LinkType::LINK_CHALLENGE;
    default:
      return std::nullopt;
  }
}

// Without a handler the button simply closes the popup. The popup hides only after the handler has
// taken the link.
void CurrencyInsufficientPopup::OnClick() {
  if (_shortCutHandler == nullptr) {
    Hide();
    return;
  }
  std::optional<LinkType> link = LinkOf(_type);
  if (!link) return;
  _shortCutHandler->OnTouch(*link);
  Hide();
}

}  // namespace Ostrelvane::UI
