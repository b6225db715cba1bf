#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"
#include "tables/BattleEnums.h"

namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

// A marker drawn on the ground: up to three sprites (outline, shadow, fill) that grow from a start
// size to their full size over the warning time. The outline is complete at a third of the time.
// It stays visible when full: its owner hides it. The player's direction indicator is one too.
class Indicator : public Engine::Component {
 public:
  // Told once by a line marker that follows its target, at half its time: the final direction
  // and the target's position then.
  using Callback = std::function<void(Engine::Vector3 direction, Engine::Vector3 position)>;

  // Instantiates the template of that name and answers its marker (null when it has none).
  [[nodiscard]] static Indicator* CreateIndicator(const std::string& indicatorName);

  [[nodiscard]] Engine::Transform* GetArrowTransform() const;
  void SetIndicatorType(SkillIndicatorType type) { _indicatorType = type; }
  // Turns the marker so that its x axis points along the direction.
  void SetRotation(Engine::Vector3 direction);
  void SetPosition(Engine::Vector3 position);
  void ShowIndicator(Engine::Vector3 position, Engine::Vector2 size, float duration, Callback callback);

  [[nodiscard]] SkillIndicatorType indicatorType() const noexcept { return _indicatorType; }
  [[nodiscard]] float elapse() const noexcept { return _elapse; }

  // Template fields.
  Engine::Ref<Engine::GameObject> _arrow;
  Engine::Ref<Render::SpriteRenderer> _line;
  Engine::Ref<Render::SpriteRenderer> _shadow;
  Engine::Ref<Render::SpriteRenderer> _fill;
  SkillIndicatorType _indicatorType = SkillIndicatorType::None;

 protected:
  void OnDisable() override;
  void StartFill();
  Engine::Routine FillRoutine();

  Engine::Vector3 _targetSize;
  float _duration = 0;
  float _elapse = 0;
  Engine::RoutineHandle _fillRoutine;
  Callback _callback;
};

// A line marker that may aim at a moving target during the first half of its time.
class SkillLineIndicator : public Indicator {
 public:
  static constexpr const char* PATH_NAME = "SkillLineIndicator";

  // As the base, with "SkillLineIndicator" for an empty name.
  [[nodiscard]] static SkillLineIndicator* CreateIndicator(const std::string& indicatorName);
  // The caller activates the marker. Without followTarget it aims once and never tells the
  // callback.
  void ShowIndicator(Engine::Vector3 position, Engine::Vector2 size, Engine::Transform* target,
                     float duration, bool followTarget, Callback callback);

  [[nodiscard]] Engine::Vector3 targetDirection() const noexcept { return _targetDirection; }

 protected:
  void OnDisable() override;

 private:
  void AimAtTarget();
  Engine::Routine FollowRoutine();

  Engine::Vector3 _targetDirection;
  Engine::Ref<Engine::GameObject> _target;
  Engine::RoutineHandle _followRoutine;
};

// The sector marker: the base behaviour under its own template name.
class SkillSectorIndicator : public Indicator {
 public:
  static constexpr const char* PATH_NAME = "SkillSectorIndicator";
  static constexpr float DEFAULT_SCALE = 1.0f;
};

}  // namespace Ostrelvane
