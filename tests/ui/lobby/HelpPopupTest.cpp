// The help popup over the real lobby with the authored help and its texts: topics, a topic's
// questions, one answer, and the ways back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/lobby/HelpPopup.h"

namespace {

using LobbyTest::LobbyFixture;
using Ostrelvane::Localization;

constexpr const char* PANEL = "Canvas/Canvas4/SafeArea/HelpPopup/Panel/";

class HelpPopupTest : public LobbyFixture {
 protected:
  [[nodiscard]] Ostrelvane::UI::HelpPopup* Popup() { return Lobby()->Help(); }
  [[nodiscard]] std::string Row(int i) {
    return std::string(PANEL) + "List/HelpListItem00" + std::to_string(i);
  }
  // The labels of the rows listed now.
  [[nodiscard]] std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int i = 1; Loaded(Row(i)); ++i) out.push_back(Text(Row(i) + "/Label"));
    return out;
  }
  [[nodiscard]] std::string Title() { return Text(std::string(PANEL) + "Title"); }
  [[nodiscard]] bool DetailShown() { return Shown(std::string(PANEL) + "Detail"); }
};

TEST_F(HelpPopupTest, TopicsQuestionsDetailAndBack) {
  StartLobby();
  Lobby()->ShowHelpPopup();
  driver->StepSeconds(0.4f);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Title(), "Contact Us");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Battle", "Equipment", "Account"}));

  ASSERT_TRUE(Tap(Row(2)));
  EXPECT_EQ(Title(), "Equipment");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"How do I get stronger equipment?",
                                              "What does an item's level-up cost?"}));
  ASSERT_TRUE(Tap(Row(2)));
  ASSERT_TRUE(DetailShown());
  EXPECT_EQ(Text(std::string(PANEL) + "Detail/Question"), "What does an item's level-up cost?");
  EXPECT_EQ(Text(std::string(PANEL) + "Detail/Answer"), Localization::Get("help_a_equip_02"));

  // Back: the same questions again.
  ASSERT_TRUE(Tap(std::string(PANEL) + "Detail/Back"));
  EXPECT_FALSE(DetailShown());
  EXPECT_EQ(Title(), "Equipment");
  EXPECT_EQ(Rows().size(), 2u);

  // Closing the questions lists the topics; closing the topics closes the popup.
  ASSERT_TRUE(Tap(std::string(PANEL) + "Close"));
  driver->StepSeconds(0.4f);
  EXPECT_TRUE(Popup()->IsShow());
  EXPECT_EQ(Title(), "Contact Us");
  EXPECT_EQ(Rows().size(), 3u);
  ASSERT_TRUE(Tap(std::string(PANEL) + "Close"));
  driver->StepSeconds(0.4f);
  EXPECT_FALSE(Popup()->IsShow());

  // The answer's own close hides the popup at once; the next showing starts at the topics.
  Lobby()->ShowHelpPopup();
  driver->StepSeconds(0.4f);
  ASSERT_TRUE(Tap(Row(1)));
  ASSERT_TRUE(Tap(Row(1)));
  ASSERT_TRUE(driver->Click(std::string(PANEL) + "Detail/Close"));
  EXPECT_FALSE(Popup()->IsShow()) << "no close animation";
  EXPECT_EQ(Popup()->selectInfo(), nullptr);
  Lobby()->ShowHelpPopup();
  driver->StepSeconds(0.4f);
  EXPECT_EQ(Title(), "Contact Us");
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_FALSE(DetailShown());
}

TEST_F(HelpPopupTest, AMalformedHelpAssetIsReadAsFarAsItGoes) {
  LinkConfigFiles();
  std::filesystem::remove(overlay / "config" / "HelpInfo.json");
  std::ofstream(overlay / "config" / "HelpInfo.json") << R"({"infos": [7, {"title": 3, "infos": "no"}]})";
  Engine::Assets::Rescan();
  StartLobby();
  Lobby()->ShowHelpPopup();
  driver->StepSeconds(0.4f);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(Popup()->IsShow());
  EXPECT_EQ(Popup()->itemInfos(), std::vector<std::string>{""}) << "the one topic object, untitled";
  ASSERT_TRUE(Tap(Row(1)));
  EXPECT_TRUE(Popup()->itemInfos().empty()) << "no questions";
}

}  // namespace
