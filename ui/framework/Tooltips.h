#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/RewardPopup.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

enum class TooltipAlignment : int32_t { Top = 0, Bottom = 1, Right = 2, Left = 3 };

class IRewardTooltipUIManager {
 public:
  virtual ~IRewardTooltipUIManager() = default;
  virtual void OnClick() = 0;
};

// A bubble with a row of rewards beside a target, scaled in and out along curves on real time.
class RewardTooltip : public ManagedUIObject<IRewardTooltipUIManager> {
 public:
  void Initialize(const IRewardLookSource* source);
  // The bubble's height with its current content.
  [[nodiscard]] float GetTooltipHeight();
  void Show(const std::vector<RewardData>& data, TooltipAlignment alignment, Gui::RectTransform& target,
            float offset);
  void Hide(bool showAnimation);
  [[nodiscard]] float elapsedTime() const noexcept { return _elapsedTime; }

  Engine::Ref<ListPresenter> _rewards;
  Engine::Ref<Gui::RectTransform> _rectTransform;
  Animation::AnimationCurve _openCurve = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  Animation::AnimationCurve _closeCurve = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  float _animationSpeed = 5;

 private:
  Engine::Routine ShowRoutine();
  Engine::Routine HideRoutine();
  void SetScale(float s);
  // below: the point under the target, in its own coordinates, the bubble's top goes to when the
  // top of the screen leaves it no room.
  void KeepOnScreen(TooltipAlignment alignment, Gui::RectTransform& target, Engine::Vector3 below);

  const IRewardLookSource* _source = nullptr;
  std::vector<RewardInfo> _rewardInfos;
  Engine::Vector3 _originScale{1, 1, 1};
  float _elapsedTime = 0;
  Engine::RoutineHandle _show;
  Engine::RoutineHandle _hide;
};

// A text bubble with a title and a description at a screen position, kept inside the background's
// width; any new press hides it.
class Tooltip : public Engine::Component {
 public:
  static constexpr const char* TooltipPathName = "Tooltip";
  static constexpr int32_t CANVAS = 4;
  static constexpr float DEFAULT_WIDTH_SIZE = 400;
  static constexpr Engine::Vector2 PADDING_SIZE{24, 10};
  static constexpr Engine::Vector3 POSTION_OFFSET{0, 70, 0};
  static constexpr Engine::Vector2 BUBBLE_RECT_OFFSET{0, 30};

  // The scene's tooltip (made on first use) at world point (x, y), with the texts of those ids.
  static void ShowTooltip(float x, float y, const std::string& title, const std::string& description);
  static void Hide();
  [[nodiscard]] static Tooltip* Current();

  void Show(float x, float y, const std::string& title, const std::string& description);
  void Update() override;

  Animation::AnimationCurve _openAnimCurve = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  Animation::AnimationCurve _closeAnimCurve = Animation::AnimationCurve::Linear(0, 1, 1, 0);
  float _animDuration = 0.15f;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _description;
  Engine::Ref<Gui::RectTransform> _backGround;
  Engine::Ref<Gui::RectTransform> _bubbleRect;
  Engine::Ref<Gui::RectTransform> _tooltipRect;
  bool targeting = false;

 private:
  Engine::Routine Pop(bool closing);
  Engine::RoutineHandle _anim;
  int32_t _shownFrame = -1;
};

}  // namespace Ostrelvane::UI
