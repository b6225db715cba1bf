// The settings popup over the real lobby: switches that mute at once and queue one "Option" write,
// the language chooser relabelling the open screens, the menu buttons and the terms page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "tests/common/TutorialTaps.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/lobby/SettingPopup.h"

namespace {

using LobbyTest::LobbyFixture;

constexpr const char* PAGE = "Canvas/Canvas4/SafeArea/SettingPopup/Panel/Page/";
constexpr const char* CHOOSER = "Canvas/Canvas4/SafeArea/SettingPopup/Panel/LanguagePopup/List/";

class SettingPopupTest : public LobbyFixture {
 protected:
  Ostrelvane::UI::SettingPopup* Open() {
    Lobby()->OnClickMenu();
    driver->Step();
    return Lobby()->Settings();
  }
  bool Queued() { return Ostrelvane::IOProcessManager::IsQueued(Ostrelvane::IOProcessType::Option); }
};

TEST_F(SettingPopupTest, SwitchesStoreMuteAndQueueOneWrite) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Shown(std::string(PAGE) + "Bgm"));
  auto& option = Network()->data().option();
  ASSERT_TRUE(option.bgm);
  driver->Step(2);
  ASSERT_FALSE(Queued());
  // Two changes in one frame: one queued write, which stores both.
  ASSERT_TRUE(driver->Click(std::string(PAGE) + "Bgm/Toggle"));
  ASSERT_TRUE(driver->Click(std::string(PAGE) + "Sfx/Toggle"));
  EXPECT_FALSE(option.bgm);
  EXPECT_FALSE(option.sfx);
  EXPECT_TRUE(Shown(std::string(PAGE) + "Bgm/Toggle/Off"));
  EXPECT_TRUE(Queued());
  driver->Step();
  EXPECT_FALSE(Queued()) << "written on the next frame";
  // The quality choice is written the same way.
  popup->_quality->SetValue(2);
  EXPECT_EQ(option.quality, 2);
  EXPECT_TRUE(Queued());
  // The menu buttons open the notices and the mailbox.
  ASSERT_TRUE(driver->Click(std::string(PAGE) + "Mail"));
  driver->Step(3);
  EXPECT_NE(Lobby()->Mailbox(), nullptr);
  EXPECT_FALSE(Shown(std::string(PAGE) + "Attendance")) << "hidden until attendance unlocks";
}

TEST_F(SettingPopupTest, ALanguageRelabelsTheOpenScreensAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  const std::string before = Ostrelvane::Localization::language();
  EXPECT_EQ(Text(std::string(PAGE) + "LanguageButton/Label"), "English");
  EXPECT_EQ(Text(std::string(PAGE) + "Bgm/Label"), "Music");
  // The current language changes nothing and writes nothing.
  ASSERT_TRUE(driver->Click(std::string(PAGE) + "LanguageButton"));
  driver->Step();
  ASSERT_TRUE(Shown(std::string(CHOOSER) + "LanguageButton002"));
  EXPECT_FALSE(Shown(std::string(PAGE) + "Bgm"));
  driver->Step(2);
  ASSERT_TRUE(driver->Click(std::string(CHOOSER) + "LanguageButton002"));
  EXPECT_EQ(Ostrelvane::Localization::language(), before);
  EXPECT_FALSE(Queued());
  EXPECT_TRUE(Shown(std::string(PAGE) + "Bgm"));
  // Each other language relabels the page, the main screen's stage and the menu bar.
  struct Case {
    int row;
    const char* code;
    const char* label;
    const char* music;
  };
  for (const Case& c : {Case{3, "ja", "日本語", "BGM"}, Case{1, "ko", "한국어", "배경음"},
                        Case{4, "tw", "繁體中文", "音樂"}, Case{2, "en", "English", "Music"}}) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(driver->Click(std::string(PAGE) + "LanguageButton"));
    driver->Step();
    ASSERT_TRUE(driver->Click(std::string(CHOOSER) + "LanguageButton00" + std::to_string(c.row)));
    EXPECT_EQ(Ostrelvane::Localization::language(), c.code);
    EXPECT_TRUE(Queued());
    EXPECT_EQ(Text(std::string(PAGE) + "LanguageButton/Label"), c.label);
    EXPECT_EQ(Text(std::string(PAGE) + "Bgm/Label"), c.music);
    EXPECT_EQ(Text(std::string(PAGE) + "Version").rfind(Ostrelvane::Localization::Get("info_033"), 0), 0u);
    driver->Step();
  }
}

TEST_F(SettingPopupTest, TheGuideOpensTheHelpOverTheSettingsOnce) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  driver->StepSeconds(0.4f);
  const std::string help = "Canvas/Canvas4/SafeArea/HelpPopup/Panel/";
  EXPECT_EQ(Text(std::string(PAGE) + "Guide/Label"), "Guide");
  EXPECT_FALSE(Loaded(help + "Title")) << "loaded on first use";
  // Fingers on the screen: the guide, then a topic row, which only answers over the settings.
  TestCommon::TouchControl(*driver, std::string(PAGE) + "Guide");
  driver->StepSeconds(0.4f);
  auto* first = popup->_helpPopup.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsShow());
  EXPECT_EQ(Text(help + "Title"), "Contact Us");
  TestCommon::TouchControl(*driver, help + "List/HelpListItem002");
  EXPECT_EQ(Text(help + "Title"), "Equipment");
  ASSERT_TRUE(driver->Click(help + "Close"));
  driver->StepSeconds(0.4f);
  ASSERT_TRUE(driver->Click(help + "Close"));
  driver->StepSeconds(0.4f);
  EXPECT_FALSE(first->IsShow());
  // Again: the same popup, from the topics, and no second copy on the layer.
  TestCommon::TouchControl(*driver, std::string(PAGE) + "Guide");
  driver->StepSeconds(0.4f);
  EXPECT_EQ(popup->_helpPopup.Get(), first);
  EXPECT_TRUE(first->IsShow());
  EXPECT_EQ(Text(help + "Title"), "Contact Us");
  int copies = 0;
  for (const auto* t : driver->Find("Canvas/Canvas4/SafeArea")->GetTransform().Children())
    copies += t->GetGameObject().GetComponent<Ostrelvane::UI::HelpPopup>() != nullptr ? 1 : 0;
  EXPECT_EQ(copies, 1);
}

TEST_F(SettingPopupTest, TermsOpenTheSystemLanguagesPage) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  Open();
  ASSERT_TRUE(driver->Click(std::string(PAGE) + "Terms"));
  ASSERT_TRUE(driver->Click(std::string(PAGE) + "Privacy"));
  EXPECT_EQ(device->OpenedUrls(), (std::vector<std::string>{"https://ostrelvane.example/terms/en",
                                                            "https://ostrelvane.example/privacy/en"}));
}

class KoreanDevice : public SettingPopupTest {
  [[nodiscard]] std::string Language() const override { return "ko-KR"; }
};

TEST_F(KoreanDevice, TermsOpenTheKoreanPage) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  Open();
  ASSERT_TRUE(driver->Click(std::string(PAGE) + "Terms"));
  EXPECT_EQ(device->OpenedUrls(), (std::vector<std::string>{"https://ostrelvane.example/terms/kr"}));
}

}  // namespace
