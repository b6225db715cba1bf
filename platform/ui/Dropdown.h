#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Gui {

class Text;

// A choice among texts. A click opens a list of the options below it, above everything else on
// its canvas, with a screen-wide blocker behind: choosing an option sets the value and closes the
// list, a press on the blocker closes it unchanged. The list's objects are "Blocker" and
// "Dropdown List" (items "Item 0", "Item 1", ... each with a "Label") on the canvas.
class Dropdown : public Selectable {
 public:
  [[nodiscard]] int32_t Value() const noexcept { return _value; }
  void SetValue(int32_t v, bool notify = true);
  void SetOptions(std::vector<std::string> options);
  [[nodiscard]] const std::vector<std::string>& Options() const noexcept { return _options; }
  [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(_list); }
  void Show();
  void Hide();
  Engine::Event<int32_t>& OnValueChanged() noexcept { return _onValueChanged; }
  bool Press();

  [[nodiscard]] uint32_t Handles() const noexcept override { return Down | Up | Click; }
  void OnPointerClick(const PointerEventData&) override { Press(); }
  void Awake() override { RefreshShownValue(); }
  void OnDisable() override;

  std::vector<std::string> _options;
  int32_t _value = 0;
  Engine::Ref<Text> _captionText;
  float _itemHeight = 60;
  float _fontSize = 28;

 private:
  void RefreshShownValue();
  Engine::Ref<Engine::GameObject> _list;
  Engine::Ref<Engine::GameObject> _blocker;
  Engine::Event<int32_t> _onValueChanged;
};

}  // namespace Gui
