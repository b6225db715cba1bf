#include <chrono>
#include <string>

#include "tests/ui/framework/ShotFixture.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/lobby/EnergyRechargePopup.h"
#include "ui/lobby/MailBox.h"
#include "ui/lobby/NoticePopup.h"
#include "ui/lobby/ProfilePopup.h"
#include "ui/lobby/SettingPopup.h"
#include "ui/lobby/SevenDayMissionPopup.h"

using namespace LobbyTest;

namespace {

// The lobby's own popups drawn in a real window (under xvfb-run) for a new player: the notices as
// they open at the start, the mailbox and a mail read, the settings and the language chooser, the
// energy recharge; each size and language, every shown label fitting its box. Skipped without a
// display.
class LobbyOwnPopupShots : public UiFrameworkTest::WindowShots<LobbyFixture> {};

TEST_P(LobbyOwnPopupShots, NoticesMailSettingsAndRecharge) {
  StartAsNewPlayer();
  Lobby()->ShowNoticePopup();
  driver->StepSeconds(0.8f);
  ExpectLabelsFit();
  Shoot("lobby_notices");
  Lobby()->Notices()->Hide();

  Lobby()->ShowMailBox();
  driver->StepSeconds(0.8f);
  ExpectLabelsFit();
  Shoot("lobby_mailbox");
  ASSERT_FALSE(Lobby()->Mailbox()->mailInfos().empty());
  const auto& first = Lobby()->Mailbox()->mailInfos().front();
  Lobby()->Mailbox()->OnClick(first.inDate, first.type);
  driver->StepSeconds(0.6f);
  Shoot("lobby_mail_read");
  Lobby()->Mailbox()->RewardPopup()->Hide();
  Lobby()->Mailbox()->Hide();

  Lobby()->OnClickMenu();
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_settings");
  Lobby()->Settings()->OnClickLanguage();
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_language");
  Lobby()->Settings()->_languagePopup->Hide();
  Lobby()->Settings()->Hide();

  Lobby()->OnClickCurrency(CurrencyType::Energy);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_energy_recharge");
}

// The profile and the nickname change, the seven-day missions with a tier's tooltip and the
// weapon tier's detail.
TEST_P(LobbyOwnPopupShots, ProfileNicknameAndSevenDayMissions) {
  StartAsNewPlayer();
  Lobby()->OnClickProfile();
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_profile");
  Lobby()->OnClickedChangeName();
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_nickname");
  Lobby()->NicknameScreen()->Hide();
  Lobby()->ProfileScreen()->Hide();

  auto& mission = Network()->data().sevenDayMission();
  mission.SetMissionStartDate(Network()->GetCurrentTime() - std::chrono::hours(24));
  Lobby()->ShowSevenDayMissionPopup();
  driver->StepSeconds(0.8f);
  ExpectLabelsFit();
  Shoot("lobby_seven_day");
  auto* popup = Lobby()->SevenDayMissions();
  ASSERT_NE(popup, nullptr);
  for (auto* slot : popup->_medalPresenter->GetEnumerable<Ostrelvane::UI::SevenDayMissionMedalRewardItem>()) {
    slot->OnClick();
    break;
  }
  driver->StepSeconds(0.6f);
  Shoot("lobby_seven_day_tooltip");
  popup->HideTooltip(false);
  popup->LastRewardItem()->OnClick();
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_seven_day_weapon");
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyOwnPopupShots,
                         ::testing::ValuesIn(UiFrameworkTest::PHONE_SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
