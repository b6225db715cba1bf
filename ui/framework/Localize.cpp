/*
 * Keeps a label in step with the current language by looking its id up through LocalizedText,
 * which UseLocalization connects to the game's localization.
 */
#include "ui/framework/Localize.h"

#include "core/Localization.h"
#include "platform/engine/RuntimeService.h"
#include "platform/ui/Text.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
namespace {
class LocalizationSource final : public ITextSource {
 public:
  [[nodiscard]] std::string Get(std::string_view id) const override { return Localization::Get(id); }
};
}  // namespace

void Localize::UseLocalization() {
  // Static because LocalizedText is given a pointer to it, which must stay valid after this call.
  static const LocalizationSource source;
  // The language event is one per runtime: relay it once in each.
  struct Relay {
    Relay() {
      Localization::onLanguageChange.Subscribe([] { LocalizedText::LanguageChanged().Raise(); });
    }
  };
  (void)Engine::RuntimeService<Relay>::GetOrDetached();
  // Set on every call, while the relay above subscribes only when a runtime first creates it.
  LocalizedText::SetSource(&source);
}

void Localize::Awake() {
  _token = LocalizedText::LanguageChanged().Subscribe([this] { SetText(); });
}

void Localize::Start() {
  if (_setOnStart) SetText();
}

void Localize::OnDestroy() {
  // The subscription holds a raw this, so it must end with the component. Token 0 means there is
  // none.
  if (_token != 0) LocalizedText::LanguageChanged().Unsubscribe(_token);
  _token = 0;
}

void Localize::SetText() {
  // An empty id leaves the label's present text untouched.
  if (_id.empty()) return;
  Engine::GameObject* target = _target ? _target.Get() : &GetGameObject();
  if (auto* text = target->GetComponent<Gui::Text>()) text->SetText(LocalizedText::Get(_id));
}

void Localize::SetText(std::string id) {
  _id = std::move(id);
  SetText();
}

}  // namespace Ostrelvane::UI
