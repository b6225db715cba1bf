/*
 * Puts a player with chosen currencies into a lobby whose shop is unlocked, and gives shop tests
 * short ways to act and to read results. StartPlayer comes first: it writes the rows on the
 * backend, enters the game again so that the client reads them, and clears the popups of the
 * lobby's start. A test then opens a category, taps, and settles until the request has been
 * answered. Purchases and amounts are read from the client's data, while the shortage text and the
 * popups are found by their canvas paths.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Advertisement.h"
#include "network/server/BackendHelper.h"
#include "platform/backend/Param.h"
#include "platform/services/LocalRewardedAds.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/CurrencyInsufficientPopup.h"
#include "ui/framework/Loading.h"
#include "ui/screens/ShopPopup.h"

namespace ShopTest {

inline constexpr const char* SHOP = "Canvas/Canvas0/SafeArea/ShopPopup/";
inline constexpr const char* CONTENT = "Canvas/Canvas0/SafeArea/ShopPopup/Scroll/Content/";
inline constexpr const char* BUY_POPUP = "Canvas/Canvas2/SafeArea/ShopBuyPopup/Panel/";

// The lobby of a player the backend knows, past the shop's unlock: a new player's road, then
// the player's rows set on the backend (best chapter, level, currencies) and the game entered
// again, as a returning player's start reads them.
class ShopFixture : public LobbyTest::LobbyFixture {
 protected:
  using Column = std::pair<std::string, Backend::Param>;

  // The new player's start must come first, because Write only updates rows that exist already.
  // The amounts go into the plain and the total columns alike; gold keys have no total here.
  void StartPlayer(int64_t gems, int64_t gold = 1000, int64_t keys = 0) {
    ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
    namespace H = Ostrelvane::Network::BackendServer;
    Backend::Param currency;
    for (const auto& [name, value] : std::vector<std::pair<const char*, int64_t>>{
             {"Gem", gems}, {"TotalGem", gems}, {"Gold", gold}, {"TotalGold", gold}, {"GoldKey", keys}})
      currency.Set(name, H::BackendHelper::ConvertCurrencyParam(Ostrelvane::BigInteger(value)));
    // Tests count on chapter 6: it sets the gold of the time packs (9000 for two hours) and
    // unlocks the chapter packages of 3 and 6.
    ASSERT_TRUE(Write("Stage", Backend::Param().Set(H::BackendHelper::BestChapterPrefix, 6)));
    ASSERT_TRUE(Write("User", Backend::Param().Set("level", 10)));
    ASSERT_TRUE(Write("Currency", currency));
    bool entered = false;
    // Until this request the client still holds the new player's data. Entering again after the
    // writes loads the rows just set, and only then is the lobby built on them.
    Ostrelvane::Network::NetworkManager::RequestEnterGame([](int32_t) {}, [&](bool ok) { entered = ok; });
    ASSERT_TRUE(Until([&] { return entered; }, 10));
    Engine::SceneManager::LoadScene("Lobby");
    driver->Step(2);
    ASSERT_TRUE(Until([&] { return Lobby() != nullptr; }));
    driver->StepSeconds(1.2f);
    DismissPopups();
  }

  // Closes what the lobby's start opened over the main screen (attendance, announcements), one
  // after another as they come.
  void DismissPopups() {
    // Closing one popup can bring up the next, so the rounds go on until one finds nothing to
    // close. The limit of ten keeps a popup that reopens from holding the test forever.
    for (int32_t round = 0; round < 10; ++round) {
      bool closed = false;
      for (const auto& path : driver->OpenPanels()) {
        if (path.find("MainPopup") != std::string::npos) continue;
        // The paths were listed before any panel closed, so an object may be gone by its turn;
        // hence the null tests.
        auto* go = driver->Find(path);
        auto* panel = go != nullptr ? go->GetComponent<Ostrelvane::UI::UIPanel>() : nullptr;
        if (panel != nullptr) {
          panel->Close();
          closed = true;
        }
      }
      driver->StepSeconds(0.5f);
      if (!closed) return;
    }
  }

  // One column set on the player's own row.
  bool Write(const std::string& table, const Backend::Param& param) {
    // An update needs the row's inDate, so the row is read first. Both answers are expected within
    // one step each, and one that has not come by then counts as a failure.
    std::string inDate;
    Backend().GetMyData(table, [&](const Backend::Result& r) {
      if (r.IsSuccess() && !r.Rows().empty()) inDate = r.Rows()[0].value("inDate", "");
    });
    driver->Step();
    // No inDate means that the table has no row for this player, or that the read failed. Nothing
    // is inserted in its place.
    if (inDate.empty()) return false;
    bool ok = false;
    Backend().Update(table, inDate, Backend().OwnerInDate(), param,
                     [&](const Backend::Result& r) { ok = r.IsSuccess(); });
    driver->Step();
    return ok;
  }

  // Goes through the lobby's link handling, as a link to the shop would. A category not named
  // here, such as ChapterPackage, ends at the package link.
  void OpenShop(ShopCategoryType category) {
    Lobby()->OnTouch(category == ShopCategoryType::Gold     ? LinkType::LINK_SHOP_GOLD
                     : category == ShopCategoryType::Gem    ? LinkType::LINK_SHOP_GEM
                     : category == ShopCategoryType::Daily  ? LinkType::LINK_SHOP_DAILY
                     : category == ShopCategoryType::Supply ? LinkType::LINK_SHOP_SUPPLY
                                                            : LinkType::LINK_SHOP_PACKAGE);
    driver->Step();
  }
  [[nodiscard]] Ostrelvane::UI::ShopPopup* Shop() { return Lobby()->Shop(); }
  // Steps until the busy indicator hides and the answer has been drawn.
  void Settle() {
    // The wait ends after 240 steps at the latest and its result is not reported, so a request
    // that hangs shows up in the caller's next expectation.
    driver->StepUntil([] { return !Ostrelvane::UI::Loading::IsShown(); }, 240);
    driver->Step(3);
  }
  // Returns whether the tap landed, not whether the purchase went through; that is for the caller
  // to read from the counts and amounts.
  bool TapAndSettle(const std::string& path) {
    const bool ok = Tap(path);
    Settle();
    return ok;
  }
  [[nodiscard]] int32_t Purchases(ShopCategoryType category, int32_t idx) {
    const auto* row = Network()->data().shop().GetItemInfo(category, idx);
    // -1 tells a row the shop does not know from one never bought, which gives 0.
    return row != nullptr ? row->purchaseCount : -1;
  }
  [[nodiscard]] std::string Amount(CurrencyType type) {
    const auto* info = Network()->data().currency().GetCurrencyInfo(type);
    return info != nullptr ? info->value.ToString() : "<none>";
  }
  // The shortage popup's message, empty while it is closed.
  [[nodiscard]] std::string Shortage() {
    // The popup object can exist while it is closed and still hold an old message, so IsShow is
    // asked before the text is read.
    auto* go = driver->Find("Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup");
    auto* popup = go != nullptr ? go->GetComponent<Ostrelvane::UI::CurrencyInsufficientPopup>() : nullptr;
    if (popup == nullptr || !popup->IsShow() || popup->_message.Get() == nullptr) return "";
    return popup->_message.Get()->GetText();
  }
  void CloseShortage() {
    auto* go = driver->Find("Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup");
    if (go != nullptr) go->GetComponent<Ostrelvane::UI::CurrencyInsufficientPopup>()->Hide();
  }
  static void CloseDialog() {
    using Ostrelvane::UI::ButtonActionPopup;
    // A loop, since confirming one dialog may leave another one shown.
    while (ButtonActionPopup::ErrorPopup() != nullptr && ButtonActionPopup::ErrorPopup()->IsShow())
      ButtonActionPopup::ErrorPopup()->OnOk();
  }
  [[nodiscard]] Services::LocalRewardedAds* Ads() {
    return Ostrelvane::Advertisement::Instance()->LocalAds();
  }
  // Closes the reward popup a purchase opened.
  void CloseRewards() {
    // Does nothing when no reward popup is open, so it can follow any purchase.
    if (auto* popup = driver->Find("Canvas/Canvas4/SafeArea/RewardPopup"))
      if (auto* panel = popup->GetComponent<Ostrelvane::UI::UIPanel>(); panel != nullptr && panel->IsShow())
        panel->Hide();
  }
};

}  // namespace ShopTest
