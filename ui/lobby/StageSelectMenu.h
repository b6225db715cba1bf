#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Reward.h"
#include "data/Stage.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/RewardLooks.h"
#include "ui/framework/Tooltips.h"

namespace Ostrelvane::Data {
class Currency;
class Item;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

using Data::RewardState;

class IStageSelecteMenuManager {
 public:
  virtual ~IStageSelecteMenuManager() = default;
  virtual void SelectStage(int32_t stage) = 0;
  virtual void CompleteReceiveStageReward(const std::vector<Data::Reward>& rewards) = 0;
};

class IStageSelectItemManager {
 public:
  virtual ~IStageSelectItemManager() = default;
  virtual void OnClicked(int32_t index, RewardState state, Gui::RectTransform& rectTransform) = 0;
};

// A stage mission's reward with whether its box was opened.
class StageReward : public Data::Reward {
 public:
  StageReward(RewardType type, BigInteger count, std::string icon, std::string slot, int32_t idx,
              bool takeReward)
      : Data::Reward(type, count, std::move(icon), std::move(slot), idx), takeReward(takeReward) {}
  void SetTakeReward(bool v) noexcept { takeReward = v; }
  bool takeReward;
};

// One stage's box: its mission, its place on the screen's chapters and its state.
class StageRewardItemData {
 public:
  StageRewardItemData(int32_t idx, int32_t chapter, int32_t stage, std::vector<StageReward> rewards,
                      RewardState rewardState, IStageSelectItemManager* manager)
      : idx(idx),
        chapter(chapter),
        stage(stage),
        rewards(std::move(rewards)),
        rewardState(rewardState),
        manager(manager) {}
  void SetCurrentStage(bool v) noexcept { isCurrentStage = v; }
  void SetRewardState(RewardState v) noexcept { rewardState = v; }

  int32_t idx;
  int32_t chapter;
  int32_t stage;
  bool isCurrentStage = false;
  std::vector<StageReward> rewards;
  RewardState rewardState;
  IStageSelectItemManager* manager;
};

// Every stage mission's box with its rewards, whose definitions the item or currency data hold
// (rows without one are left out), in the mission table's order.
[[nodiscard]] std::vector<StageRewardItemData> BuildStageRewardItems(Data::Stage& stage,
                                                                     const Data::Currency& currency,
                                                                     const Data::Item& item,
                                                                     IStageSelectItemManager* manager);

// The box state of the entry at that list position for the best stage and the count of opened
// boxes: ahead of the best stage inactive (the opening stage never is), opened within the count,
// current from the best stage on, reached and closed before it; an opened box stays opened.
[[nodiscard]] RewardState StageBoxState(int32_t position, const StageRewardItemData& e, int32_t best,
                                        int32_t received) noexcept;

// One box of the bar: the stage number, the box by its state, the red dot of a closed reached box,
// the check of an opened one and the arrow on the selected stage.
class StageSelectItem final : public Engine::Component, public IListElementPresenter<StageRewardItemData> {
 public:
  static constexpr const char* INACTIVE_BOX = "reward_box_2";
  static constexpr const char* NORMAL_BOX = "reward_box";
  static constexpr const char* OPEN_BOX = "reward_box_open";
  static constexpr const char* INACTIVE_SLOT = "stage_bar_bg_1";
  static constexpr const char* ACTIVE_SLOT = "stage_bar_bg_2";
  static constexpr const char* SELECTED_SLOT = "stage_bar_bg_3";
  static constexpr const char* ACTIVE_MARK = "stage_bar_bg_4";
  static constexpr const char* CURRENT_MARK = "stage_bar_bg_5";
  static constexpr const char* INACTIVE_MARK = "stage_bar_bg_6";
  static constexpr Engine::Color ARROW_ACTIVE_COLOR{1.0f, 252.0f / 255.0f, 47.0f / 255.0f, 1.0f};
  static constexpr Engine::Color ARROW_INACTIVE_COLOR{0.5f, 0.5f, 0.5f, 1.0f};

  void Awake() override;
  void Set(const StageRewardItemData& data) override;
  void UpdateInfo(bool isCurrentStage);
  [[nodiscard]] std::string GetIconName() const;
  [[nodiscard]] std::string GetSlotName() const;
  [[nodiscard]] std::string GetMarkName() const;
  void SetArrow(bool isActive, bool isCurrentStage);
  [[nodiscard]] RewardState GetState() const noexcept { return _data.rewardState; }
  void Selected(int32_t chapter, int32_t stage);
  void OnClick();
  [[nodiscard]] const StageRewardItemData& data() const noexcept { return _data; }

  Engine::Ref<Gui::RectTransform> _boxRect;
  Engine::Ref<AtlasImage> _arrowImage;
  Engine::Ref<AtlasImage> _rewardBoxImage;
  Engine::Ref<AtlasImage> _slotImage;
  Engine::Ref<AtlasImage> _markImage;
  Engine::Ref<Engine::GameObject> _arrowObject;
  Engine::Ref<Engine::GameObject> _checkMark;
  Engine::Ref<Engine::GameObject> _redDot;
  Engine::Ref<Gui::Text> _stageText;
  Engine::Ref<Gui::Button> _button;

 private:
  StageRewardItemData _data{0, 0, 0, {}, RewardState::InActive, nullptr};
};

// The stage reward bar under the chapter carousel: the chapter's boxes, a slider over the passed
// stages, a tooltip of a box's rewards and the claim of a reached box, which opens every closed
// box up to it with one request under the busy indicator.
class StageSelectMenu final : public Engine::Component, public IStageSelectItemManager {
 public:
  static constexpr const char* TOOLTIP_PATH = "RewardTooltip";
  static constexpr int32_t TOOLTIP_CANVAS = 3;
  static constexpr float TOOLTIP_GAP = 8;

  // The data objects and the manager outlive the bar.
  void Initialize(Data::Stage* stage, const Data::Currency* currency, const Data::Item* item,
                  IStageSelecteMenuManager* manager);
  void UpdateSlider(int32_t chapter, int32_t selectedStage);
  void OnClicked(int32_t idx, RewardState state, Gui::RectTransform& rectTransform) override;
  void OnShowTooltip(const std::vector<RewardData>& data, Gui::RectTransform& target);
  void Update() override;

  [[nodiscard]] bool Requesting() const noexcept { return _requesting; }
  [[nodiscard]] const std::vector<StageRewardItemData>& Items() const noexcept {
    return _stageRewardItemDatas;
  }
  [[nodiscard]] RewardTooltip* Tooltip() const { return _tooltip.Get(); }

  Engine::Ref<Gui::Slider> _stageProgressSlider;
  Engine::Ref<ListPresenter> _stageBoxList;

 private:
  std::vector<StageRewardItemData> _stageRewardItemDatas;
  std::vector<StageRewardItemData> _currentChapterInfos;
  Data::Stage* _stage = nullptr;
  std::unique_ptr<DataRewardLooks> _looks;
  int32_t _prevChapter = 0;
  IStageSelecteMenuManager* _manager = nullptr;
  Engine::Ref<RewardTooltip> _tooltip;
  int64_t _tooltipFrame = -1;
  bool _requesting = false;
};

}  // namespace Ostrelvane::UI
