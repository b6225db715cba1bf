#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/Reward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingList.h"
#include "tables/CurrencyType.h"
#include "tables/ItemEnums.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/NotifyManager.h"
#include "ui/screens/ComposeResults.h"
#include "ui/screens/ComposeWidgets.h"
#include "ui/screens/ItemPopup.h"

namespace Ostrelvane::Data {
class Currency;
class Item;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

// The compose screen. In the item mode it lists the composable pieces and the held materials
// (one entry per material currency, with its amount), filtered by type; tapping a piece makes it
// the source and shows the compose list: the pieces and material units of its type, those its
// rule cannot take (and every worn piece) locked, at most needCount units of a material. Choosing
// needCount materials shows the compose button; compose-all composes what it can at once.
class ItemComposePopup : public ManagedUIPanel<IItemComposePopupUIManager>,
                         public IItemComposeSlotUIManager,
                         public IItemComposeInfoPanelUIManager,
                         public IItemComposeFilterUIManager {
 public:
  using ItemInfo = ItemComposeData::ItemInfo;
  static constexpr const char* RESULT_POPUP = "ItemComposeResultPopup";
  static constexpr const char* ALL_RESULT_POPUP = "ItemComposeAllResultPopup";
  static constexpr const char* RESULT_INFO_POPUP = "ItemComposeResultInfoPopup";
  static constexpr int32_t POPUP_CANVAS = 3;

  void Initialize(const Data::Item* item, const Data::Currency* currency, INotifyManager* notifyManager);
  void Awake() override;
  void OnDisable() override;
  using ManagedUIPanel::Show;
  void Show() override;
  void Hide() override;

  void OnClickComposeSlot(const std::string& identifier, int32_t idx) override;
  void OnClickComposeMaterialSlot(const std::string& identifier, int32_t idx) override;
  void OnClickComposeResultSlot(ItemType type, int32_t idx) override;
  void OnCloseFilter() override;
  void OnClickFilter(FilterType type) override;
  void OnCompose();
  void OnComposeAll();
  void ReleaseNotify();

  [[nodiscard]] const std::vector<ItemInfo>& itemInfos() const noexcept { return _itemInfos; }
  [[nodiscard]] const std::vector<ItemInfo>& composeInfos() const noexcept { return _composeInfos; }
  [[nodiscard]] const std::vector<ItemInfo>& materials() const noexcept { return _materials; }
  [[nodiscard]] const ItemInfo* source() const noexcept { return _hasSource ? &_source : nullptr; }
  [[nodiscard]] bool EnableCompose() const;

  Engine::Ref<Gui::Button> _composeButton, _composeAllButton, _disableComposeAllButton, _filterButton;
  Engine::Ref<ItemComposeFilter> _filter;
  Engine::Ref<AtlasImage> _filterIcon;
  Engine::Ref<Engine::GameObject> _filterAll, _filterArrow, _itemPanel, _composePanel;
  // Only the slots in view exist, bound to the shown entries and _composeInfos.
  Engine::Ref<Gui::RecyclingList> _itemList, _composeList;
  Engine::Ref<ItemComposeInfoPanel> _infoPanel;
  Engine::Ref<ItemComposeEffectPopup> _effect;

 private:
  void BuildItemList();
  void ApplyFilter();
  void ShowList(std::vector<int32_t> shown);
  void BindItemSlot(Engine::GameObject& cell, int32_t index);
  void BindComposeSlot(Engine::GameObject& cell, int32_t index);
  void ChooseSource(const std::string& identifier);
  void ToggleMaterial(const std::string& identifier, int32_t idx);
  void UpdateLocks();
  void ClearSelection();
  void SetComposeAllButtons();
  void SetFilterOpen(bool open);
  [[nodiscard]] ItemInfo* FindIn(std::vector<ItemInfo>& list, const std::string& identifier, int32_t idx);
  void ShowAllResults(const std::vector<ItemPopupData::ItemInfo>& results,
                      const std::vector<Data::Reward>& rewards);

  const Data::Item* _item = nullptr;
  const Data::Currency* _currency = nullptr;
  INotifyManager* _notifyManager = nullptr;
  std::vector<INotifyListener*> _notifyListeners;
  std::vector<ItemInfo> _itemInfos;  // in list order
  // Positions in _itemInfos of each type's pieces (in holding order) and its materials.
  std::map<ItemType, std::vector<int32_t>> _byType;
  std::vector<int32_t> _shown;  // positions in _itemInfos, the item list's order
  std::vector<ItemInfo> _composeInfos;
  std::vector<ItemInfo> _materials;
  ItemInfo _source;
  bool _hasSource = false;
  FilterType _filterType = FilterType::All;
  bool _requesting = false;
  Engine::Ref<ItemComposeResultPopup> _resultPopup;
  Engine::Ref<ItemComposeAllResultPopup> _allResultPopup;
  Engine::Ref<ItemComposeResultInfoPopup> _resultInfoPopup;
  ItemPopupData::ItemDetailInfo _resultDetail;
};

}  // namespace Ostrelvane::UI
