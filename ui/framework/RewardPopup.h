#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"
#include "tables/ItemEnums.h"
#include "tables/RewardType.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::UI {

// A reward to show: what it is, how many, and the sprites it carries itself (kept when the
// player's data knows nothing better).
struct RewardData {
  RewardType type = RewardType::NONE;
  int32_t idx = 0;
  BigInteger count;
  std::string icon;
  std::string slot;
};

// How one currency or one item looks, from the player's data.
struct CurrencyLook {
  std::string icon;
  std::string slot;
};
struct ItemLook {
  std::string icon;
  std::string slot;
  std::string gradeIcon;
  std::string gradeCountSlot;
  int32_t gradeCount = 0;  // the step within the grade (elite2: 2); 0 shows no mark
};

// What the reward rows read of the player's data (the currency and item data objects answer it).
class IRewardLookSource {
 public:
  virtual ~IRewardLookSource() = default;
  // The currency a reward kind grants, when the player's data holds it.
  [[nodiscard]] virtual std::optional<CurrencyLook> GetCurrencyLook(RewardType type) const = 0;
  // An item by kind and table index, when the tables hold it.
  [[nodiscard]] virtual std::optional<ItemLook> GetItemLook(ItemType type, int32_t idx) const = 0;
  [[nodiscard]] virtual std::string GetItemTypeIcon(ItemType type) const = 0;
};

// One reward row's data.
struct RewardInfo {
  RewardType type = RewardType::NONE;
  std::string icon;
  std::string slot;
  std::string itemTypeIcon;
  std::string gradeIcon;
  std::string gradeCountSlot;
  int32_t gradeCount = 0;
  BigInteger count;

  [[nodiscard]] bool IsItemType() const noexcept;
};

// The rows for rewards, in order: experience shows its own icon, a currency the look of the
// player's currency, equipment its item's icon and grade marks; what the data does not know keeps
// the reward's own icon and slot. A null source keeps every reward's own look.
[[nodiscard]] std::vector<RewardInfo> BuildRewardInfos(const std::vector<RewardData>& rewards,
                                                       const IRewardLookSource* source);

class RewardItem : public Engine::Component, public IListElementPresenter<RewardInfo> {
 public:
  void Set(const RewardInfo& info) override;

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<Gui::Text> _count;
  Engine::Ref<AtlasImage> _itemIcon;
  Engine::Ref<AtlasImage> _itemTypeIcon;
  Engine::Ref<AtlasImage> _gradIcon;
  Engine::Ref<AtlasImage> _gradeCountSlot;
  Engine::Ref<Gui::Text> _gradeCount;
};

// Lists rewards just received, revealing the rows one by one with a sound; the close button works
// once every row is shown. The reveal runs on real time, so a popup over a paused battle reveals
// and closes too. Show it with Show(std::vector<RewardData>, callback).
class RewardPopup : public UIPanel {
 public:
  static constexpr const char* PATH_NAME = "RewardPopup";
  static constexpr int32_t CANVAS = 4;
  static constexpr const char* EXP_ICON_NAME = "icon_exp";
  static constexpr const char* EXP_SLOT_NAME = "slot_normal";
  static constexpr const char* DEFAULT_TITLE_NAME = "info_055";
  static constexpr int32_t REVEAL_SOUND = 18;
  static constexpr float REVEAL_INTERVAL = 0.075f;

  // The source outlives the popup (or is cleared first).
  void Initialize(const IRewardLookSource* source) noexcept { _source = source; }
  // The title of the next showing only.
  void SetTitle(const std::string& titleName);
  void Hide() override;

  void Awake() override;
  void OnDisable() override;

  [[nodiscard]] const std::vector<RewardInfo>& rewardInfos() const noexcept { return _rewardInfos; }

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<ListPresenter> _rewards;
  Engine::Ref<Gui::Text> _closeText;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  Engine::Routine Reveal();
  Engine::Routine PulseCloseText();
  void FitRewards(size_t count);

  const IRewardLookSource* _source = nullptr;
  Engine::RoutineHandle _reveal;
  Engine::RoutineHandle _pulse;
  std::string _titleName;
  std::vector<RewardInfo> _rewardInfos;
  // The grid as its template lays it out, before FitRewards widens it.
  int32_t _gridColumns = 0;
  Engine::Vector2 _gridSize;
};

}  // namespace Ostrelvane::UI
