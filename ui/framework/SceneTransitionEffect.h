#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/AtlasImage.h"

namespace Ostrelvane::UI {

// The wipe the lobby and battle scenes play when they open (fade in: the mask grows from zero to
// its full size from the first frame, then the effect hides) and before they leave (fade out:
// after its delay the mask shrinks to zero and stays so until the scene changes). It runs on real
// time, so a paused game still changes scene.
class SceneTransitionEffect final : public Engine::Component {
 public:
  static constexpr int32_t FADE_IN_SOUND = 33;
  static constexpr int32_t FADE_OUT_SOUND = 32;

  void Show(bool fadeIn, std::function<void()> callback);
  [[nodiscard]] float Elapse() const noexcept { return _elapse; }

  void Update() override;

  Engine::Ref<Gui::RectTransform> _mask;
  Engine::Vector2 _targetSize{1280, 720};
  float _transtionDuration = 0.5f;
  float _delay = 0.5f;
  Engine::Ref<AtlasImage> _effectImage;

 private:
  void SetMaskSize(float t);

  float _elapse = 0;
  float _speed = 2;
  float _timeDirection = 1;
  float _delayTime = 0;
  bool _fadeIn = true;
  bool _start = false;
  bool _called = false;  // a fade-out reports once, though it stays shown
  std::function<void()> _callback;
};

}  // namespace Ostrelvane::UI
