#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Gui {

class Text;

enum class InputContentType : int32_t { Standard = 0, IntegerNumber = 1, Alphanumeric = 2 };

// A one-line text entry. A click focuses it; while focused it takes typed text, "Backspace"
// removes the last character and "Return" ends the edit, as does a press anywhere else. The
// character limit counts characters (code points), not bytes. One field is focused at a time.
class InputField : public Selectable {
 public:
  [[nodiscard]] const std::string& GetText() const noexcept { return _text; }
  // Filters by content type and limit; raises OnValueChanged when the text changes.
  void SetText(const std::string& text);
  [[nodiscard]] bool IsFocused() const noexcept;
  void Activate();
  void Deactivate();  // raises OnEndEdit when it was focused
  Engine::Event<const std::string&>& OnValueChanged() noexcept { return _onValueChanged; }
  Engine::Event<const std::string&>& OnEndEdit() noexcept { return _onEndEdit; }
  bool Press();

  [[nodiscard]] uint32_t Handles() const noexcept override { return Down | Up | Click; }
  void OnPointerClick(const PointerEventData&) override { Press(); }
  void Awake() override { ShowText(); }
  void Update() override;
  void OnDisable() override;

  std::string _text;
  Engine::Ref<Text> _textComponent;
  Engine::Ref<Engine::GameObject> _placeholder;
  int32_t _characterLimit = 0;
  InputContentType _contentType = InputContentType::Standard;

 private:
  [[nodiscard]] std::string Filter(const std::string& text) const;
  void ShowText();
  Engine::Event<const std::string&> _onValueChanged;
  Engine::Event<const std::string&> _onEndEdit;
};

}  // namespace Gui
