#pragma once
#include <cstdint>

#include "data/User.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/Buttons.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class IProfilePopupUIManager {
 public:
  virtual ~IProfilePopupUIManager() = default;
  virtual void OnClickedChangeName() = 0;
};

// The player's nickname and account id, with the button that opens the nickname change. The two
// tabs only mark which one is chosen.
class ProfilePopup : public ManagedUIPanel<IProfilePopupUIManager> {
 public:
  static constexpr const char* PATH_NAME = "ProfilePopup";
  static constexpr int32_t CANVAS = 3;

  enum class ButtonType : int32_t { Thumbnail = 0, Frame = 1 };

  using ManagedUIPanel::Show;
  void Awake() override;
  void OnDestroy() override;
  // The user outlives the popup.
  void Initialize(const Data::User* user);
  void UpdateNickname();
  void Show() override;
  void OnClick(bool isOn, int32_t index);
  [[nodiscard]] ButtonType currentType() const noexcept { return _currentType; }

  Engine::Ref<Gui::Text> _nickname;
  Engine::Ref<Gui::Text> _userId;
  Engine::Ref<Gui::Button> _changeName;
  Engine::Ref<ButtonGroup> _buttonGroup;
  Engine::Ref<Toggle> _profileThumbnail;
  Engine::Ref<Toggle> _profileFrame;

 private:
  void Relabel();

  const Data::User* _user = nullptr;
  ButtonType _currentType = ButtonType::Thumbnail;
  uint64_t _languageToken = 0;
};

}  // namespace Ostrelvane::UI
