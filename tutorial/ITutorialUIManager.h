#pragma once
#include <functional>
#include <string>

#include "platform/engine/MathTypes.h"
#include "tutorial/TutorialSettings.h"

namespace Gui {
class RectTransform;
}

namespace Ostrelvane::UI {

// How the finger moves: bouncing states, or a figure eight traced on real time.
enum class ArrowAnimType : int32_t { Idle = 0, Down = 1, Up = 2, Empty = 3, FigureInfinitySymbol = 4 };

// What a tutorial step may do with the overlay.
class ITutorialUIManager {
 public:
  using DialogCallback = std::function<void(bool)>;
  virtual ~ITutorialUIManager() = default;

  virtual void ShowDialogBox(const std::string& text, bool typingEffect,
                             Tutorial::DialogBoxAlignment alignment, bool invert,
                             DialogCallback callback) = 0;
  virtual void NextDialogBox(const std::string& text, bool typingEffect,
                             Tutorial::DialogBoxAlignment alignment, bool invert) = 0;
  virtual void HideDialogBox() = 0;
  // A finger sliding from one control to another, `speed` paths a second.
  virtual void ShowArrow(const Gui::RectTransform& src, const Gui::RectTransform& dst, float speed,
                         Engine::Vector3 offset) = 0;
  // A finger at one side of a rectangle.
  virtual void ShowArrow(const Gui::RectTransform& target, Tutorial::ArrowDirection direction,
                         Engine::Vector3 offset) = 0;
  // A finger at a point of the overlay (canvas units from its centre).
  virtual void ShowArrow(Engine::Vector3 position, Tutorial::ArrowDirection direction,
                         Engine::Vector3 offset) = 0;
  virtual void HideArrow() = 0;
  virtual void ActiveArrow(bool active) = 0;
  virtual void SetArrowAnimation(ArrowAnimType type) = 0;
  virtual void ShowGuideMask(bool show) = 0;
  virtual void ShowGuideMask(bool show, bool showTarget) = 0;
  // Cuts the mask's hole over a control; returns the overlay's target area placed there.
  virtual Gui::RectTransform* SetTargetArea(const Gui::RectTransform& target, Tutorial::TargetObjectType type,
                                            float angle, bool active) = 0;
  virtual void SetMaskColor(Engine::Color color) = 0;
  virtual void ResetMaskColor() = 0;
  // The one pending click callback, replaced by each call.
  virtual void AddListener(std::function<void()> callback) = 0;
};

}  // namespace Ostrelvane::UI
