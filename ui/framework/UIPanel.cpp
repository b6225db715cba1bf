#include "ui/framework/UIPanel.h"

#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Ostrelvane::UI {

void UIPanel::Awake() {
  if (auto* close = _close.Get()) close->OnClick().Subscribe([this] { OnClose(); });
  if (auto* background = _background.Get()) background->OnClick().Subscribe([this] { Close(); });
}

bool UIPanel::IsShow() const {
  return GetGameObject().ActiveSelf();
}

void UIPanel::StopPopupAnim() {
  _anim.Stop();
  _isPlayAnim = false;
}

void UIPanel::Show() {
  if (auto* block = _backgroundBlockImage.Get()) block->SetRaycastTarget(true);
  bool wasShown = IsShow();
  // A show during the closing animation takes the panel back; with _skipAnim any running
  // animation starts over.
  if (_isPlayAnim && (_skipAnim || _closing)) StopPopupAnim();
  if (!wasShown || _reported) _reported = false;  // a new showing (a freshly made panel is active)
  GetGameObject().SetActive(true);
  if (auto* rect = _rect.Get()) {
    Engine::Vector3 d = _originScale;
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) _originScale = rect->GetTransform().LocalScale();
    rect->GetTransform().SetLocalScale(_originScale);
    if (!_isPlayAnim) _startPos = rect->AnchoredPosition();
  }
  if (_isPlayAnim) return;  // the opening animation goes on
  if (_openAnimType == PanelAnimType::Pop || _openAnimType == PanelAnimType::Slide) StartAnimation(true);
}

void UIPanel::Show(bool show) {
  if (show)
    Show();
  else
    Hide();
}

void UIPanel::Show(Callback callback) {
  SetCallback(std::move(callback));
  Show();
}

void UIPanel::Show(bool show, Callback callback) {
  SetCallback(std::move(callback));
  Show(show);
}

void UIPanel::ShowData(const std::any&, Callback callback) {
  Show(std::move(callback));
}

void UIPanel::Hide() {
  StopPopupAnim();
  GetGameObject().SetActive(false);
}

void UIPanel::OnClose() {
  Close();
}

void UIPanel::Close() {
  if (!IsShow()) return;
  if (auto* block = _backgroundBlockImage.Get()) block->SetRaycastTarget(false);
  if (_closeAnimType == PanelAnimType::None) {
    Hide();
    Report(false);
    return;
  }
  if (_isPlayAnim) {
    if (_closing) return;  // already closing
    StopPopupAnim();       // the opening animation gives way to the closing one
  }
  StartAnimation(false);
}

void UIPanel::Report(bool result) {
  if (_reported) return;
  _reported = true;
  Callback callback = _callback;  // it may show again and replace the callback
  if (callback) callback(result);
}

void UIPanel::StartAnimation(bool opening) {
  _closing = !opening;
  _isPlayAnim = true;
  _anim = StartCoroutine(Animate(opening), Engine::RoutineSegment::RealtimeUpdate);
  if (!_anim.IsRunning()) {
    // The object is not active in the hierarchy: nothing animates, the state is final at once.
    _isPlayAnim = false;
    if (!opening) {
      Hide();
      Report(false);
    }
  }
}

Engine::Routine UIPanel::Animate(bool opening) {
  PanelAnimType type = opening ? _openAnimType : _closeAnimType;
  const PanelAnimCurveType* info =
      _animInfo ? (opening ? _animInfo->GetOpenAnimInfo(type) : _animInfo->GetCloseAnimInfo(type)) : nullptr;
  if (info != nullptr) {
    _curve = info->curve;
  } else {
    // No authored curve for the type: a straight one, so the panel still opens and closes.
    Engine::Log::Warning("UI", "panel '{}' has no curve for its animation", GetGameObject().Name());
    bool shrink = type == PanelAnimType::Pop && !opening;
    _curve.keys = {{0, shrink ? 1.0f : 0.0f}, {1, shrink ? 0.0f : 1.0f}};
  }
  float speed = _duration > 0 ? 1 / _duration : std::numeric_limits<float>::infinity();
  float t = 0;
  if (type == PanelAnimType::Pop) {
    while (true) {
      t += Engine::Time::unscaledDeltaTime() * speed;
      float v = _curve.Evaluate(t);
      if (auto* rect = _rect.Get()) rect->GetTransform().SetLocalScale({v, v, v});
      co_await Engine::Wait::NextFrame();
      if (t >= 1) break;
    }
  } else {
    while (t < 1) {
      t += Engine::Time::unscaledDeltaTime() * speed;
      float a = Engine::Mathf::Clamp01(_curve.Evaluate(t));
      Engine::Vector2 pos = opening ? _startPos + (Engine::Vector2{} - _startPos) * a : _startPos * a;
      if (auto* rect = _rect.Get()) rect->SetAnchoredPosition(pos);
      co_await Engine::Wait::NextFrame();
    }
  }
  _isPlayAnim = false;
  if (!opening) {
    Hide();
    Report(false);
  }
}

}  // namespace Ostrelvane::UI
