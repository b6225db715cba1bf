#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/SkillType.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane {
class IAdvertisementManager;
}
namespace Ostrelvane::Data {
class Character;
class Skill;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

// The skill choice of a battle level. Show<int>(level) opens the choice of that level (0: the
// start of the battle). The offers are the next levels of the held and open skills, then gold and
// meat; each has its own button ("Panel/Choice0".."Panel/Choice2", "Panel/Gold", "Panel/Meat").
// A pick reports to the manager's Select after a short real-time delay, while the popup is still
// shown, and then hides it.
class GameLevelUpPopup : public UIPanel {
 public:
  static constexpr int32_t CHOICE_COUNT = 3;
  static constexpr float SELECT_DELAY = 0.2f;  // real seconds between a pick and its report

  struct Choice {
    SelectItemType itemType = SelectItemType::Skill;
    SkillType skillType{};
    int32_t level = 0;
  };

  using UIPanel::Show;
  void Initialize(Data::Character* character, Data::Skill* skill, int32_t bestChapter,
                  IGameLevelUpPopupUIManager* manager, IAdvertisementManager* advertisement);
  // As if the player had picked it.
  void Select(SelectItemType itemType, SkillType skillType, int32_t level);
  void SetSkillLevel(SkillType skillType, int32_t level);

  // The level of the choice shown, and its offers in button order.
  [[nodiscard]] int32_t level() const noexcept { return _level; }
  [[nodiscard]] const std::vector<Choice>& choices() const noexcept { return _choices; }
  [[nodiscard]] const std::map<SkillType, int32_t>& skillLevels() const noexcept { return _skillLevels; }

  void Awake() override;

  Engine::Ref<Gui::Text> _title;
  std::vector<Engine::Ref<Gui::Button>> _choiceButtons;
  std::vector<Engine::Ref<Gui::Text>> _choiceTexts;
  Engine::Ref<Gui::Button> _goldButton;
  Engine::Ref<Gui::Button> _meatButton;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  void MakeChoices();
  void Pick(const Choice& choice);
  // Not bound to the popup, so a forced pick also reports while the popup is hidden.
  static Engine::Routine DelaySelect(Engine::Ref<GameLevelUpPopup> self, Choice choice);
  void Answer(const Choice& choice);

  Data::Character* _character = nullptr;
  Data::Skill* _skill = nullptr;
  IGameLevelUpPopupUIManager* _manager = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  int32_t _bestChapter = 0;
  int32_t _level = 0;
  std::vector<Choice> _choices;
  std::map<SkillType, int32_t> _skillLevels;  // the levels the offers continue from
  Engine::RoutineHandle _select;
  int32_t _showing = 0;  // counts the showings, so a pick hides only the one it answered
};

}  // namespace Ostrelvane::UI
