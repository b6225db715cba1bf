/*
 * Fills the pause popup with the obtained skills and plays the popup that explains a skill
 * combination. On Show the pause popup asks its manager for the skills, looks them up in the skill
 * data and hands name, icon and level to slot items; its buttons report back to the manager. It
 * needs Initialize before Show, since without skill data no name is found and the filling stops at
 * once. The combo popup is filled by ShowData, which starts a real-time reveal that unlocks
 * closing at its end.
 */
#include <algorithm>

#include "core/SoundManager.h"
#include "data/Skill.h"
#include "platform/engine/Time.h"
#include "tables/TableConstraints.h"
#include "ui/battle/GamePausePopup.h"
#include "ui/battle/PanelHelpers.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
namespace {

using PanelHelpers::ObjectOf;
using PanelHelpers::SetShown;
using PanelHelpers::SetSprite;
using Table::Constraints;

}  // namespace

// --- a skill slot -----------------------------------------------------------------------------------

void SkillInfoItem::SetBackground(const char* name) {
  // The name is recorded only when there is an image to carry it.
  if (!_background) return;
  _backgroundName = name;
  SetSprite(_background, _backgroundName);
}

void SkillInfoItem::SetInfo(const std::string& skillName, const std::string& icon, int32_t level) {
  // An empty name means an unused slot. Icon and star names keep their last values here, whereas
  // Clear resets them too.
  if (skillName.empty()) {
    SetBackground(INACTIVE_BG_NAME);
    SetShown(_infoObject.Get(), false);
    return;
  }
  // A level above the normal maximum stands for the awakened form, which gets its own background
  // and star.
  const bool awake = level > Constraints::SKILL_MAX_LEVEL;
  SetBackground(awake ? AWAKE_BG_NAME : ACTIVE_BG_NAME);
  SetShown(_infoObject.Get(), true);
  _iconName = icon;
  SetSprite(_skillIcon, icon);
  _starNames.assign(_starImage.size(), "");
  for (size_t i = 0; i < _starImage.size(); ++i) {
    // An awakened skill shows just the third star. Otherwise all stars show and the first ones up
    // to the level are lit: at level 3 with five stars, indexes 0 to 2 are active and 3 and 4
    // inactive.
    const bool shown = !awake || i == 2;
    SetShown(ObjectOf(_starImage[i]), shown);
    if (!shown) continue;
    _starNames[i] = awake                             ? AWAKE_LEVEL_STAR
                    : static_cast<int32_t>(i) < level ? ACTIVE_LEVEL_STAR
                                                      : INACTIVE_LEVEL_STAR;
    SetSprite(_starImage[i], _starNames[i]);
  }
}

void SkillInfoItem::Clear() {
  SetShown(_infoObject.Get(), false);
  SetBackground(INACTIVE_BG_NAME);
  _iconName.clear();
  SetSprite(_skillIcon, "");
  _starNames.assign(_starImage.size(), "");
  for (auto& star : _starImage) SetShown(ObjectOf(star), false);
}

std::vector<std::string> SkillInfoItem::stars() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < _starImage.size(); ++i) {
    const Engine::GameObject* go = ObjectOf(_starImage[i]);
    // A missing or hidden star reads as "-". The size check covers a call made before SetInfo or
    // Clear has sized _starNames.
    out.push_back(go != nullptr && go->ActiveSelf() && i < _starNames.size() ? _starNames[i] : "-");
  }
  return out;
}

// --- the pause popup --------------------------------------------------------------------------------

void GamePausePopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* resume = _resumeButton.Get())
    resume->OnClick().Subscribe([this] {
      // The manager is tested at click time, so it may be set after Awake has subscribed.
      if (_manager != nullptr) _manager->OnClickedResumeButton();
    });
  if (auto* home = _homeButton.Get())
    home->OnClick().Subscribe([this] {
      if (_manager != nullptr) _manager->OnClickedHomeButton();
    });
  if (auto* sound = _soundButton.Get()) sound->OnClick().Subscribe([this] { OnClickedSoundButton(); });
}

void GamePausePopup::Initialize(Data::Skill* skill) {
  _skill = skill;
  const SoundManager* sound = SoundManager::Verify() ? SoundManager::Instance() : nullptr;
  // Muted means both volumes are at zero: music at 0 with effects at 0.5 still counts as sounding,
  // and so does having no sound manager.
  _soundMute = sound != nullptr && sound->bgmVolume() <= 0 && sound->sfxVolume() <= 0;
  ShowSoundIcon();
}

void GamePausePopup::ShowSoundIcon() {
  SetSprite(_soundImage, _soundMute ? SOUND_MUTE_IMG : SOUND_NORMAL_IMG);
}

void GamePausePopup::OnClickedSoundButton() {
  _soundMute = !_soundMute;
  ShowSoundIcon();
  // The manager receives the new state, not a request to toggle.
  if (_manager != nullptr) _manager->OnClickedSoundButton(_soundMute);
}

void GamePausePopup::Show() {
  ManagedUIPanel::Show();
  if (_manager == nullptr) return;
  const ObtainedSkills obtained = _manager->GetObtainedSkillInfos();
  if (obtained.empty()) return;
  for (auto& slot : _activeSkills)
    if (auto* s = slot.Get()) s->Clear();
  // Each row has its own counter, so mixed kinds still fill both rows from the front: types 100,
  // 150, 101 go to active 0, passive 0, active 1.
  size_t active = 0;
  size_t passive = 0;
  for (const auto& [type, level] : obtained) {
    const bool isPassive = PanelHelpers::IsPassive(type);
    auto& row = isPassive ? _passiveSkills : _activeSkills;
    size_t& at = isPassive ? passive : active;
    std::string name;
    std::string icon;
    if (_skill != nullptr) {
      if (isPassive) {
        if (const auto* info = _skill->GetPassiveSkillInfo(type, level)) {
          name = info->name;
          icon = info->icon;
        }
      } else if (const auto* info = _skill->GetActiveSkillInfo(type, level)) {
        name = info->name;
        icon = info->icon;
      }
    }
    // A level without a row, or a full row, ends the filling.
    if (name.empty() || at >= row.size()) break;
    if (auto* slot = row[at].Get()) slot->SetInfo(name, icon, level);
    // Moves on even when the slot reference was empty, which keeps the count equal to the index in
    // the row.
    ++at;
  }
}

// --- the skill combo popup --------------------------------------------------------------------------

void SkillComboInfoItem::Set(const std::string& icon, const std::string& title, const std::string& desc) {
  SetSprite(_skillIcon, icon);
  if (auto* t = _title.Get()) t->SetText(LocalizedText::Get(title));
  if (auto* d = _desc.Get()) d->SetText(LocalizedText::Get(desc));
}

void SkillComboInfoPopup::ShowData(const std::any& data, Callback callback) {
  // The pointer form of any_cast gives null on a type mismatch where the reference form would
  // throw, so other data falls back to a default Rows.
  const auto* rows = std::any_cast<Rows>(&data);
  const Rows given = rows != nullptr ? *rows : Rows{};
  _activeType = given.active != nullptr ? given.active->type : SkillType::NONE;
  auto line = [this](size_t i, const std::string& icon, const std::string& title, const std::string& desc) {
    if (i < skillComboInfos.size())
      if (auto* item = skillComboInfos[i].Get()) item->Set(icon, title, desc);
  };
  // Lines have fixed places, active, passive, awake, so a null row does not shift the others.
  if (given.active != nullptr) line(0, given.active->icon, given.active->name, given.active->description);
  if (given.passive != nullptr) line(1, given.passive->icon, given.passive->name, given.passive->description);
  if (given.awake != nullptr) line(2, given.awake->icon, given.awake->name, given.awake->description);
  for (auto& item : skillComboInfos)
    if (auto* i = item.Get()) i->Show(false);
  if (given.active != nullptr) SetSprite(_activeCircleIcon, given.active->icon);
  if (given.passive != nullptr) SetSprite(_passiveCircleIcon, given.passive->icon);
  if (given.awake != nullptr) SetSprite(_awakeCircleIcon, given.awake->icon);
  SetShown(_equation.Get(), false);
  SetShown(_closeText.Get(), false);
  if (auto* close = _close.Get()) close->SetInteractable(false);
  SetCallback(std::move(callback));
  UIPanel::Show();
  // Ends a reveal still running from an earlier call, so that two never work on the same lines.
  StopCoroutine(_reveal);
  if (GetGameObject().ActiveInHierarchy())
    _reveal = StartCoroutine(Reveal(), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine SkillComboInfoPopup::Reveal() {
  // The wait follows each line, a missing one included: with three entries the equation appears
  // after three intervals, and closing unlocks CLOSE_DELAY later.
  for (auto& item : skillComboInfos) {
    if (auto* i = item.Get()) i->Show(true);
    auto wait = Engine::Wait::RealSeconds(LINE_INTERVAL);
    co_await wait;
  }
  SetShown(_equation.Get(), true);
  auto wait = Engine::Wait::RealSeconds(CLOSE_DELAY);
  co_await wait;
  SetShown(_closeText.Get(), true);
  if (auto* close = _close.Get()) close->SetInteractable(true);
}

bool SkillComboInfoPopup::closable() const {
  const Engine::GameObject* text = ObjectOf(_closeText);
  // The close text doubles as the flag, since ShowData hides it and Reveal shows it last. Without
  // that text, the end of the routine decides.
  return text != nullptr ? text->ActiveSelf() : !_reveal.IsRunning();
}

// Nothing closes it before its reveal has ended, a tap beside it included.
void SkillComboInfoPopup::Close() {
  if (!closable()) return;
  UIPanel::Close();
}

void SkillComboInfoPopup::OnDisable() {
  // A stopped reveal is not resumed; the next ShowData hides everything and starts again from the
  // first line.
  StopCoroutine(_reveal);
}

}  // namespace Ostrelvane::UI
