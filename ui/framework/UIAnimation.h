#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/AtlasImage.h"

namespace Ostrelvane {

// A self-running animation of one rectangle: sprite frames, colour, anchored position, size or
// scale, or rotation, in cycles with a loop mode, a start delay and a pause between cycles (both
// game time), advancing on real time. Followers are driven in step: a leader copies its position
// in the cycle into them, and a follower never advances by itself. It plays when enabled (with
// _onAwakeStart); disabling stops it and restores its followers, not itself.
class UIAnimation : public Engine::Component {
 public:
  enum class AnimationType : int32_t {
    SpriteAnimation = 0,
    ColorAnimation = 1,
    Move = 2,
    Scale = 3,
    Rotate = 4
  };
  enum class LoopType : int32_t { Repeat = 0, Once = 1, PingPong = 2 };

  [[nodiscard]] float animDuration() const noexcept { return _animDuration; }
  [[nodiscard]] bool IsPlaying() const noexcept { return _animationCoroutine.IsRunning(); }

  // Captures the values it restores and plays when _onAwakeStart is set; nothing without _animObject.
  void Initialized();
  void PlayAnimation(bool ignoreDelay);
  // Stops and restores the captured value.
  void StopAnimation();
  // Restarts the transform cycle alone (followers left alone), while active.
  void SyncTransformAnim(bool ignoreDelay);

  void SetStartPosition();
  void SetEndPosition();
  void SetStartScale();
  void SetEndScale();
  void SetStartRotate();
  void SetEndRotate();
  void ReturnPosition();
  void ReturnScale();
  void ReturnRotate();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool _onAwakeStart = true;
  bool _changeSize = true;
  AnimationType _animationType = AnimationType::SpriteAnimation;
  LoopType _loopType = LoopType::Repeat;
  Engine::Ref<Gui::RectTransform> _animObject;
  float _animStartDelay = 0;
  float _animDuration = 0.4f;
  float _cycleDelay = 1.0f;
  Engine::Vector3 _start;
  Engine::Vector3 _end;
  Animation::AnimationCurve _animCurveX = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  Animation::AnimationCurve _animCurveY = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  Animation::AnimationCurve _rotationCurve = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  std::shared_ptr<Gui::SpriteAtlas> _atlas;
  std::vector<std::string> animSpriteList;
  Engine::Color _startColor{0, 0, 0, 0};
  Engine::Color _endColor{0, 0, 0, 0};
  std::vector<Engine::Ref<UIAnimation>> _syncUIAnim;
  float elapse = 0;
  bool synchronizing = false;
  Engine::Ref<UI::AtlasImage> _image;

 private:
  void Capture();
  void PlayFollowers();
  void CopyToFollowers();
  void Advance(float direction);
  // At an end of a ping-pong pass: turns the direction and answers true.
  [[nodiscard]] bool PingPongTurn(float& direction) const;
  void ApplyTransform();
  void ShowFrame(size_t i);
  Engine::Routine TransformRoutine(bool ignoreDelay);
  Engine::Routine ColorRoutine(bool ignoreDelay);
  Engine::Routine SpriteRoutine(bool ignoreDelay);

  Engine::Vector2 _defaultPos;
  Engine::Vector2 _defaultScale;
  float _defaultRotate = 0;
  Engine::Color _defaultColor;
  std::vector<std::shared_ptr<const Gui::Sprite>> _spritesCache;
  Engine::RoutineHandle _animationCoroutine;
  std::optional<float> _startDelayTime;  // fixed when the component is made
  std::optional<float> _cycleDelayTime;
};

}  // namespace Ostrelvane
