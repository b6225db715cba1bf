#pragma once
#include <optional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/CurrencyType.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/IShortCutHandler.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::UI {

// Tells the player a currency is short; its button jumps to where that currency can be had. Only
// gold, gem, energy and DNA have a place to jump to: for any other currency the button does
// nothing and the popup stays.
class CurrencyInsufficientPopup : public UIPanel {
 public:
  static constexpr const char* PATH_NAME = "CurrencyInsufficientPopup";
  static constexpr int32_t CANVAS = 4;

  // The handler outlives the popup (or is cleared first).
  void Initialize(IShortCutHandler* shortCutHandler) noexcept { _shortCutHandler = shortCutHandler; }
  void Set(CurrencyType type, const std::string& title, const std::string& desc, const std::string& message,
           const std::string& icon, const std::string& slot);
  // The jump for a currency, if it has one.
  [[nodiscard]] static std::optional<LinkType> LinkOf(CurrencyType type) noexcept;

  void Awake() override;

  CurrencyType _type = CurrencyType::None;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _desc;
  Engine::Ref<Gui::Text> _message;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Button> _button;

 private:
  void OnClick();

  IShortCutHandler* _shortCutHandler = nullptr;
};

}  // namespace Ostrelvane::UI
