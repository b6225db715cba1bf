/*
 * Builds the growth fund ladder from the data, keeps its rows in step with claims and purchases,
 * and sends the claims. Show copies every data step into _growthFundInfos, and the list, the
 * slider and the cells are drawn from that copy. A press climbs from reward cell to row to popup,
 * each level adding what it knows: the cell gives the track, the row gives the step's idx. The
 * popup checks the claim again, plays an ad if needed and sends the request. After a success only
 * the affected step is read anew from the data.
 */
#include "ui/lobby/GrowthFundPopup.h"

#include <algorithm>

#include "core/Localization.h"
#include "data/Currency.h"
#include "data/Shop.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"
#include "network/client/ShopManager.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/MessagePopup.h"

namespace Ostrelvane::UI {

namespace {

constexpr Engine::Color UNLOCKED_ICON{1, 1, 1, 1};
constexpr Engine::Color LOCKED_ICON{0.2f, 0.2f, 0.2f, 1};

void SetSprite(AtlasImage* image, const std::string& name) {
  SetSpriteThroughRoot(image, name);
}

void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (auto* g = go.Get()) g->SetActive(shown);
}

}  // namespace

// Returns null for a track the step does not have. The pointer leads into the map, so it is valid
// only while that entry exists.
const GrowthFundInfo::RewardInfo* GrowthFundInfo::GetRewardInfo(GrowthFundRewardType type) const {
  auto it = rewardInfos.find(type);
  return it != rewardInfos.end() ? &it->second : nullptr;
}

// Places the handle half a step past the last open one, on a scale where the first step is 0 and
// the last is 1. For 2 open steps of 5 this gives (1 + 0.5) / 4 = 0.375. An empty ladder reads as
// full.
float GrowthFundSliderValue(int32_t unlocked, int32_t steps) noexcept {
  if (steps <= 0 || unlocked >= steps) return 1;
  if (unlocked <= 0) return 0;
  const auto span = static_cast<float>(steps - 1);  // steps >= 2 here: one step is all or none
  return (static_cast<float>(unlocked - 1) + 0.5f) / span;
}

// ---- GrowthFundRewardItem

void GrowthFundRewardItem::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClickButton(); });
}

// A null reward hides the whole cell, so a step may lack a track. The cell is switched on again
// for real data, because the same cell can be set many times.
void GrowthFundRewardItem::Set(const GrowthFundInfo::RewardInfo* data, bool unlocked) {
  _hasData = data != nullptr;
  _unlocked = unlocked;
  if (data == nullptr) {
    GetGameObject().SetActive(false);
    return;
  }
  GetGameObject().SetActive(true);
  _data = *data;
  if (auto* icon = _icon.Get()) {
    SetSprite(icon, data->icon);
    icon->SetColor(unlocked ? UNLOCKED_ICON : LOCKED_ICON);
  }
  SetSprite(_slot.Get(), unlocked ? _normalSlotName : _disableSlotName);
  if (auto* count = _count.Get()) count->SetText(FormatText("x {0}", data->count));
  // The button ignores the pass on purpose: an unbought paid reward on an open step can still be
  // pressed, and OnClickButton then answers with a message.
  if (auto* b = _button.Get()) b->SetInteractable(unlocked && !data->taken);
  SetShown(_rewarded, data->taken);
  SetShown(_lock, !data->purchase);
  // The claimable mark needs all three conditions: the step is open, the reward is not taken and
  // the track is available.
  SetShown(_enableReward, unlocked && !data->taken && data->purchase);
}

void GrowthFundRewardItem::OnClickButton() {
  if (!_hasData) return;
  if (_data.taken) {
    MessagePopup::ShowMessage(Localization::Get("Event_battlepass_basic_005"));
    return;
  }
  // Only the paid track can be refused here; SetRewardInfos marks the other tracks as available.
  if (_data.type == GrowthFundRewardType::Paid && !_data.purchase) {
    MessagePopup::ShowMessage(Localization::Get("Event_battlepass_basic_003"));
    return;
  }
  if (_manager != nullptr) _manager->OnClick(_data.type);
}

// ---- GrowthFundItem

void GrowthFundItem::Awake() {
  // The row makes itself the manager of its cells once, so their presses reach OnClick below; any
  // of the three may be absent.
  for (auto* cell : {_freeItem.Get(), _adItem.Get(), _paidItem.Get()})
    if (cell != nullptr) cell->SetManager(this);
}

void GrowthFundItem::Set(const GrowthFundInfo& data) {
  _data = data;
  if (auto* level = _level.Get()) level->SetText(std::to_string(data.level));
  UpdateInfo();
}

void GrowthFundItem::UpdateInfo() {
  SetSprite(_levelSlot.Get(), _data.unlocked ? LEVEL_NORMAL_SLOT_NAME : LEVEL_DISABLE_SLOT_NAME);
  if (auto* cell = _freeItem.Get())
    cell->Set(_data.GetRewardInfo(GrowthFundRewardType::Free), _data.unlocked);
  if (auto* cell = _adItem.Get()) cell->Set(_data.GetRewardInfo(GrowthFundRewardType::AD), _data.unlocked);
  if (auto* cell = _paidItem.Get())
    cell->Set(_data.GetRewardInfo(GrowthFundRewardType::Paid), _data.unlocked);
}

void GrowthFundItem::OnClick(GrowthFundRewardType type) {
  // The idx comes from the row's current data, so a row that is given another step claims for that
  // step.
  if (_manager != nullptr) _manager->OnReceiveReward(_data.idx, type);
}

// ---- GrowthFundPaidButton

void GrowthFundPaidButton::Awake() {
  if (auto* b = _button.Get())
    b->OnClick().Subscribe([this] {
      // _type is read at the time of the press, not when subscribing, so the button reports the
      // pass from the latest Set.
      if (_manager != nullptr) _manager->OnClickPuchaseButton(_type);
    });
}

void GrowthFundPaidButton::Set(ShopPassType type, ShopTagType tagType, const std::string& price,
                               bool purchase) {
  _type = type;
  if (auto* text = _text.Get())
    text->SetText(purchase ? Localization::Get("Event_battlepass_basic_013") : price);
  if (auto* b = _button.Get()) b->SetInteractable(!purchase);
  // The tag shows only for a Hot pass that is still for sale; it disappears once the pass is
  // bought.
  SetShown(_tag, !purchase && tagType == ShopTagType::Hot);
}

// ---- GrowthFundPopup

void GrowthFundPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* paid = _paid.Get()) paid->SetManager(this);
}

void GrowthFundPopup::Initialize(Data::GrowthFund* growthFund, const Data::User* user, Data::Shop* shop,
                                 const Data::Currency* currency, IPurchaseHandler* purchaseHandler,
                                 IAdvertisementManager* advertisement) {
  _growthFund = growthFund;
  _user = user;
  _shop = shop;
  _currency = currency;
  _purchaseHandler = purchaseHandler;
  _advertisement = advertisement;
}

bool GrowthFundPopup::PassBought() const {
  if (_shop == nullptr) return false;
  const auto& passes = _shop->passItemInfos();
  return std::any_of(passes.begin(), passes.end(), [](const auto& pass) {
    return pass.type == ShopPassType::GROWTH_PASS && pass.purchase;
  });
}

// Copies count, taken state and icon from the data into the view record, and works out whether
// each track is available. The unlocked flag is not touched here; Show sets it from the player's
// level.
void GrowthFundPopup::SetRewardInfos(GrowthFundInfo& info,
                                     const Data::GrowthFund::GrowthFundInfo& step) const {
  const bool bought = PassBought();
  for (const auto& [type, reward] : step.rewardInfos) {
    // operator[] creates the cell on the first pass and updates it in place afterwards.
    auto& cell = info.rewardInfos[type];
    cell.type = type;
    cell.count = reward.count;
    cell.taken = reward.taken;
    // Free and ad rewards count as purchased from the start; paid ones depend on the growth pass.
    cell.purchase = type != GrowthFundRewardType::Paid || bought;
    const auto* currency = _currency != nullptr ? _currency->GetCurrencyInfo(reward.type) : nullptr;
    // An unknown currency clears the icon, so a picture from an earlier pass does not remain.
    cell.icon = currency != nullptr ? currency->icon : std::string();
  }
}

// Steps are matched by idx, so showing the popup again updates the existing records instead of
// adding duplicates. Level changes since the last show take effect here, as this is the only place
// where unlocked is recomputed.
void GrowthFundPopup::Show() {
  ManagedUIPanel::Show();
  if (_growthFund == nullptr || _user == nullptr) return;
  for (const auto& step : _growthFund->growthFundInfos()) {
    auto it = std::find_if(_growthFundInfos.begin(), _growthFundInfos.end(),
                           [&](const GrowthFundInfo& info) { return info.idx == step.idx; });
    if (it == _growthFundInfos.end()) {
      _growthFundInfos.push_back({step.idx, step.missionCount, false, {}});
      // push_back may move the vector's storage, so the old iterator is replaced by one to the new
      // last element.
      it = std::prev(_growthFundInfos.end());
    }
    it->unlocked = step.IsOpen(_user->level());
    SetRewardInfos(*it, step);
  }
  RefreshRows();
  UpdateSlider();
  UpdatePurchaseButtons();
}

void GrowthFundPopup::RefreshRows() {
  auto* list = _items.Get();
  if (list == nullptr) return;
  // A different count means the list holds rows that have not been given a manager, so each row
  // gets the popup as manager after filling. With an equal count the rows already have it, and
  // only their data is refreshed.
  if (list->GetCount() != static_cast<int32_t>(_growthFundInfos.size())) {
    list->Set<GrowthFundItem>(_growthFundInfos);
    for (auto* row : list->GetEnumerable<GrowthFundItem>()) row->SetManager(this);
    return;
  }
  list->Set<GrowthFundItem>(_growthFundInfos);
}

// Counts the open steps from the start up to the first locked one; an open step behind a locked
// one does not count. With steps open, open, locked, open, k is 2 and n is 4, which gives (1 +
// 0.5) / 3 = 0.5.
void GrowthFundPopup::UpdateSlider() {
  const auto n = static_cast<int32_t>(_growthFundInfos.size());
  const auto firstLocked = std::find_if(_growthFundInfos.begin(), _growthFundInfos.end(),
                                        [](const GrowthFundInfo& info) { return !info.unlocked; });
  const auto k = static_cast<int32_t>(firstLocked - _growthFundInfos.begin());
  if (auto* slider = _levelSlider.Get()) slider->SetNormalizedValue(GrowthFundSliderValue(k, n));
  // The handle is hidden at both ends, where the bar is simply empty or full.
  SetShown(_levelHandle, k > 0 && k < n);
}

void GrowthFundPopup::UpdatePurchaseButtons() {
  auto* paid = _paid.Get();
  if (paid == nullptr || _shop == nullptr) return;
  for (const auto& pass : _shop->passItemInfos())
    paid->Set(pass.type, pass.tag, Localization::Get("shop_price_cash"), pass.purchase);
}

// Refreshes one step after a claim. The record is updated first and then passed to the row whose
// data has the same idx; an idx unknown to the data or to the popup is ignored.
void GrowthFundPopup::UpdateInfo(int32_t idx) {
  const auto* step = _growthFund != nullptr ? _growthFund->GetGrowthFundInfo(idx) : nullptr;
  auto it = std::find_if(_growthFundInfos.begin(), _growthFundInfos.end(),
                         [idx](const GrowthFundInfo& info) { return info.idx == idx; });
  if (step == nullptr || it == _growthFundInfos.end()) return;
  SetRewardInfos(*it, *step);
  if (auto* list = _items.Get())
    for (auto* row : list->GetEnumerable<GrowthFundItem>())
      if (row->data().idx == idx) row->Set(*it);
}

// Used after a purchase, which can change the paid cell of every step, so all records are updated
// before the list is redrawn.
void GrowthFundPopup::UpdateInfos() {
  if (_growthFund == nullptr) return;
  for (auto& info : _growthFundInfos)
    if (const auto* step = _growthFund->GetGrowthFundInfo(info.idx)) SetRewardInfos(info, *step);
  RefreshRows();
}

void GrowthFundPopup::OnReceiveReward(int32_t idx, GrowthFundRewardType type) {
  if (_requesting) return;
  auto it = std::find_if(_growthFundInfos.begin(), _growthFundInfos.end(),
                         [idx](const GrowthFundInfo& info) { return info.idx == idx; });
  // The popup checks the claim against its own records, whatever state the pressed cell showed:
  // the step must be open, the reward present, not taken, and its track available.
  if (it == _growthFundInfos.end() || !it->unlocked) return;
  const auto* reward = it->GetRewardInfo(type);
  if (reward == nullptr || reward->taken || !reward->purchase) return;
  if (type != GrowthFundRewardType::AD || _user->activateAdSkip() || _advertisement == nullptr) {
    ReceiveReward(idx, type);
    return;
  }
  _requesting = true;  // the ad and then the claim are one press
  Engine::Ref<GrowthFundPopup> self(this);
  _advertisement->Show(AdEventType::rv_receive_growth_fund, [self, idx, type](bool watched) {
    auto* popup = self.Get();
    if (popup == nullptr) return;
    // Cleared for both outcomes; ReceiveReward sets it again at once when the ad was watched.
    popup->_requesting = false;
    if (watched) popup->ReceiveReward(idx, type);
  });
}

void GrowthFundPopup::ReceiveReward(int32_t idx, GrowthFundRewardType type) {
  _requesting = true;
  Loading::Show();
  Engine::Ref<GrowthFundPopup> self(this);
  Network::NetworkManager::RequestReceiveGrowthFundReward(
      idx, type, [self, idx](bool success, const std::optional<Data::Reward>& reward) {
        if (auto* popup = self.Get()) {
          popup->_requesting = false;
          if (success) {
            // The row is refreshed before the manager hears of the reward, so the cell already
            // reflects the new data when the manager reacts. A success without a reward refreshes
            // the row but notifies nobody.
            popup->UpdateInfo(idx);
            if (popup->_manager != nullptr && reward) popup->_manager->ReceiveGrowthFundReward(*reward);
          }
        }
        // Runs even if the popup is gone, so that the busy indicator does not stay on screen.
        Loading::Hide();
      });
}

void GrowthFundPopup::OnClickPuchaseButton(ShopPassType type) {
  // A purchase is not started while an ad or a claim is under way.
  if (_shop == nullptr || _purchaseHandler == nullptr || _requesting) return;
  const auto* pass = _shop->GetPassItemInfo(type);
  if (pass == nullptr || pass->purchase) return;
  Engine::Ref<GrowthFundPopup> self(this);
  _purchaseHandler->Purchase(type, pass->idx, [self] {
    if (auto* popup = self.Get()) {
      // Both calls are needed: the first opens the paid cells in the rows, the second changes the
      // buy button.
      popup->UpdateInfos();
      popup->UpdatePurchaseButtons();
    }
  });
}

}  // namespace Ostrelvane::UI
