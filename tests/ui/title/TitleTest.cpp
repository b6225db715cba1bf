/*
 * Checks the title screen's login buttons, progress and status text, then the agreement popup's
 * consents and links. The title fixture is itself the login receiver, so a press ends up in its
 * logins list and no sign-in runs; a test ends the pending login by calling OnLoginFailed. The
 * agreement fixture shows its popup during SetUp and collects callback results in reports. Both
 * act through clicks on scene paths and then read the components or label texts.
 */
#include <string>
#include <vector>

#include "platform/services/LocalDeviceServices.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/framework/MessagePopup.h"
#include "ui/title/AgreementPopup.h"
#include "ui/title/Registration.h"
#include "ui/title/Title.h"

using namespace Ostrelvane::UI;

namespace {

// Passes itself to Title::Initialize as the ITitleUIManager, so OnLogin below is what a button
// press reaches.
class TitleTest : public UiFrameworkTest::TextSceneTest, public ITitleUIManager {
 protected:
  void Register() override { RegisterTitleComponents(); }
  void SetUp() override {
    TextSceneTest::SetUp();
    title = manager->LoadUI<Title>("Title", 0);
    ASSERT_NE(title, nullptr);
    title->Initialize(this, "1.4.2");
    driver->Step();
  }
  void OnLogin(LoginType type) override { logins.push_back(type); }
  static std::string Path(const std::string& rest) { return "Canvas/Canvas0/SafeArea/Title/" + rest; }

  Title* title = nullptr;
  std::vector<LoginType> logins;
};

TEST_F(TitleTest, ALoginPressLocksBothButtonsUntilTheSignInFails) {
  struct Case {
    const char* button;
    LoginType reported;
  };
  // The second case depends on the first having ended with OnLoginFailed; without it the guest
  // button would still be locked.
  for (Case c : {Case{"Buttons/GoogleButton", LoginType::GooglePlay},
                 Case{"Buttons/GuestButton", LoginType::Custom}}) {
    logins.clear();
    ASSERT_TRUE(driver->Click(Path(c.button))) << c.button;
    EXPECT_EQ(logins, std::vector<LoginType>{c.reported});
    EXPECT_FALSE(title->_googleButton->Interactable());
    EXPECT_FALSE(title->_guestButton->Interactable());
    // Click returns false for a button that is not interactable, and the count of one below
    // confirms that nothing more reached OnLogin.
    EXPECT_FALSE(driver->Click(Path("Buttons/GoogleButton"))) << "no second sign-in while one runs";
    EXPECT_FALSE(driver->Click(Path("Buttons/GuestButton")));
    EXPECT_EQ(logins.size(), 1u);
    title->OnLoginFailed();
    EXPECT_TRUE(title->_googleButton->Interactable()) << "a failed sign-in gives the buttons back";
    EXPECT_TRUE(title->_guestButton->Interactable());
  }
}

TEST_F(TitleTest, ShowsVersionProgressAndStatus) {
  EXPECT_EQ(*driver->Text(Path("Version")), "v.1.4.2");
  EXPECT_EQ(*driver->Text(Path("Buttons/GuestButton/Label")), "Play as guest");
  // The bar is hidden first so that SetProgress has to be what shows it again.
  title->ShowProgress(false);
  title->SetProgress(45);
  EXPECT_TRUE(title->_progressObject->ActiveSelf()) << "a progress value shows the bar";
  // Progress is given in percent and the slider runs on a fraction, so 45 becomes 0.45. The text
  // keeps a decimal when there is one: "45 %" but "12.5 %".
  EXPECT_FLOAT_EQ(title->_progresSlider->Value(), 0.45f);
  EXPECT_EQ(*driver->Text(Path("Progress/Percent")), "45 %");
  title->SetProgress(12.5f);
  EXPECT_EQ(*driver->Text(Path("Progress/Percent")), "12.5 %");
  // Switched off beforehand for the same reason: SetMessage must turn the text back on.
  title->_message->GetGameObject().SetActive(false);
  title->SetMessage("Loading game data...");
  EXPECT_TRUE(title->_message->GetGameObject().ActiveSelf());
  title->ShowLoginButton(false);
  EXPECT_FALSE(title->_buttonObjects->ActiveSelf());
}

class AgreementTest : public UiFrameworkTest::TextSceneTest {
 protected:
  void Register() override { RegisterTitleComponents(); }
  void SetUp() override {
    TextSceneTest::SetUp();
    popup = manager->LoadUI<AgreementPopup>("AgreementPopup", 2);
    ASSERT_NE(popup, nullptr);
    popup->Show([this](bool r) { reports.push_back(r); });
    driver->StepSeconds(0.5f);
  }
  static std::string Path(const std::string& rest) {
    return "Canvas/Canvas2/SafeArea/AgreementPopup/Panel/" + rest;
  }
  // Returns the texts of the toasts now active, in child order, skipping inactive items. If the
  // list object is not in the scene the result is empty. An active child is expected to carry a
  // MessageItem.
  [[nodiscard]] std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    if (Engine::GameObject* items = driver->Find("Canvas/Canvas3/SafeArea/MessagePopup/Items"))
      for (const Engine::Transform* t : items->GetTransform().Children())
        if (t->GetGameObject().ActiveSelf())
          out.push_back(t->GetGameObject().GetComponent<MessageItem>()->message->GetText());
    return out;
  }

  AgreementPopup* popup = nullptr;
  std::vector<bool> reports;
};

TEST_F(AgreementTest, AgreeingNeedsBothConsents) {
  const std::string needBoth = "Please agree to both the terms of service and the privacy policy.";
  // With neither toggle on, the press is refused with one toast.
  ASSERT_TRUE(driver->Click(Path("Agree")));
  EXPECT_EQ(Toasts(), std::vector<std::string>{needBoth});
  ASSERT_TRUE(driver->Click(Path("Terms/Toggle")));
  ASSERT_TRUE(popup->_termsToggle->IsOn());
  ASSERT_TRUE(driver->Click(Path("Agree")));
  // The first toast is still active, so the second refusal brings the count to two.
  EXPECT_EQ(Toasts().size(), 2u) << "one consent is not enough";
  EXPECT_TRUE(popup->IsShow());
  ASSERT_TRUE(driver->Click(Path("Privacy/Toggle")));
  ASSERT_TRUE(driver->Click(Path("Agree")));
  EXPECT_FALSE(popup->IsShow());
  // One more frame gives a late report the chance to arrive before the list is checked for being
  // empty.
  driver->Step();
  EXPECT_TRUE(reports.empty()) << "agreeing hides the popup without a report";
}

TEST_F(AgreementTest, LinksOpenThePagesOfTheDeviceLanguage) {
  struct Case {
    const char* language;
    const char* terms;
    const char* privacy;
  };
  // Region and script do not matter for Chinese: zh-TW and zh-Hans both lead to the cn pages.
  // French stands for a language without pages of its own and gets the en ones.
  const Case cases[] = {
      {"ko-KR", "https://ostrelvane.example/terms/kr", "https://ostrelvane.example/privacy/kr"},
      {"ja-JP", "https://ostrelvane.example/terms/jp", "https://ostrelvane.example/privacy/jp"},
      {"zh-TW", "https://ostrelvane.example/terms/cn", "https://ostrelvane.example/privacy/cn"},
      {"zh-Hans", "https://ostrelvane.example/terms/cn", "https://ostrelvane.example/privacy/cn"},
      {"fr-FR", "https://ostrelvane.example/terms/en", "https://ostrelvane.example/privacy/en"},
  };
  // Runs before any Initialize call. The click itself still counts as taken, which is what the
  // true result says.
  EXPECT_TRUE(driver->Click(Path("Terms/TermsButton"))) << "without device services a link does nothing";
  for (const Case& c : cases) {
    // A new device for each language starts with no opened pages, so the list below holds just
    // this round's two, terms first.
    TestCommon::TempDir dir;
    Services::LocalDeviceServices device({dir.Path(), false, c.language});
    popup->Initialize(&device);
    ASSERT_TRUE(driver->Click(Path("Terms/TermsButton")));
    ASSERT_TRUE(driver->Click(Path("Privacy/PrivacyButton")));
    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{c.terms, c.privacy})) << c.language;
    // The device is destroyed at the end of this round while the popup lives on, so the popup's
    // pointer to it is cleared first.
    popup->Initialize(nullptr);
  }
}

}  // namespace
