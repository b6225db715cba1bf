// The profile popup and the nickname change as the lobby opens them from their templates: the
// widget's touch, the change-name button, a change refreshing the widget and the popup, and
// player-typed names shown as typed.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/lobby/NicknamePopup.h"
#include "ui/lobby/Profile.h"
#include "ui/lobby/ProfilePopup.h"

namespace {

using LobbyTest::Player;
using LobbyTest::PreparedLobby;
using Ostrelvane::UI::ProfilePopup;

// Everything these tests need comes from PreparedLobby; the empty class only gives them a suite
// name of their own.
class ProfilePopupLobbyTest : public PreparedLobby {};

// One continuous walk: each step uses the screen that the step before left open, so the order of
// the taps matters.
TEST_F(ProfilePopupLobbyTest, WidgetOpensProfileThenNicknameAndAChangeRefreshesBoth) {
  ASSERT_NO_FATAL_FAILURE(StartAs(Player{}));
  const std::string root = "Canvas/Canvas3/SafeArea/";
  ASSERT_TRUE(Tap("Canvas/Canvas0/SafeArea/Profile"));
  driver->StepSeconds(0.5f);
  auto* profile = Lobby()->ProfileScreen();
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->IsShow());
  EXPECT_EQ(profile->_nickname->GetText(), nickname);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the text begins with the prefix. The size check after it proves that an id follows.
  EXPECT_EQ(profile->_userId->GetText().rfind("Account ID: ", 0), 0u) << profile->_userId->GetText();
  EXPECT_GT(profile->_userId->GetText().size(), std::string("Account ID: ").size()) << "a signed-in account";
  EXPECT_EQ(profile->_profileThumbnail->_label->GetText(), "Portrait");
  EXPECT_EQ(profile->_profileFrame->_label->GetText(), "Frame");
  EXPECT_TRUE(profile->_profileThumbnail->IsOn());
  // The tabs only mark the choice.
  profile->_profileFrame->SetIsOn(true);
  EXPECT_EQ(profile->currentType(), ProfilePopup::ButtonType::Frame);

  ASSERT_TRUE(Tap(root + "ProfilePopup/Panel/ChangeName"));
  driver->StepSeconds(0.5f);
  auto* change = Lobby()->NicknameScreen();
  ASSERT_NE(change, nullptr);
  EXPECT_TRUE(change->IsShow());
  EXPECT_EQ(change->_placeholder->GetText(), "Enter 2 to 20 characters");
  EXPECT_EQ(change->_inputNameField->GetText(), nickname);
  EXPECT_TRUE(change->_free->ActiveSelf()) << "the first change is free";
  EXPECT_FALSE(change->_paid->ActiveSelf());

  // This name has 12 characters, inside the 2 to 20 the field asks for, and looks like markup: a
  // label with rich text on could hide the tag and show only the x.
  const std::string typed = "<color=red>x";
  change->_inputNameField->SetText(typed);
  ASSERT_TRUE(Tap(root + "NicknamePopup/Panel/Change"));
  // The popup hides and the labels change only after the answer, so the request must end before
  // anything is read.
  ASSERT_TRUE(Until([&] { return !change->Requesting(); }));
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(change->IsShow());
  EXPECT_EQ(Network()->data().user().nickname(), typed);
  auto* widget = Lobby()->ProfileWidget();
  // The profile popup is not reopened before this, so its label must have been refreshed in place,
  // like the widget's.
  for (auto* text : {widget->_nickname.Get(), profile->_nickname.Get()}) {
    EXPECT_EQ(text->GetText(), typed);
    EXPECT_FALSE(text->_richText) << "a player's name shows its tags as typed";
  }
}

}  // namespace
