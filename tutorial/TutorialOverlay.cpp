/*
 * Draws the tutorial on screen: a mask with a hole over the target, an arrow that slides or traces
 * a figure eight, and a dialog whose button wakes after a delay. Tutorial is the front that the
 * steps call; it converts screen rectangles into anchored positions and passes the work to
 * GuideMask, Arrow, Effect and TutorialDialog. Clicks travel the other way, through weak
 * references, to the skip callback, the dialog callback or the listener for the target. Coroutines
 * start only on active objects, so Show has to come before the dialog and arrow calls.
 */
#include "tutorial/TutorialOverlay.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiSystem.h"

namespace Ostrelvane {

namespace {

// Null when the object has no parent, or when the parent has no RectTransform.
Gui::RectTransform* ParentRect(const Gui::RectTransform& rect) {
  Engine::Transform* parent = rect.GetGameObject().GetTransform().Parent();
  return parent != nullptr ? parent->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
}

// Falls back to 1 because callers divide by the result. A scale of zero or below would otherwise
// give infinite or mirrored positions.
float ScaleOf(const Gui::RectTransform& rect) {
  const float s = Gui::UiSystem::ScaleAt(rect.GetGameObject());
  return s > 0 ? s : 1;
}

// Anchored position (anchors and pivot at the parent's bottom-left / own centre) putting the
// rectangle's centre on a screen point.
void CentreAt(Gui::RectTransform& rect, Engine::Vector2 screen) {
  // Works in the parent's space: subtract the parent's screen origin, then divide by the scale.
  // With the parent at x 100, scale 2 and a screen x of 300, the anchored x is (300 - 100) / 2 =
  // 100.
  Gui::RectTransform* parent = ParentRect(rect);
  const Engine::Rect p = parent != nullptr ? parent->ScreenRect() : Engine::Rect{};
  const float s = ScaleOf(rect);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({(screen.x - p.x) / s, (screen.y - p.y) / s});
}

// A rectangle at (10, 20) sized 100 by 40 gives (60, 40).
Engine::Vector2 Centre(const Engine::Rect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

// Can be called again without harm, since references that are already set are kept and only
// missing ones are looked up.
void GuideMask::Initialize() {
  if (!_targetArea) {
    if (Engine::Transform* t = GetGameObject().GetTransform().Find("Target"))
      _targetArea = t->GetGameObject().GetComponent<Gui::RectTransform>();
  }
  if (!_graphic) _graphic = GetGameObject().GetComponent<Gui::MaskGraphic>();
}

// Cuts the hole at once and also lays the target area over the same rectangle, because LateUpdate
// takes the hole from that area from then on. The active flag governs the mask object itself, not
// the area.
Gui::RectTransform* GuideMask::Play(const Gui::RectTransform& target, bool active) {
  GetGameObject().SetActive(active);
  const Engine::Rect screen = target.ScreenRect();
  if (auto* graphic = _graphic.Get()) graphic->SetHole(screen);
  Gui::RectTransform* area = _targetArea.Get();
  if (area != nullptr) {
    area->GetGameObject().SetActive(true);
    UI::PlaceOver(*area, screen);
  }
  return area;
}

void GuideMask::ClearTarget() {
  if (auto* area = _targetArea.Get()) area->GetGameObject().SetActive(false);
  if (auto* graphic = _graphic.Get()) graphic->ClearHole();
}

void GuideMask::Close() {
  GetGameObject().SetActive(false);
}

// Recomputes the hole every frame so that it follows the area when the area moves. Hiding the area
// is therefore enough to close the hole on the next pass.
void GuideMask::LateUpdate() {
  auto* graphic = _graphic.Get();
  const auto* area = _targetArea.Get();
  if (graphic == nullptr) return;
  if (area != nullptr && area->GetGameObject().ActiveInHierarchy())
    graphic->SetHole(area->ScreenRect());
  else
    graphic->ClearHole();
}

namespace UI {

using Ostrelvane::Tutorial::ArrowDirection;
using Ostrelvane::Tutorial::DialogBoxAlignment;
using Ostrelvane::Tutorial::TargetObjectType;
using Ostrelvane::Tutorial::TutorialEventType;

// The size delta equals the real size only because CentreAt has just put both anchors on one
// point, so the two calls must stay in this order. A target 200 pixels wide at scale 2 gets a
// width of 100.
void PlaceOver(Gui::RectTransform& rect, const Engine::Rect& screen) {
  const float s = ScaleOf(rect);
  CentreAt(rect, Centre(screen));
  rect.SetSizeDelta({screen.width / s, screen.height / s});
  rect.SetScreenRect(screen);
}

// --- Arrow -----------------------------------------------------------------------------------------

void Arrow::SetAnimation(ArrowAnimType type) {
  if (type == ArrowAnimType::FigureInfinitySymbol) {
    // A second figure eight replaces the first, which would fight it for the finger.
    _figure.Stop();
    _state = "FigureInfinitySymbol";
    // The coroutine needs an active object, so an arrow that is still hidden gets its state but no
    // movement.
    if (GetGameObject().ActiveInHierarchy())
      _figure = StartCoroutine(FigureEight(), Engine::RoutineSegment::RealtimeUpdate);
    return;
  }
  _figure.Stop();
  switch (type) {
    case ArrowAnimType::Down:
      _state = "Down";
      break;
    case ArrowAnimType::Up:
      _state = "Up";
      break;
    case ArrowAnimType::Empty:
      _state = "Empty";
      break;
    default:
      _state = "Idle";
      break;
  }
}

// Switches the finger alone. The arrow object stays active, so a slide in progress goes on unseen
// and is at the right place when the finger returns.
void Arrow::ShowArrow(bool show) {
  if (auto* finger = _finger.Get()) finger->GetGameObject().SetActive(show);
}

void Arrow::HideArrow() {
  GetGameObject().GetTransform().SetLocalRotationZ(0);
  // Undoes an earlier ShowArrow(false), so the next use does not begin with an invisible finger.
  ShowArrow(true);
  _figure.Stop();
  _move.Stop();
  // FigureEight takes the finger's position as its base when it starts, so the offset left by the
  // last figure has to be removed first.
  if (auto* finger = _finger.Get()) finger->SetAnchoredPosition({0, 0});
  _state = "Idle";
  GetGameObject().SetActive(false);
}

void Arrow::Move(Engine::Vector2 src, Engine::Vector2 dst, float speed) {
  _move.Stop();
  if (GetGameObject().ActiveInHierarchy())
    _move = StartCoroutine(Slide(src, dst, speed), Engine::RoutineSegment::RealtimeUpdate);
}

// Speed is a share of the way per second, whatever the distance: 0.5 takes two seconds from src to
// dst. Past the end t falls to 0, so the arrow jumps back to src and repeats until it is stopped.
// Unscaled time keeps it moving while the game is paused.
Engine::Routine Arrow::Slide(Engine::Vector2 src, Engine::Vector2 dst, float speed) {
  auto* rect = GetGameObject().GetComponent<Gui::RectTransform>();
  float t = 0;
  while (rect != nullptr) {
    t += speed * Engine::Time::unscaledDeltaTime();
    if (t > 1) t = 0;
    rect->SetAnchoredPosition(src + (dst - src) * t);
    co_await Engine::Wait::NextFrame();
  }
}

Engine::Routine Arrow::FigureEight() {
  constexpr float SPEED = 4;
  constexpr float RX = 24;
  constexpr float RY = 16;
  constexpr float LOOP = 2 * std::numbers::pi_v<float>;
  Gui::RectTransform* finger = _finger.Get();
  if (finger == nullptr) co_return;
  const Engine::Vector2 p = finger->AnchoredPosition();
  const Engine::Vector2 s{p.x - RX, p.y};
  float angle = 0;
  bool flipped = false;
  while (true) {
    co_await Engine::Wait::EndOfFrame();
    angle += SPEED * Engine::Time::unscaledDeltaTime();
    // One turn is one lobe, and the flip moves on to the other. At 4 radians a second a lobe takes
    // about 1.57 seconds. From a finger at (0, 0), s.x is -24, so the lobes are centred on x -24
    // and -72 and touch at -48.
    if (angle > LOOP) {
      angle -= LOOP;
      flipped = !flipped;
    }
    // Two ellipses meeting at (s.x - 24, s.y - 64).
    const float x = flipped ? s.x - 2 * RX + RX * std::cos(angle) : s.x + RX * -std::cos(angle);
    finger->SetAnchoredPosition({x, s.y + RY * std::sin(angle) - 64});
  }
}

void Arrow::OnDownArrow() {
  if (_downArrow) _downArrow();
}

// Going off and on again starts afresh whatever runs on activation, even if the effect is still
// playing.
void Effect::Play() {
  GetGameObject().SetActive(false);
  GetGameObject().SetActive(true);
}

// --- TutorialDialog --------------------------------------------------------------------------------

void TutorialDialog::Awake() {
  UIPanel::Awake();
  // The click handler holds a weak reference, so a click that arrives after the dialog is
  // destroyed does nothing.
  Engine::Ref<TutorialDialog> self(this);
  if (auto* button = _button.Get())
    button->OnClick().Subscribe([self] {
      if (auto* dialog = self.Get()) dialog->OnTouchScreen();
    });
}

void TutorialDialog::Show(const std::string& text, bool typingEffect, DialogBoxAlignment alignment,
                          bool invert, std::function<void(bool)> callback) {
  _touchCallback = std::move(callback);
  GetGameObject().SetActive(true);
  // SetText runs before _isShowing is set, so the first text of a dialog gets the first delay and
  // later texts get the next one. The object is activated earlier still, because the button's
  // coroutine needs it.
  SetText(text, typingEffect, alignment, invert);
  _isShowing = true;
}

void TutorialDialog::SetText(const std::string& text, bool typingEffect, DialogBoxAlignment alignment,
                             bool invert) {
  // Finger and button stay off until ActivateButton runs, so a tap meant for the previous text
  // cannot dismiss this one unread.
  if (auto* finger = _fingerObject.Get()) finger->SetActive(false);
  if (auto* button = _button.Get()) button->SetInteractable(false);
  if (auto* box = _dialog.Get()) {
    // Keeps the authored x. The anchors span the parent's full width in each case, and only the
    // height changes: the middle, 120 above the bottom edge, or 100 below the top.
    const float x = box->AnchoredPosition().x;
    switch (alignment) {
      case DialogBoxAlignment::Center:
        box->SetAnchorMin({0, 0.5f});
        box->SetAnchorMax({1, 0.5f});
        box->SetAnchoredPosition({x, 0});
        break;
      case DialogBoxAlignment::Bottom:
        box->SetAnchorMin({0, 0});
        box->SetAnchorMax({1, 0});
        box->SetAnchoredPosition({x, 120});
        break;
      default:
        box->SetAnchorMin({0, 1});
        box->SetAnchorMax({1, 1});
        box->SetAnchoredPosition({x, -100});
        break;
    }
    // The box's mirror is drawn by its sprite; the label keeps reading forwards.
    box->GetGameObject().GetTransform().SetLocalScale({invert ? -1.0f : 1.0f, 1, 1});
  }
  if (auto* label = _text.Get()) {
    if (typingEffect) {
      // Created on the first typed text and reused afterwards, so the label does not collect one
      // component per text.
      if (_textTypingEffect == nullptr) {
        _textTypingEffect = label->GetGameObject().AddComponent<TextTypingEffect>();
        _textTypingEffect->_text = Engine::Ref<Gui::Text>(label);
      }
      _textTypingEffect->Show(text);
    } else {
      label->SetText(text);
    }
  }
  // Drops the timer of the previous text, which could otherwise enable the button too early for
  // this one.
  _buttonRoutine.Stop();
  const float delay = _isShowing ? NextActiveButtonDelayTime : FirstActiveButtonDelayTime;
  if (GetGameObject().ActiveInHierarchy())
    _buttonRoutine = StartCoroutine(ActivateButton(delay), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine TutorialDialog::ActivateButton(float delay) {
  co_await Engine::Wait::RealSeconds(delay);
  if (auto* finger = _fingerObject.Get()) finger->SetActive(true);
  if (auto* button = _button.Get()) button->SetInteractable(true);
}

void TutorialDialog::OnTouchScreen() {
  if (_touchCallback) {
    // Calls a copy, because the callback may show another dialog and so replace _touchCallback
    // while it is still running.
    auto callback = _touchCallback;
    callback(false);
  }
}

// Also works on a dialog that is not showing: the typing effect is left alone and the panel is
// just hidden. EventHide enables the button again, and the next SetText turns it off.
void TutorialDialog::Hide() {
  _buttonRoutine.Stop();
  if (_isShowing) {
    if (auto* button = _button.Get()) button->SetInteractable(false);
    _isShowing = false;
    if (_textTypingEffect != nullptr) _textTypingEffect->Complete();
  }
  // No closing animation is authored, so its end comes at once.
  EventHide();
}

void TutorialDialog::EventHide() {
  if (auto* button = _button.Get()) button->SetInteractable(true);
  UIPanel::Hide();
}

// --- Tutorial --------------------------------------------------------------------------------------

void Tutorial::Awake() {
  Engine::Ref<Tutorial> self(this);
  if (auto* background = _background.Get())
    background->OnClick().Subscribe([self] {
      if (auto* t = self.Get()) t->OnClickBackground();
    });
  if (auto* skip = _skip.Get())
    skip->OnClick().Subscribe([self] {
      if (auto* t = self.Get()) t->OnClickSkip();
    });
  if (auto* mask = _guideMask.Get()) {
    mask->Initialize();
    // The authored colour has to be read before SetMaskColor first changes it, since
    // ResetMaskColor returns to this value.
    if (auto* graphic = mask->_graphic.Get()) _guideMaskOriginColor = graphic->GetColor();
  }
  if (auto* arrow = _arrow.Get())
    arrow->Initialize([self] {
      if (auto* t = self.Get()) t->OnDownArrow();
    });
}

void Tutorial::Show() {
  SetMaskColor(_guideMaskColor);
  if (auto* mask = _guideMask.Get()) mask->GetGameObject().SetActive(true);
  // Above whatever else its canvas holds (the battle's control hints share it).
  GetGameObject().GetTransform().SetAsLastSibling();
  GetGameObject().SetActive(true);
}

// Puts each part back to its hidden state before switching off the whole, so the next Show starts
// without leftovers from an abandoned step. The pending target callback is dropped, while the skip
// callback stays for the next tutorial.
void Tutorial::Hide() {
  if (auto* arrow = _arrow.Get()) arrow->HideArrow();
  HideDialogBox();
  if (auto* marker = _guideMaskTarget.Get()) marker->SetActive(false);
  if (auto* area = _targetArea.Get()) area->GetGameObject().SetActive(false);
  if (auto* effect = _effect.Get()) effect->GetGameObject().SetActive(false);
  if (auto* mask = _guideMask.Get()) mask->ClearTarget();
  GetGameObject().SetActive(false);
  _callback = nullptr;
}

void Tutorial::OnClickSkip() {
  if (_skipCallback) {
    // A copy, since the callback may lead to SetSkipCallback(nullptr) while it runs. The Hide
    // below closes the overlay even when no callback is set.
    auto callback = _skipCallback;
    callback();
  }
  Hide();
}

void Tutorial::OnClickTarget() {
  // A listener fires once. It is taken out before the call, so one that the callback registers for
  // the next step is not wiped afterwards.
  auto callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback();
}

void Tutorial::OnClickBackground() {
  if (_eventType == TutorialEventType::Back) OnClickTarget();
}

void Tutorial::OnDownArrow() {
  if (auto* effect = _effect.Get()) effect->Play();
}

void Tutorial::ShowDialogBox(const std::string& text, bool typingEffect, DialogBoxAlignment alignment,
                             bool invert, DialogCallback callback) {
  if (auto* dialog = _dialog.Get()) dialog->Show(text, typingEffect, alignment, invert, std::move(callback));
}

// Keeps the callback given to ShowDialogBox; only the text and its layout change.
void Tutorial::NextDialogBox(const std::string& text, bool typingEffect, DialogBoxAlignment alignment,
                             bool invert) {
  if (auto* dialog = _dialog.Get()) dialog->SetText(text, typingEffect, alignment, invert);
}

void Tutorial::HideDialogBox() {
  if (auto* dialog = _dialog.Get()) dialog->Hide();
}

void Tutorial::ShowArrow(const Gui::RectTransform& src, const Gui::RectTransform& dst, float speed,
                         Engine::Vector3 offset) {
  auto* arrow = _arrow.Get();
  if (arrow == nullptr) return;
  auto* rect = arrow->GetGameObject().GetComponent<Gui::RectTransform>();
  if (rect == nullptr) return;
  arrow->GetGameObject().SetActive(true);
  // The arrow is put on both ends in turn just to read its anchored position there, then returned
  // to the start. The offset is added after the conversion, so it is in the parent's units, not
  // screen pixels.
  CentreAt(*rect, Centre(src.ScreenRect()));
  const Engine::Vector2 from = rect->AnchoredPosition() + Engine::Vector2{offset.x, offset.y};
  CentreAt(*rect, Centre(dst.ScreenRect()));
  const Engine::Vector2 to = rect->AnchoredPosition() + Engine::Vector2{offset.x, offset.y};
  rect->SetAnchoredPosition(from);
  const Engine::Vector2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const float angle = length < 0.00001f ? 0 : std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
  // A path straight up measures 90 degrees and leaves the arrow unturned; one to the right
  // measures 0 and turns it by -90.
  arrow->GetGameObject().GetTransform().SetLocalRotationZ(angle - 90);
  arrow->GetGameObject().GetTransform().SetAsLastSibling();
  arrow->Move(from, to, speed);
}

void Tutorial::PlaceArrowAt(Engine::Vector2 screen, ArrowDirection direction, Engine::Vector3 offset) {
  auto* arrow = _arrow.Get();
  if (arrow == nullptr) return;
  auto* rect = arrow->GetGameObject().GetComponent<Gui::RectTransform>();
  if (rect == nullptr) return;
  CentreAt(*rect, screen);
  rect->SetAnchoredPosition(rect->AnchoredPosition() + Engine::Vector2{offset.x, offset.y});
  float z = 0;
  switch (direction) {
    case ArrowDirection::Left:
      z = -90;
      break;
    case ArrowDirection::Right:
      z = 90;
      break;
    case ArrowDirection::Bottom:
      z = 180;
      break;
    default:
      break;
  }
  arrow->GetGameObject().GetTransform().SetLocalRotationZ(z);
  arrow->GetGameObject().GetTransform().SetAsLastSibling();
  arrow->GetGameObject().SetActive(true);
}

// Picks the middle of the edge named by the direction. For a target at (100, 200) sized 80 by 40,
// Left gives (100, 220) and Top gives (140, 240).
void Tutorial::ShowArrow(const Gui::RectTransform& target, ArrowDirection direction, Engine::Vector3 offset) {
  const Engine::Rect r = target.ScreenRect();
  const Engine::Vector2 c = Centre(r);
  Engine::Vector2 at = c;
  switch (direction) {
    case ArrowDirection::Left:
      at = {r.x, c.y};
      break;
    case ArrowDirection::Right:
      at = {r.x + r.width, c.y};
      break;
    case ArrowDirection::Top:
      at = {c.x, r.y + r.height};
      break;
    case ArrowDirection::Bottom:
      at = {c.x, r.y};
      break;
  }
  PlaceArrowAt(at, direction, offset);
}

// The position counts from the overlay's centre in canvas units. With the centre at (960, 540) and
// scale 2, (100, -50) lands on screen point (1160, 440).
void Tutorial::ShowArrow(Engine::Vector3 position, ArrowDirection direction, Engine::Vector3 offset) {
  auto* own = GetGameObject().GetComponent<Gui::RectTransform>();
  const Engine::Rect r = own != nullptr ? own->ScreenRect() : Engine::Rect{};
  const float s = own != nullptr ? ScaleOf(*own) : 1;
  PlaceArrowAt(Centre(r) + Engine::Vector2{position.x * s, position.y * s}, direction, offset);
}

void Tutorial::HideArrow() {
  if (auto* arrow = _arrow.Get()) arrow->HideArrow();
}

void Tutorial::ActiveArrow(bool active) {
  if (auto* arrow = _arrow.Get()) arrow->ShowArrow(active);
}

void Tutorial::SetArrowAnimation(ArrowAnimType type) {
  if (auto* arrow = _arrow.Get()) arrow->SetAnimation(type);
}

void Tutorial::ShowGuideMask(bool show) {
  if (auto* mask = _guideMask.Get()) mask->GetGameObject().SetActive(show);
}

// Hiding the target also hides the effect, but showing it does not bring the effect back;
// SetTargetArea does that.
void Tutorial::ShowGuideMask(bool show, bool showTarget) {
  ShowGuideMask(show);
  if (auto* marker = _guideMaskTarget.Get()) marker->SetActive(showTarget);
  if (!showTarget) {
    if (auto* effect = _effect.Get()) effect->GetGameObject().SetActive(false);
  }
}

Gui::RectTransform* Tutorial::SetTargetArea(const Gui::RectTransform& target, TargetObjectType type,
                                            float angle, bool active) {
  auto* areaButton = _targetArea.Get();
  auto* area =
      areaButton != nullptr ? areaButton->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
  const Engine::Rect screen = target.ScreenRect();
  if (area != nullptr) {
    // Drawn last among its siblings, so the click area lies on top of them and receives the touch.
    area->GetGameObject().GetTransform().SetAsLastSibling();
    PlaceOver(*area, screen);
    area->GetGameObject().GetTransform().SetLocalRotationZ(angle);
  }
  if (auto* mask = _guideMask.Get()) mask->Play(target, active);
  if (auto* marker = _guideMaskTarget.Get()) {
    if (auto* markerRect = marker->GetComponent<Gui::RectTransform>()) PlaceOver(*markerRect, screen);
    marker->SetActive(true);
  }
  if (auto* effect = _effect.Get()) {
    if (auto* effectRect = effect->GetGameObject().GetComponent<Gui::RectTransform>())
      CentreAt(*effectRect, Centre(screen));
    effect->GetGameObject().SetActive(true);
  }
  // The button outlives the steps, so it is subscribed once; a second subscription would run
  // OnClickTarget twice for one click.
  if (type == TargetObjectType::MaskingEvent && areaButton != nullptr && !_targetWired) {
    Engine::Ref<Tutorial> self(this);
    areaButton->OnClick().Subscribe([self] {
      if (auto* t = self.Get()) t->OnClickTarget();
    });
    _targetWired = true;
  }
  // Replaces the colour that Show applied, so the mask has its authored look while a target is
  // marked.
  ResetMaskColor();
  // For Masking the touch goes through the hole to the control itself.
  if (area != nullptr) area->GetGameObject().SetActive(type == TargetObjectType::MaskingEvent);
  return area;
}

void Tutorial::SetMaskColor(Engine::Color color) {
  if (auto* mask = _guideMask.Get(); mask != nullptr && mask->_graphic) mask->_graphic->SetColor(color);
}

void Tutorial::ResetMaskColor() {
  SetMaskColor(_guideMaskOriginColor);
}

}  // namespace UI
}  // namespace Ostrelvane
