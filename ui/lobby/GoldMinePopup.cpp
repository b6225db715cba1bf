/*
 * Shows the gold mine's rewards and remaining entries, and recharges an entry through an ad.
 * GoldMineStateOf works out the buttons and the counter from two numbers alone, and UpdateInfo
 * applies the result to the widgets. A recharge runs from the ad button through an optional ad to
 * SendRecharge, and a successful answer calls UpdateInfo again. _requesting stays set along that
 * whole path.
 */
#include "ui/lobby/GoldMinePopup.h"

#include "network/client/NetworkManager.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {

// With entries 2 and ad recharges 1 the text is 2/2; after one run it is 1/2. At 0 and 1 the ad
// button replaces the enter button and the text is 1/1. After the recharge, 1 and 0 give 1/1 on
// the enter button. At 0 and 0 the enter button is visible but disabled, with a red 0/2.
GoldMineState GoldMineStateOf(int32_t remain, int32_t adRemain) {
  GoldMineState state;
  state.enterShown = remain > 0 || adRemain < 1;
  state.adShown = adRemain > 0 && remain < 1;
  state.enterInteractable = remain > 0 || adRemain > 0;
  state.extraRewardShown = remain < 1 || adRemain < 1;
  // Out of the day's two, or of the one the ad gave once it has been used.
  if (state.enterShown && remain > 0)
    state.entries = FormatText("{0}/{1}", remain,
                               adRemain > 0 ? GoldMinePopup::DAILY_ENTRIES : GoldMinePopup::AD_ENTRIES);
  else if (state.adShown)
    state.entries = FormatText("{0}/{1}", adRemain, GoldMinePopup::AD_ENTRIES);
  else
    state.entries = FormatText("<color=red>0</color>/{0}", GoldMinePopup::DAILY_ENTRIES);
  return state;
}

void GoldMinePopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _enterButton.Get()) b->OnClick().Subscribe([this] { OnClickEnterGoldMine(); });
  if (auto* b = _adButton.Get()) b->OnClick().Subscribe([this] { OnClickRechargeEnterCount(); });
}

void GoldMinePopup::Initialize(const Data::User* user, const Data::GameMode* gameMode,
                               const Data::Stage* stage, IAdvertisementManager* advertisement) {
  _user = user;
  _gameMode = gameMode;
  _stage = stage;
  _advertisement = advertisement;
}

void GoldMinePopup::Show() {
  ManagedUIPanel::Show();
  UpdateInfo();
}

void GoldMinePopup::UpdateInfo() {
  if (_user == nullptr) return;
  if (_gameMode != nullptr && _stage != nullptr) {
    // The level is the one after the best chapter: a best chapter of 4 shows level 5. If there is
    // no such level, the reward texts keep what they showed before.
    if (const auto* level = _gameMode->GetGoldDungeonInfo(_stage->bestChapter() + 1)) {
      if (auto* text = _rewardCount.Get()) text->SetText(std::to_string(level->goldReward));
      if (auto* text = _extraRewardCount.Get()) text->SetText(FormatText("x{0}", level->extraReward));
    }
  }
  const GoldMineState state = GoldMineStateOf(_user->goldMineRemainCount(), _user->adGoldMineRemainCount());
  if (auto* b = _enterButton.Get()) {
    b->GetGameObject().SetActive(state.enterShown);
    b->SetInteractable(state.enterInteractable);
  }
  if (auto* b = _adButton.Get()) b->GetGameObject().SetActive(state.adShown);
  if (auto* go = _extraReward.Get()) go->SetActive(state.extraRewardShown);
  if (auto* text = _challengeCount.Get()) text->SetText(state.entries);
}

void GoldMinePopup::OnClickEnterGoldMine() {
  if (_manager != nullptr) _manager->OnEnterGoldMine();
}

void GoldMinePopup::OnClickRechargeEnterCount() {
  if (_requesting || _user == nullptr) return;
  // Set before the ad starts, so a second press during the ad is ignored too.
  _requesting = true;
  if (_user->activateAdSkip() || _advertisement == nullptr) {
    SendRecharge();
    return;
  }
  Engine::Ref<GoldMinePopup> self(this);
  _advertisement->Show(AdEventType::rv_gold_mine_key_charge, [self](bool watched) {
    auto* popup = self.Get();
    if (popup == nullptr) return;
    if (!watched) {
      // An ad that was not watched sends no request, so the flag has to be cleared here or the
      // button would stay dead.
      popup->_requesting = false;
      return;
    }
    popup->SendRecharge();
  });
}

void GoldMinePopup::SendRecharge() {
  Loading::Show();
  Engine::Ref<GoldMinePopup> self(this);
  Network::NetworkManager::RequestRechargeGoldMineCount([self](bool success) {
    if (auto* popup = self.Get()) {
      popup->_requesting = false;
      if (success) popup->UpdateInfo();
    }
    // Outside the popup check on purpose: the busy indicator is shared and must go away even if
    // the popup was destroyed while waiting.
    Loading::Hide();
  });
}

}  // namespace Ostrelvane::UI
