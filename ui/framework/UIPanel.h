#pragma once
#include <any>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/PanelAnimInfo.h"

namespace Ostrelvane::UI {

// Base of every screen and popup. Shown and hidden by activating its object; plays its open and
// close animation (Pop: the rectangle's uniform scale follows the curve; Slide: its anchored
// position moves between the position recorded at the show and (0, 0)) on real time, so a paused
// game still animates its popups; blocks touches behind it while shown; closes from its close
// button (OnClose) or a tap on its background (Close).
//
// The close callback reports each showing exactly once: true from a subclass's confirming path,
// false for every close, cancel or refusal. It is called after the panel has hidden itself; it
// may show the panel again (which starts a new showing) or show other panels. A showing that ends
// by Hide() alone reports nothing. The callback is replaced by every show that passes one and
// kept by those that do not.
//
// Requests that arrive during an animation are honoured: a close during the opening animation
// turns it into the closing animation; a show during the closing animation stops it and opens
// again; Hide() stops whatever animation runs.
class UIPanel : public Engine::Component {
 public:
  using Callback = std::function<void(bool)>;

  virtual void Show();
  virtual void Show(bool show);
  virtual void Show(Callback callback);
  virtual void Show(bool show, Callback callback);
  // Any callable taking a bool (keeps lambdas from converting to Show(bool)).
  template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, bool> &&
                                                    !std::is_same_v<std::decay_t<F>, Callback> &&
                                                    !std::is_same_v<std::decay_t<F>, bool>>>
  void Show(F&& callback) {
    Show(Callback(std::forward<F>(callback)));
  }
  // Data shows: subclasses take their data by overriding ShowData; the base ignores it.
  template <typename T>
  void Show(const T& data, Callback callback) {
    ShowData(std::any(data), std::move(callback));
  }
  template <typename T>
  void Show(bool show, const T& data, Callback callback) {
    (void)data;
    Show(show, std::move(callback));
  }
  virtual void Hide();
  virtual void OnClose();
  virtual void Close();
  [[nodiscard]] bool IsShow() const;
  void StopPopupAnim();
  [[nodiscard]] bool IsPlayingAnimation() const noexcept { return _isPlayAnim; }

  // Wake-up step: wires the close and background buttons. Subclasses call it first.
  void Awake() override;

  Engine::Ref<Gui::Button> _close;
  Engine::Ref<Gui::Button> _background;
  PanelAnimType _openAnimType = PanelAnimType::None;
  PanelAnimType _closeAnimType = PanelAnimType::None;
  PanelAnimCurve _curve;
  bool _skipAnim = false;
  Engine::Ref<AtlasImage> _backgroundBlockImage;
  Engine::Ref<Gui::RectTransform> _rect;
  std::shared_ptr<const PanelAnimInfo> _animInfo;
  float _duration = 0.2f;
  Engine::Vector3 _originScale{0, 0, 0};
  Engine::Vector2 _startPos;

 protected:
  virtual void ShowData(const std::any& data, Callback callback);
  // Reports the end of the current showing; a second report of the same showing is dropped.
  void Report(bool result);
  void SetCallback(Callback callback) { _callback = std::move(callback); }

 private:
  void StartAnimation(bool opening);
  Engine::Routine Animate(bool opening);

  Callback _callback;
  Engine::RoutineHandle _anim;
  bool _isPlayAnim = false;
  bool _closing = false;  // direction of the running animation
  bool _reported = true;  // the current showing has reported (none is open yet)
};

}  // namespace Ostrelvane::UI
