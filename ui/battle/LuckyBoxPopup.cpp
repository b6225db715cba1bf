/*
 * Decides what a lucky box gives, plays a roulette that lands on the picks one by one, and reveals
 * them in a second popup. DecidePicks fixes the outcome before anything moves, so the animation
 * and the skip button change only how it is shown. _selectedSlotIndex and _resultSkillList run in
 * parallel: entry k of both belongs to pick k. ShowResult hands the picks and the won slots'
 * positions to the manager once per opening, and LuckyBoxResultPopup flies its icons from such
 * positions. Initialize has to come before Show, as it supplies the skill tables and the flying
 * icon's home position.
 */
#include "ui/battle/LuckyBoxPopup.h"

#include <algorithm>
#include <utility>

#include "core/SoundManager.h"
#include "data/Skill.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"
#include "tables/TableConstraints.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/battle/LuckyBoxResultPopup.h"
#include "ui/battle/PanelHelpers.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/TextEffects.h"
#include "ui/framework/UIAnimation.h"

namespace Ostrelvane::UI {
namespace {

using PanelHelpers::IsPassive;
using PanelHelpers::ObjectOf;
using PanelHelpers::SetScale;
using PanelHelpers::SetShown;
using PanelHelpers::SetSprite;
using Table::Constraints;

// The highest type number that still gets the weapon slot: among skills that aren't passive, 99 is
// shown as a weapon and 100 as an active skill.
constexpr int32_t LAST_WEAPON = 99;
constexpr float SHAKE = 5;       // how far the pick count jumps while it shakes
constexpr float SHAKE_TIME = 1;  // real seconds of the shake
constexpr float SPREAD_PAUSE = 0.5f;
// Flight speeds are shares of the way per real second: at 5 the icon needs 1 / 5 = 0.2 seconds,
// however far it goes. At 7.5 each of a slot's two phases takes about 0.13 seconds.
constexpr float ICON_FLIGHT_SPEED = 5;
constexpr float SLOT_FLIGHT_SPEED = 7.5f;

// Doesn't limit t itself. Callers pass it through Clamp01, so a long last frame can't carry the
// object past its target.
Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) {
  return a + (b - a) * t;
}

float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

// The working maps keep the owner's order; a set of a missing key appends it.
int32_t* Find(std::vector<std::pair<SkillType, int32_t>>& map, SkillType type) {
  // The pointer leads into the vector, so it must not be kept across a Put that appends or an
  // Erase.
  for (auto& [key, value] : map)
    if (key == type) return &value;
  return nullptr;
}

void Put(std::vector<std::pair<SkillType, int32_t>>& map, SkillType type, int32_t level) {
  if (int32_t* value = Find(map, type))
    *value = level;
  else
    map.emplace_back(type, level);
}

void Erase(std::vector<std::pair<SkillType, int32_t>>& map, SkillType type) {
  std::erase_if(map, [type](const auto& entry) { return entry.first == type; });
}

bool Contains(const std::vector<SkillType>& list, SkillType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

// The result is used as an index at once, which relies on Range leaving out its upper bound. The
// list must not be empty, so callers check that or draw no more often than there are entries.
template <typename T>
size_t Draw(const std::vector<T>& list) {
  return static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(list.size())));
}

}  // namespace

// --- a slot -----------------------------------------------------------------------------------------

const char* LuckyBoxSlot::BackgroundOf(SlotType type) noexcept {
  // There is no default case, so a compiler can warn when a new SlotType is forgotten here; a
  // value outside the enum falls through to the plain slot.
  switch (type) {
    case SlotType::Weapon:
      return WEAPON_SKILL_SLOT;
    case SlotType::Active:
      return ACTIVE_SKILL_SLOT;
    case SlotType::Passive:
      return PASSIVE_SKILL_SLOT;
    case SlotType::Awake:
      return AWAKE_SKILL_SLOT;
  }
  return INIT_SLOT;
}

void LuckyBoxSlot::SetSlot(const std::string& icon, SlotType slotType) {
  _iconName = icon;
  _slotType = slotType;
  _backgroundName = BackgroundOf(slotType);
  SetSprite(_slot, _backgroundName);
  SetSprite(_icon, icon);
  SetShown(ObjectOf(_icon), true);
  _selected = false;
}

void LuckyBoxSlot::HideSlot() {
  SetShown(ObjectOf(_icon), false);
  SetShown(&GetGameObject(), false);
  _backgroundName = INIT_SLOT;
  SetSprite(_slot, _backgroundName);
}

// Replaces both the callback and the flight of an earlier call, so an interrupted flight never
// reports its landing. The object is activated before its routine starts.
void LuckyBoxSlot::Result(Engine::Vector3 startPosition, Engine::Vector3 targetPosition,
                          std::function<void()> callback) {
  _callback = std::move(callback);
  GetGameObject().SetActive(true);
  StopCoroutine(_flight);
  _flight = StartCoroutine(Fly(startPosition, targetPosition), Engine::RoutineSegment::RealtimeUpdate);
}

void LuckyBoxSlot::OnDisable() {
  StopCoroutine(_flight);
}

// Two phases: the slot moves to the target while going from START_SIZE to FLIGHT_SIZE, then
// changes back on the spot. Each loop writes its final values at t >= 1 before it leaves, so the
// slot ends exactly on the target.
Engine::Routine LuckyBoxSlot::Fly(Engine::Vector3 start, Engine::Vector3 target) {
  Engine::Transform& transform = GetGameObject().GetTransform();
  for (float t = 0;;) {
    t += Engine::Time::unscaledDeltaTime() * SLOT_FLIGHT_SPEED;
    transform.SetLocalScale(Lerp(START_SIZE, FLIGHT_SIZE, Clamp01(t)));
    transform.SetPosition(Lerp(start, target, Clamp01(t)));
    if (t >= 1) break;
    co_await Engine::Wait::NextFrame();
  }
  for (float t = 0;;) {
    co_await Engine::Wait::NextFrame();
    t += Engine::Time::unscaledDeltaTime() * SLOT_FLIGHT_SPEED;
    transform.SetLocalScale(Lerp(FLIGHT_SIZE, START_SIZE, Clamp01(t)));
    if (t >= 1) break;
  }
  // The callback is taken out of the field before it runs, so it fires once and may itself set a
  // new one. It has to run before the object is deactivated, because OnDisable stops this routine.
  if (auto callback = std::exchange(_callback, nullptr)) callback();
  GetGameObject().SetActive(false);
}

// --- the roulette -----------------------------------------------------------------------------------

const char* LuckyBoxPopup::GetBoxName(SlotType type) noexcept {
  switch (type) {
    case SlotType::Weapon:
      return WEAPON_BOX_NAME;
    case SlotType::Active:
      return ACTIVE_BOX_NAME;
    case SlotType::Awake:
      return AWAKE_BOX_NAME;
    case SlotType::Passive:
      break;
  }
  return PASSIVE_BOX_NAME;
}

void LuckyBoxPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* skip = _skipButton.Get()) skip->OnClick().Subscribe([this] { OnClickedSkipButton(); });
}

void LuckyBoxPopup::Initialize(Data::Skill* skill) {
  _skill = skill;
  _obtainedSkillCloneList.clear();
  _showUpSkillList.clear();
  _resultSkillList.clear();
  // Remembers where the flying icon rests. Every flight starts from this point, and it stands in
  // as the start position for a pick without a won slot.
  if (auto* icon = _obtainedIcon.Get()) {
    const Engine::Vector3 p = icon->GetGameObject().GetTransform().Position();
    _initSkillIconPos = {p.x, p.y};
  }
}

void LuckyBoxPopup::SetSkipInteractable(bool interactable) {
  if (auto* skip = _skipButton.Get()) skip->SetInteractable(interactable);
}

// Slot 0 sits at the top height and the last slot at 0. With 10 slots, slot 0 is at 9 slot heights
// and slot 7 at 9 - 7 = 2.
float LuckyBoxPopup::StripPosition(int32_t slot) const {
  const auto top = static_cast<float>(static_cast<int32_t>(_slots.size()) - 1) * SLOT_HEIGHT;
  return top - static_cast<float>(slot) * SLOT_HEIGHT;
}

void LuckyBoxPopup::SetStripHeight(float height) {
  if (auto* strip = _rouletteSlot.Get()) strip->SetAnchoredPosition({strip->AnchoredPosition().x, height});
}

// The order matters: DecidePicks uses the manager without a check of its own, so a null manager
// must return first. The picks are settled before the panel appears, and OnPlayRoll comes last
// because it starts its routine only on an active object. Skipping stays locked until the roulette
// itself runs.
void LuckyBoxPopup::Show() {
  if (_manager == nullptr) return;
  SetSkipInteractable(false);
  DecidePicks();
  ManagedUIPanel::Show();
  OnPlayRoll();
}

// Asks for exactly the maximum level, because a combined skill is given at maximum + 1 and must
// not be offered again. Put may have to add the skill back to the decoys, since the walk in
// DecidePicks removes a maxed skill when it meets it before the passive that combines with it.
void LuckyBoxPopup::CheckCombineSkill(const ObtainedSkills& obtained, SkillType type, int32_t& steps) {
  const auto held = obtained.find(type);
  if (held == obtained.end() || held->second != Constraints::SKILL_MAX_LEVEL) return;
  _awakeSkills.push_back(type);
  Put(_showUpSkillList, type, Constraints::SKILL_MAX_LEVEL);
  ++steps;
}

// Without the tables or a row for this level the slot keeps what it showed before.
void LuckyBoxPopup::ShowSkill(LuckyBoxSlot& slot, SkillType type, int32_t level) {
  if (_skill == nullptr) return;
  if (IsPassive(type)) {
    if (const auto* row = _skill->GetPassiveSkillInfo(type, level))
      slot.SetSlot(row->icon, SlotType::Passive);
  } else if (const auto* row = _skill->GetActiveSkillInfo(type, level)) {
    slot.SetSlot(row->icon, static_cast<int32_t>(type) <= LAST_WEAPON ? SlotType::Weapon : SlotType::Active);
  }
}

// Settles the whole outcome: how many picks, which strip slots they land on, what each one gives,
// and the decoys in between. The draws change only _obtainedSkillCloneList, a working copy;
// _showUpSkillList keeps the levels held before the box, and the player's skills are not touched
// here.
void LuckyBoxPopup::DecidePicks() {
  const int32_t max = Constraints::SKILL_MAX_LEVEL;
  _resultSkillList.clear();
  _selectedSlotIndex.clear();
  _rouletteSlotIndexes.clear();
  for (int32_t i = 0; i < static_cast<int32_t>(_slots.size()); ++i) _rouletteSlotIndexes.push_back(i);
  const ObtainedSkills obtained = _manager->GetObtainedSkillInfosLuckyBox();
  _obtainedSkillCloneList.assign(obtained.begin(), obtained.end());
  _showUpSkillList = _obtainedSkillCloneList;
  for (size_t i = 0; i < _obtainedSlot.size(); ++i) {
    auto* slot = _obtainedSlot[i].Get();
    if (slot == nullptr) continue;
    if (auto* rect = slot->slotRect()) rect->SetAnchoredPosition({i < 3 ? 0.0f : RESULT_SLOT_DISTANCE, 0});
    slot->HideSlot();
  }
  _awakeSkills.clear();

  // One roll from 0 to 99 picks the index into ROLLCOUNT_LIST. If the two chances were 10 and 30,
  // a roll of 0 to 9 would give index 2, 10 to 39 index 1 and the rest index 0.
  const int32_t r = Engine::Random::Range(0, 100);
  _rollCountIndex = r < Constraints::ROULETTE_SKILL_SELECT_5                                          ? 2
                    : r < Constraints::ROULETTE_SKILL_SELECT_5 + Constraints::ROULETTE_SKILL_SELECT_3 ? 1
                                                                                                      : 0;

  // Counts the level-ups still possible, with one more for each combination found. With a maximum
  // of 5, a passive at 2 that combines with a skill held at 5 gives 1 + 3 + 0 = 4, whichever of
  // the two the walk meets first.
  int32_t steps = 0;
  // A copy to walk: entries leave the list as the walk goes.
  const auto walk = _obtainedSkillCloneList;
  for (const auto& [type, level] : walk) {
    if (IsPassive(type) && _skill != nullptr)
      if (const auto* row = _skill->GetPassiveSkillInfo(type, level))
        for (SkillType combined : row->combineSkills) CheckCombineSkill(obtained, combined, steps);
    if (level < max || Contains(_awakeSkills, type)) {
      steps += max - level;
    } else {
      Erase(_obtainedSkillCloneList, type);
      Erase(_showUpSkillList, type);
    }
  }
  // Lowers the index until the count fits the remaining steps or the first entry is reached. With
  // no steps left the rolled count stands, as every pick then becomes meat.
  if (_rollCountIndex > 0 && steps > 0)
    while (_rollCountIndex > 0 && ROLLCOUNT_LIST[_rollCountIndex] > steps) --_rollCountIndex;
  // The strip has only so many slots to land on.
  _rollCount = std::min(ROLLCOUNT_LIST[_rollCountIndex], static_cast<int32_t>(_slots.size()));

  // Each drawn index leaves the pool, so no two picks share a strip slot. The cap above keeps the
  // pool from running dry.
  for (int32_t i = 0; i < _rollCount; ++i) {
    const size_t at = Draw(_rouletteSlotIndexes);
    _selectedSlotIndex.push_back(_rouletteSlotIndexes[at]);
    _rouletteSlotIndexes.erase(_rouletteSlotIndexes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // Picks land in strip order, and the result list below is filled in this same order, so sorting
  // after that would pair picks with the wrong slots.
  std::sort(_selectedSlotIndex.begin(), _selectedSlotIndex.end());

  // Nothing can rise any more: the whole strip shows meat, so it doesn't matter where it stops,
  // and the result still gets one entry per pick.
  if (steps == 0) {
    for (auto& ref : _slots)
      if (auto* slot = ref.Get()) slot->SetSlot(MEAT_ICON, SlotType::Passive);
    for (int32_t i = 0; i < _rollCount; ++i)
      _resultSkillList.push_back({SelectItemType::Meat, SkillType{}, 0});
    return;
  }

  for (size_t i = 0; i < _selectedSlotIndex.size(); ++i) {
    SkillType x{};
    int32_t l = 0;
    if (!_obtainedSkillCloneList.empty()) {
      auto& entry = _obtainedSkillCloneList[Draw(_obtainedSkillCloneList)];
      x = entry.first;
      l = ++entry.second;
      // A skill that has just reached the maximum leaves the draw, so later picks go to skills
      // that can still rise. Those waiting in _awakeSkills are exempt.
      if (l >= max && !Contains(_awakeSkills, x)) Erase(_obtainedSkillCloneList, x);
    }
    LuckyBoxSlot* slot = _slots[static_cast<size_t>(_selectedSlotIndex[i])].Get();
    if (i < _awakeSkills.size()) {
      const SkillType awake = _awakeSkills.front();
      _awakeSkills.erase(_awakeSkills.begin());
      _resultSkillList.push_back({SelectItemType::Skill, awake, max + 1});
      if (slot != nullptr) ShowSkill(*slot, awake, max + 1);
    } else {
      int32_t level = l;
      // A skill drawn again continues from its latest entry, hence the search from the back: held
      // at 2, its first pick gives 3 and its second 4.
      for (auto it = _resultSkillList.rbegin(); it != _resultSkillList.rend(); ++it) {
        if (it->type != x) continue;
        level = it->level + 1;
        break;
      }
      _resultSkillList.push_back({SelectItemType::Skill, x, level});
      if (slot != nullptr) ShowSkill(*slot, x, l);
    }
  }
  // Decoys: held skills at their next level.
  for (int32_t j = 0; j < static_cast<int32_t>(_slots.size()); ++j) {
    if (_showUpSkillList.empty()) break;
    const auto [type, level] = _showUpSkillList[Draw(_showUpSkillList)];
    if (std::find(_selectedSlotIndex.begin(), _selectedSlotIndex.end(), j) != _selectedSlotIndex.end())
      continue;
    if (auto* slot = _slots[static_cast<size_t>(j)].Get()) ShowSkill(*slot, type, level + 1);
  }
}

// Both routines need stopping, because StartRollAct starts the roulette as a routine of its own
// that would outlive it. Clearing _sent lets this opening report its result.
void LuckyBoxPopup::OnPlayRoll() {
  StopCoroutine(_rouletteRoutine);
  StopCoroutine(_rollAct);
  _landed = 0;
  _sent = false;
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, OPEN_SOUND);
  if (GetGameObject().ActiveInHierarchy())
    _rollAct = StartCoroutine(StartRollAct(), Engine::RoutineSegment::RealtimeUpdate);
}

// The opening act in real time: the count shakes for a second, the true number appears, the won
// slots spread out, and after half a second the roulette takes the place of the head icon.
Engine::Routine LuckyBoxPopup::StartRollAct() {
  Gui::RectTransform* countRect =
      _rollCountText ? _rollCountText->GetComponent<Gui::RectTransform>() : nullptr;
  for (float t = 0; t < SHAKE_TIME; t += Engine::Time::unscaledDeltaTime()) {
    if (countRect != nullptr)
      countRect->SetAnchoredPosition({_shake.Range(-SHAKE, SHAKE), _shake.Range(-SHAKE, SHAKE)});
    co_await Engine::Wait::NextFrame();
  }
  if (auto* text = _rollCountText.Get()) text->SetText(std::to_string(_rollCount));
  if (auto* anim = _speechBubbleAnim.Get()) anim->PlayAnimation(true);
  if (auto* anim = _obtainedSkillSlotAnim.Get()) anim->PlayAnimation(true);
  if (countRect != nullptr) countRect->SetAnchoredPosition({0, 0});
  co_await ObtainedSlotAnim(_rollCount);
  auto pause = Engine::Wait::RealSeconds(SPREAD_PAUSE);
  co_await pause;
  SetShown(_headIcon.Get(), false);
  SetShown(_roulette.Get(), true);
  _rouletteRoutine = StartCoroutine(Roulette(), Engine::RoutineSegment::RealtimeUpdate);
}

// Spreads the first n won slots around the centre; the integer division puts 3 slots at -1, 0 and
// 1 times the distance. The slots not needed are hidden and moved at once, and the others glide
// for about 0.2 seconds. At t >= 1 the exact target is written, so no rounding remains.
Engine::Routine LuckyBoxPopup::ObtainedSlotAnim(int32_t n) {
  std::vector<std::pair<Gui::RectTransform*, Engine::Vector2>> moves;
  for (int32_t i = 0; i < static_cast<int32_t>(_obtainedSlot.size()); ++i) {
    auto* slot = _obtainedSlot[static_cast<size_t>(i)].Get();
    if (slot == nullptr) continue;
    const bool shown = i < n;
    const Engine::Vector2 target =
        shown ? Engine::Vector2{static_cast<float>(i - n / 2) * RESULT_SLOT_DISTANCE, 0}
              : Engine::Vector2{0, 0};
    SetShown(&slot->GetGameObject(), shown);
    if (Gui::RectTransform* rect = slot->slotRect(); rect != nullptr) {
      if (shown)
        moves.emplace_back(rect, target);
      else
        rect->SetAnchoredPosition(target);
    }
  }
  std::vector<Engine::Vector2> from;
  from.reserve(moves.size());
  for (const auto& [rect, target] : moves) from.push_back(rect->AnchoredPosition());
  for (float t = 0;;) {
    t += Engine::Time::unscaledDeltaTime() * 5;
    for (size_t i = 0; i < moves.size(); ++i)
      moves[i].first->SetAnchoredPosition(t >= 1 ? moves[i].second
                                                 : from[i] + (moves[i].second - from[i]) * Clamp01(t));
    if (t >= 1) co_return;
    co_await Engine::Wait::NextFrame();
  }
}

// Each frame moves the strip down and wraps it from 0 back to the top. Two full laps gather speed;
// after them travel measures the way left to the next landing, separately from height, which may
// wrap on the way. When all picks have landed it calls ShowResult.
Engine::Routine LuckyBoxPopup::Roulette() {
  const float top = StripPosition(0);
  SetSkipInteractable(true);
  if (auto* pulse = _skipDescriptionText.Get()) {
    pulse->GetGameObject().SetActive(true);
    pulse->StartEffect(true);
  }
  int32_t warmUps = 2;
  float speed = 0;
  float height = top;
  float travel = top;
  for (;;) {
    // Checked before any access to _selectedSlotIndex, so a roll of no picks ends here and never
    // reaches front() on an empty list.
    if (_landed >= _rollCount) {
      ShowResult();
      co_return;
    }
    const float dt = Engine::Time::unscaledDeltaTime();
    height -= speed * dt;
    // The speed isn't reset after a landing, so the strip moves on to the next pick at the pace it
    // had.
    if (speed < _maxSpeed) speed += _addSpeed * dt;
    if (height <= 0) {
      height = top;
      // From 2 this reaches 0 at the end of the second lap. The strip then jumps to the first
      // pick's place and the landing countdown begins.
      if (warmUps > 0 && --warmUps == 0) {
        height = StripPosition(_selectedSlotIndex.front());
        travel = top;
      }
    } else if (warmUps == 0) {
      travel -= speed * dt;
      const auto k = static_cast<size_t>(_landed);
      // The landing comes when travel has fallen from top to this mark. For picks on slots 2 and 5
      // the first covers 2 + 5 = 7 slot heights; the last pick covers the full top. The mark sets
      // only the time of landing, as the height is then put on the pick itself.
      const float mark =
          k + 1 < _selectedSlotIndex.size()
              ? top - static_cast<float>(_selectedSlotIndex[k] + _selectedSlotIndex[k + 1]) * SLOT_HEIGHT
              : 0;
      if (travel <= mark) {
        // The pick lands: the strip stands on it while its icon flies to its won slot.
        height = StripPosition(_selectedSlotIndex[k]);
        SetStripHeight(height);
        const LuckyBoxSlot* landed = _slots[static_cast<size_t>(_selectedSlotIndex[k])].Get();
        const SlotType type = landed != nullptr ? landed->slotType() : SlotType::Passive;
        const std::string icon = landed != nullptr ? landed->iconName() : std::string();
        SetSprite(_boxImage, GetBoxName(type));
        SetShown(ObjectOf(_boxImage), true);
        if (auto* anim = _skillSlotAnim.Get()) anim->PlayAnimation(true);
        LuckyBoxSlot* won = k < _obtainedSlot.size() ? _obtainedSlot[k].Get() : nullptr;
        if (auto* flying = _obtainedIcon.Get()) {
          flying->SetSprite(Gui::Sprite::Named(icon));
          flying->GetGameObject().SetActive(true);
          Engine::Transform& t = flying->GetGameObject().GetTransform();
          const Engine::Vector3 start{_initSkillIconPos.x, _initSkillIconPos.y, t.Position().z};
          const Engine::Vector3 target =
              won != nullptr ? won->GetGameObject().GetTransform().Position() : start;
          // The flight is awaited inside the roulette's own loop, so the strip stands still and
          // the next pick can't land until this icon has arrived.
          for (float f = 0;;) {
            f += Engine::Time::unscaledDeltaTime() * ICON_FLIGHT_SPEED;
            t.SetPosition(Lerp(start, target, Clamp01(f)));
            if (f >= 1) break;
            co_await Engine::Wait::NextFrame();
          }
          flying->GetGameObject().SetActive(false);
          t.SetPosition(start);
        }
        if (won != nullptr) {
          won->GetGameObject().SetActive(true);
          won->SetSlot(icon, type);
        }
        SetShown(ObjectOf(_boxImage), false);
        ++_landed;
        travel = top;
      }
    }
    SetStripHeight(height);
    co_await Engine::Wait::NextFrame();
  }
}

// Drops clicks on a hidden popup or after the result has gone out. Both routines stop before
// ShowResult, so neither can go on moving slots behind the result.
void LuckyBoxPopup::OnClickedSkipButton() {
  if (!IsShow() || _sent) return;
  SetSkipInteractable(false);
  StopCoroutine(_rollAct);
  StopCoroutine(_rouletteRoutine);
  ShowResult();
}

// Reached both from the last landing and from a skip; _sent lets only the first of them report to
// the manager.
void LuckyBoxPopup::ShowResult() {
  if (_sent) return;
  _sent = true;
  SetSkipInteractable(false);
  if (auto* pulse = _skipDescriptionText.Get()) {
    pulse->StopEffect();
    pulse->GetGameObject().SetActive(false);
  }
  // A skip places every won slot where the spread would have put it.
  for (int32_t i = 0; i < static_cast<int32_t>(_obtainedSlot.size()); ++i) {
    auto* slot = _obtainedSlot[static_cast<size_t>(i)].Get();
    Gui::RectTransform* rect = slot != nullptr ? slot->slotRect() : nullptr;
    if (rect == nullptr) continue;
    if (i < _rollCount)
      rect->SetAnchoredPosition({static_cast<float>(i - _rollCount / 2) * RESULT_SLOT_DISTANCE, 0});
  }
  _landed = _rollCount;
  _startPositions.clear();
  for (int32_t i = 0; i < _rollCount; ++i) {
    // Read only after the slots were placed above, so the positions are the final ones. A pick
    // without a won slot uses the icon's home position, which keeps one start position per pick.
    Engine::Vector2 p = _initSkillIconPos;
    if (static_cast<size_t>(i) < _obtainedSlot.size())
      if (auto* slot = _obtainedSlot[static_cast<size_t>(i)].Get()) {
        const Engine::Vector3 w = slot->GetGameObject().GetTransform().Position();
        p = {w.x, w.y};
      }
    _startPositions.push_back(p);
  }
  if (_manager != nullptr) _manager->LuckyBoxResult(_startPositions, _resultSkillList);
}

// Puts the head icon, the hidden roulette and the "0" back, so the next opening begins with the
// same picture even if this one was cut short.
void LuckyBoxPopup::OnDisable() {
  StopCoroutine(_rollAct);
  StopCoroutine(_rouletteRoutine);
  SetShown(_headIcon.Get(), true);
  SetShown(_roulette.Get(), false);
  if (auto* text = _rollCountText.Get()) text->SetText("0");
}

// --- the result popup -------------------------------------------------------------------------------

void LuckyBoxResultSlot::Initialized() {
  // Scaled to nothing, the line still keeps its place in the layout, which RevealLines needs as a
  // flight target. Reveal brings it to full size.
  _revealed = false;
  SetScale(ObjectOf(_backgroundRect), {0, 0, 0});
}

void LuckyBoxResultSlot::SetInfo(const ResultInfo& info) {
  const int32_t max = Constraints::SKILL_MAX_LEVEL;
  SetSprite(_icon, info.icon);
  if (auto* title = _title.Get()) title->SetText(LocalizedText::Get(info.title));
  if (auto* text = _description.Get()) text->SetText(LocalizedText::Get(info.description));
  // Passive is tested first, so a passive skill keeps its own background at any level.
  _backgroundName = info.isPassive     ? PASSIVE_BACKGROUND
                    : info.level > max ? AWAKE_BACKGROUND
                                       : NORMAL_BACKGROUND;
  SetSprite(_background, _backgroundName);
  for (size_t i = 0; i < _stars.size(); ++i) {
    auto* star = _stars[i].Get();
    if (star == nullptr) continue;
    // Up to the maximum level all stars show and the first ones are lit: level 2 lights stars 0
    // and 1. Above the maximum only the third star remains, in its special look. Meat comes with
    // level 0, so none of its stars is lit.
    const bool shown = info.level <= max || i == 2;
    star->GetGameObject().SetActive(shown);
    star->Initialize(static_cast<int32_t>(i) < info.level, info.level > max);
  }
}

void LuckyBoxResultSlot::Show() {
  StopCoroutine(_reveal);
  if (GetGameObject().ActiveInHierarchy())
    _reveal = StartCoroutine(Reveal(), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Vector3 LuckyBoxResultSlot::GetPosition() const {
  const auto* rect = _transform.Get();
  return rect != nullptr ? rect->GetGameObject().GetTransform().Position() : Engine::Vector3{};
}

void LuckyBoxResultSlot::OnDisable() {
  StopCoroutine(_reveal);
}

// Grows the line in about 0.2 real seconds. Without curve keys the growth is linear; with them the
// curve's value is held within 0 to 1, so the line never exceeds END_SIZE.
Engine::Routine LuckyBoxResultSlot::Reveal() {
  _revealed = true;
  const bool curved = !_scaleAnimCurve.Keys().empty();
  for (float t = 0;;) {
    t += Engine::Time::unscaledDeltaTime() * 5;
    const float k = Clamp01(std::min(t, 1.0f));
    const float eased = Clamp01(curved ? _scaleAnimCurve.Evaluate(k) : k);
    SetScale(ObjectOf(_backgroundRect), START_SIZE + (END_SIZE - START_SIZE) * eased);
    if (t >= 1) co_return;
    co_await Engine::Wait::NextFrame();
  }
}

void LuckyBoxResultPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* ok = _button.Get()) ok->OnClick().Subscribe([this] { OnClickedButton(); });
}

void LuckyBoxResultPopup::OnClickedButton() {
  if (!IsShow()) return;
  Hide();
  if (_manager != nullptr) _manager->CompleteLuckyBox();
}

// Resets button, backdrop and lines, fills the lines from the picks, then starts the fade and the
// reveal. The resets come before the panel is shown, so nothing from the last opening flashes up.
// The layout group is switched on again because RevealLines turned it off the last time.
void LuckyBoxResultPopup::Show(const std::vector<Engine::Vector2>& startPositions,
                               const std::vector<LuckyBoxResultInfo>& skillInfos) {
  const int32_t max = Constraints::SKILL_MAX_LEVEL;
  SetShown(ObjectOf(_button), false);
  SetScale(ObjectOf(_buttonRect), {0, 0, 0});
  if (auto* block = _backgroundBlockImage.Get()) block->SetColor(START_COLOR);
  _startPositions = startPositions;
  _skillInfos = skillInfos;
  for (auto& line : _resultInfos)
    if (auto* l = line.Get()) l->Initialized();
  ManagedUIPanel::Show();
  if (auto* layout = _horizontalLayoutGroup.Get()) layout->SetEnabled(true);

  // A pick needs both a slot and a line, so the shortest of the three lists sets the count, and
  // the lines beyond it are hidden.
  const size_t count = std::min({skillInfos.size(), _slots.size(), _resultInfos.size()});
  for (size_t i = 0; i < _resultInfos.size(); ++i) SetShown(ObjectOf(_resultInfos[i]), i < count);
  for (size_t i = 0; i < count; ++i) {
    const LuckyBoxResultInfo& pick = skillInfos[i];
    LuckyBoxResultSlot::ResultInfo line;
    LuckyBoxSlot::SlotType type = LuckyBoxSlot::SlotType::Passive;
    bool known = true;
    switch (pick.selectItemType) {
      case SelectItemType::Meat:
        line = {LuckyBoxPopup::MEAT_ICON, "subItem_02", "subItem_02_desc", 0, false};
        break;
      case SelectItemType::Gold:
        type = LuckyBoxSlot::SlotType::Active;
        break;
      case SelectItemType::Skill:
        if (IsPassive(pick.type)) {
          const auto* row = _skill != nullptr ? _skill->GetPassiveSkillInfo(pick.type, pick.level) : nullptr;
          known = row != nullptr;
          if (known) line = {row->icon, row->name, row->description, pick.level, true};
        } else {
          const auto* row = _skill != nullptr ? _skill->GetActiveSkillInfo(pick.type, pick.level) : nullptr;
          known = row != nullptr;
          if (known) line = {row->icon, row->name, row->description, pick.level, false};
          type = pick.level < max ? LuckyBoxSlot::SlotType::Active : LuckyBoxSlot::SlotType::Awake;
        }
        break;
    }
    if (!known) continue;
    if (auto* slot = _slots[i].Get()) slot->SetSlot(line.icon, type);
    if (auto* l = _resultInfos[i].Get()) l->SetInfo(line);
  }
  // Handles from an earlier opening are stopped even when the popup is inactive and starts no new
  // routines.
  StopCoroutine(_fade);
  StopCoroutine(_revealLines);
  StopCoroutine(_grow);
  if (!GetGameObject().ActiveInHierarchy()) return;
  _fade = StartCoroutine(Fade(), Engine::RoutineSegment::RealtimeUpdate);
  _revealLines = StartCoroutine(RevealLines(count), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine LuckyBoxResultPopup::Fade() {
  for (float t = 0;;) {
    t += Engine::Time::unscaledDeltaTime() * 3;
    if (auto* block = _backgroundBlockImage.Get())
      block->SetColor(Engine::Color::Lerp(START_COLOR, END_COLOR, Clamp01(t)));
    if (t >= 1) co_return;
    co_await Engine::Wait::NextFrame();
  }
}

// Waits one frame so the layout group can place the lines before their positions are read as
// targets. Then each icon flies to its line, one LINE_INTERVAL apart, and the button follows.
Engine::Routine LuckyBoxResultPopup::RevealLines(size_t count) {
  co_await Engine::Wait::NextFrame();
  // The lines keep their laid-out places while the icons fly onto them.
  if (auto* layout = _horizontalLayoutGroup.Get()) layout->SetEnabled(false);
  for (size_t i = 0; i < count; ++i) {
    LuckyBoxResultSlot* line = _resultInfos[i].Get();
    LuckyBoxSlot* slot = _slots[i].Get();
    if (line != nullptr && slot != nullptr) {
      const Engine::Vector2 from = i < _startPositions.size() ? _startPositions[i] : Engine::Vector2{};
      const Engine::Vector3 target = line->GetPosition();
      // The callback runs when the flight ends, so it holds a reference and checks it instead of
      // trusting a raw pointer to a line that may be gone by then. The flight starts at the
      // target's depth, so it stays in one plane.
      Engine::Ref<LuckyBoxResultSlot> ref(line);
      slot->Result({from.x, from.y, target.z}, target, [ref] {
        if (auto* l = ref.Get()) l->Show();
      });
    } else if (line != nullptr) {
      // With no slot to fly there is no landing to wait for, so the line appears at once.
      line->Show();
    }
    if (i + 1 < count) {
      auto wait = Engine::Wait::RealSeconds(LINE_INTERVAL);
      co_await wait;
    }
  }
  // One more interval follows the last line: three lines bring the button after three intervals,
  // and even an empty result gets it after one.
  auto wait = Engine::Wait::RealSeconds(LINE_INTERVAL);
  co_await wait;
  SetShown(ObjectOf(_button), true);
  _grow = StartCoroutine(GrowButton(), Engine::RoutineSegment::RealtimeUpdate);
}

// Show left the button at scale 0, so it appears without a flash at full size and grows in about
// 0.2 real seconds.
Engine::Routine LuckyBoxResultPopup::GrowButton() {
  for (float t = 0;;) {
    t += Engine::Time::unscaledDeltaTime() * 5;
    const float k = Clamp01(t);
    SetScale(ObjectOf(_buttonRect), {k, k, 1});
    if (t >= 1) co_return;
    co_await Engine::Wait::NextFrame();
  }
}

// Covers only this popup's own routines; the slots and lines stop theirs in their own OnDisable.
void LuckyBoxResultPopup::OnDisable() {
  StopCoroutine(_fade);
  StopCoroutine(_revealLines);
  StopCoroutine(_grow);
}

}  // namespace Ostrelvane::UI
