/*
 * Carries a pickup from its fall to its collection, and opens a supply crate into a vehicle drop.
 * Drop sets up the object afresh and starts Activation, which hops, polls the player's distance
 * and hands over to Flight; Absorbed enters the same flight without that wait. Flight ends in
 * Acquired, which reports to the player manager and switches the object off. The item's state
 * guards these paths, so that one flight runs at a time and a pickup counts once. The crate polls
 * in the same way, but needs initialize before Activate.
 */
#include "battle/flow/DropItem.h"

#include <cmath>

#include "battle/characters/AttackHelpers.h"
#include "battle/flow/Effects.h"
#include "battle/flow/LevelManager.h"
#include "data/Vehicle.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {
// Left squared to spare the root, so whatever it is compared with is in squared units too: a limit
// of 0.3 is met at about 0.55 units.
float SqrDistance(Engine::Vector3 a, Engine::Vector3 b) {
  const Engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Points closer than 1e-5 give a zero vector, as a length of nearly nothing has no usable
// direction.
Engine::Vector3 Direction(Engine::Vector3 from, Engine::Vector3 to) {
  const Engine::Vector3 d = to - from;
  return d.Magnitude() > 1e-5f ? d.Normalized() : Engine::Vector3{};
}
}  // namespace

// The range test relies on the experience types being numbered in one unbroken run; a reward type
// numbered between its ends would count as experience as well.
bool DropItem::IsExp(RewardType type) noexcept {
  return type == RewardType::REWARD_EXP ||
         (static_cast<int32_t>(type) >= static_cast<int32_t>(RewardType::REWARD_EXP_GREEN_SMALL) &&
          static_cast<int32_t>(type) <= static_cast<int32_t>(RewardType::REWARD_EXP_YELLOW));
}

bool DropItem::IsRoulette(RewardType type) noexcept {
  return type == RewardType::REWARD_SKILL_ROULETTE || type == RewardType::REWARD_GOLD_ROULETTE;
}

IOutsidePointer* DropItem::Pointer() const {
  Engine::GameObject* go = _outsidePointer.Get();
  return go != nullptr ? FindFace<IOutsidePointer>(*go) : nullptr;
}

void DropItem::Drop(RewardType rewardType, int32_t value, const std::string& spriteName, float size,
                    IPlayerManager* playerManager, ICameraController* camera) {
  _playerManager = playerManager;
  _rewardType = rewardType;
  _value = value;
  if (Render::SpriteRenderer* r = _renderer.Get())
    r->SetSortingLayerName(IsExp(rewardType) ? EXP_LAYER_NAME : DROPITEM_LAYER_NAME);
  const bool roulette = IsRoulette(rewardType);
  if (IOutsidePointer* arrow = Pointer()) {
    // The pointer outlives a fall, so a drop that is no roulette has to hide what an earlier
    // roulette fall may have shown.
    if (roulette)
      arrow->Initialize(GetGameObject(), camera);
    else
      arrow->Hide();
  }
  if (Engine::GameObject* effect = _effectObject.Get()) effect->SetActive(roulette);
  if (Engine::GameObject* wave = _waveEffect.Get())
    wave->SetActive(rewardType == RewardType::REWARD_GOLD || rewardType == RewardType::REWARD_BATTLE_MEAT ||
                    rewardType == RewardType::REWARD_GRENADE || rewardType == RewardType::REWARD_MAGNET);
  if (Render::SpriteRenderer* r = _renderer.Get()) r->SetSprite(spriteName);
  if (Engine::GameObject* model = _modelTransform.Get()) model->GetTransform().SetLocalScale({size, size, 1});
  _state = ItemState::Idle;
  // A flight left from an earlier fall would go on moving the item, and Flight raised the sorting
  // order, so both are undone before the item shows.
  _flight.Stop();
  SetOrder(DEFAULT_ORDER_LAYER);
  GetGameObject().SetActive(true);
  _activation.Stop();
  _activation = StartCoroutine(Activation());
}

void DropItem::SetOrder(int32_t order) {
  if (Render::SpriteRenderer* r = _renderer.Get()) r->SetSortingOrder(order);
}

void DropItem::Absorbed(bool magnet) {
  // A flight under way keeps its speed: a magnet arriving later does not change _magnetic.
  if (_state == ItemState::Absorbing) return;
  if (magnet && !IsExp(_rewardType)) return;
  _magnetic = magnet;
  _state = ItemState::Absorbing;
  StartFlight();
}

void DropItem::StartFlight() {
  _flight.Stop();
  _flight = StartCoroutine(Flight());
}

// Needs the Absorbing state, so a second call after the pickup does nothing. The player manager is
// told while the value and type are still this fall's, before the object is switched off.
void DropItem::Acquired() {
  if (_state != ItemState::Absorbing) return;
  _flight.Stop();
  if (IOutsidePointer* arrow = Pointer()) arrow->Hide();
  if (_playerManager != nullptr) _playerManager->AcquireDropItem(*this, _rewardType);
  GetGameObject().SetActive(false);
  _state = ItemState::Idle;
  _magnetic = false;
}

void DropItem::OnDisable() {
  _activation.Stop();
  _flight.Stop();
}

void DropItem::ReserveRoutines(int32_t count) {
  // The frames stay in the process's pool: a later battle finds them there.
  static int32_t reserved = 0;
  // Only the growth over the largest earlier request is made: after 50, a request for 80 adds 30
  // and one for 60 adds none.
  if (count <= reserved) return;
  const auto n = static_cast<size_t>(count - reserved);
  reserved = count;
  DropItem probe;  // only its routines' frames are made, never started
  Engine::Routine::ReserveFrames(n, [&] { return probe.Activation(); });
  Engine::Routine::ReserveFrames(n, [&] { return probe.Flight(); });
}

Engine::Routine DropItem::Activation() {
  // A uniform point inside the unit circle gives the hop its direction.
  const float angle = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
  // The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, and the
  // circle of that radius holds a quarter of the area.
  const float radius = std::sqrt(Engine::Random::Range(0.0f, 1.0f));
  const Engine::Vector2 u{radius * std::cos(angle), radius * std::sin(angle)};
  // Normalizing leaves the hop's length to the FlyAwayObject; a point almost at the centre gives
  // no direction, and the item then only rises and falls in place.
  const Engine::Vector2 hop = u.Magnitude() > 1e-5f ? (u * -1.0f).Normalized() : Engine::Vector2{};
  if (FlyAwayObject* appear = _appearAnim.Get()) {
    Engine::Routine landing = appear->FlyAway(hop);
    co_await std::move(landing);
  }
  if (_playerManager == nullptr) co_return;
  // The range is read again on each pass, so a change counts while the item lies there. It is held
  // against a squared distance: a range of 4 is met at 2 units.
  float distance = 10;
  float range = _playerManager->AcquireItemRange();
  while (distance > range) {
    range = _playerManager->AcquireItemRange();
    distance = SqrDistance(_playerManager->GetPlayerPosition(), GetTransform().Position());
    co_await Engine::Wait::NextFrame();
  }
  // Absorbed may have started the flight during the hop or the wait; starting another here would
  // restart its curve time.
  if (_state == ItemState::Idle) {
    _state = ItemState::Absorbing;
    StartFlight();
  }
}

Engine::Routine DropItem::Flight() {
  if (_playerManager == nullptr) co_return;
  float flightTime = 0;
  SetOrder(ACQUIRE_ORDER_LAYER);
  while (true) {
    while (!_playerManager->AcquirableItem()) co_await Engine::Wait::FixedStep();
    // Steps spent waiting for AcquirableItem are not counted, so the curve goes on from where it
    // was held.
    flightTime += Engine::Time::fixedDeltaTime();
    const Engine::Vector3 at = GetTransform().Position();
    const Engine::Vector3 player = _playerManager->GetPlayerPosition();
    // Units per fixed step, not per second. With a magnet and a still player 5 units away in the
    // plane, nine steps leave 0.5 units, whose square 0.25 is under 0.3, and the item is acquired.
    const float step = _magnetic ? 0.5f : _moveCurve.Evaluate(flightTime);
    Engine::Vector3 next = at + Direction(at, player) * step;
    next.z = 0;
    GetTransform().SetPosition(next);
    if (SqrDistance(player, next) < 0.3f) {
      Acquired();
      co_return;
    }
    co_await Engine::Wait::FixedStep();
  }
}

DropSupply::DropSupply() : _openAnim(Animation::StringToHash(OPEN_ANIM_NAME)) {}

void DropSupply::initialize(const Data::Vehicle* vehicle, LevelManager* level,
                            IPlayerManager* playerManager) {
  _vehicle = vehicle;
  _level = level;
  _playerManager = playerManager;
}

// Stopping the earlier approach keeps two of them from each leaving a vehicle.
void DropSupply::Activate() {
  _approach.Stop();
  _approach = StartCoroutine(Approach());
}

void DropSupply::Drop() {
  if (_vehicle == nullptr || _level == nullptr || _vehicle->vehicleInfos().empty()) return;
  const auto& infos = _vehicle->vehicleInfos();
  // Relies on the integer Range leaving out its upper bound: three infos give index 0, 1 or 2. The
  // empty list was turned away above.
  const auto pick = static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(infos.size())));
  _level->SpawnDropItem(RewardType::REWARD_VEHICLE, GetTransform().Position(), 3, infos[pick].idx);
}

Engine::Routine DropSupply::Approach() {
  if (_playerManager == nullptr) co_return;
  // Starts above OPEN_DISTANCE so that the distance is measured at least once; the limit of 2 is
  // squared, about 1.41 units.
  float distance = 10;
  while (distance > OPEN_DISTANCE) {
    distance = SqrDistance(_playerManager->GetPlayerPosition(), GetTransform().Position());
    co_await Engine::Wait::NextFrame();
  }
  if (Animation::Animator* animator = _animator.Get())
    if (animator->HasState(0, _openAnim)) animator->Play(_openAnim, 0, 0);
  // The opening's event drops the vehicle as the lid comes off.
  Drop();
  co_await Engine::Wait::Seconds(OPEN_SECONDS);
  GetGameObject().SetActive(false);
}

}  // namespace Ostrelvane
