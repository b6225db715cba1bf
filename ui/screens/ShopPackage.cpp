/*
 * Fills and runs two kinds of shop package lists. Set in a group stores the models and calls
 * UpdateInfo, which adds a row for each suitable model not yet listed, so it can be repeated
 * without duplicating rows. A row's purchase climbs from the row to its group and on to the
 * group's own manager. The chapter group drops a row once it is bought, while the other group
 * keeps it and lets it claim rewards over the network. Answers arrive later, so the callbacks
 * reach their group or row through a Ref and check it before use.
 */
#include "ui/screens/ShopPackage.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {

void ShopPackageRewardItem::Set(const ShopModel::PackageItemInfo::RewardInfo& data) {
  if (auto* icon = _icon.Get()) icon->SetSprite(data.icon);
  if (auto* slot = _slot.Get()) slot->SetSprite(data.slot);
  if (auto* count = _count.Get()) count->SetText(fmt::format("x {}", data.count));
  if (auto* desc = _desc.Get()) desc->SetText(Localization::Get(data.name));
}

void ShopChapterPackageGroup::Awake() {
  if (auto* button = _prevButton.Get()) button->OnClick().Subscribe([this] { OnClickPrevButton(); });
  if (auto* button = _nextButton.Get()) button->OnClick().Subscribe([this] { OnClickNextButton(); });
}

void ShopChapterPackageGroup::Set(const ShopModel::ShopItemInfos& itemInfos) {
  ShopGroup::Set(itemInfos);
  UpdateInfo();
}

// Adds rows for packages that can still be bought and are unlocked at the current stage, then
// shows only the row at _currentIndex. Without a stage no row is added. Rows already listed are
// not tested again here; they leave through RemoveItem.
void ShopChapterPackageGroup::UpdateInfo() {
  if (!_itemInfos) return;
  int32_t n = static_cast<int32_t>(_items.size());
  for (const auto& model : *_itemInfos) {
    const auto* package = dynamic_cast<const ShopModel::PackageItemInfo*>(model.get());
    // GetItem is what keeps a repeated call from adding a second row for the same idx. The null
    // test comes first because the later tests read the package.
    if (package == nullptr || !package->EnablePurchase() || _stage == nullptr ||
        !package->IsUnlock(*_stage) || GetItem(package->idx) != nullptr)
      continue;
    auto* row = MakeRow<ShopChapterPackageItem>(*model, n);
    if (row == nullptr) continue;
    row->Set(model);
    row->SetManager(this);
    _items.emplace_back(row);
    ++n;
  }
  // The arrows depend on the number of rows, so they are set after the loop. Hiding the rows and
  // then activating one also covers rows that were just made.
  UpdateButtons(_currentIndex);
  if (!_items.empty()) {
    for (auto& row : _items)
      if (auto* item = row.Get()) item->GetGameObject().SetActive(false);
    if (auto* current = GetItemByIndex(_currentIndex)) {
      _currentItem = current;
      current->GetGameObject().SetActive(true);
    }
  }
  GetGameObject().SetActive(!_items.empty());
  ShopGroup::UpdateInfo();
}

// Wraps the caller's callback so that a successful purchase first removes the row and then tells
// the caller. The callback therefore must not count on the row still being listed. It runs even if
// the group is gone by then; only the removal is skipped.
void ShopChapterPackageGroup::OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) {
  if (_manager == nullptr) return;
  Engine::Ref<ShopChapterPackageGroup> self(this);
  _manager->OnPurchase(category, idx, [self, idx, callback = std::move(callback)](bool success) {
    if (auto* group = self.Get(); group != nullptr && success) group->RemoveItem(idx);
    if (callback) callback(success);
  });
}

// The index is held at 0, and at the last row in OnClickNextButton. At either end it stays as it
// was, MoveItem finds the same row and nothing slides.
void ShopChapterPackageGroup::OnClickPrevButton() {
  _currentIndex = std::max(0, _currentIndex - 1);
  MoveItem(_currentIndex, Gui::MovementDirection::Right);
  UpdateButtons(_currentIndex);
}

void ShopChapterPackageGroup::OnClickNextButton() {
  _currentIndex = std::min(static_cast<int32_t>(_items.size()) - 1, _currentIndex + 1);
  MoveItem(_currentIndex, Gui::MovementDirection::Left);
  UpdateButtons(_currentIndex);
}

// Slides the shown row out and the row at index in, both in the same direction. _currentItem is
// cleared in between, so it stays null if there is no row to bring in.
void ShopChapterPackageGroup::MoveItem(int32_t index, Gui::MovementDirection direction) {
  auto* next = dynamic_cast<ShopChapterPackageItem*>(GetItemByIndex(index));
  if (next == _currentItem.Get()) return;
  if (auto* current = dynamic_cast<ShopChapterPackageItem*>(_currentItem.Get())) current->Out(direction);
  _currentItem = nullptr;
  if (next != nullptr) {
    _currentItem = next;
    next->In(direction);
  }
}

// With three rows, index 0 shows only the next button, index 1 shows both and index 2 only the
// previous one. With no rows and index 0 both are hidden, since 0 is not below -1.
void ShopChapterPackageGroup::UpdateButtons(int32_t index) {
  if (auto* button = _prevButton.Get()) button->GetGameObject().SetActive(index > 0);
  if (auto* button = _nextButton.Get())
    button->GetGameObject().SetActive(index < static_cast<int32_t>(_items.size()) - 1);
}

// Destroys the row with the given idx and brings another into view. An unknown idx changes
// nothing.
void ShopChapterPackageGroup::RemoveItem(int32_t idx) {
  ShopItem* row = GetItem(idx);
  if (row == nullptr) return;
  // The position is looked up while the row still exists; the erase below needs it after Destroy
  // has been called.
  const int32_t at = GetItemIndex(row);
  Core::ResourceManager::Destroy(&row->GetGameObject(), 0);
  _items.erase(_items.begin() + at);
  if (!_items.empty()) {
    // The index stays put unless it now lies past the end. Buying the last of three rows moves it
    // from 2 to 1; buying the first leaves it at 0, where the former second row now stands.
    _currentIndex = std::min(_currentIndex, static_cast<int32_t>(_items.size()) - 1);
    if (auto* current = GetItemByIndex(_currentIndex)) {
      _currentItem = current;
      // This row appears without its In transition, so its sideways position is put to 0 by hand.
      // The height is kept.
      if (auto* rect = current->GetGameObject().GetComponent<Gui::RectTransform>())
        rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
      current->GetGameObject().SetActive(true);
    }
  } else {
    _currentItem = nullptr;
  }
  UpdateButtons(_currentIndex);
  GetGameObject().SetActive(!_items.empty());
}

void ShopChapterPackageItem::Set(std::shared_ptr<ShopModel::ShopItemInfo> data) {
  ShopItem::Set(std::move(data));
  const auto* package = dynamic_cast<const ShopModel::PackageItemInfo*>(_data.get());
  if (package == nullptr) return;
  if (auto* rewards = _rewards.Get()) rewards->Set<ShopPackageRewardItem>(package->rewards);
  // The title takes the chapter number as its format argument. Without an unlock chapter the text
  // object keeps what it already shows.
  if (auto* title = _title.Get(); title != nullptr && package->unlockChapter > 0)
    title->SetText(FormatText(Localization::Get(package->name), package->unlockChapter));
  if (auto* worth = _worthValue.Get())
    worth->SetText(FormatText(Localization::Get("shop_package_001"), package->worth));
  if (auto* price = _priceText.Get()) price->SetText(package->price);
  if (auto* price = _discountPriceText.Get()) price->SetText(package->discountPrice);
  if (auto* tag = _worthTag.Get()) tag->SetActive(package->worth > 0);
}

void ShopChapterPackageItem::In(Gui::MovementDirection direction) {
  if (auto* transition = _transition.Get()) transition->In(direction);
}

void ShopChapterPackageItem::Out(Gui::MovementDirection direction) {
  if (auto* transition = _transition.Get()) transition->Out(direction);
}

void ShopPackageGroup::Set(const ShopModel::ShopItemInfos& itemInfos) {
  ShopGroup::Set(itemInfos);
  UpdateInfo();
}

// Unlike the chapter group, this one does not filter by purchase or unlock state: a bought package
// must keep its row, because its rewards are claimed there.
void ShopPackageGroup::UpdateInfo() {
  if (!_itemInfos) return;
  int32_t n = static_cast<int32_t>(_items.size());
  for (const auto& model : *_itemInfos) {
    // The cast also turns away a null model before idx is read from it.
    if (dynamic_cast<const ShopModel::PackageItemInfo*>(model.get()) == nullptr ||
        GetItem(model->idx) != nullptr)
      continue;
    auto* row = MakeRow<ShopPackageItem>(*model, n);
    if (row == nullptr) continue;
    row->Set(model);
    row->SetPackageManager(this);
    _items.emplace_back(row);
    ++n;
  }
  ShopGroup::UpdateInfo();
}

void ShopPackageGroup::OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) {
  if (_manager != nullptr) _manager->OnPurchase(category, idx, std::move(callback));
}

// Sends one claim at a time; further calls are dropped while _claiming is set. The callback runs
// only on success and only while the group still exists, so a failed claim leaves the row as it
// was.
void ShopPackageGroup::OnRecieveReward(ShopCategoryType category, int32_t idx,
                                       std::function<void()> callback) {
  if (_claiming) return;
  _claiming = true;
  Loading::Show();
  Engine::Ref<ShopPackageGroup> self(this);
  Network::NetworkManager::RequestReceiveCumulativeReward(
      category, idx,
      [self, category, idx, callback = std::move(callback)](bool success,
                                                            const std::vector<Data::Reward>& rewards) {
        auto* group = self.Get();
        if (group != nullptr) {
          // Cleared on failure too, so that the player can try again. Nothing else resets it,
          // which makes every claim depend on the request being answered.
          group->_claiming = false;
          if (success) {
            // The rewards are passed up before the callback lets the row redraw itself.
            if (group->_manager != nullptr) group->_manager->CompletePurchase(category, idx, rewards);
            if (callback) callback();
          }
        }
        // Stands outside the group check, so the loading display is taken down even when the group
        // went away during the request.
        Loading::Hide();
      });
}

void ShopPackageItem::Awake() {
  ShopItem::Awake();
  if (auto* button = _claimButton.Get()) button->OnClick().Subscribe([this] { OnReceiveReward(); });
}

void ShopPackageItem::Set(std::shared_ptr<ShopModel::ShopItemInfo> data) {
  ShopItem::Set(std::move(data));
  if (!_data) return;
  // Kept for OnReceiveReward, which sends it with the claim.
  _idx = _data->idx;
  const auto* package = dynamic_cast<const ShopModel::PackageItemInfo*>(_data.get());
  if (package == nullptr) return;
  if (auto* rewards = _rewards.Get()) rewards->Set<ShopPackageRewardItem>(package->rewards);
  if (auto* price = _priceText.Get()) price->SetText(package->price);
  UpdateInfo();
}

// Works out from the purchase time and the stored count whether a reward is due, then sets the
// buttons and texts to match. It reads only _data and the clock, so it can be called again after
// any change.
void ShopPackageItem::UpdateInfo() {
  const auto* package = dynamic_cast<const ShopModel::PackageItemInfo*>(_data.get());
  if (package == nullptr) return;
  const bool activated = package->purchaseTime != Data::NEVER;
  const Data::DateTime now =
      Network::NetworkManager::Verify() ? Network::NetworkManager::Instance()->GetCurrentTime() : Data::NEVER;
  // The cast cuts off the fraction: 47 hours after the purchase give 1, 48 hours give 2. A package
  // not yet bought has 0.
  _lapseDay = activated
                  ? static_cast<int32_t>(
                        std::chrono::duration_cast<std::chrono::days>(now - package->purchaseTime).count())
                  : 0;
  // With a count of 1, nothing is due on day 0 (0 >= 1 fails) and a reward is due on day 1. Before
  // the purchase the result does not matter, as OnChageButton hides the claim button.
  const bool due = _lapseDay >= package->purchaseCount;
  if (auto* text = _claimButtonText.Get()) text->SetText(Localization::Get(due ? "shop_032" : "shop_009"));
  if (auto* image = _claimButtonImage.Get())
    image->SetSprite(due ? ACTIVE_BUTTON_PATH_NAME : INACTIVE_BUTTON_PATH_NAME);
  if (auto* button = _claimButton.Get()) button->SetInteractable(due);
  if (auto* text = _activateText.Get()) {
    text->GetGameObject().SetActive(activated);
    text->SetText("<color=green>" + Localization::Get("shop_021") + "</color>");
  }
  OnChageButton(activated);
}

// The purchase and claim buttons take turns, so a bought package cannot be bought again from its
// row.
void ShopPackageItem::OnChageButton(bool activate) {
  if (auto* button = _purchase.Get()) button->GetGameObject().SetActive(!activate);
  if (auto* button = _claimButton.Get()) button->GetGameObject().SetActive(activate);
}

void ShopPackageItem::OnReceiveReward() {
  if (_packageManager == nullptr) return;
  Engine::Ref<ShopPackageItem> self(this);
  _packageManager->OnRecieveReward(ShopCategoryType::Package, _idx, [self] {
    if (auto* row = self.Get()) row->SuccessClaim();
  });
}

void ShopPackageItem::SuccessClaim() {
  // The backend's stored count (whole days since the purchase + 1), which the answer wrote into
  // the data row: the next claim opens the day after this one.
  auto* package = dynamic_cast<ShopModel::PackageItemInfo*>(_data.get());
  if (package == nullptr) return;
  if (const auto* row = ShopRow(ShopCategoryType::Package, _idx))
    package->SetPurchaseCount(row->purchaseCount);
  // If the claim was made on day 1 the count is now 2, so 1 >= 2 fails and the button turns gray
  // until day 2.
  UpdateInfo();
}

}  // namespace Ostrelvane::UI
