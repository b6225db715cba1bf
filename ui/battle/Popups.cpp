// The battle's popups that answer by one button each: battle effects and the control tutorial.
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "data/Option.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "ui/battle/BattleEffectInfoPopup.h"
#include "ui/battle/BattleTexts.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
namespace {

void SetText(Engine::Ref<Gui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

template <typename F>
void OnClick(Engine::Ref<Gui::Button>& button, F&& f) {
  if (auto* b = button.Get()) b->OnClick().Subscribe(std::forward<F>(f));
}

}  // namespace

void BattleEffectInfoPopup::Awake() {
  UIPanel::Awake();
  OnClick(_okButton, [this] { Close(); });
}

void BattleEffectInfoPopup::ShowData(const std::any& data, Callback callback) {
  if (const auto* effects = std::any_cast<BattleEffects>(&data)) _effects = *effects;
  std::string lines;
  for (const auto& [type, value] : _effects)
    lines += fmt::format("{}{} {}", lines.empty() ? "" : "\n", TableDb::EnumName(type), value);
  SetText(_text, lines);
  UIPanel::Show(std::move(callback));
}

}  // namespace Ostrelvane::UI
