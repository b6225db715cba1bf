#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "data/GameMode.h"
#include "data/GameTime.h"
#include "data/Reward.h"
#include "data/Stage.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tables/RewardType.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/RewardLooks.h"
#include "ui/framework/Tooltips.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

using Data::RewardState;

struct ChallengeRewardInfo {
  RewardType type = RewardType::NONE;
  BigInteger count;
};

// One tier of a chapter: its clear time and the rewards of its box.
struct ChallengeClearInfo {
  std::vector<ChallengeRewardInfo> rewards;
  bool clear = false;
  float clearTime = 0;
};

// One row of the challenge list, copied from the game-mode data when the list is first shown.
struct ChallengeItemInfo {
  int32_t index = 0;
  std::string name;
  int32_t chapter = 0;
  std::string icon;
  std::vector<ChallengeClearInfo> clearInfo;
  float clearedTime = 0;
  bool clear = false;
  int32_t obtainedRewardCount = 0;
  bool unlocked = false;
};

// Whether each tier of the row counts as passed: all of them once every reward was received,
// else a best time beyond the tier's, or equal to it on a won chapter.
[[nodiscard]] std::vector<bool> PassedTiers(const ChallengeItemInfo& info);

class IChallengePopupUIManager {
 public:
  virtual ~IChallengePopupUIManager() = default;
  virtual void OnSelectChallenge(int32_t chapter) = 0;
  virtual void ReceiveChallengeReward(const std::vector<Data::Reward>& rewards) = 0;
};

class IChallengeItemUIManager {
 public:
  virtual ~IChallengeItemUIManager() = default;
  virtual void OnClickedItem(const std::vector<ChallengeRewardInfo>& data, Gui::RectTransform& target) = 0;
  virtual void OnTakeReward(int32_t chapter) = 0;
  virtual void OnSelect(int32_t chapter) = 0;
};

class IChallengeRewardItemUIManager {
 public:
  virtual ~IChallengeRewardItemUIManager() = default;
  virtual void OnClicked(int32_t index, Gui::RectTransform& target) = 0;
  virtual void OnTakeReward() = 0;
};

// A tier's reward box: closed, glowing while ready, open once received. Touching a ready box
// claims; touching any other shows what it holds.
class ChallengeRewardItem : public Engine::Component {
 public:
  static constexpr const char* NORMAL_REWARD_ICON = "reward_box";
  static constexpr const char* TAKE_REWARD_ICON = "reward_box_open";

  void Awake() override;
  void Set(int32_t index, RewardState state);
  void OnClicked();
  void SetManager(IChallengeRewardItemUIManager* manager) { _manager = manager; }
  [[nodiscard]] RewardState state() const noexcept { return _state; }

  Engine::Ref<Gui::RectTransform> _rectTransform;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<UIAnimation> _animation;
  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Engine::GameObject> _glow;

 private:
  int32_t _index = 0;
  RewardState _state = RewardState::None;
  IChallengeRewardItemUIManager* _manager = nullptr;
};

// A chapter's row: its title, icon and, once opened, its tiers with their times, the slider over
// them and their boxes. A locked row shows none of a reused row's tiers and cannot be entered.
class ChallengeItem : public Engine::Component, public IChallengeRewardItemUIManager {
 public:
  void Awake() override;
  void Set(const ChallengeItemInfo& data);
  void Selected();
  void OnClicked(int32_t index, Gui::RectTransform& target) override;
  void OnTakeReward() override;
  void SetManager(IChallengeItemUIManager* manager) { _manager = manager; }

  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Engine::GameObject> _titleLabelUnlock;
  Engine::Ref<Engine::GameObject> _titleLabelLock;
  Engine::Ref<AtlasImage> _chapterIcon;
  Engine::Ref<Engine::GameObject> _infoObject;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Slider> _clearSlider;
  std::vector<Engine::Ref<Engine::GameObject>> _shadows;
  std::vector<Engine::Ref<Gui::Text>> _clearTexts;
  std::vector<Engine::Ref<ChallengeRewardItem>> _rewardItems;

 private:
  void ClearTiers();

  const ChallengeItemInfo* _data = nullptr;
  IChallengeItemUIManager* _manager = nullptr;
};

// The challenge chapters the player's progress has opened, one more locked at the end, on a
// recycling list. Each row's ready boxes open with one request under the busy indicator; a row
// enters its chapter through the lobby.
class ChallengePopup : public ManagedUIPanel<IChallengePopupUIManager>, public IChallengeItemUIManager {
 public:
  static constexpr const char* PATH_NAME = "ChallengePopup";
  static constexpr int32_t CANVAS = 0;
  static constexpr const char* TOOLTIP_PATH = "RewardTooltip";
  static constexpr int32_t TOOLTIP_CANVAS = 3;  // over the currency bar, which a top row's bubble reaches
  static constexpr float TOOLTIP_GAP = 8;

  using ManagedUIPanel::Show;
  void Awake() override;
  void Initialize(const Data::Stage* stage, const Data::GameMode* gameMode, const IRewardLookSource* looks);
  void Show() override;
  void Hide() override;
  void OnClickBackground();
  void HideTooltip(bool showAnimation);
  void OnClickedItem(const std::vector<ChallengeRewardInfo>& data, Gui::RectTransform& target) override;
  void OnTakeReward(int32_t chapter) override;
  void OnSelect(int32_t chapter) override;

  [[nodiscard]] int32_t GetNumberOfCells() const;
  [[nodiscard]] bool Requesting() const noexcept { return _requesting; }
  [[nodiscard]] RewardTooltip* Tooltip() const { return _tooltip.Get(); }

  Engine::Ref<Gui::RecyclingList> _items;
  Engine::Ref<Gui::Button> _eventTrigger;

 private:
  void Bind(Engine::GameObject& row, int32_t index);
  void Reload();

  std::vector<ChallengeItemInfo> _challengeItemInfos;
  bool _built = false;
  bool _requesting = false;
  Engine::Ref<RewardTooltip> _tooltip;
  const Data::Stage* _stage = nullptr;
  const Data::GameMode* _gameMode = nullptr;
  const IRewardLookSource* _looks = nullptr;
};

}  // namespace Ostrelvane::UI
