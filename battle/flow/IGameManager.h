#pragma once
#include <cstdint>

#include "tables/SkillType.h"

namespace Ostrelvane::UI {
struct GameResultInfo;
}  // namespace Ostrelvane::UI

namespace Ostrelvane {

// The battle scene as the game manager reaches it. Called on the main thread from inside the
// mode's routines and callbacks; an implementation may load and show popups but must not destroy
// the game manager or its modes.
class IGameManager {
 public:
  virtual ~IGameManager() = default;
  // Opens a tutorial unless it is missing or already cleared.
  virtual void ShowTutorial(int32_t idx) = 0;
  // Opens the skill choice of that battle level; 0 is the start-of-battle choice.
  virtual void OnLevelUp(int32_t level) = 0;
  // Shows or hides the pause popup; the time scale is the game manager's.
  virtual void OnPause(bool pause) = 0;
  // The end of the battle: shows the mode's result popup.
  virtual void Result(const UI::GameResultInfo& resultInfo) = 0;
  virtual void ShowLuckyBox() = 0;
  virtual void ShowRandomGold() = 0;
  // True when at most one of the pause, lucky box and level-up popups is still shown.
  [[nodiscard]] virtual bool GetResumeAble() = 0;
  // Picks a skill in the level-up popup as if the player had.
  virtual void ForceObtainedSkill(SkillType skillType, int32_t level) = 0;
};

}  // namespace Ostrelvane
