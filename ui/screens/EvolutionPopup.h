/*
 * Declares the evolution tree screen as a chain of views joined by small manager interfaces. A tap
 * travels upward: a node hands its idx, tooltip side and rect to its row, and the row has the same
 * arguments to hand to the popup. The tooltip's button comes back to the popup with the node's
 * record, and the popup has its own manager to tell of success or failure. A node view holds its
 * own copy of a record, while the popup keeps the list of rows.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tables/DnaType.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/UIObject.h"
#include "ui/screens/EvolutionTooltip.h"

namespace Ostrelvane::Data {
class Currency;
class Dna;
class User;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

// An idx comes only with the failure, so a receiver that has to know which node succeeded must get
// it another way.
class IDnaPopupUIManager {
 public:
  virtual ~IDnaPopupUIManager() = default;
  virtual void CompleteLevelUp() = 0;
  virtual void LevelUpFail(int32_t idx) = 0;
};

class IDnaItemUIManager {
 public:
  virtual ~IDnaItemUIManager() = default;
  virtual void OnClick(int32_t idx, TooltipAlignment alignment, Gui::RectTransform& target) = 0;
};

// Takes the same arguments as IDnaItemUIManager, so a row can pass a tap on unchanged and the
// popup need not know the node view.
class IDnaItemGroupUIManager {
 public:
  virtual ~IDnaItemGroupUIManager() = default;
  virtual void OnShowTooltip(int32_t idx, TooltipAlignment alignment, Gui::RectTransform& target) = 0;
};

namespace DnaPopupData {

// One row: a sample node and, on the last row of an unlock level, that level's core node.
struct ItemInfo {
  // A type other than Sample is answered with the core node, or null when the row has none, so
  // check the result. The pointer leads into this row and dies with it, for instance when the
  // vector holding the rows reallocates.
  [[nodiscard]] DnaInfo* GetDnaInfo(DnaType type) noexcept {
    return type == DnaType::Sample ? &sample : core ? &*core : nullptr;
  }
  DnaInfo sample;
  std::optional<DnaInfo> core;
  int32_t unlockLevel = 0;
  bool showLevel = false;
  int32_t userLevel = 0;
};

}  // namespace DnaPopupData

// A node: its icon (greyed until bought), the glow of a bought node, the arrow of one that can
// be bought now; a tap asks for its tooltip.
class DnaItem : public ManagedUIObject<IDnaItemUIManager> {
 public:
  void Awake() override;
  void Set(const DnaPopupData::DnaInfo& data);
  void UpdateInfo();

  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Engine::GameObject> _disable;
  Engine::Ref<Engine::GameObject> _glowEffect;
  Engine::Ref<Engine::GameObject> _levelUpArrow;
  Engine::Ref<AtlasImage> _icon;
  TooltipAlignment _alignment = TooltipAlignment::Top;
  Engine::Ref<Gui::RectTransform> _rect;

 private:
  // Held by value, so a later change to the popup's record does not reach this view by itself.
  DnaPopupData::DnaInfo _data;
  // Tells a record that was set from the default one, whose idx 0 could pass for a real node.
  bool _hasData = false;
};

// A row view of the tree (one cell of the recycling list).
class DnaItemGroup : public Engine::Component, public IDnaItemUIManager {
 public:
  static constexpr const char* LEVEL_BG_NAME = "evolution_level_bg";
  static constexpr const char* LEVEL_BG_DISABLE_NAME = "evolution_level_bg_disable";

  void Set(const DnaPopupData::ItemInfo& data);
  [[nodiscard]] DnaItem* GetItem(DnaType type) const;
  // Stores a bare pointer, null until this call; the manager has to outlive the row or be replaced
  // here first.
  void SetManager(IDnaItemGroupUIManager* manager) noexcept { _manager = manager; }
  void OnClick(int32_t idx, TooltipAlignment alignment, Gui::RectTransform& target) override;

  Engine::Ref<DnaItem> _sample;
  Engine::Ref<DnaItem> _core;
  Engine::Ref<Engine::GameObject> _level;
  Engine::Ref<AtlasImage> _levelBackground;
  Engine::Ref<Gui::Text> _levelText;
  Engine::Ref<Engine::GameObject> _line;

 private:
  IDnaItemGroupUIManager* _manager = nullptr;
};

// The evolution tree: a horizontal recycling list of node rows with the progress bars behind
// them and the node tooltip whose button buys the node. Opens at the first rows not bought yet.
class DnaPopup : public ManagedUIPanel<IDnaPopupUIManager>,
                 public IDnaItemGroupUIManager,
                 public IDnaTooltipUIManager {
 public:
  static constexpr int32_t SCREEN_SHOW_ITEM_COUNT = 5;
  static constexpr const char* DNA_TOOLTIP_PATH = "DnaTooltip";
  static constexpr int32_t TOOLTIP_CANVAS = 3;
  static constexpr float JUMP_DURATION = 0.2f;

  void Initialize(Data::Dna* dna, Data::Currency* currency, Data::User* user, INotifyManager* notifyManager);
  void Awake() override;
  void OnDisable() override;
  using ManagedUIPanel::Show;
  // The using line above keeps the base overloads of Show callable, which this override would
  // otherwise hide.
  void Show() override;
  void Hide() override;
  void ReleaseNotify();

  void OnShowTooltip(int32_t idx, TooltipAlignment alignment, Gui::RectTransform& target) override;
  // The tooltip passes a reference to its own stored record, so showing another node during this
  // call would change info underneath it. Copy what is needed first.
  void OnClick(const DnaPopupData::DnaInfo& info) override;

  [[nodiscard]] int32_t lastSampleIndex() const noexcept { return _lastSampleIndex; }
  [[nodiscard]] int32_t lastCoreIndex() const noexcept { return _lastCoreIndex; }
  [[nodiscard]] const std::vector<DnaPopupData::ItemInfo>& rows() const noexcept { return _itemInfos; }
  [[nodiscard]] DnaTooltip* tooltip() const noexcept { return _tooltip.Get(); }
  [[nodiscard]] int32_t selectedIdx() const noexcept { return _selectIdx; }

  Engine::Ref<Gui::RecyclingList> _list;
  Engine::Ref<Gui::Slider> _sampleSlider;
  Engine::Ref<Gui::Slider> _coreSlider;
  Engine::Ref<Gui::Button> _backgroundButton;

 private:
  void BuildRows();
  void RefreshRows();
  void UpdateIndexes();
  void BindRow(Engine::GameObject& view, int32_t index);
  void UpdateSampleProgress(bool animate);
  void UpdateCoreProgress();
  Engine::Routine OpenAtProgress();
  Engine::Routine AnimateSlider(float to);
  [[nodiscard]] DnaPopupData::DnaInfo* FindRecord(int32_t idx, int32_t* row = nullptr);
  void RefreshRecord(DnaPopupData::DnaInfo& record) const;
  void HideTooltip(bool animate);

  Data::Dna* _dna = nullptr;
  Data::Currency* _currency = nullptr;
  Data::User* _user = nullptr;
  INotifyManager* _notifyManager = nullptr;
  std::vector<INotifyListener*> _notifyListeners;
  std::vector<DnaPopupData::ItemInfo> _itemInfos;
  int32_t _lastSampleIndex = 0;
  // Starts below the first valid index, unlike the sample index, which starts at 0.
  int32_t _lastCoreIndex = -1;
  int32_t _prevCoreIndex = -1;
  int32_t _selectIdx = 0;
  bool _showingTooltip = false;
  bool _requesting = false;
  float _shownProgress = -1;
  Engine::Ref<DnaTooltip> _tooltip;
  Engine::RoutineHandle _openRoutine;
  Engine::RoutineHandle _sliderRoutine;
};

}  // namespace Ostrelvane::UI
