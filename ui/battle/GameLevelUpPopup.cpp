#include "ui/battle/GameLevelUpPopup.h"

#include <fmt/format.h>

#include "data/Skill.h"
#include "platform/engine/GameObject.h"
#include "tables/TableConstraints.h"
#include "ui/battle/BattleTexts.h"

namespace Ostrelvane::UI {
namespace {

constexpr int32_t FIRST_ACTIVE = 100;
constexpr int32_t FIRST_PASSIVE = 150;
constexpr int32_t LAST_LEVEL_UP_PASSIVE = 157;

}  // namespace

void GameLevelUpPopup::Awake() {
  UIPanel::Awake();
  for (size_t i = 0; i < _choiceButtons.size(); ++i)
    if (auto* button = _choiceButtons[i].Get())
      button->OnClick().Subscribe([this, i] {
        if (i < _choices.size()) Pick(_choices[i]);
      });
  if (auto* gold = _goldButton.Get())
    gold->OnClick().Subscribe([this] { Pick({SelectItemType::Gold, {}, 0}); });
  if (auto* meat = _meatButton.Get())
    meat->OnClick().Subscribe([this] { Pick({SelectItemType::Meat, {}, 0}); });
}

void GameLevelUpPopup::Initialize(Data::Character* character, Data::Skill* skill, int32_t bestChapter,
                                  IGameLevelUpPopupUIManager* manager, IAdvertisementManager* advertisement) {
  _character = character;
  _skill = skill;
  _bestChapter = bestChapter;
  _manager = manager;
  _advertisement = advertisement;
}

void GameLevelUpPopup::SetSkillLevel(SkillType skillType, int32_t level) {
  _skillLevels[skillType] = level;
}

void GameLevelUpPopup::ShowData(const std::any& data, Callback callback) {
  if (const auto* level = std::any_cast<int32_t>(&data)) _level = *level;
  ++_showing;
  MakeChoices();
  if (auto* title = _title.Get())
    title->SetText(_level == 0 ? "Choose a skill" : fmt::format("Level {}", _level + 1));
  for (size_t i = 0; i < _choiceButtons.size(); ++i) {
    auto* button = _choiceButtons[i].Get();
    if (button == nullptr) continue;
    button->GetGameObject().SetActive(i < _choices.size());
    if (i < _choices.size() && i < _choiceTexts.size())
      if (auto* text = _choiceTexts[i].Get())
        text->SetText(fmt::format("{}\nLv.{}", SkillTitle(_choices[i].skillType), _choices[i].level));
  }
  UIPanel::Show(std::move(callback));
}

// The next level of every skill that can still rise (the weapon first, then the active skills the
// chapter has opened, then the level-up passives), taken three at a time from a place that moves
// on with the battle level so that the offers change.
void GameLevelUpPopup::MakeChoices() {
  _choices.clear();
  if (_skill == nullptr) return;
  const int32_t maxLevel = Table::Constraints::SKILL_MAX_LEVEL;
  auto held = [&](int32_t from, int32_t to) {
    int32_t n = 0;
    for (const auto& [type, level] : _skillLevels)
      if (static_cast<int32_t>(type) >= from && static_cast<int32_t>(type) <= to && level > 0) ++n;
    return n;
  };
  auto levelOf = [&](SkillType type) {
    auto it = _skillLevels.find(type);
    return it != _skillLevels.end() ? it->second : 0;
  };
  std::vector<Choice> offers;
  auto offer = [&](SkillType type, bool exists) {
    for (const auto& o : offers)
      if (o.skillType == type) return;
    if (exists) offers.push_back({SelectItemType::Skill, type, levelOf(type) + 1});
  };
  if (_manager != nullptr) {
    const SkillType weapon = _manager->GetWeaponSkillType();
    const int32_t next = levelOf(weapon) + 1;
    if (weapon != SkillType::NONE && next <= maxLevel)
      offer(weapon, _skill->GetActiveSkillInfo(weapon, next) != nullptr);
  }
  const bool activeRoom =
      held(FIRST_ACTIVE, FIRST_PASSIVE - 1) < Table::Constraints::ACTIVE_SKILL_MAX_ACQUIRED_COUNT;
  for (const auto& info : _skill->activeSkillInfos()) {
    const auto type = static_cast<int32_t>(info.type);
    if (type < FIRST_ACTIVE || type >= FIRST_PASSIVE || info.unlockChapter > _bestChapter + 1) continue;
    const int32_t current = levelOf(info.type);
    if (current == 0 && !activeRoom) continue;
    if (current + 1 <= maxLevel && info.level == current + 1) offer(info.type, true);
  }
  const bool passiveRoom =
      held(FIRST_PASSIVE, LAST_LEVEL_UP_PASSIVE) < Table::Constraints::PASSIVE_SKILL_MAX_ACQUIRED_COUNT;
  for (const auto& info : _skill->passiveSkillInfos()) {
    const auto type = static_cast<int32_t>(info.type);
    if (type < FIRST_PASSIVE || type > LAST_LEVEL_UP_PASSIVE) continue;
    const int32_t current = levelOf(info.type);
    if (current == 0 && !passiveRoom) continue;
    if (info.level == current + 1) offer(info.type, true);
  }
  if (offers.empty()) return;
  const size_t start = (static_cast<size_t>(_level) * CHOICE_COUNT) % offers.size();
  for (size_t i = 0; i < offers.size() && _choices.size() < static_cast<size_t>(CHOICE_COUNT); ++i)
    _choices.push_back(offers[(start + i) % offers.size()]);
}

void GameLevelUpPopup::Select(SelectItemType itemType, SkillType skillType, int32_t level) {
  Pick({itemType, skillType, level});
}

void GameLevelUpPopup::Pick(const Choice& choice) {
  if (_select.IsRunning()) return;  // one answer per showing
  _select = Engine::StartRoutine(DelaySelect(Engine::Ref<GameLevelUpPopup>(this), choice));
}

Engine::Routine GameLevelUpPopup::DelaySelect(Engine::Ref<GameLevelUpPopup> self, Choice choice) {
  co_await Engine::Wait::RealSeconds(SELECT_DELAY);
  if (auto* popup = self.Get()) popup->Answer(choice);
}

void GameLevelUpPopup::Answer(const Choice& choice) {
  if (choice.itemType == SelectItemType::Skill) _skillLevels[choice.skillType] = choice.level;
  const int32_t showing = _showing;
  // Reported while still shown: the resume it leads to counts this popup as closing.
  if (_manager != nullptr) _manager->Select(choice.itemType, choice.skillType, choice.level);
  if (showing == _showing) Hide();
}

}  // namespace Ostrelvane::UI
