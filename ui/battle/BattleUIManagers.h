#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "tables/BattleEnums.h"
#include "tables/SkillType.h"

// What a level-up or lucky box answer grants.
enum class SelectItemType : int32_t { Skill = 0, Gold = 1, Meat = 2 };

// The cards of the random gold game.
enum class GoldType : int32_t { Jackpot = 0, Big = 1, Small = 2, Last = 3 };

namespace Ostrelvane::UI {

// One granted entry of a lucky box roll.
struct LuckyBoxResultInfo {
  SelectItemType selectItemType = SelectItemType::Skill;
  SkillType type{};
  int32_t level = 0;
};

// Skill type -> level of every skill the player holds in this battle.
using ObtainedSkills = std::unordered_map<SkillType, int32_t>;

// The battle panels report through these faces; the battle scene implements them (BattleHud the
// revival offer's) and forwards to the game manager and the mode. Every call comes on the main
// thread from a panel's button or routine; the implementer may show and hide panels inside it, the
// reporting one included.

// The top bar's pause button and fast-forward toggle.
class IGameTopMenuUIManager {
 public:
  virtual ~IGameTopMenuUIManager() = default;
  virtual void OnPause(bool pause) = 0;
  virtual void SetInitTimeScale(float timeScale) = 0;
};

// The level-up choice. Select comes while the popup is still shown.
class IGameLevelUpPopupUIManager {
 public:
  virtual ~IGameLevelUpPopupUIManager() = default;
  virtual void Select(SelectItemType itemType, SkillType skillType, int32_t level) = 0;
  [[nodiscard]] virtual SkillType GetWeaponSkillType() = 0;
};

class ILuckyBoxPopupUIManager {
 public:
  virtual ~ILuckyBoxPopupUIManager() = default;
  [[nodiscard]] virtual ObtainedSkills GetObtainedSkillInfosLuckyBox() = 0;
  virtual void LuckyBoxResult(const std::vector<Engine::Vector2>& startPositions,
                              const std::vector<LuckyBoxResultInfo>& resultInfos) = 0;
};

class ILuckyBoxResultUIManager {
 public:
  virtual ~ILuckyBoxResultUIManager() = default;
  virtual void CompleteLuckyBox() = 0;
};

class IGamePausePopupUIManager {
 public:
  virtual ~IGamePausePopupUIManager() = default;
  virtual void OnClickedResumeButton() = 0;
  virtual void OnClickedHomeButton() = 0;
  virtual void OnClickedSoundButton(bool mute) = 0;
  [[nodiscard]] virtual ObtainedSkills GetObtainedSkillInfos() = 0;
};

class IGameResultPopupUIManager {
 public:
  virtual ~IGameResultPopupUIManager() = default;
  virtual void OnClose() = 0;
};

class IGoldMineResultPopupManager {
 public:
  virtual ~IGoldMineResultPopupManager() = default;
  virtual void OnGoldMineResultClose() = 0;
};

class IRandomGoldPopupManager {
 public:
  virtual ~IRandomGoldPopupManager() = default;
  virtual void ShowRandomGoldResult(GoldType type) = 0;
};

// The revival offer's answer: (cost type, true) after a granted revival, (None, false) when
// closed.
class IRevivalPopupUIManager {
 public:
  virtual ~IRevivalPopupUIManager() = default;
  virtual void CompleteRevival(RevivalCostType type, bool revival) = 0;
};

}  // namespace Ostrelvane::UI
