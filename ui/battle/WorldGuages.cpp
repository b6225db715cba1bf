/*
 * Runs three displays tied to world objects: a sprite bar, a bubble sized to its text and a
 * pointer held at the screen's edge. Their coroutines are stopped through stored handles before a
 * restart, so two runs of one effect do not write the same sprites. Bar changes go from UpdateBar
 * to SetValue or the trailing routine, and both derive widths from value over maximum, which is
 * why Initialize must first capture the full size. For the pointer, Follow converts the target's
 * position, Step decides inside or outside, and Place anchors the result.
 */
#include "ui/battle/WorldGuages.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "battle/flow/CameraController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace Ostrelvane::UI {
namespace {

int64_t Whole(float v) {
  return static_cast<int64_t>(v);
}

}  // namespace

// --- world gauge ------------------------------------------------------------------------------

void SpriteGuageBar::Initialize(float value, bool showMaxValue) {
  // The template's scale and bar size are captured once, while the stored values are still 0.
  // Reading them again on a later Initialize could take a pulsing scale or a drained bar's width
  // as the full size.
  if (_initialGuageScale[0] <= 0 && _initialGuageScale[1] <= 0) {
    const Engine::Vector3 s = GetTransform().LocalScale();
    _initialGuageScale = {s.x, s.y, s.z};
  }
  if (_initialRendererScale[0] <= 0 && _initialRendererScale[1] <= 0)
    if (auto* bar = _renderer.Get()) _initialRendererScale = {bar->Size().x, bar->Size().y};
  if (auto* trailing = _affectRenderer.Get())
    trailing->SetSize({_initialRendererScale[0], _initialRendererScale[1]});
  _showMaxValue = showMaxValue;
  _maxValue = value;
  SetValue(value);
  GetGameObject().SetActive(_alwaysShow);
}

// A maximum of 0 or less shows the bar empty.
float SpriteGuageBar::Rate(float value) const {
  return _maxValue > 0 ? value / _maxValue : 0;
}

// The bar sprites are centred: a narrower one moves left by half the width it lost, so that the
// bar shrinks toward its left end.
void SpriteGuageBar::SetWidth(Render::SpriteRenderer* renderer, float rate) {
  if (renderer == nullptr) return;
  const float full = _initialRendererScale[0];
  const float width = full * rate;
  renderer->SetSize({width, _initialRendererScale[1]});
  Engine::Transform& t = renderer->GetTransform();
  Engine::Vector3 at = t.LocalPosition();
  // With a full width of 2 and a rate of 0.25 the width is 0.5 and x becomes -0.75, so the bar
  // spans -1 to -0.5 and its left end stays at -1.
  at.x = (width - full) / 2;
  t.SetLocalPosition(at);
}

float SpriteGuageBar::barWidth() const {
  const auto* bar = _renderer.Get();
  return bar != nullptr ? bar->Size().x : 0;
}

float SpriteGuageBar::trailingWidth() const {
  const auto* trailing = _affectRenderer.Get();
  return trailing != nullptr ? trailing->Size().x : 0;
}

void SpriteGuageBar::SetText(float value) {
  auto* text = _valueText.Get();
  if (text == nullptr) return;
  text->SetText(_showMaxValue ? fmt::format("{}/{}", Whole(value), Whole(_maxValue))
                              : fmt::format("{}", Whole(value)));
}

void SpriteGuageBar::SetValue(float value) {
  // A trail still running would overwrite these widths and the text on its next frame.
  _trailing.Stop();
  _currentValue = value;
  SetText(value);
  SetWidth(_renderer.Get(), Rate(value));
  SetWidth(_affectRenderer.Get(), Rate(value));
}

void SpriteGuageBar::UpdateBar(float value, bool fill) {
  if (!_alwaysShow) GetGameObject().SetActive(true);
  // With the delayed effect _currentValue changes only when a trail completes, so an update that
  // interrupts one starts from the last settled value.
  _previousValue = _currentValue;
  if (_useDelayEffect) {
    _trailing.Stop();
    _trailing = StartCoroutine(Trailing(value, fill));
  } else {
    SetValue(value);
    RestartAutoHide();
  }
  if (_useFlicker) {
    _flicker.Stop();
    _flicker = StartCoroutine(Flicker());
  }
  if (_useScaling) {
    _pulse.Stop();
    _pulse = StartCoroutine(Pulse());
  }
}

void SpriteGuageBar::Show(bool show) {
  GetGameObject().SetActive(show);
}

void SpriteGuageBar::RestartAutoHide() {
  if (_showDuration <= 0 || _alwaysShow) return;
  _autoHide.Stop();
  _autoHide = StartCoroutine(AutoHide());
}

Engine::Routine SpriteGuageBar::AutoHide() {
  co_await Engine::Wait::Seconds(_showDuration);
  GetGameObject().SetActive(false);
}

Engine::Routine SpriteGuageBar::Trailing(float value, bool fill) {
  const float start = Rate(_previousValue);
  const float target = Rate(value);
  if (!fill) SetWidth(_renderer.Get(), target);
  // Without a delay the trailing bar arrives at once.
  const float speed = _effectDelay > 0 ? 1 / _effectDelay : 0;
  float e = 0;
  while (true) {
    e = speed > 0 ? e + Engine::Time::deltaTime() * speed : 1;
    const float rate = Engine::Mathf::Lerp(start, target, std::clamp(e, 0.0f, 1.0f));
    SetWidth(_affectRenderer.Get(), rate);
    if (auto* text = _valueText.Get()) {
      const float whole = std::floor(_maxValue);
      if (_showMaxValue) {
        text->SetText(fmt::format("{}/{}", Whole(rate * _maxValue), Whole(_maxValue)));
      } else {
        // Without the maximum the number is rounded and a rounded 0 blanks the text: at a maximum
        // of 100, a rate of 0.004 shows nothing and 0.006 shows 1. The branch above truncates
        // instead.
        const auto rounded = static_cast<int64_t>(std::lround(rate * whole));
        text->SetText(rounded == 0 ? std::string() : fmt::format("{}", rounded));
      }
    }
    if (e >= 1) break;
    co_await Engine::Wait::NextFrame();
  }
  // The value settles only here, and the hide timer starts after the trail, so _showDuration does
  // not run out during the effect.
  _currentValue = value;
  if (fill) SetWidth(_renderer.Get(), target);
  RestartAutoHide();
}

// The sprites darken from white over the flicker and take white again at its end.
Engine::Routine SpriteGuageBar::Flicker() {
  // The counter starts at _flickerDuration and runs up to 1, so a larger value makes a shorter
  // flicker: 0.3 at speed 1 lasts about 0.7 seconds. A start of 1 or more skips the loop and only
  // paints white.
  float counter = _flickerDuration;
  const Engine::Color white{1, 1, 1, 1};
  const Engine::Color black{0, 0, 0, 1};
  auto paint = [this](Engine::Color c) {
    for (auto* r : {_background.Get(), _renderer.Get(), _affectRenderer.Get()})
      if (r != nullptr) r->SetColor(c);
  };
  while (counter < 1) {
    counter += Engine::Time::deltaTime() * _flickerSpeed;
    paint(Engine::Color::Lerp(white, black, std::clamp(counter, 0.0f, 1.0f)));
    co_await Engine::Wait::NextFrame();
  }
  paint(white);
}

Engine::Routine SpriteGuageBar::Pulse() {
  const Engine::Vector3 initial{_initialGuageScale[0], _initialGuageScale[1], _initialGuageScale[2]};
  float t = 0;
  while (t < 1) {
    t += _scaleDuration > 0 ? Engine::Time::deltaTime() / _scaleDuration : 1;
    const float c = std::clamp(_animationCurve.Evaluate(std::min(t, 1.0f)), 0.0f, 1.0f);
    // The factor applies to the captured scale, not the current one, so restarted pulses do not
    // compound. With _scaleSize 1.2 a curve value of 0.5 gives 1.1 times the initial scale.
    GetTransform().SetLocalScale(initial * Engine::Mathf::Lerp(1, _scaleSize, c));
    co_await Engine::Wait::NextFrame();
  }
  GetTransform().SetLocalScale(initial);
}

void SpriteGuageBar::OnDisable() {
  // Undoes a pulse cut short by disabling. Before Initialize the captured scale is still zero, and
  // applying it would collapse the object.
  if (_initialGuageScale[0] > 0 || _initialGuageScale[1] > 0)
    GetTransform().SetLocalScale({_initialGuageScale[0], _initialGuageScale[1], _initialGuageScale[2]});
}

// --- speech bubble ----------------------------------------------------------------------------

void SpeechBubble::SetText(const std::string& value) {
  if (auto* text = _text.Get()) text->SetText(value);
  // An active bubble is measured again through OnEnable; an inactive one is measured when it is
  // next enabled.
  if (GetGameObject().ActiveInHierarchy()) OnEnable();
}

void SpeechBubble::OnEnable() {
  _sizing.Stop();
  _sizing = StartCoroutine(FitBubble(), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine SpeechBubble::FitBubble() {
  co_await Engine::Wait::NextFrame();
  auto* text = _text.Get();
  auto* bubble = _bubbleRect.Get();
  if (text == nullptr || bubble == nullptr) co_return;
  const Engine::Vector2 box = text->BoxSize();
  bubble->SetSize({box.x + _padding.x, box.y + _padding.y});
}

// --- border pointer ---------------------------------------------------------------------------

void OutsidePointer::Initialize(Engine::GameObject& target, ICameraController* camera) {
  GetGameObject().SetActive(true);
  _target = &target;
  auto* controller = dynamic_cast<CameraController*>(camera);
  // A null camera, another ICameraController type or a controller without a main camera falls back
  // to the global main camera.
  _camera = controller != nullptr && controller->mainCamera() != nullptr ? controller->mainCamera()
                                                                         : Render::Camera::Main();
  if (!_rectTransform) _rectTransform = GetGameObject().GetComponent<Gui::RectTransform>();
  _routine.Stop();
  _routine = StartCoroutine(Follow());
}

void OutsidePointer::Hide() {
  _routine.Stop();
  GetGameObject().SetActive(false);
}

bool OutsidePointer::arrowShown() const {
  const auto* arrow = _pointerRect.Get();
  return arrow != nullptr && arrow->GetGameObject().ActiveSelf();
}

Engine::Routine OutsidePointer::Follow() {
  while (true) {
    Engine::GameObject* target = _target.Get();
    if (target == nullptr) co_return;
    if (!target->ActiveInHierarchy()) {
      Hide();
      co_return;
    }
    if (const Render::Camera* camera = _camera.Get()) {
      const Engine::Vector3 at = target->GetTransform().Position();
      const Engine::Vector2 eye = camera->Position();
      // The angle runs from the camera to the target: 0 for a target straight to the right, 45 for
      // one 3 right and 3 up. It is set before Step, which turns the arrow back to 0 when the
      // target is inside.
      if (auto* arrow = _pointerRect.Get())
        arrow->GetTransform().SetLocalRotationZ(std::atan2(at.y - eye.y, at.x - eye.x) * 180 /
                                                Engine::Mathf::PI);
      const Engine::Vector2 size = Gui::Screen::Size();
      // The camera's screen points run down from the top; the margins count up from the bottom.
      const Engine::Vector2 point = camera->WorldToScreenPoint(at, size);
      Step({point.x, size.y - point.y});
    }
    co_await Engine::Wait::NextFrame();
  }
}

void OutsidePointer::Step(Engine::Vector2 screen) {
  const Engine::Vector2 size = Gui::Screen::Size();
  const Engine::Vector2 lo = _boderSize_min;
  const Engine::Vector2 hi{size.x - _boderSize_max.x, size.y - _boderSize_max.y};
  // The borders count as outside. On a 1920 by 1080 screen with margins of 60, the inside ends at
  // 1860 and 1020, so a target at (2100, 500) puts the pointer at (1860, 500).
  const bool outside = screen.x <= lo.x || screen.x >= hi.x || screen.y <= lo.y || screen.y >= hi.y;
  if (auto* arrow = _pointerRect.Get()) {
    arrow->GetGameObject().SetActive(outside);
    if (!outside) arrow->GetTransform().SetLocalRotationZ(0);
  }
  if (auto* icon = _icon.Get()) icon->SetActive(outside);
  if (auto* mark = _arriveTagetMark.Get()) mark->SetActive(!outside);
  // std::clamp needs an upper bound no lower than the lower one, so std::max covers margins that
  // together exceed the screen.
  Place(outside ? Engine::Vector2{std::clamp(screen.x, lo.x, std::max(lo.x, hi.x)),
                                  std::clamp(screen.y, lo.y, std::max(lo.y, hi.y))}
                : screen);
}

void OutsidePointer::Place(Engine::Vector2 screen) {
  // Recorded before the early return, so screenPosition() stays current even when the rectangle
  // cannot be moved.
  _screenPosition = screen;
  auto* rect = _rectTransform.Get();
  Engine::Transform* parent = GetTransform().Parent();
  const auto* parentRect =
      parent != nullptr ? parent->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
  const float scale = Gui::UiSystem::ScaleAt(GetGameObject());
  if (rect == nullptr || !(scale > 0)) return;
  // Anchored to the parent's lower-left corner: canvas units from that corner.
  const Engine::Rect area = parentRect != nullptr ? parentRect->ScreenRect() : Engine::Rect{};
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetAnchoredPosition({(screen.x - area.x) / scale, (screen.y - area.y) / scale});
}

}  // namespace Ostrelvane::UI
