/*
 * Slides an object in or out sideways by tweening its anchored x and keeping its y. In places the
 * object off to one side before the slide, while Out starts from wherever it stands. Both end in
 * Slide, which holds the single running tween.
 */
#include "platform/ui/SlideTransition.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Gui {

float SlideTransition::Width() const {
  const auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (rect == nullptr) return 0;
  // Before its first layout the rectangle is empty: its own size is all there is.
  const float laid = rect->Size().x;
  return laid > 0 ? laid : rect->SizeDelta().x;
}

void SlideTransition::In(MovementDirection direction) {
  auto& go = GetGameObject();
  go.SetActive(true);
  auto* rect = go.GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const float width = Width();
  const Engine::Vector2 at = rect->AnchoredPosition();
  // With a width of 300, Left starts at x = 300 and Right at x = -300; both then slide to 0.
  rect->SetAnchoredPosition({direction == MovementDirection::Left ? width : -width, at.y});
  Slide(0, false);
}

void SlideTransition::Out(MovementDirection direction) {
  auto& go = GetGameObject();
  if (!go.ActiveSelf()) return;
  const float width = Width();
  Slide(direction == MovementDirection::Left ? -width : width, true);
}

void SlideTransition::Slide(float to, bool deactivate) {
  // A slide out that is still running would otherwise deactivate the object at its end, even after
  // In had shown it again.
  _tween.Kill();
  auto& go = GetGameObject();
  auto* rect = go.GetComponent<RectTransform>();
  if (rect == nullptr) {
    // With no rectangle there is nothing to move, so Out still ends with the object inactive, only
    // at once.
    if (deactivate) go.SetActive(false);
    return;
  }
  TweenSettings settings;
  settings.duration = _duration;
  settings.ease = _ease;
  settings.realTime = true;
  _tween = Tweens::Move(go, {to, rect->AnchoredPosition().y}, settings);
  if (deactivate) {
    // The callback holds a Ref and checks it, because the object may be gone by the time the tween
    // completes.
    Engine::Ref<Engine::GameObject> self(&go);
    _tween.OnComplete([self] {
      if (auto* object = self.Get()) object->SetActive(false);
    });
  }
}

}  // namespace Gui
