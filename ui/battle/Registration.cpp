#include "ui/battle/Registration.h"

#include "ui/battle/BattleAlertPopup.h"
#include "ui/battle/BattleEffectInfoPopup.h"
#include "ui/battle/ControlTutorialPopup.h"
#include "ui/battle/ExpGuageBar.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/battle/GamePausePopup.h"
#include "ui/battle/GameResultPopup.h"
#include "ui/battle/GameTopMenu.h"
#include "ui/battle/GoldMineResultPopup.h"
#include "ui/battle/LuckyBoxPopup.h"
#include "ui/battle/LuckyBoxResultPopup.h"
#include "ui/battle/RandomGoldPopup.h"
#include "ui/battle/RevivalPopup.h"
#include "ui/battle/ScreenController.h"
#include "ui/battle/SkillCooltimeViewerManager.h"
#include "ui/battle/UIHpGuageBar.h"
#include "ui/battle/WaveSlider.h"

namespace Ostrelvane::UI {

void RegisterBattleUIComponents() {}

}  // namespace Ostrelvane::UI
