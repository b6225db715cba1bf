/*
 * Runs the level-up choice: it keeps one record per skill with its level and texts, draws cards
 * from the skills that are still open and applies what the player picks. Initialize builds the
 * records and must come before ShowData, which opens the popup and has RandomList fill the cards.
 * A click travels from the card to GameLevelUpPopup::Select, which raises the level in the record,
 * and DelaySelect then reports it to the manager and hides the popup. Cards carry copies of the
 * level, while the records decide the next draw. Waits and motions use real time, so they play
 * while the game is held.
 */
#include "ui/battle/GameLevelUpPopup.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <fmt/format.h>

#include "core/Advertisement.h"
#include "core/SoundManager.h"
#include "data/Character.h"
#include "data/Skill.h"
#include "data/User.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"
#include "tables/TableConstraints.h"
#include "ui/battle/PanelHelpers.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
namespace {

using PanelHelpers::IsPassive;
using PanelHelpers::SetShown;
using PanelHelpers::SetSprite;
using Table::Constraints;

constexpr int32_t PICK_SOUND = 36;

// Appends a table row's texts; the first row's also become the ones shown.
template <typename Row>
void AddTexts(LevelUpSkillInfo& info, const Row& row) {
  // Texts are stored in the order of the rows and later looked up by level, so a skill's rows must
  // come in ascending level order.
  info.AddName(row.name);
  info.AddIcon(row.icon);
  info.AddDescription(row.description);
  if (info._names.size() > 1) return;
  info.SetName(0);
  info.SetIcon(0);
  info.SetDescription(0);
}

[[nodiscard]] bool Contains(const std::vector<SkillType>& list, SkillType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

// --- the record of one skill ------------------------------------------------------------------------

void LevelUpSkillInfo::SetName(int32_t i) {
  // An index outside the list leaves the current name in place, so a skill with too few rows keeps
  // its last valid text. The icon and description setters follow the same rule.
  if (i >= 0 && static_cast<size_t>(i) < _names.size()) name = _names[i];
}

void LevelUpSkillInfo::SetIcon(int32_t i) {
  if (i >= 0 && static_cast<size_t>(i) < _icons.size()) icon = _icons[i];
}

void LevelUpSkillInfo::SetDescription(int32_t i) {
  if (i >= 0 && static_cast<size_t>(i) < _descriptionList.size()) description = _descriptionList[i];
}

// Callers pass level - 1, which is -1 for a skill not held yet; the clamp turns that into the
// first icon. An index past the end gives the last icon, and a skill without icons gives an empty
// string.
std::string LevelUpSkillInfo::GetIcon(int32_t i) const {
  if (_icons.empty()) return {};
  return _icons[std::clamp<size_t>(static_cast<size_t>(std::max(i, 0)), 0, _icons.size() - 1)];
}

// The level doubles as the index of the row to show next, because a card describes what the pick
// would bring. Actives have one step more than passives, the awakening. If the maximum were 5, an
// active at 5 would still load the texts at index 5 and become awake at 6, while a passive would
// be marked at 5.
void LevelUpSkillInfo::SetInfo(bool activeSkill) {
  if (level < Constraints::SKILL_MAX_LEVEL + (activeSkill ? 1 : 0)) {
    SetName(level);
    SetIcon(level);
    SetDescription(level);
  } else {
    awake = true;
  }
}

// --- the small pieces -------------------------------------------------------------------------------

void GameLevelUpItemStar::Initialize(bool active, bool awake) {
  // awake matters just for a lit star: (true, true) gives the awake sprite, (true, false) the
  // active one, and an unlit star gets the inactive one whatever awake says.
  _spriteName = active && awake ? AWAKE_LEVEL_STAR : active ? ACTIVE_LEVEL_STAR : INACTIVE_LEVEL_STAR;
  if (auto* star = _starImage.Get()) {
    star->SetColor(START_COLOR);
    star->SetSprite(Gui::Sprite::Named(_spriteName));
  }
  SetShown(_effect.Get(), false);
  SetSprite(_effectImage, _spriteName);
}

// Stopping first keeps a single routine in charge of the star's colour when this is called twice.
void GameLevelUpItemStar::StartFlicker() {
  StopFlicker();
  _flicker = StartCoroutine(Flicker());
}

void GameLevelUpItemStar::StopFlicker() {
  StopCoroutine(_flicker);
}

void GameLevelUpItemStar::ShowEffect() {
  SetShown(_effect.Get(), true);
}

// Runs until StopFlicker ends it. The blend moves back and forth between 0 and 1: from 0.9 a step
// of 0.2 overshoots to 1.1, is clamped to 1 and the direction turns. Without the clamp the value
// could stay outside the range and flip direction on every frame.
Engine::Routine GameLevelUpItemStar::Flicker() {
  float blend = 0;
  float direction = 1;
  while (true) {
    co_await Engine::Wait::NextFrame();
    blend += Engine::Time::unscaledDeltaTime() * FLICKER_SPEED * direction;
    if (blend >= 1 || blend <= 0) {
      blend = std::clamp(blend, 0.0f, 1.0f);
      direction = -direction;
    }
    if (auto* star = _starImage.Get()) star->SetColor(Engine::Color::Lerp(START_COLOR, END_COLOR, blend));
  }
}

// An empty name means an empty slot, which is hidden altogether.
void GameLevelUpObtainSkill::SetIcon(const std::string& iconName) {
  SetShown(&GetGameObject(), !iconName.empty());
  if (!iconName.empty()) SetSprite(_icon, iconName);
}

// --- a card -----------------------------------------------------------------------------------------

void GameLevelUpItem::Awake() {
  if (auto* button = _button.Get()) button->OnClick().Subscribe([this] { Select(); });
}

void GameLevelUpItem::SetItem(SelectItemType itemType, const LevelUpSkillInfo& skillInfo,
                              const std::map<std::string, bool>* combineInfos) {
  // Cards are reused by later openings and refreshes, so whatever SelectedItem changed has to be
  // undone first: the disabled button, the scale, the faded shadow and the tinted label.
  if (auto* button = _button.Get()) button->SetInteractable(true);
  // Must come before the scale and colours are reset, or a tween still running would overwrite
  // them.
  StopMotion();
  GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
  if (auto* shadow = _shadow.Get()) shadow->SetColor({0, 0, 0, START_SHADOW_ALPHA});
  if (auto* label = _newLabel.Get())
    if (auto* image = label->GetComponent<Gui::Image>()) image->SetColor(START_COLOR);
  _itemType = itemType;
  SetSprite(_icon, skillInfo.icon);
  if (auto* title = _title.Get()) title->SetText(LocalizedText::Get(skillInfo.name));
  if (auto* description = _description.Get()) description->SetText(LocalizedText::Get(skillInfo.description));
  if (skillInfo.skillType != SkillType::NONE) {
    skillType = skillInfo.skillType;
    level = skillInfo.level;
    SetShown(_newLabel.Get(), level == 0);
    // At the maximum level the card offers the awakening, which is drawn as a single awake star
    // with the others hidden. Below it the stars up to and including index level are lit: at level
    // 2 these are 0, 1 and 2, and star 2 flickers because it is the one this pick would add.
    const bool top = level >= Constraints::SKILL_MAX_LEVEL;
    _targetIndex = top ? 0 : level;
    for (size_t i = 0; i < _starImage.size(); ++i) {
      auto* star = _starImage[i].Get();
      if (star == nullptr) continue;
      star->StopFlicker();
      const bool lit = static_cast<int32_t>(i) <= _targetIndex;
      star->Initialize(lit, top);
      SetShown(&star->GetGameObject(), lit || !top);
    }
    if (static_cast<size_t>(_targetIndex) < _starImage.size())
      if (auto* star = _starImage[_targetIndex].Get()) star->StartFlicker();
    // The passive check comes first, so a passive never gets the awakening background.
    _backgroundName = IsPassive(skillType) ? PASSIVE_SKILL_CARD : top ? AWAKE_SKILL_CARD : ACTIVE_SKILL_CARD;
  } else {
    SetShown(_newLabel.Get(), false);
    _targetIndex = 0;
    for (size_t i = 0; i < _starImage.size(); ++i) {
      auto* star = _starImage[i].Get();
      if (star == nullptr) continue;
      star->StopFlicker();
      SetShown(&star->GetGameObject(), i == 0);
      if (i == 0) {
        // Gold and meat have no levels, so they show one star, greyed. The grey is set after
        // Initialize, which resets the colour.
        star->Initialize(true, false);
        if (auto* image = star->_starImage.Get()) image->SetColor({0.5f, 0.5f, 0.5f, 1});
      }
    }
    _backgroundName = PASSIVE_SKILL_CARD;
  }
  SetSprite(_background, _backgroundName);
  // Hidden first, so icons from the card's previous content don't remain.
  for (auto& item : _combineItems)
    SetShown(item.Get() != nullptr ? &item.Get()->GetGameObject() : nullptr, false);
  // When there are more partners than image slots, none are shown rather than a partial set.
  if (combineInfos != nullptr && combineInfos->size() <= _combineItems.size()) {
    size_t j = 0;
    // The map is sorted by icon name, which fixes the order on the card. Partners not held yet
    // appear in grey.
    for (const auto& [icon, held] : *combineInfos) {
      auto* image = _combineItems[j++].Get();
      if (image == nullptr) continue;
      image->SetSprite(Gui::Sprite::Named(icon));
      image->SetColor(held ? Engine::Color{1, 1, 1, 1} : Engine::Color{0.5f, 0.5f, 0.5f, 1});
      SetShown(&image->GetGameObject(), true);
    }
  }
}

// Passes on the level as it was when the card was filled, before the pick raises it.
void GameLevelUpItem::Select() {
  if (_gameLevelUpItemUIManager != nullptr) _gameLevelUpItemUIManager->Select(_itemType, skillType, level);
}

// Called on the picked card and on the others alike. Buttons stay disabled until the next SetItem,
// so the cards can't be clicked during the closing delay.
void GameLevelUpItem::SelectedItem(SkillType selected) {
  if (auto* button = _button.Get()) button->SetInteractable(false);
  const bool picked = selected == skillType;
  if (static_cast<size_t>(_targetIndex) < _starImage.size())
    if (auto* star = _starImage[_targetIndex].Get()) {
      star->StopFlicker();
      if (auto* image = star->_starImage.Get())
        image->SetColor(picked ? GameLevelUpItemStar::START_COLOR : GameLevelUpItemStar::END_COLOR);
    }
  if (picked)
    ButtonScale();
  else
    UnSelected();
}

void GameLevelUpItem::StopMotion() {
  _scaleTween.Kill();
  _fadeTween.Kill();
}

void GameLevelUpItem::ButtonScale() {
  StopMotion();
  auto& go = GetGameObject();
  go.GetTransform().SetLocalScale(BUTTON_START_SCALE);
  Gui::TweenSettings half;
  // Growing and shrinking take one half each; at a speed of 2 that would be 0.25 seconds per half.
  half.duration = 0.5f / BUTTON_ANIM_SPEED;
  half.ease = Gui::Ease::OutQuad;
  half.realTime = true;
  // The tween may finish after the card is gone, so the callback holds a reference it can check
  // instead of a bare this.
  Engine::Ref<GameLevelUpItem> self(this);
  _scaleTween = Gui::Tweens::Scale(go, BUTTON_END_SCALE, half).OnComplete([self, half]() mutable {
    auto* card = self.Get();
    if (card == nullptr) return;
    if (static_cast<size_t>(card->_targetIndex) < card->_starImage.size())
      if (auto* star = card->_starImage[card->_targetIndex].Get()) star->ShowEffect();
    // The callback changes its own copy of the settings for the way back, which is why the lambda
    // is mutable.
    half.ease = Gui::Ease::InOutQuad;
    card->_scaleTween = Gui::Tweens::Scale(card->GetGameObject(), {1, 1, 1}, half);
  });
}

void GameLevelUpItem::UnSelected() {
  StopMotion();
  auto* shadow = _shadow.Get();
  if (shadow == nullptr) return;
  Gui::TweenSettings fade;
  fade.duration = 1 / FADE_SPEED;
  fade.realTime = true;
  Engine::Ref<GameLevelUpItem> self(this);
  // The label is tinted once the fade has completed, so a fade cut short by StopMotion is not
  // meant to touch it.
  _fadeTween = Gui::Tweens::Fade(shadow->GetGameObject(), END_SHADOW_ALPHA, fade).OnComplete([self] {
    if (auto* card = self.Get())
      if (auto* label = card->_newLabel.Get())
        if (auto* image = label->GetComponent<Gui::Image>()) image->SetColor(END_COLOR);
  });
}

// --- the popup --------------------------------------------------------------------------------------

void GameLevelUpPopup::Awake() {
  UIPanel::Awake();
  if (auto* refresh = _refreshButton.Get()) refresh->OnClick().Subscribe([this] { OnClickedRefresh(); });
  if (auto* all = _allGetButton.Get()) all->OnClick().Subscribe([this] { GetAllSkill(); });
}

void GameLevelUpPopup::Initialize(Data::Character* character, Data::Skill* skill, int32_t bestChapter,
                                  IGameLevelUpPopupUIManager* manager, IAdvertisementManager* advertisement,
                                  const Data::User* user) {
  _character = character;
  _skill = skill;
  _bestChapter = bestChapter;
  _manager = manager;
  _advertisement = advertisement;
  _user = user;
  for (auto& item : _selectedItems)
    if (auto* card = item.Get()) card->Initialize(this);

  const bool reroll = character != nullptr && character->RerollAbleSkill();
  // A character that can reroll gets two refreshes and the DNA mark, others one refresh and the ad
  // mark.
  _refreshCount = reroll ? 2 : 1;
  SetShown(_adRefresh.Get(), !reroll);
  SetShown(_dnaRefresh.Get(), _refreshCount > 1);
  _allGetMaxCount = _allGetCount = Constraints::INIT_SKILL_ALL_GET_COUNT;
  SetAllGetText();

  // Cleared so that a second Initialize starts afresh. _selectSkillInfoList holds pointers into
  // the two pools and must be emptied along with them.
  _initActiveSkills.clear();
  _initPassiveSkills.clear();
  _allActiveTypes.clear();
  _allPassiveTypes.clear();
  _acquiredActiveTypes.clear();
  _acquiredPassiveTypes.clear();
  _selectSkillInfoList.clear();
  if (skill != nullptr) {
    const SkillType weapon = manager != nullptr ? manager->GetWeaponSkillType() : SkillType::NONE;
    for (const auto& row : skill->activeSkillInfos()) {
      // Skips rows without a type, passives, weapon skills other than the equipped one and rows
      // whose chapter has not been reached. The chapter is tested for each row, not once per
      // skill.
      const auto t = static_cast<int32_t>(row.type);
      if (t == 0 || t >= PanelHelpers::FIRST_PASSIVE_SKILL ||
          (t < PanelHelpers::FIRST_ACTIVE_SKILL && row.type != weapon) || bestChapter < row.unlockChapter)
        continue;
      // The first accepted row creates the record; further rows of the same type just add the
      // texts of later levels.
      if (auto it = _initActiveSkills.find(row.type); it != _initActiveSkills.end()) {
        AddTexts(it->second, row);
        continue;
      }
      LevelUpSkillInfo info;
      info.skillType = row.type;
      info.unlockChapter = row.unlockChapter;
      if (row.type == weapon) {
        info.level = row.level;
        if (character != nullptr)
          if (const auto* start =
                  character->characterAbility().GetEquipSkillInfo(SkillType::START_SET_SKILL_LEVEL))
            info.level = std::max(0, static_cast<int32_t>(std::trunc(start->skillValue01)));
      }
      AddTexts(info, row);
      _initActiveSkills.emplace(row.type, std::move(info));
      _allActiveTypes.push_back(row.type);
      if (row.type == weapon) {
        // The weapon counts as held from the start, so it takes up one of the places for actives.
        _acquiredActiveTypes.push_back(row.type);
        if (!_activeSkillInfos.empty())
          if (auto* first = _activeSkillInfos.front().Get()) first->SetIcon(row.icon);
      }
    }
    // Passives have no chapter test. Their combine list comes from the first row of each type.
    for (const auto& row : skill->passiveSkillInfos()) {
      if (auto it = _initPassiveSkills.find(row.type); it != _initPassiveSkills.end()) {
        AddTexts(it->second, row);
        continue;
      }
      LevelUpSkillInfo info;
      info.skillType = row.type;
      info.combineInfos = row.combineSkills;
      AddTexts(info, row);
      _initPassiveSkills.emplace(row.type, std::move(info));
      _allPassiveTypes.push_back(row.type);
    }
  }
  LevelUpSkillInfo gold;
  gold.name = "subItem_01";
  gold.icon = "icon_skill_gold";
  gold.description = "subItem_01_desc";
  LevelUpSkillInfo meat;
  meat.name = "subItem_02";
  meat.icon = "icon_skill_meat";
  meat.description = "subItem_02_desc";
  // The order matters: RandomList treats index 0 as gold and index 1 as meat.
  _initSubItems = {gold, meat};
}

void GameLevelUpPopup::SetAllGetText() {
  if (auto* text = _allGetText.Get())
    text->SetText(fmt::format("{} {} / {}", LocalizedText::Get("info_142"), _allGetCount, _allGetMaxCount));
}

void GameLevelUpPopup::SetButtonShown(Engine::Ref<Gui::Button>& button, bool shown) {
  if (auto* b = button.Get()) b->GetGameObject().SetActive(shown);
}

// Returns null for a type that has no record, such as a locked skill. The pointer leads into the
// pool, so a change through it is seen by the next draw, and Initialize invalidates it.
LevelUpSkillInfo* GameLevelUpPopup::Info(SkillType type) {
  auto& pool = IsPassive(type) ? _initPassiveSkills : _initActiveSkills;
  auto it = pool.find(type);
  return it != pool.end() ? &it->second : nullptr;
}

// Casting const away is fine here because Info just looks the record up, and the result is handed
// out as const.
const LevelUpSkillInfo* GameLevelUpPopup::skillInfo(SkillType type) const {
  return const_cast<GameLevelUpPopup*>(this)->Info(type);
}

std::vector<const GameLevelUpItem*> GameLevelUpPopup::shownItems() const {
  std::vector<const GameLevelUpItem*> shown;
  // The shown cards are the first _shownCount slots, as RandomList activates them from the front.
  for (size_t i = 0; i < _selectedItems.size() && i < _shownCount; ++i)
    if (const auto* card = _selectedItems[i].Get()) shown.push_back(card);
  return shown;
}

void GameLevelUpPopup::ShowData(const std::any& data, Callback callback) {
  // The data must hold exactly an int32_t; anything else makes the cast return null and the level
  // fall back to 0.
  const auto* level = std::any_cast<int32_t>(&data);
  _level = level != nullptr ? *level : 0;
  // Gives this opening its own number, so an ad answer or delayed pick from an earlier one can be
  // told apart.
  ++_showing;
  _picked = false;
  if (auto* sound = SoundManager::Instance()) sound->StopAll(SoundType::Sfx);
  UIPanel::Show(std::move(callback));
  if (auto* animation = _titleAnimation.Get()) animation->PlayAnimation(true);
  // Battle levels count from 0, so level 4 is shown as Lv.5.
  if (auto* title = _title.Get()) title->SetText(fmt::format("Lv.{}", _level + 1));
  SetShown(_selectBlock.Get(), false);
  SetButtonShown(_refreshButton, _refreshCount > 0);
  SetButtonShown(_allGetButton, _allGetCount > 0);
  UpdateActiveSkillInfo();
  UpdatePassiveSkillInfo();
  // Comes last because it reads _level and may hide the take-all button again once the cards are
  // known.
  RandomList();
}

void GameLevelUpPopup::UpdateActiveSkillInfo() {
  for (size_t i = 0; i < _activeSkillInfos.size(); ++i) {
    auto* slot = _activeSkillInfos[i].Get();
    if (slot == nullptr) continue;
    // Slots follow the order in which skills were acquired. The icon is that of the level held, at
    // index level - 1, and a skill at level 0 leaves its slot empty.
    const LevelUpSkillInfo* info = i < _acquiredActiveTypes.size() ? Info(_acquiredActiveTypes[i]) : nullptr;
    slot->SetIcon(info != nullptr && info->level > 0 ? info->GetIcon(info->level - 1) : std::string());
  }
}

void GameLevelUpPopup::UpdatePassiveSkillInfo() {
  for (size_t i = 0; i < _passiveSkillInfos.size(); ++i) {
    auto* slot = _passiveSkillInfos[i].Get();
    if (slot == nullptr) continue;
    const LevelUpSkillInfo* info =
        i < _acquiredPassiveTypes.size() ? Info(_acquiredPassiveTypes[i]) : nullptr;
    slot->SetIcon(info != nullptr && info->level > 0 ? info->GetIcon(info->level - 1) : std::string());
  }
}

// The cards: open actives first, from the battle level on which passives and awakenings show also
// those; one active is forced onto a random slot when two or more are open; gold and meat when
// nothing is left.
void GameLevelUpPopup::RandomList() {
  const auto a = static_cast<int32_t>(_acquiredActiveTypes.size());
  const auto p = static_cast<int32_t>(_acquiredPassiveTypes.size());
  // Once the places for a kind are full, the draw is limited to skills already held, so no card
  // offers one that would not fit.
  const std::vector<SkillType> actives =
      a >= Constraints::ACTIVE_SKILL_MAX_ACQUIRED_COUNT ? _acquiredActiveTypes : _allActiveTypes;
  const std::vector<SkillType> passives =
      p >= Constraints::PASSIVE_SKILL_MAX_ACQUIRED_COUNT ? _acquiredPassiveTypes : _allPassiveTypes;

  _selectSkillInfoList.clear();
  for (SkillType type : actives)
    if (LevelUpSkillInfo* info = Info(type);
        info != nullptr && info->level != Constraints::SKILL_MAX_LEVEL && !info->awake)
      _selectSkillInfoList.push_back(info);
  // Taken before passives and awakenings are appended, so the forced pick below stays among the
  // ordinary actives at the front.
  _activeSkillLastIndex = static_cast<int32_t>(_selectSkillInfoList.size()) - 1;
  if (_level >= Constraints::PASSIVE_SKILL_VISIBLE_LEVEL) {
    for (SkillType type : passives) {
      LevelUpSkillInfo* passive = Info(type);
      if (passive == nullptr) continue;
      for (SkillType c : passive->combineInfos) {
        // Looked up in the full pool, because a maxed active has already left _allActiveTypes.
        auto it = _initActiveSkills.find(c);
        if (it == _initActiveSkills.end()) continue;
        LevelUpSkillInfo* active = &it->second;
        // An awakening needs the active at its maximum and a partner passive held at level 1 or
        // more. The search prevents a duplicate when two held passives name the same active.
        if (!active->awake && passive->level >= 1 && active->level >= Constraints::SKILL_MAX_LEVEL &&
            std::find(_selectSkillInfoList.begin(), _selectSkillInfoList.end(), active) ==
                _selectSkillInfoList.end())
          _selectSkillInfoList.push_back(active);
      }
      // Stands after the loop over partners, so a passive at its own maximum is no longer offered
      // but still opens awakenings.
      if (passive->level != Constraints::SKILL_MAX_LEVEL) _selectSkillInfoList.push_back(passive);
    }
  }

  const size_t candidates = _selectSkillInfoList.size();

  // With no candidates two cards remain for gold and meat, one or two candidates get one card
  // each, and three or more use every slot. The next line caps this at the slots that exist.
  _shownCount = candidates == 0 ? 2 : candidates < 3 ? candidates : _selectedItems.size();
  _shownCount = std::min(_shownCount, _selectedItems.size());
  for (size_t i = 0; i < _selectedItems.size(); ++i)
    if (auto* card = _selectedItems[i].Get()) card->GetGameObject().SetActive(i < _shownCount);
  if (_shownCount == 0) return;

  std::vector<bool> filled(_shownCount, false);
  if (_activeSkillLastIndex >= 1) {
    const int32_t k = Engine::Random::Range(0, _activeSkillLastIndex);
    LevelUpSkillInfo* forced = _selectSkillInfoList[k];
    // Removed at once so the same skill can't be drawn for a second card.
    _selectSkillInfoList.erase(_selectSkillInfoList.begin() + k);
    const auto slot = static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(_shownCount)));
    if (auto* card = _selectedItems[slot].Get()) card->SetItem(SelectItemType::Skill, *forced, nullptr);
    filled[slot] = true;
  }
  // Gold and meat are drawn without repeats too, each at most once.
  std::vector<size_t> subItems{0, 1};
  for (size_t i = 0; i < _shownCount; ++i) {
    if (filled[i]) continue;
    auto* card = _selectedItems[i].Get();
    if (!_selectSkillInfoList.empty()) {
      const auto pick =
          static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(_selectSkillInfoList.size())));
      LevelUpSkillInfo* info = _selectSkillInfoList[pick];
      // The entry is used up even if the slot has no card object.
      _selectSkillInfoList.erase(_selectSkillInfoList.begin() + static_cast<std::ptrdiff_t>(pick));
      std::map<std::string, bool> combine;
      if (IsPassive(info->skillType))
        for (SkillType c : info->combineInfos)
          if (auto it = _initActiveSkills.find(c); it != _initActiveSkills.end())
            combine[it->second.GetIcon(it->second.level - 1)] = it->second.level > 0;
      if (card != nullptr)
        card->SetItem(SelectItemType::Skill, *info, IsPassive(info->skillType) ? &combine : nullptr);
    } else if (!subItems.empty()) {
      const auto pick = static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(subItems.size())));
      const size_t sub = subItems[pick];
      subItems.erase(subItems.begin() + static_cast<std::ptrdiff_t>(pick));
      if (card != nullptr)
        card->SetItem(sub == 0 ? SelectItemType::Gold : SelectItemType::Meat, _initSubItems[sub], nullptr);
    }
  }
  // Decided after the cards are filled, because AllGetAble reads them. A refresh comes through
  // here as well, so the button follows the new cards.
  SetButtonShown(_allGetButton, _allGetCount > 0 && AllGetAble(a, p));
}

// Every card on show can be taken: a further level of a held skill, or a new one with a free place.
bool GameLevelUpPopup::AllGetAble(int32_t active, int32_t passive) const {
  int32_t freeActive = Constraints::ACTIVE_SKILL_MAX_ACQUIRED_COUNT - active;
  int32_t freePassive = Constraints::PASSIVE_SKILL_MAX_ACQUIRED_COUNT - passive;
  for (const GameLevelUpItem* card : shownItems()) {
    if (card->level >= 1 && card->level < Constraints::SKILL_MAX_LEVEL) continue;
    // Places are used up while counting: with one active place free, a first new active passes and
    // a second makes the result false.
    int32_t& free = IsPassive(card->skillType) ? freePassive : freeActive;
    if (free <= 0) return false;
    --free;
  }
  return true;
}

void GameLevelUpPopup::OnClickedRefresh() {
  // No redraw after a pick, since the cards are then playing their closing motion.
  if (_refreshCount <= 0 || _picked) return;
  --_refreshCount;
  RandomList();
  if (_refreshCount <= 0) SetButtonShown(_refreshButton, false);
}

void GameLevelUpPopup::GetAllSkill() {
  if (_picked || _allGetCount <= 0) return;
  SetButtonShown(_refreshButton, false);
  SetButtonShown(_allGetButton, false);
  Loading::Show();
  // With ad skip the cards are taken at once. Otherwise they wait for the ad's answer, and without
  // an ad service nothing is granted.
  if (_user != nullptr && _user->activateAdSkip()) {
    TakeAll();
    Loading::Hide();
    return;
  }
  if (_advertisement == nullptr) {
    Loading::Hide();
    return;
  }
  // The answer may come after the popup has closed or opened again. Comparing the number then
  // drops it, so it can't take the cards of a different draw.
  const int32_t showing = _showing;
  Engine::Ref<GameLevelUpPopup> self(this);
  _advertisement->Show(AdEventType::rv_all_get_skillcard, [self, showing](bool rewarded) {
    auto* popup = self.Get();
    // Hidden before the checks, so the loading screen goes away even when the popup no longer
    // exists.
    Loading::Hide();
    if (popup == nullptr || showing != popup->_showing) return;
    SetShown(popup->_selectBlock.Get(), false);
    if (rewarded) popup->TakeAll();
  });
}

void GameLevelUpPopup::TakeAll() {
  // The use is spent here, not on the click, so an ad that gives no reward costs nothing.
  --_allGetCount;
  SetAllGetText();
  // Each card's values before any is picked: the draw left one card per skill.
  std::vector<const GameLevelUpItem*> cards = shownItems();
  std::vector<std::tuple<SelectItemType, SkillType, int32_t>> picks;
  picks.reserve(cards.size());
  for (const auto* card : cards) picks.emplace_back(card->itemType(), card->skillType, card->level);
  for (const auto& [itemType, skillType, level] : picks) {
    // Select refuses a second pick while the popup is shown, so the mark is cleared before each
    // card.
    _picked = false;
    Select(itemType, skillType, level);
  }
}

void GameLevelUpPopup::Select(SelectItemType itemType, SkillType skillType, int32_t level) {
  // One pick per opening (take-all picks one after the other); a pick forced while closed goes
  // through.
  if (_picked && IsShow()) return;
  _picked = true;
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, PICK_SOUND);
  for (auto& item : _selectedItems)
    if (auto* card = item.Get()) card->SelectedItem(skillType);
  if (itemType == SelectItemType::Skill) {
    if (LevelUpSkillInfo* info = Info(skillType)) {
      if (IsPassive(skillType)) {
        // The list keeps one entry per skill, as its size is what RandomList compares with the
        // number of places.
        if (!Contains(_acquiredPassiveTypes, skillType)) _acquiredPassiveTypes.push_back(skillType);
        ++info->level;
        info->SetInfo(false);
      } else {
        const bool held = Contains(_acquiredActiveTypes, skillType);
        ++info->level;
        info->SetInfo(true);
        if (!held) {
          _acquiredActiveTypes.push_back(skillType);
          // Called after the level was raised and the skill added, as a skill at level 0 would
          // leave its slot empty.
          UpdateActiveSkillInfo();
        }
        // From here on the skill returns just as an awakening, through the passive loop in
        // RandomList. Taking that raises it to one above the maximum and marks it awake, which
        // ends its offers.
        if (info->level >= Constraints::SKILL_MAX_LEVEL)
          _allActiveTypes.erase(std::remove(_allActiveTypes.begin(), _allActiveTypes.end(), skillType),
                                _allActiveTypes.end());
        if (info->level == Constraints::SKILL_MAX_LEVEL + 1) info->awake = true;
      }
      // The manager receives the level after the pick, so a new skill is reported as 1.
      level = info->level;
    } else {
      // A skill without a record still moves up by one from the level the caller gave.
      level += 1;
    }
  }
  // Counts the reports still on their way; taking three cards brings it to 3.
  ++_pending;
  Engine::StartRoutine(
      DelaySelect(Engine::Ref<GameLevelUpPopup>(this), itemType, skillType, level, _showing));
}

Engine::Routine GameLevelUpPopup::DelaySelect(Engine::Ref<GameLevelUpPopup> self, SelectItemType itemType,
                                              SkillType skillType, int32_t level, int32_t showing) {
  float waited = 0;
  // Waits at least one frame, however short the delay is.
  do {
    co_await Engine::Wait::NextFrame();
    waited += Engine::Time::unscaledDeltaTime();
  } while (waited < SELECT_DELAY);
  auto* popup = self.Get();
  if (popup == nullptr) co_return;
  --popup->_pending;
  // Reported while still shown: the resume it leads to counts this popup as closing.
  if (popup->_manager != nullptr) popup->_manager->Select(itemType, skillType, level);
  // With several picks under way, just the last report closes the popup. If the popup was opened
  // again in the meantime, even by the manager during the call above, the numbers differ and it
  // stays open.
  if (popup->_pending == 0 && showing == popup->_showing) popup->Hide();
}

void GameLevelUpPopup::SetSkillLevel(SkillType skillType, int32_t level) {
  if (skillType == SkillType::NONE) return;
  LevelUpSkillInfo* info = Info(skillType);
  if (info == nullptr) return;
  // Sets the record directly: nothing is reported, and the lists of acquired skills and the slot
  // icons are left alone.
  info->level = level;
  if (IsPassive(skillType)) {
    info->SetInfo(false);
  } else {
    info->SetInfo(true);
    if (level == Constraints::SKILL_MAX_LEVEL) {
      _allActiveTypes.erase(std::remove(_allActiveTypes.begin(), _allActiveTypes.end(), skillType),
                            _allActiveTypes.end());
      // Reaching the maximum is not yet the awakening, so the mark is cleared and RandomList can
      // still offer it.
      info->awake = false;
    }
  }
}

}  // namespace Ostrelvane::UI
