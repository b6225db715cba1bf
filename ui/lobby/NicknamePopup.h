#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/User.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class INicknamePopupUIManager {
 public:
  virtual ~INicknamePopupUIManager() = default;
  virtual void ChangeNickname() = 0;
};

// A new nickname: the first change free, later ones for gems, each followed by a cool-down. One
// request at a time; a refusal by the server leaves the popup open behind its error dialog.
class NicknamePopup : public ManagedUIPanel<INicknamePopupUIManager> {
 public:
  static constexpr const char* PATH_NAME = "NicknamePopup";
  static constexpr int32_t CANVAS = 3;
  static constexpr int32_t MIN_LENGTH = 2;
  static constexpr size_t MAX_UTF16_UNITS = 20;  // what the backend stores

  using ManagedUIPanel::Show;
  void Awake() override;
  void Initialize(const Data::User* user) noexcept { _user = user; }
  void Show() override;
  void Hide() override;
  void UpdateInfo();
  void OnClick();
  [[nodiscard]] bool Requesting() const noexcept { return _requesting; }

  // The toast that refuses the name, none when it may be sent.
  [[nodiscard]] static std::optional<std::string> Refusal(std::string_view name, std::string_view current);
  // The countdown's line for the time left: minutes and seconds under an hour, else hours and minutes.
  [[nodiscard]] static std::string LeftLine(int64_t leftSeconds);

  Engine::Ref<Gui::InputField> _inputNameField;
  Engine::Ref<Gui::Text> _placeholder;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Engine::GameObject> _paid;
  Engine::Ref<Engine::GameObject> _free;
  Engine::Ref<Gui::Text> _coolTime;
  Engine::Ref<Engine::GameObject> _currencyIcon;
  Engine::Ref<Gui::Text> _currencyValue;

 private:
  [[nodiscard]] Data::DateTime CoolEnd() const;
  Engine::Routine Countdown();

  const Data::User* _user = nullptr;
  Engine::RoutineHandle _countdown;
  bool _requesting = false;
};

}  // namespace Ostrelvane::UI
