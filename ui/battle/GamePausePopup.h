#pragma once
#include <string>
#include <vector>

#include "data/Skill.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

// One skill of the pause popup's rows: icon and level stars on a background; an empty slot shows
// only its background.
class SkillInfoItem : public Engine::Component {
 public:
  static constexpr const char* INACTIVE_BG_NAME = "level_up_slot_2";
  static constexpr const char* ACTIVE_BG_NAME = "level_up_slot_1";
  static constexpr const char* AWAKE_BG_NAME = "awake_skill_card";
  static constexpr const char* INACTIVE_LEVEL_STAR = "star_1";
  static constexpr const char* ACTIVE_LEVEL_STAR = "star_2";
  static constexpr const char* AWAKE_LEVEL_STAR = "star_3";

  void SetInfo(const std::string& skillName, const std::string& icon, int32_t level);
  void Clear();

  [[nodiscard]] const std::string& backgroundName() const noexcept { return _backgroundName; }
  [[nodiscard]] const std::string& iconName() const noexcept { return _iconName; }
  // Star i's sprite, or "-" while it is hidden.
  [[nodiscard]] std::vector<std::string> stars() const;

  Engine::Ref<Gui::Image> _background;
  Engine::Ref<Engine::GameObject> _infoObject;
  Engine::Ref<Gui::Image> _skillIcon;
  std::vector<Engine::Ref<Gui::Image>> _starImage;

 private:
  void SetBackground(const char* name);

  std::string _backgroundName;
  std::string _iconName;
  std::vector<std::string> _starNames;
};

// The pause panel: the skills held so far in an active row and a passive row, and the resume
// ("Panel/Resume"), home ("Panel/Home") and sound ("Panel/Sound") buttons, each reported to the
// owner. The sound button flips the mute state its icon shows. The panel does not hide itself:
// the owner hides it as the battle resumes.
class GamePausePopup : public ManagedUIPanel<IGamePausePopupUIManager> {
 public:
  static constexpr const char* SOUND_NORMAL_IMG = "option_icon_2_1";
  static constexpr const char* SOUND_MUTE_IMG = "option_icon_2_2";

  using ManagedUIPanel::Show;
  void Initialize(Data::Skill* skill);
  void Show() override;
  void OnClickedSoundButton();

  [[nodiscard]] bool soundMute() const noexcept { return _soundMute; }

  void Awake() override;

  Engine::Ref<Gui::Button> _resumeButton;
  Engine::Ref<Gui::Button> _homeButton;
  Engine::Ref<Gui::Button> _soundButton;
  Engine::Ref<Gui::Image> _soundImage;
  std::vector<Engine::Ref<SkillInfoItem>> _activeSkills;
  std::vector<Engine::Ref<SkillInfoItem>> _passiveSkills;

 private:
  void ShowSoundIcon();

  Data::Skill* _skill = nullptr;
  bool _soundMute = false;
};

// Explains an awakening: the active skill and the passive that combines with it give the awakened
// skill. Shown with the three rows (active, passive, awakened); the lines come one by one on real
// time, then the equation, and 0.75 s later the close button ("Panel/Close") takes presses. The
// close reports false through the show's callback.
class SkillComboInfoItem : public Engine::Component {
 public:
  void Set(const std::string& icon, const std::string& title, const std::string& desc);
  void Show(bool show) { GetGameObject().SetActive(show); }

  Engine::Ref<Gui::Image> _skillIcon;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _desc;
};

class SkillComboInfoPopup : public UIPanel {
 public:
  static constexpr float LINE_INTERVAL = 0.1f;
  static constexpr float CLOSE_DELAY = 0.75f;

  // The data of Show(data, callback).
  struct Rows {
    const Data::Skill::ActiveSkillInfo* active = nullptr;
    const Data::Skill::PassiveSkillInfo* passive = nullptr;
    const Data::Skill::ActiveSkillInfo* awake = nullptr;  // the active's awakened level
  };

  void Close() override;
  [[nodiscard]] bool closable() const;
  // The active skill whose awakening the popup explains, NONE before a show with rows.
  [[nodiscard]] SkillType ActiveType() const noexcept { return _activeType; }

  void OnDisable() override;

  std::vector<Engine::Ref<SkillComboInfoItem>> skillComboInfos;
  Engine::Ref<Gui::Image> _activeCircleIcon;
  Engine::Ref<Gui::Image> _passiveCircleIcon;
  Engine::Ref<Gui::Image> _awakeCircleIcon;
  Engine::Ref<Engine::GameObject> _equation;
  Engine::Ref<Engine::GameObject> _closeText;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  Engine::Routine Reveal();
  Engine::RoutineHandle _reveal;
  SkillType _activeType = SkillType::NONE;
};

}  // namespace Ostrelvane::UI
