#pragma once
#include <cstdint>
#include <vector>

#include "data/Stage.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIObject.h"
#include "ui/lobby/StageScrollView.h"

namespace Ostrelvane::UI {

class IStagePopupUIManager {
 public:
  virtual ~IStagePopupUIManager() = default;
  // The player chose a reached row as the current chapter.
  virtual void OnSelect(int32_t chapter) = 0;
};

// The stage picker: the carousel over the stage table's rows, the selected row's title, a lock
// text for a row beyond the best one and a select button for the others.
class StagePopup final : public ManagedUIPanel<IStagePopupUIManager>, public IStageScrollViewUIManager {
 public:
  static constexpr const char* PATH_NAME = "StagePopup";
  static constexpr int32_t CANVAS = 3;

  // The stage data outlives the popup. Refuses (logs, keeps the list empty) a table shorter than
  // CHAPTER_MAX rows.
  void Initialize(Data::Stage* stage);
  void Show() override;
  void OnSelectionChange(int32_t index) override;
  void OnSelct();
  [[nodiscard]] const StageItemData* GetStageItemData(int32_t index) const;
  [[nodiscard]] int32_t CurrentChapter() const noexcept { return _currentChapter; }

  void Awake() override;

  Engine::Ref<StageScrollView> _scrollView;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _desc;
  Engine::Ref<Gui::Text> _lockDesc;
  Engine::Ref<Gui::Button> _select;

 private:
  std::vector<StageItemData> _stageItemDatas;
  int32_t _currentChapter = 1;
  Data::Stage* _stage = nullptr;
};

}  // namespace Ostrelvane::UI
