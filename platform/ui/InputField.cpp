#include "platform/ui/InputField.h"

#include <cctype>

#include "platform/base/Utf8.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/RuntimeService.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace Gui {
namespace {
// The focused field of the current runtime.
struct Focus {
  Engine::Ref<InputField> field;
};
Engine::Ref<InputField>& Focused() {
  return Engine::RuntimeService<Focus>::GetOrDetached().field;
}
}  // namespace

bool InputField::IsFocused() const noexcept {
  return Focused().Get() == this;
}

std::string InputField::Filter(const std::string& text) const {
  std::string out;
  int32_t chars = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const char32_t cp = Base::Utf8::Next(text, i);
    const bool ascii = cp < 0x80;
    bool ok = true;
    if (_contentType == InputContentType::IntegerNumber)
      ok = ascii && (std::isdigit(static_cast<int>(cp)) || (cp == '-' && out.empty()));
    else if (_contentType == InputContentType::Alphanumeric)
      ok = ascii && std::isalnum(static_cast<int>(cp));
    else
      ok = cp >= 0x20;  // no control characters
    if (ok) {
      if (_characterLimit > 0 && chars >= _characterLimit) break;
      // A malformed byte is kept as the replacement character, as the text shows it.
      if (cp == Base::Utf8::REPLACEMENT)
        Base::Utf8::Append(out, cp);
      else
        out.append(text, start, i - start);
      ++chars;
    }
  }
  return out;
}

void InputField::SetText(const std::string& text) {
  std::string filtered = Filter(text);
  if (filtered == _text) return;
  _text = std::move(filtered);
  ShowText();
  _onValueChanged.Raise(_text);
}

void InputField::ShowText() {
  if (Text* t = _textComponent.Get()) t->SetText(_text);
  if (auto* p = _placeholder.Get()) p->SetActive(_text.empty());
}

void InputField::Activate() {
  if (!IsInteractable() || IsFocused()) return;
  if (InputField* other = Focused().Get()) other->Deactivate();
  Focused() = this;
}

void InputField::Deactivate() {
  if (!IsFocused()) return;
  Focused() = nullptr;
  _onEndEdit.Raise(_text);
}

bool InputField::Press() {
  if (!IsInteractable()) return false;
  Activate();
  return true;
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  Deactivate();
}

void InputField::Update() {
  if (!IsFocused()) return;
  const auto& pointer = UiSystem::Primary();
  if (pointer.down) {
    Engine::GameObject* hit = pointer.pressHit.Get();
    if (hit == nullptr || !hit->GetTransform().IsChildOf(GetTransform())) {
      Deactivate();
      return;
    }
  }
  for (const auto& e : Engine::RawInput::Get().Events()) {
    using K = Engine::RawInputEvent::Kind;
    if (e.kind == K::Text) {
      SetText(_text + e.text);
    } else if (e.kind == K::KeyDown && e.key == "Backspace" && !_text.empty()) {
      size_t cut = _text.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80) --cut;
      SetText(_text.substr(0, cut));
    } else if (e.kind == K::KeyDown && (e.key == "Return" || e.key == "Keypad Enter")) {
      Deactivate();
      return;
    }
  }
}

}  // namespace Gui
