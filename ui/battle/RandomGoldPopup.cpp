/*
 * Runs a card-turning game whose prize is settled before the first tap. Show resets the rows and
 * calls SetupGame, which draws the winning tier, deals a shuffled deck onto the cards and clears
 * the counters. A tap goes from the card to OnCardFlipped, which counts it, may rewrite the face
 * and then calls Flip; when the turn ends, the card calls ShowResult, which lights a mark in that
 * tier's row. Three counted wins lead to the winning row growing, a real-time wait and Hide, which
 * reports the prize.
 */
#include "ui/battle/RandomGoldPopup.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "ui/battle/PanelHelpers.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
using PanelHelpers::ObjectOf;
using PanelHelpers::SetScale;
using PanelHelpers::SetShown;
using PanelHelpers::SetSprite;

// --- a mark and a row -------------------------------------------------------------------------------

std::string RandomGoldResultItem::GetIcon(GoldType type, bool active) {
  switch (type) {
    case GoldType::Jackpot:
      return active ? "icon_gold_random_card_3_1" : "icon_gold_random_card_3_2";
    case GoldType::Big:
      return active ? "icon_gold_random_card_2_1" : "icon_gold_random_card_2_2";
    case GoldType::Small:
      return active ? "icon_gold_random_card_1_1" : "icon_gold_random_card_1_2";
    case GoldType::Last:
      break;
  }
  return {};
}

// The icon depends on _type, so Initialize has to come before the first Set.
void RandomGoldResultItem::Set(bool active) {
  _lit = active;
  SetSprite(_slot, active ? ACTIVE_SLOT : INACTIVE_SLOT);
  SetSprite(_icon, GetIcon(_type, active));
}

void RandomGoldResult::Initialize(GoldType type) {
  _count = 0;
  for (auto& item : _resultItem) {
    if (auto* mark = item.Get()) {
      mark->Initialize(type);
      mark->Set(false);
    }
  }
  // Grow leaves a winning row enlarged; this brings it back to normal size for the next game.
  SetScale(ObjectOf(_rect), START_SCALE);
  _titleBackgroundName = NORMAL_BACKGROUND;
  SetSprite(_titleBackground, _titleBackgroundName);
  const char* title = type == GoldType::Jackpot ? "battle_019"
                      : type == GoldType::Big   ? "battle_020"
                      : type == GoldType::Small ? "battle_021"
                                                : "";
  if (auto* text = _rewardTitle.Get())
    text->SetText(*title != '\0' ? LocalizedText::Get(title) : std::string());
}

void RandomGoldResult::AddResult() {
  // Results beyond the number of marks are ignored, so the count stops at the row's size.
  if (_count < 0 || static_cast<size_t>(_count) >= _resultItem.size()) return;
  if (auto* mark = _resultItem[_count].Get()) mark->Set(true);
  ++_count;
}

void RandomGoldResult::Result() {
  GetGameObject().GetTransform().SetAsLastSibling();
  _titleBackgroundName = COMPLETE_BACKGROUND;
  SetSprite(_titleBackground, _titleBackgroundName);
  StopCoroutine(_resultRoutine);
  if (GetGameObject().ActiveInHierarchy())
    _resultRoutine = StartCoroutine(Grow(), Engine::RoutineSegment::RealtimeUpdate);
}

void RandomGoldResult::OnDisable() {
  StopCoroutine(_resultRoutine);
}

Engine::Routine RandomGoldResult::Grow() {
  for (float t = 0;;) {
    // A rate of 5 makes the growth last 0.2 real seconds. At t = 0.5 the scale is 1 + 0.5 * 0.5 =
    // 1.25, and the clamp makes the last step land on 1.5 even after a long frame.
    t += Engine::Time::unscaledDeltaTime() * 5;
    const float k = std::clamp(t, 0.0f, 1.0f);
    SetScale(ObjectOf(_rect), START_SCALE + (TARGET_SCALE - START_SCALE) * k);
    if (t >= 1) co_return;
    co_await Engine::Wait::NextFrame();
  }
}

// --- a card -----------------------------------------------------------------------------------------

void RandomGoldCard::Awake() {
  if (auto* button = _button.Get()) button->OnClick().Subscribe([this] { OnClick(); });
}

void RandomGoldCard::Initialize(IRandomGoldCardManager* manager) {
  _manager = manager;
  StopCoroutine(_turnRoutine);
  isFlipped = false;
  if (auto* button = _button.Get()) button->SetInteractable(true);
  SetShown(ObjectOf(_frontImage), false);
  SetSprite(_backImage, BACK_SLOT);
  SetScale(ObjectOf(_card), {1, 1, 1});
}

void RandomGoldCard::SetInfo(GoldType goldType) {
  // Needs the manager from Initialize for the front sprite. It runs again on a tap to rewrite the
  // face, while the front is still hidden.
  type = goldType;
  if (_manager != nullptr) SetSprite(_frontImage, _manager->GetSpriteForType(goldType));
  // A turn stopped during its last second leaves the effect on, so it is switched off here for the
  // new face.
  SetShown(_explosionEffect.Get(), false);
}

void RandomGoldCard::OnClick() {
  if (!isFlipped && _manager != nullptr) _manager->OnCardFlipped(*this);
}

void RandomGoldCard::Flip() {
  isFlipped = true;
  // A turned card takes no more taps.
  if (auto* button = _button.Get()) button->SetInteractable(false);
  StopCoroutine(_turnRoutine);
  if (GetGameObject().ActiveInHierarchy())
    _turnRoutine = StartCoroutine(Turn(), Engine::RoutineSegment::RealtimeUpdate);
}

void RandomGoldCard::OnDisable() {
  StopCoroutine(_turnRoutine);
}

Engine::Routine RandomGoldCard::Turn() {
  float t = 0;
  bool faceShown = false;
  while (t < 2) {
    // At speed 5 each half takes 0.2 seconds. The card narrows as t goes from 0 to 1 and widens
    // from 1 to 2, so t = 0.25 gives width 0.75 and t = 1.25 gives width 0.25.
    t += Engine::Time::unscaledDeltaTime() * TURN_SPEED;
    if (t < 1) {
      SetScale(ObjectOf(_card), {1 - t, 1, 1});
    } else {
      // Tests a flag and not an exact t, because a long frame can jump from 0.9 to 2.4; the face
      // is still swapped once and the width clamped to 1.
      if (!faceShown) {
        faceShown = true;
        SetShown(ObjectOf(_frontImage), true);
        SetSprite(_backImage, FRONT_SLOT);
      }
      SetScale(ObjectOf(_card), {std::clamp(t - 1, 0.0f, 1.0f), 1, 1});
    }
    if (t >= 2) break;
    co_await Engine::Wait::NextFrame();
  }
  SetShown(_explosionEffect.Get(), true);
  if (_manager != nullptr) _manager->ShowResult(type);
  auto wait = Engine::Wait::RealSeconds(1);
  co_await wait;
  SetShown(_explosionEffect.Get(), false);
}

// --- the game ---------------------------------------------------------------------------------------

void RandomGoldPopup::Awake() {
  ManagedUIPanel::Awake();
}

void RandomGoldPopup::Show() {
  ManagedUIPanel::Show();
  // SetupGame removes the winner from this list and CountLoser removes losers, so all three tiers
  // must be put back before each game.
  _randomGoldType = {GoldType::Jackpot, GoldType::Big, GoldType::Small};
  for (size_t i = 0; i < _result.size() && i < 3; ++i)
    if (auto* row = _result[i].Get()) row->Initialize(static_cast<GoldType>(i));
  _countingContainer.clear();
  SetShown(ObjectOf(_close), false);
  SetupGame();
}

void RandomGoldPopup::SetupGame() {
  const float r = Engine::Random::Value();
  // The cuts are cumulative: up to 0.03 is Jackpot, above that up to 0.18 is Big, the rest is
  // Small. A draw of 0.10 fails the first test, passes the second and gives Big.
  _winningType = r <= 0.03f ? GoldType::Jackpot : r <= 0.18f ? GoldType::Big : GoldType::Small;
  _winCount = 0;
  _deck.clear();
  std::erase(_randomGoldType, _winningType);
  for (GoldType loser : _randomGoldType) _countingContainer[loser] = 0;
  // The deck holds exactly three winning cards; the other nine are drawn from the two losing
  // tiers.
  for (int32_t i = 0; i < 3; ++i) _deck.push_back(_winningType);
  while (_deck.size() < static_cast<size_t>(DECK_SIZE))
    _deck.push_back(_randomGoldType[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int32_t>(_randomGoldType.size())))]);
  Shuffle();
  for (size_t i = 0; i < _cards.size(); ++i) {
    auto* card = _cards[i].Get();
    if (card == nullptr) continue;
    card->Initialize(this);
    card->SetInfo(i < _deck.size() ? _deck[i] : GoldType::Last);
  }
  _flippedCount = 0;
  // The upper bound is exclusive, as the index draws in this file rely on, so the trigger starts
  // between 3 and 6.
  _revealTrigger = Engine::Random::Range(3, 7);
  _ended = false;
  _reported = false;
  StopCoroutine(_closeRoutine);
}

void RandomGoldPopup::Shuffle() {
  const auto n = static_cast<int32_t>(_deck.size());
  // Swaps each position with itself or a later one, so positions already passed stay settled.
  for (int32_t i = 0; i < n; ++i) std::swap(_deck[i], _deck[Engine::Random::Range(i, n)]);
}

std::string RandomGoldPopup::GetSpriteForType(GoldType type) {
  switch (type) {
    case GoldType::Jackpot:
      return JACKPOT_SPRITE;
    case GoldType::Big:
      return BIG_SPRITE;
    default:
      return SMALL_SPRITE;
  }
}

void RandomGoldPopup::CountLoser(GoldType type) {
  // Acts just on a tier's second showing: the reveal comes one tap sooner and the tier leaves the
  // pool for rewritten faces.
  if (++_countingContainer[type] != 2) return;
  --_revealTrigger;
  std::erase(_randomGoldType, type);
}

// Once the tap count reaches the trigger, each further tap wins until there are three. With Small
// winning, trigger 4 and Big dealt on the first two taps, the second Big lowers the trigger to 3,
// so taps 3, 4 and 5 are turned into Small and the game is decided.
void RandomGoldPopup::OnCardFlipped(RandomGoldCard& card) {
  if (_winCount > 2 || !IsShow()) return;
  ++_flippedCount;
  // With both losing tiers gone there is nothing left to rewrite a face to: the card wins.
  const bool reveal = _flippedCount >= _revealTrigger || (_winCount >= 2 && _randomGoldType.empty());
  if (reveal) {
    card.SetInfo(_winningType);
    ++_winCount;
  } else if (_winCount < 2) {
    if (card.type == _winningType)
      ++_winCount;
    else
      CountLoser(card.type);
  } else {
    // Two wins are already counted, so a dealt winner must not show yet. The pool cannot be empty
    // here, since that case went to the reveal branch.
    const GoldType loser = _randomGoldType[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int32_t>(_randomGoldType.size())))];
    card.SetInfo(loser);
    CountLoser(loser);
  }
  // Comes after any rewrite, because Turn later passes the card's type to ShowResult.
  card.Flip();
}

void RandomGoldPopup::ShowResult(GoldType type) {
  const auto tier = static_cast<size_t>(type);
  if (tier < _result.size())
    if (auto* row = _result[tier].Get()) row->AddResult();
  if (_winCount <= 2 || _ended) return;
  // Cards still turning also end up here; the flag keeps them from restarting the close delay.
  _ended = true;
  const auto won = static_cast<size_t>(_winningType);
  if (won < _result.size())
    if (auto* row = _result[won].Get()) row->Result();
  StopCoroutine(_closeRoutine);
  if (GetGameObject().ActiveInHierarchy())
    _closeRoutine = StartCoroutine(CloseLater(), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine RandomGoldPopup::CloseLater() {
  auto wait = Engine::Wait::RealSeconds(CLOSE_DELAY);
  co_await wait;
  Hide();
}

// The prize goes to the owner once per game, whatever ends the showing.
void RandomGoldPopup::Hide() {
  if (!_reported) {
    // Set before the call, so a Hide made from within the manager does not report again.
    _reported = true;
    if (_manager != nullptr) _manager->ShowRandomGoldResult(_winningType);
  }
  ManagedUIPanel::Hide();
}

void RandomGoldPopup::OnDisable() {
  StopCoroutine(_closeRoutine);
  ManagedUIPanel::OnDisable();
}

}  // namespace Ostrelvane::UI
