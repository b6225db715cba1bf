#pragma once
#include <cstdint>
#include <string>

#include "core/Advertisement.h"
#include "data/GameMode.h"
#include "data/Stage.h"
#include "data/User.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class IGoldMinePopupManager {
 public:
  virtual ~IGoldMinePopupManager() = default;
  virtual void OnEnterGoldMine() = 0;
};

// What the gold mine shows for g entries left and a ad recharges left.
struct GoldMineState {
  bool enterShown = false;
  bool enterInteractable = false;
  bool adShown = false;
  bool extraRewardShown = false;
  std::string entries;
};
[[nodiscard]] GoldMineState GoldMineStateOf(int32_t remain, int32_t adRemain);

// The daily gold mine: the rewards of the level the player's progress reaches, the entries left
// and the enter or the ad button. The ad recharge sends one request at a time under the busy
// indicator; entering sends nothing (the battle's clear spends the entry).
class GoldMinePopup : public ManagedUIPanel<IGoldMinePopupManager> {
 public:
  static constexpr const char* PATH_NAME = "GoldMinePopup";
  static constexpr int32_t CANVAS = 1;
  static constexpr int32_t DAILY_ENTRIES = 2;
  static constexpr int32_t AD_ENTRIES = 1;

  using ManagedUIPanel::Show;
  void Awake() override;
  void Initialize(const Data::User* user, const Data::GameMode* gameMode, const Data::Stage* stage,
                  IAdvertisementManager* advertisement);
  void Show() override;
  void UpdateInfo();
  void OnClickEnterGoldMine();
  void OnClickRechargeEnterCount();
  [[nodiscard]] bool Requesting() const noexcept { return _requesting; }

  Engine::Ref<Engine::GameObject> _extraReward;
  Engine::Ref<Gui::Button> _enterButton;
  Engine::Ref<Gui::Button> _adButton;
  Engine::Ref<Gui::Text> _rewardCount;
  Engine::Ref<Gui::Text> _extraRewardCount;
  Engine::Ref<Gui::Text> _challengeCount;

 private:
  void SendRecharge();

  const Data::User* _user = nullptr;
  const Data::GameMode* _gameMode = nullptr;
  const Data::Stage* _stage = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  bool _requesting = false;
};

}  // namespace Ostrelvane::UI
