#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/MathTypes.h"
#include "platform/ui/tween/Easing.h"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Gui {

enum class LoopType : int32_t { Restart = 0, Yoyo = 1 };

struct TweenSettings {
  float duration = 0.3f;
  Ease ease = Ease::Linear;
  int32_t loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool realTime = false;  // true: unscaled time, keeps running at time scale 0
  float delay = 0;
};

// Handle of a started tween; generation-checked, so a stale handle reads as not running.
class TweenHandle {
 public:
  [[nodiscard]] bool IsRunning() const noexcept;
  // Ends it where it is; with complete, jumps to the end value and calls the completion first.
  void Kill(bool complete = false);
  // The completion runs once, after the last loop's end value was applied (never after a Kill
  // without complete). It may start and kill tweens.
  TweenHandle& OnComplete(std::function<void()> done);
  bool operator==(const TweenHandle&) const = default;

 private:
  friend class Tweens;
  uint32_t _slot = UINT32_MAX;
  uint32_t _generation = 0;
};

// Tweens of UI objects: anchored position (local position without a RectTransform), local
// scale, size delta, and alpha (a CanvasGroup's, else the graphic's colour). The start value is
// the current one. Tweens run once per frame in the late-update phase, before the UI layout, on
// game or real time; a destroyed target ends its tweens. Slots are pooled: running tweens
// allocate nothing per frame. Main thread only.
class Tweens {
 public:
  static TweenHandle Move(Engine::GameObject& target, Engine::Vector2 to, const TweenSettings& s);
  static TweenHandle Scale(Engine::GameObject& target, Engine::Vector3 to, const TweenSettings& s);
  static TweenHandle Size(Engine::GameObject& target, Engine::Vector2 to, const TweenSettings& s);
  static TweenHandle Fade(Engine::GameObject& target, float to, const TweenSettings& s);
  // Ends every tween of the object (without completing them).
  static void KillAll(Engine::GameObject& target);
  [[nodiscard]] static int32_t RunningCount() noexcept;
  // Advances every tween; the late-update hook calls it once per frame.
  static void Tick();

 private:
  static TweenHandle Begin(Engine::GameObject& target, Engine::Component* driven, int32_t kind,
                           Engine::Vector3 to, const TweenSettings& s);
};

}  // namespace Gui
