#pragma once
#include <cstdint>
#include <string>

#include "battle/characters/BattleInterfaces.h"
#include "battle/characters/CombatFaces.h"
#include "battle/flow/BattleView.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "tables/RewardType.h"

namespace Render {
class SpriteRenderer;
}
namespace Animation {
class Animator;
}
namespace Ostrelvane::Data {
class Vehicle;
}

namespace Ostrelvane {

class FlyAwayObject;
class LevelManager;

// A pickup lying in the level: it hops into place, waits for the player to come in range, then
// flies to the player and reports itself acquired.
class DropItem final : public Engine::Component {
 public:
  enum class ItemState : int32_t { None = 0, Idle = 1, Absorbing = 2 };
  static constexpr int32_t DEFAULT_ORDER_LAYER = 0;
  static constexpr int32_t ACQUIRE_ORDER_LAYER = 5;
  static constexpr const char* EXP_LAYER_NAME = "Exp";
  static constexpr const char* DROPITEM_LAYER_NAME = "DropItem";

  void Drop(RewardType rewardType, int32_t value, const std::string& spriteName, float size,
            IPlayerManager* playerManager, ICameraController* camera);
  // Starts the flight early; a magnet moves only experience.
  void Absorbed(bool magnet);
  void Acquired();
  // The screen-edge pointer a roulette drop shows (an object with an IOutsidePointer); kept for
  // the drop's next falls.
  void SetOutsidePointer(Engine::GameObject* pointer) { _outsidePointer = pointer; }
  [[nodiscard]] Engine::GameObject* outsidePointer() const { return _outsidePointer.Get(); }
  [[nodiscard]] static bool IsRoulette(RewardType type) noexcept;

  [[nodiscard]] int32_t value() const noexcept { return _value; }
  [[nodiscard]] RewardType rewardType() const noexcept { return _rewardType; }
  [[nodiscard]] ItemState state() const noexcept { return _state; }
  [[nodiscard]] static bool IsExp(RewardType type) noexcept;
  // The frames of count drops' routines (once a process), so that that many flying at once
  // take none new.
  static void ReserveRoutines(int32_t count);

  Animation::AnimationCurve _moveCurve;
  Engine::Ref<Engine::GameObject> _modelTransform;
  Engine::Ref<Render::SpriteRenderer> _renderer;
  Engine::Ref<Engine::GameObject> _effectObject;
  Engine::Ref<Engine::GameObject> _waveEffect;
  Engine::Ref<FlyAwayObject> _appearAnim;
  Engine::Ref<Engine::GameObject> _outsidePointer;

 protected:
  void OnDisable() override;

 private:
  Engine::Routine Activation();
  Engine::Routine Flight();
  void StartFlight();
  void SetOrder(int32_t order);
  [[nodiscard]] IOutsidePointer* Pointer() const;

  friend class LevelManager;  // keeps _listStamp
  IPlayerManager* _playerManager = nullptr;
  uint64_t _listStamp = 0;  // where the level's drop list holds this drop; 0 when it does not
  int32_t _value = 0;
  bool _magnetic = false;
  RewardType _rewardType = RewardType::NONE;
  ItemState _state = ItemState::None;
  Engine::RoutineHandle _activation, _flight;
};

// The supply crate: opens when the player comes near and leaves a vehicle drop.
class DropSupply final : public Engine::Component {
 public:
  static constexpr const char* OPEN_ANIM_NAME = "Open";
  // Squared distance at which the crate opens.
  static constexpr float OPEN_DISTANCE = 2;
  static constexpr float OPEN_SECONDS = 0.96f;

  void initialize(const Data::Vehicle* vehicle, LevelManager* level, IPlayerManager* playerManager);
  void Activate();
  void Drop();

  Engine::Ref<Animation::Animator> _animator;

 private:
  Engine::Routine Approach();

  const int32_t _openAnim;
  const Data::Vehicle* _vehicle = nullptr;
  LevelManager* _level = nullptr;
  IPlayerManager* _playerManager = nullptr;
  Engine::RoutineHandle _approach;

 public:
  DropSupply();
};

}  // namespace Ostrelvane
