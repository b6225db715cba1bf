#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/MaskGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/ITutorialUIManager.h"
#include "ui/framework/TextEffects.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane {

// The darkening mask with a hole over the control to use; touches in the hole pass through.
class GuideMask : public Engine::Component {
 public:
  void Initialize();
  // Activates the mask as `active` and cuts the hole over `target`; its "Target" child is placed
  // there and returned (null when the mask has no such child).
  Gui::RectTransform* Play(const Gui::RectTransform& target, bool active);
  void Close();
  // No hole until the next Play.
  void ClearTarget();
  // The hole follows the "Target" child as laid out.
  void LateUpdate() override;

  Engine::Ref<Gui::MaskGraphic> _graphic;
  Engine::Ref<Gui::RectTransform> _targetArea;
};

namespace UI {

// Puts a rectangle over a screen rectangle (pixels, origin bottom-left) within its parent.
void PlaceOver(Gui::RectTransform& rect, const Engine::Rect& screen);

// The pointing finger.
class Arrow : public Engine::Component {
 public:
  void Initialize(std::function<void()> downArrow) { _downArrow = std::move(downArrow); }
  void SetAnimation(ArrowAnimType type);
  void ShowArrow(bool show);
  void HideArrow();
  void Move(Engine::Vector2 src, Engine::Vector2 dst, float speed);
  void OnDownArrow();
  [[nodiscard]] const std::string& State() const noexcept { return _state; }
  [[nodiscard]] bool IsTracing() const noexcept { return _figure.IsRunning(); }
  [[nodiscard]] bool IsSliding() const noexcept { return _move.IsRunning(); }

  Engine::Ref<Gui::RectTransform> _finger;

 private:
  Engine::Routine Slide(Engine::Vector2 src, Engine::Vector2 dst, float speed);
  Engine::Routine FigureEight();

  std::string _state = "Idle";
  Engine::RoutineHandle _move;
  Engine::RoutineHandle _figure;
  std::function<void()> _downArrow;
};

// The touch effect at the hole.
class Effect : public Engine::Component {
 public:
  void Play();
  Engine::Ref<Gui::RectTransform> rect;
};

// The dialog box: a full-screen touch that accepts after a short real-time delay.
class TutorialDialog : public UIPanel {
 public:
  static constexpr float FirstActiveButtonDelayTime = 0.6f;
  static constexpr float NextActiveButtonDelayTime = 0.2f;

  void Awake() override;
  using UIPanel::Show;
  void Show(const std::string& text, bool typingEffect, ::Ostrelvane::Tutorial::DialogBoxAlignment alignment,
            bool invert, std::function<void(bool)> callback);
  void SetText(const std::string& text, bool typingEffect,
               ::Ostrelvane::Tutorial::DialogBoxAlignment alignment, bool invert);
  void Hide() override;
  void OnTouchScreen();
  void EventHide();
  [[nodiscard]] bool IsShowing() const noexcept { return _isShowing; }

  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Gui::RectTransform> _dialog;
  Engine::Ref<Gui::Text> _text;
  Engine::Ref<Engine::GameObject> _fingerObject;

 private:
  Engine::Routine ActivateButton(float delay);

  bool _isShowing = false;
  TextTypingEffect* _textTypingEffect = nullptr;
  std::function<void(bool)> _touchCallback;
  Engine::RoutineHandle _buttonRoutine;
};

// The tutorial overlay on canvas 6: mask, marker, target area, finger, touch effect, dialog box
// and skip button.
class Tutorial : public Engine::Component, public ITutorialUIManager {
 public:
  void Awake() override;
  void Show();
  void Hide();
  void SetSkipCallback(std::function<void()> callback) { _skipCallback = std::move(callback); }
  void OnClickSkip();
  void OnClickTarget();
  void OnClickBackground();
  void OnDownArrow();

  void ShowDialogBox(const std::string& text, bool typingEffect,
                     ::Ostrelvane::Tutorial::DialogBoxAlignment alignment, bool invert,
                     DialogCallback callback) override;
  void NextDialogBox(const std::string& text, bool typingEffect,
                     ::Ostrelvane::Tutorial::DialogBoxAlignment alignment, bool invert) override;
  void HideDialogBox() override;
  void ShowArrow(const Gui::RectTransform& src, const Gui::RectTransform& dst, float speed,
                 Engine::Vector3 offset) override;
  void ShowArrow(const Gui::RectTransform& target, ::Ostrelvane::Tutorial::ArrowDirection direction,
                 Engine::Vector3 offset) override;
  void ShowArrow(Engine::Vector3 position, ::Ostrelvane::Tutorial::ArrowDirection direction,
                 Engine::Vector3 offset) override;
  void HideArrow() override;
  void ActiveArrow(bool active) override;
  void SetArrowAnimation(ArrowAnimType type) override;
  void ShowGuideMask(bool show) override;
  void ShowGuideMask(bool show, bool showTarget) override;
  Gui::RectTransform* SetTargetArea(const Gui::RectTransform& target,
                                    ::Ostrelvane::Tutorial::TargetObjectType type, float angle,
                                    bool active) override;
  void SetMaskColor(Engine::Color color) override;
  void ResetMaskColor() override;
  void AddListener(std::function<void()> callback) override { _callback = std::move(callback); }

  Engine::Ref<GuideMask> _guideMask;
  Engine::Ref<Engine::GameObject> _guideMaskTarget;
  Engine::Ref<TutorialDialog> _dialog;
  Engine::Ref<Gui::Button> _targetArea;
  Engine::Ref<Arrow> _arrow;
  Engine::Ref<Effect> _effect;
  Engine::Ref<Gui::Button> _skip;
  Engine::Ref<Gui::Button> _background;  // the mask's own touch
  Engine::Color _guideMaskColor{0, 0, 0, 0.7f};
  ::Ostrelvane::Tutorial::TutorialEventType _eventType = ::Ostrelvane::Tutorial::TutorialEventType::Button;

 private:
  void PlaceArrowAt(Engine::Vector2 screen, ::Ostrelvane::Tutorial::ArrowDirection direction,
                    Engine::Vector3 offset);

  Engine::Color _guideMaskOriginColor{0, 0, 0, 0.7f};
  std::function<void()> _callback;
  std::function<void()> _skipCallback;
  bool _targetWired = false;
};

}  // namespace UI
}  // namespace Ostrelvane
