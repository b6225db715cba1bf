#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Carousel.h"
#include "platform/ui/Text.h"
#include "ui/framework/AtlasImage.h"

namespace Ostrelvane::UI {

// One chapter card's data; only the best chapter changes after construction.
class StageItemData {
 public:
  StageItemData(int32_t index, int32_t chapter, int32_t bestChapter, std::string title, std::string icon,
                std::string charIcon)
      : index(index),
        chapter(chapter),
        bestChapter(bestChapter),
        title(std::move(title)),
        icon(std::move(icon)),
        charIcon(std::move(charIcon)) {}
  void SetBestChapter(int32_t v) noexcept { bestChapter = v; }
  // Beyond the furthest chapter; a new player's best is 0, yet the first chapter is open.
  [[nodiscard]] bool Locked() const noexcept { return std::max(bestChapter, 1) < chapter; }

  int32_t index;
  int32_t chapter;
  int32_t bestChapter;
  std::string title;  // text id
  std::string icon;
  std::string charIcon;
};

// The state the carousel shares with its cards.
class StageContext {
 public:
  int32_t SelectedIndex = -1;
  std::function<void(int32_t)> OnClicked;
};

class IStageScrollViewUIManager {
 public:
  virtual ~IStageScrollViewUIManager() = default;
  virtual void OnSelectionChange(int32_t index) = 0;
};

// One chapter card: its map icon and a lock while the chapter lies beyond the best one.
class StageCell final : public Engine::Component {
 public:
  void UpdateContent(const StageItemData& itemData);
  // Where the card stands from the centre, in cards.
  void UpdatePosition(float position);
  [[nodiscard]] float CurrentPosition() const noexcept { return _currentPosition; }
  void OnEnable() override;

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _desc;
  Engine::Ref<AtlasImage> _stageIcon;
  Engine::Ref<Engine::GameObject> _charIcon;
  Engine::Ref<Engine::GameObject> _lock;
  Engine::Ref<Engine::GameObject> _check;

 private:
  float _currentPosition = 0;
};

// The chapter carousel over the platform's carousel: one card per item, a selection that follows
// a settled drag or SelectCell, and the owner told of each change.
class StageScrollView final : public Engine::Component {
 public:
  static constexpr float SCROLL_DURATION = 0.35f;

  void Initialize();
  // The items outlive the view or are set again before they go.
  void Set(const std::vector<StageItemData>& datas);
  // Nothing unless 0 <= index < count and index is not the selection; then selects and scrolls.
  void SelectCell(int32_t index);
  void UpdateSelection(int32_t index);
  void SetManager(IStageScrollViewUIManager* manager) noexcept { _manager = manager; }
  [[nodiscard]] const StageContext& Context() const noexcept { return _context; }
  [[nodiscard]] StageCell* Cell(int32_t index) const;

  void Awake() override;
  void OnDestroy() override;

  Engine::Ref<Gui::Carousel> _scroller;

 private:
  void OnSelectionChanged(int32_t index);
  void UpdatePositions();
  void RefreshCells();

  StageContext _context;
  const std::vector<StageItemData>* _items = nullptr;
  IStageScrollViewUIManager* _manager = nullptr;
  uint64_t _positionToken = 0;
  uint64_t _selectionToken = 0;
  bool _initialized = false;
};

}  // namespace Ostrelvane::UI
