#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Carousel.h"
#include "platform/ui/Text.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/UIObject.h"
#include "ui/lobby/StageScrollView.h"
#include "ui/lobby/StageSelectMenu.h"

namespace Ostrelvane::UI {

class IStageRewardPopupUIManager {
 public:
  virtual ~IStageRewardPopupUIManager() = default;
  virtual void CompleteReceiveStageReward() = 0;
};

// One stage mission's card: its chapter and stage and its box.
class StageRewardCell final : public Engine::Component {
 public:
  void UpdateContent(const StageRewardItemData& itemData);
  void UpdatePosition(float position) noexcept { _currentPosition = position; }
  [[nodiscard]] float CurrentPosition() const noexcept { return _currentPosition; }

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _chapter;
  Engine::Ref<AtlasImage> _box;

 private:
  float _currentPosition = 0;
};

// The stage missions as a carousel; it reports no selection.
class StageRewardScrollView final : public Engine::Component {
 public:
  static constexpr float SCROLL_DURATION = 0.35f;

  // The items outlive the view or are set again before they go.
  void Set(const std::vector<StageRewardItemData>& datas);
  // Nothing unless 0 <= index < count; scrolls there and redraws the cards.
  void SelectCell(int32_t index);
  void UpdateSelection(int32_t index);
  [[nodiscard]] const StageContext& Context() const noexcept { return _context; }
  [[nodiscard]] StageRewardCell* Cell(int32_t index) const;

  void Awake() override;
  void OnDestroy() override;

  Engine::Ref<Gui::Carousel> _scroller;

 private:
  void RefreshCells();
  void UpdatePositions();

  StageContext _context;
  const std::vector<StageRewardItemData>* _items = nullptr;
  uint64_t _positionToken = 0;
};

// The stage missions' second view: the carousel on the first unopened mission, its name, what it
// asks and, once reached, the claim, which opens it (and every closed one before it) with one
// request under the busy indicator and then tells the manager.
class StageRewardPopup final : public ManagedUIPanel<IStageRewardPopupUIManager> {
 public:
  static constexpr const char* PATH_NAME = "StageRewardPopup";
  static constexpr int32_t CANVAS = 1;

  using ManagedUIPanel::Show;
  void Awake() override;
  // The data objects outlive the popup.
  void Initialize(Data::Stage* stage, const Data::Currency* currency, const Data::Item* item);
  void Show() override;
  void UpdateInfo();
  void OnClick();

  [[nodiscard]] bool Requesting() const noexcept { return _requesting; }
  [[nodiscard]] const StageRewardItemData* SelectData() const;

  Engine::Ref<StageRewardScrollView> _scrollView;
  Engine::Ref<Gui::Text> _missionName;
  Engine::Ref<Gui::Text> _missionDesc;
  Engine::Ref<Gui::Button> _button;

 private:
  std::vector<StageRewardItemData> _stageRewardItemDatas;
  Data::Stage* _stage = nullptr;
  int32_t _selectIdx = 0;  // the selected mission's idx; 0 for none
  bool _requesting = false;
};

}  // namespace Ostrelvane::UI
