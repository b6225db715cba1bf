/*
 * Names the animation events, movement states and conditions that character code switches on, and
 * counts hits toward a knockback.
 */
#pragma once
#include <cstdint>

// Tag of animator states and clip events.
enum class AnimationEventType : int32_t {
  None = 0,
  Idle = 1,
  Run = 2,
  AttackStart = 3,
  Attack = 4,
  AttackEnd = 5,
  Shoot = 6,
  Hit = 7,
  Dead = 8,
  ResumeMove = 9,
  StopMove = 10,
  Lurk = 11,
  LurkEnd = 12,
  Hold = 13,
  Summon = 14,
  Summoned = 15,
  JumpAttack = 16,
  DropAttack = 17,
  Appear = 18,
  SpecialSkillReady = 19,
  SpecialSkillStart = 20,
  SpecialSkillEnd = 21
};

namespace Ostrelvane {

// Movement state and condition are separate values, so a character that is Dead or Stunned still
// has a movement state.
class CharacterStates {
 public:
  enum class MovementStates : int32_t {
    Null = 0,
    Idle = 1,
    AttackReady = 2,
    Attack = 3,
    AttackEnd = 4,
    Running = 5,
    Jumping = 6,
    DoubleJumping = 7,
    ForceJumping = 8,
    Falling = 9,
    Hold = 10,
    Summoned = 11,
    LurkReady = 12,
    Lurk = 13,
    Dash = 14,
    ReadySpecialSkill = 15,
    UsingSpecialSkill = 16
  };
  enum class Conditions : int32_t {
    Normal = 0,
    Movement = 1,
    Frozen = 2,
    Stunned = 3,
    SlowDown = 4,
    Dead = 5,
    Immovable = 6
  };
};

// Knockback after every `threshold` hits of one skill on one target.
class HitTracker {
 public:
  HitTracker(int32_t threshold, float force) : _knockbackThreshold(threshold), _force(force) {}
  // Keeps the running count: after two hits, lowering the threshold from 5 to 3 makes the next hit
  // knock back.
  void SetInfo(int32_t threshold, float force) {
    _knockbackThreshold = threshold;
    _force = force;
  }
  [[nodiscard]] float GetForce() const noexcept { return _force; }
  // Counts the hit first. With a threshold of 3, two calls return false, the third returns true
  // and the count restarts; at 1 or less each hit knocks back.
  bool TryKnockback() {
    if (++_hitCount < _knockbackThreshold) return false;
    _hitCount = 0;
    return true;
  }

 private:
  int32_t _hitCount = 0;
  int32_t _knockbackThreshold;
  float _force;
};

}  // namespace Ostrelvane
