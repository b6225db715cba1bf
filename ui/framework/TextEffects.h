#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Services {
class DeviceServices;
}

namespace Ostrelvane::UI {

// A one-line marquee: a text that fits its frame stands centred; a longer one scrolls through the
// frame on real time and starts again once it has left it, in either direction.
class FlowText : public Engine::Component {
 public:
  void SetText(const std::string& text);
  // The label is wider than the frame was at the last SetText.
  [[nodiscard]] bool CheckOverflow();
  [[nodiscard]] Gui::RectTransform* parentRect() const noexcept { return _parentRect.Get(); }

  Engine::Ref<Gui::RectTransform> _parentRect;
  Engine::Ref<Gui::Text> _text;
  bool _left = true;
  float _moveSpeed = 100;

 private:
  Engine::Routine Flow();
  [[nodiscard]] Gui::RectTransform* LabelRect() const;

  float _parentWith = 0;
  Engine::Vector2 _startPos;
  Engine::RoutineHandle _flowTextCoroutine;
};

// Pulses a text's colour between two colours along a curve, on the clock it is told to use.
class TextColorEffect : public Engine::Component {
 public:
  // unscale: real time (runs while the game is paused); else game time.
  void StartEffect(bool unscale);
  // Leaves the last colour.
  void StopEffect();

  Engine::Ref<Gui::Text> _text;
  Animation::AnimationCurve _animCurve;
  float _speed = 1;
  Engine::Color _startColor;
  Engine::Color _endColor;

 private:
  Engine::Routine Pulse(bool unscale);
  Engine::RoutineHandle _effectCoroutine;
};

// Types a text out one UTF-16 unit a step, _delay real seconds apart.
class TextTypingEffect : public Engine::Component {
 public:
  // Starts typing (only while the object is active; otherwise the label stays empty).
  void Show(const std::string& text);
  // The whole text at once.
  void Complete();
  void Clear();

  Engine::Ref<Gui::Text> _text;
  float _delay = 0.02f;

 private:
  Engine::Routine Type();
  std::string _originText;
  std::optional<float> _wait;  // the step, fixed at the first Show
};

// Rows of growing length (1, 2, 3, ...), a triangle; an even count with the square pattern puts
// them in falling rows (3, 2, 1). Every child is placed: those beyond the plan go to further rows
// as wide as the widest.
class TriangleLayoutGroup : public Gui::LayoutGroup {
 public:
  void Arrange(const Engine::Rect& local) override;
  [[nodiscard]] Engine::Vector2 Preferred() override;
  // The row sizes for n children.
  [[nodiscard]] std::vector<int32_t> RowPlan(int32_t n) const;

  float _spacing = 100;
  bool _reverse = false;
  bool _controlChildWidth = false;
  bool _controlChildHeight = false;
  float _fixedChildWidth = 100;
  float _fixedChildHeight = 100;
  bool _useSquarePatternOnEvenCount = true;

 private:
  [[nodiscard]] Engine::Vector2 Cell();
};

class ClipboardExtension {
 public:
  // Puts the text on the device's clipboard; false when the device refused it.
  static bool CopyToClipboard(Services::DeviceServices& device, const std::string& str);
};

}  // namespace Ostrelvane::UI
