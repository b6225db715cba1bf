// The nickname change over the real lobby and backend: the names refused before sending, the free
// change then the paid one, the cool-down's countdown, and a refusal by the server.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/lobby/NicknamePopup.h"

namespace {

using LobbyTest::Player;
using LobbyTest::PreparedLobby;
using Ostrelvane::UI::NicknamePopup;
using namespace std::chrono_literals;

class NicknamePopupTest : public PreparedLobby {
 protected:
  // The popup on its own object, wired as its template wires it.
  NicknamePopup* Make() {
    auto* go = Engine::GameObject::Create("NicknamePopup");
    auto* field = Engine::GameObject::Create("Input", &go->GetTransform())->AddComponent<Gui::InputField>();
    auto* button = Engine::GameObject::Create("Change", &go->GetTransform())->AddComponent<Gui::Button>();
    auto* cool = Engine::GameObject::Create("CoolTime", &go->GetTransform())->AddComponent<Gui::Text>();
    go->SetActive(false);
    auto* popup = go->AddComponent<NicknamePopup>();
    popup->_inputNameField = field;
    popup->_button = button;
    popup->_coolTime = cool;
    go->SetActive(true);
    popup->Initialize(&Network()->data().user());
    return popup;
  }
  std::string Gems() {
    return Network()->data().currency().GetCurrencyInfo(CurrencyType::Gem)->value.ToString();
  }
  // Types the name, presses twice in one frame and waits for the answer.
  void Send(NicknamePopup* popup, const std::string& name) {
    popup->_inputNameField->SetText(name);
    popup->OnClick();
    popup->OnClick();
    ASSERT_TRUE(Until([&] { return !popup->Requesting(); }));
    driver->Step();
  }
};

TEST_F(NicknamePopupTest, NamesRefusedBeforeSending) {
  ASSERT_NO_FATAL_FAILURE(StartAs(Player{}));
  const std::string current = Network()->data().user().nickname();
  const std::string twenty(20, 'a');
  const std::string tenKorean = "가나다라마바사아자차";
  struct Case {
    std::string name;
    std::optional<std::string> toast;
  } cases[] = {
      {"", "Enter a new nickname."},
      {current, "Enter a new nickname."},
      {"ab cd", "Nicknames cannot contain spaces."},
      {" abcd", "Nicknames cannot contain spaces."},
      {"abcd\xE3\x80\x80", "Nicknames cannot contain spaces."},  // an ideographic space
      {twenty, std::nullopt},
      {twenty + "a", "Nicknames can have at most 20 characters."},
      {tenKorean + tenKorean, std::nullopt},
      {tenKorean + tenKorean + "a", "Nicknames can have at most 20 characters."},
      {"xxAdMiNxx", "This nickname cannot be used."},
      {"<color=red>x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NicknamePopup::Refusal(c.name, current), c.toast) << c.name;
  EXPECT_EQ(NicknamePopup::LeftLine(30), "0m 30s");
  EXPECT_EQ(NicknamePopup::LeftLine(21 * 3600 + 50 * 60), "21h 50m");

  // A refused name sends nothing.
  auto* popup = Make();
  popup->_inputNameField->SetText("a b");
  popup->OnClick();
  EXPECT_FALSE(popup->Requesting());
  EXPECT_EQ(Network()->data().user().nickname(), current);
}

TEST_F(NicknamePopupTest, FreeThenPaidThenCooling) {
  ASSERT_NO_FATAL_FAILURE(StartAs(Player{}));
  auto* popup = Make();
  popup->Show();
  ASSERT_TRUE(popup->_button->IsInteractable());
  const std::string twenty(20, 'n');
  ASSERT_NO_FATAL_FAILURE(Send(popup, twenty));
  const auto& user = Network()->data().user();
  EXPECT_EQ(user.nickname(), twenty);
  EXPECT_TRUE(user.freeNicknameChange());
  EXPECT_EQ(Gems(), "1000") << "the first change is free";
  EXPECT_FALSE(popup->IsShow());
  // The next change: cooling at once, the countdown from a day.
  popup->Show();
  driver->Step(2);
  EXPECT_FALSE(popup->_button->IsInteractable());
  EXPECT_EQ(popup->_coolTime->GetText().rfind("Next free change in\n23h 59m", 0), 0u)
      << popup->_coolTime->GetText();
  // Sent anyway (the cool-down is this popup's own), it costs gems and keeps the text as typed.
  ASSERT_NO_FATAL_FAILURE(Send(popup, "<color=red>x"));
  EXPECT_EQ(user.nickname(), "<color=red>x");
  EXPECT_EQ(Gems(), "900");
}

TEST_F(NicknamePopupTest, TheCountdownEndsAndAServerRefusalShowsOnlyTheErrorDialog) {
  Player player;
  player.gem = 50;
  player.columns["User"] = {{"freeNicknameChange", true}};
  ASSERT_NO_FATAL_FAILURE(StartAs(player));
  // The last change 23:59:30 before the game's now, as the start-up left it.
  Network()->data().user().SetNicknameChangeTime(Network()->GetCurrentTime() - (23h + 59min + 30s));
  auto* popup = Make();
  popup->Show();
  driver->Step(2);
  EXPECT_EQ(popup->_coolTime->GetText(), "Next free change in\n0m 30s");
  EXPECT_FALSE(popup->_button->IsInteractable());
  driver->StepSeconds(31);
  EXPECT_TRUE(popup->_button->IsInteractable()) << "the cool-down is over";
  EXPECT_FALSE(popup->_coolTime->GetGameObject().ActiveSelf());
  // 50 gems of 100: the backend refuses.
  const std::string before = Network()->data().user().nickname();
  ASSERT_NO_FATAL_FAILURE(Send(popup, "Another"));
  driver->StepSeconds(1);
  EXPECT_TRUE(Shown("Canvas/Canvas6/SafeArea/ButtonActionPopup")) << "the network client's error dialog";
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(popup->IsShow());
  EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
  EXPECT_EQ(Network()->data().user().nickname(), before);
  EXPECT_EQ(Gems(), "50");
}

}  // namespace
