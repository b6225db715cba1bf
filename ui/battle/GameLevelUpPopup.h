#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/tween/Tweens.h"
#include "tables/SkillType.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane {
class IAdvertisementManager;
}
namespace Ostrelvane::Data {
class Character;
class Skill;
class User;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

// A card's owner: the popup.
class IGameLevelUpItemUIManager {
 public:
  virtual ~IGameLevelUpItemUIManager() = default;
  virtual void Select(SelectItemType itemType, SkillType skillType, int32_t level) = 0;
};

// One level star of a card.
class GameLevelUpItemStar : public Engine::Component {
 public:
  static constexpr const char* INACTIVE_LEVEL_STAR = "star_1";
  static constexpr const char* ACTIVE_LEVEL_STAR = "star_2";
  static constexpr const char* AWAKE_LEVEL_STAR = "star_3";
  static constexpr Engine::Color START_COLOR{1, 1, 1, 1};
  static constexpr Engine::Color END_COLOR{0.5f, 0.5f, 0.5f, 1};
  static constexpr float FLICKER_SPEED = 1.5f;  // blend per real second, each way

  void Initialize(bool active, bool awake);
  // Dims and brightens the star on real time until stopped; a restart replaces the running one.
  void StartFlicker();
  void StopFlicker();
  void ShowEffect();
  [[nodiscard]] const std::string& spriteName() const noexcept { return _spriteName; }
  [[nodiscard]] bool IsFlickering() const noexcept { return _flicker.IsRunning(); }

  Engine::Ref<Gui::Image> _starImage;
  Engine::Ref<Gui::Image> _effectImage;
  Engine::Ref<Engine::GameObject> _effect;

 private:
  Engine::Routine Flicker();

  std::string _spriteName;
  Engine::RoutineHandle _flicker;
};

// One icon of the rows of held skills; an empty name hides it.
class GameLevelUpObtainSkill : public Engine::Component {
 public:
  void SetIcon(const std::string& iconName);

  Engine::Ref<Gui::Image> _icon;
};

// The popup's record of one skill for the whole battle.
struct LevelUpSkillInfo {
  SkillType skillType = SkillType::NONE;
  std::string name;
  std::string icon;
  std::string description;
  int32_t level = 0;  // 0: not held
  int32_t unlockChapter = 0;
  std::vector<SkillType> combineInfos;  // a passive's: the actives it awakens
  std::vector<std::string> _names;      // entry i: the texts of level i + 1
  std::vector<std::string> _icons;
  std::vector<std::string> _descriptionList;
  bool awake = false;

  void AddName(std::string value) { _names.push_back(std::move(value)); }
  void AddIcon(std::string value) { _icons.push_back(std::move(value)); }
  void AddDescription(std::string value) { _descriptionList.push_back(std::move(value)); }
  void SetName(int32_t i);
  void SetIcon(int32_t i);
  void SetDescription(int32_t i);
  // Icon entry i, or the last one past the end.
  [[nodiscard]] std::string GetIcon(int32_t i) const;
  // Shows the texts the next pick gives, or marks the skill awake at its top.
  void SetInfo(bool activeSkill);
};

// One card: what a pick of it reports, and how it looks.
class GameLevelUpItem : public Engine::Component {
 public:
  static constexpr const char* ACTIVE_SKILL_CARD = "active_skill_card";
  static constexpr const char* PASSIVE_SKILL_CARD = "passive_skill_card";
  static constexpr const char* AWAKE_SKILL_CARD = "awake_skill_card";
  static constexpr Engine::Vector3 BUTTON_START_SCALE{0.95f, 0.95f, 1};
  static constexpr Engine::Vector3 BUTTON_END_SCALE{1.1f, 1.1f, 1};
  static constexpr float START_SHADOW_ALPHA = 0;
  static constexpr float END_SHADOW_ALPHA = 0.5f;
  static constexpr Engine::Color START_COLOR{1, 1, 1, 1};
  static constexpr Engine::Color END_COLOR{0.5f, 0.5f, 0.5f, 1};
  static constexpr float BUTTON_ANIM_SPEED = 7;  // the pick's swell and settle, per real second
  static constexpr float FADE_SPEED = 3;         // the others' dimming, per real second

  void Initialize(IGameLevelUpItemUIManager* manager) { _gameLevelUpItemUIManager = manager; }
  // combineInfos: icon name -> whether that active is held; null for none.
  void SetItem(SelectItemType itemType, const LevelUpSkillInfo& skillInfo,
               const std::map<std::string, bool>* combineInfos);
  void Select();
  void SelectedItem(SkillType skillType);

  [[nodiscard]] SelectItemType itemType() const noexcept { return _itemType; }
  [[nodiscard]] const std::string& backgroundName() const noexcept { return _backgroundName; }
  [[nodiscard]] int32_t targetIndex() const noexcept { return _targetIndex; }

  void Awake() override;

  SkillType skillType = SkillType::NONE;
  int32_t level = 0;  // the skill's level before the pick

  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Gui::Image> _background;
  Engine::Ref<Engine::GameObject> _newLabel;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Image> _icon;
  Engine::Ref<Gui::Text> _description;
  std::vector<Engine::Ref<GameLevelUpItemStar>> _starImage;
  std::vector<Engine::Ref<Gui::Image>> _combineItems;
  Engine::Ref<Gui::Image> _shadow;

 private:
  // The picked card swells from BUTTON_START_SCALE to BUTTON_END_SCALE and settles at rest, its
  // star's effect showing halfway; the others dim. Both on real time: the battle stands still.
  void ButtonScale();
  void UnSelected();
  void StopMotion();

  SelectItemType _itemType = SelectItemType::Skill;
  int32_t _targetIndex = 0;
  std::string _backgroundName;
  IGameLevelUpItemUIManager* _gameLevelUpItemUIManager = nullptr;
  Gui::TweenHandle _scaleTween;
  Gui::TweenHandle _fadeTween;
};

// The skill choice of a battle level. Show<int>(level) lays out the cards drawn from the battle's
// record of skills ("Panel/Choice0".."Panel/Choice2"); a pick reports to the owner's Select half a
// real second later and closes. Refresh ("Panel/Refresh") draws again while presses are left for
// the battle; take-all ("Panel/AllGet") picks every card on show when each can be taken.
class GameLevelUpPopup : public UIPanel, public IGameLevelUpItemUIManager {
 public:
  static constexpr float SELECT_DELAY = 0.5f;  // real seconds between a pick and its report

  using UIPanel::Show;
  void Initialize(Data::Character* character, Data::Skill* skill, int32_t bestChapter,
                  IGameLevelUpPopupUIManager* manager, IAdvertisementManager* advertisement,
                  const Data::User* user = nullptr);
  // A pick, from a card or from take-all; level is the skill's level before it.
  void Select(SelectItemType itemType, SkillType skillType, int32_t level) override;
  // A level gained elsewhere (the lucky box).
  void SetSkillLevel(SkillType skillType, int32_t level);
  void OnClickedRefresh();
  void GetAllSkill();

  [[nodiscard]] int32_t level() const noexcept { return _level; }
  [[nodiscard]] int32_t refreshCount() const noexcept { return _refreshCount; }
  [[nodiscard]] int32_t allGetCount() const noexcept { return _allGetCount; }
  // Picks not yet reported: the owner resumes the battle only after the last.
  [[nodiscard]] int32_t pendingReports() const noexcept { return _pending; }
  // The cards on show, in slot order.
  [[nodiscard]] std::vector<const GameLevelUpItem*> shownItems() const;
  [[nodiscard]] const LevelUpSkillInfo* skillInfo(SkillType type) const;
  [[nodiscard]] const std::vector<SkillType>& acquiredActiveTypes() const noexcept {
    return _acquiredActiveTypes;
  }
  [[nodiscard]] const std::vector<SkillType>& acquiredPassiveTypes() const noexcept {
    return _acquiredPassiveTypes;
  }

  void Awake() override;

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Ostrelvane::UIAnimation> _titleAnimation;
  std::vector<Engine::Ref<GameLevelUpItem>> _selectedItems;
  std::vector<Engine::Ref<GameLevelUpObtainSkill>> _activeSkillInfos;
  std::vector<Engine::Ref<GameLevelUpObtainSkill>> _passiveSkillInfos;
  Engine::Ref<Engine::GameObject> _selectBlock;
  Engine::Ref<Gui::Button> _refreshButton;
  Engine::Ref<Engine::GameObject> _adRefresh;
  Engine::Ref<Engine::GameObject> _dnaRefresh;
  Engine::Ref<Gui::Button> _allGetButton;
  Engine::Ref<Gui::Text> _allGetText;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  void UpdateActiveSkillInfo();
  void UpdatePassiveSkillInfo();
  void RandomList();
  [[nodiscard]] bool AllGetAble(int32_t active, int32_t passive) const;
  void SetAllGetText();
  void TakeAll();
  void SetButtonShown(Engine::Ref<Gui::Button>& button, bool shown);
  [[nodiscard]] LevelUpSkillInfo* Info(SkillType type);
  // Not bound to the popup, so each report of a take-all arrives.
  static Engine::Routine DelaySelect(Engine::Ref<GameLevelUpPopup> self, SelectItemType itemType,
                                     SkillType skillType, int32_t level, int32_t showing);

  Data::Character* _character = nullptr;
  Data::Skill* _skill = nullptr;
  const Data::User* _user = nullptr;
  IGameLevelUpPopupUIManager* _manager = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  int32_t _bestChapter = 0;
  int32_t _level = 0;
  std::map<SkillType, LevelUpSkillInfo> _initActiveSkills;
  std::map<SkillType, LevelUpSkillInfo> _initPassiveSkills;
  std::vector<LevelUpSkillInfo> _initSubItems;  // gold, meat
  std::vector<SkillType> _allActiveTypes;
  std::vector<SkillType> _allPassiveTypes;
  std::vector<SkillType> _acquiredActiveTypes;
  std::vector<SkillType> _acquiredPassiveTypes;
  std::vector<LevelUpSkillInfo*> _selectSkillInfoList;
  int32_t _activeSkillLastIndex = -1;
  size_t _shownCount = 0;
  int32_t _refreshCount = 1;
  int32_t _allGetMaxCount = 0;
  int32_t _allGetCount = 0;
  int32_t _pending = 0;  // reports still to come of this opening's picks
  bool _picked = false;  // one pick per opening, take-all aside
  int32_t _showing = 0;  // counts the openings, so a report closes only the one it answered
};

}  // namespace Ostrelvane::UI
