#pragma once
#include <array>
#include <string>

#include "battle/characters/BattleInterfaces.h"
#include "battle/flow/BattleView.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/RectTransform.h"

namespace Render {
class Camera;
}

namespace Ostrelvane::UI {

// A bar of sprites over a character: the bar's width shows value / maximum. With the delayed
// effect a trailing bar follows a change over _effectDelay seconds (a loss moves the bar at once
// and the trailing bar after it, a gain the trailing bar first and the bar at the end). Unless
// always shown it hides _showDuration seconds after each update. Effects run on scaled time.
class SpriteGuageBar final : public Engine::Component, public IGuageBar {
 public:
  void Initialize(float value, bool showMaxValue) override;
  void SetValue(float value) override;
  void UpdateBar(float value, bool fill) override;
  void SetMaxValue(float value) override { _maxValue = value; }
  void SetEffectDelay(float delay) override { _effectDelay = delay; }
  void Show(bool show) override;

  [[nodiscard]] float currentValue() const noexcept { return _currentValue; }
  [[nodiscard]] float maxValue() const noexcept { return _maxValue; }
  // The widths of the bar and of the trailing bar, in world units.
  [[nodiscard]] float barWidth() const;
  [[nodiscard]] float trailingWidth() const;
  [[nodiscard]] float fullWidth() const noexcept { return _initialRendererScale[0]; }

  // Template fields.
  Engine::Ref<Render::SpriteRenderer> _background;
  Engine::Ref<Render::SpriteRenderer> _renderer;
  Engine::Ref<Render::SpriteRenderer> _affectRenderer;
  Engine::Ref<Render::TextRenderer> _valueText;
  bool _alwaysShow = true;
  float _showDuration = 1;
  bool _useFlicker = false;
  float _flickerDuration = 0.3f;
  float _flickerSpeed = 1;
  bool _useDelayEffect = false;
  float _effectDelay = 0.3f;
  bool _useScaling = false;
  float _scaleSize = 1.2f;
  float _scaleDuration = 1;
  Animation::AnimationCurve _animationCurve;

 protected:
  void OnDisable() override;

 private:
  [[nodiscard]] float Rate(float value) const;
  void SetWidth(Render::SpriteRenderer* renderer, float rate);
  void SetText(float value);
  void RestartAutoHide();
  Engine::Routine Trailing(float value, bool fill);
  Engine::Routine AutoHide();
  Engine::Routine Flicker();
  Engine::Routine Pulse();

  bool _showMaxValue = false;
  float _previousValue = 0;
  float _currentValue = 0;
  float _maxValue = 0;
  std::array<float, 3> _initialGuageScale{0, 0, 0};
  std::array<float, 2> _initialRendererScale{0, 0};
  Engine::RoutineHandle _trailing, _flicker, _pulse, _autoHide;
};

// The player's speech bubble: a world text in a bubble sprite that takes the text's size (plus
// _padding) one frame after it is shown or its text changes, once the text is laid out.
class SpeechBubble final : public Engine::Component, public ISpeechBubble {
 public:
  void SetText(const std::string& value) override;
  void OnEnable() override;

  Engine::Ref<Render::TextRenderer> _text;
  Engine::Ref<Render::SpriteRenderer> _bubbleRect;
  Engine::Vector2 _padding{0.4f, 0.3f};

 private:
  Engine::Routine FitBubble();
  Engine::RoutineHandle _sizing;
};

// The arrow at the screen's edge toward a drop outside the view; while the drop shows, a mark
// over it instead. Margins are screen pixels: _boderSize_min left and bottom, _boderSize_max
// right and top.
class OutsidePointer final : public Engine::Component, public IOutsidePointer {
 public:
  void Initialize(Engine::GameObject& target, ICameraController* camera) override;
  void Hide() override;

  [[nodiscard]] bool arrowShown() const;
  // Where the pointer stands, in screen pixels from the lower-left corner.
  [[nodiscard]] Engine::Vector2 screenPosition() const noexcept { return _screenPosition; }

  // Template fields.
  Engine::Ref<Engine::GameObject> _arriveTagetMark;
  Engine::Vector2 _boderSize_min{60, 60};
  Engine::Vector2 _boderSize_max{60, 60};
  Engine::Ref<Gui::RectTransform> _pointerRect;
  Engine::Ref<Engine::GameObject> _icon;

 private:
  Engine::Routine Follow();
  void Step(Engine::Vector2 screen);
  void Place(Engine::Vector2 screen);

  Engine::Ref<Render::Camera> _camera;
  Engine::Ref<Engine::GameObject> _target;
  Engine::Ref<Gui::RectTransform> _rectTransform;
  Engine::Vector2 _screenPosition;
  Engine::RoutineHandle _routine;
};

}  // namespace Ostrelvane::UI
