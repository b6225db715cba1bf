#pragma once
#include "data/Profile.h"
#include "data/User.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class IProfileUIManager {
 public:
  virtual ~IProfileUIManager() = default;
  virtual void OnClickProfile() = 0;
};

// The lobby's profile widget: the player's nickname, level and progress to the next level.
class Profile final : public ManagedUIObject<IProfileUIManager> {
 public:
  static constexpr const char* PATH_NAME = "Profile";

  // The data outlive the widget.
  void Initialize(const Data::User* user, const Data::Profile* profile);
  void UpdateInfo();
  void UpdateNickname();

  void Awake() override;

  Engine::Ref<Gui::Text> _nickname;
  Engine::Ref<Gui::Text> _level;
  Engine::Ref<Gui::Slider> _expSlider;
  Engine::Ref<Gui::Button> _button;

 private:
  const Data::User* _user = nullptr;
  const Data::Profile* _profile = nullptr;
};

}  // namespace Ostrelvane::UI
