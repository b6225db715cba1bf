// The mailbox and the notices over the real lobby and backend: operator posts and notices, the
// receive request, read marks in the local "Game" file and the banner's pictures from the folder
// standing for the image base address.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/IOProcessManager.h"
#include "network/server/requests/MailRequests.h"
#include "platform/services/LocalWebImages.h"
#include "platform/ui/Accordion.h"
#include "platform/ui/Registration.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/lobby/MailBox.h"
#include "ui/lobby/NoticePopup.h"

namespace {

using LobbyTest::Player;
using LobbyTest::PreparedLobby;
using namespace std::chrono_literals;
using Ostrelvane::BigInteger;

constexpr const char* MAILBOX = "Canvas/Canvas4/SafeArea/MailBox/Panel/";
constexpr const char* READER = "Canvas/Canvas5/SafeArea/MailRewardPopup/Panel/";
constexpr const char* NOTICES = "Canvas/Canvas4/SafeArea/NoticePopup/Panel/";

class MailNoticeTest : public PreparedLobby {
 protected:
  void SetUp() override {
    PreparedLobby::SetUp();
    // Needs the root folder, so the base SetUp has to run first. Links under ImageBase() are
    // looked up in notice-images below it.
    images = std::make_unique<Services::LocalWebImages>(
        Ostrelvane::Network::BackendServer::GetNotice::ImageBase(), root / "notice-images");
    Ostrelvane::UI::NoticeImages::SetService(images.get());
  }
  void TearDown() override {
    // The popup code was handed a plain pointer, so it is taken back before the base is torn down,
    // and the object itself is freed last.
    Ostrelvane::UI::NoticeImages::SetService(nullptr);
    PreparedLobby::TearDown();
    images.reset();
  }
  // Posts as the operator through the backend, not the client's data, so the mail reaches the
  // lobby with the next list request. The expiry counts from serverNow. The title comes back as
  // given, and the tests find their mails by it.
  std::string Post(const std::string& title, std::chrono::hours expiresIn,
                   std::vector<Backend::PostItem> items) {
    Backend::PostContent post{title, "content of " + title, "operator", serverNow + expiresIn,
                              std::move(items)};
    EXPECT_TRUE(Backend().AddPost(Backend::PostType::Admin, post).IsSuccess());
    return title;
  }
  Ostrelvane::UI::MailBox* OpenMail() {
    Lobby()->ShowMailBox();
    // The list arrives from the backend behind the loading cover. Reading the box sooner could
    // show the state before the answer, and the extra step gives the rows a frame to settle.
    EXPECT_TRUE(Until([] { return !Ostrelvane::UI::Loading::IsShown(); }));
    driver->Step();
    return Lobby()->Mailbox();
  }
  std::vector<std::string> Titles(const Ostrelvane::UI::MailBox& box) {
    std::vector<std::string> out;
    for (const auto& m : box.mailInfos()) out.push_back(m.title);
    return out;
  }
  // The list's row name of a position ("001" for the first).
  static std::string FormatRow(size_t index) {
    const std::string n = std::to_string(index + 1);
    // Pads with zeros to three digits: index 0 gives "001" and index 11 gives "012". The min keeps
    // the unsigned subtraction from wrapping when the number has more than three digits.
    return std::string(3 - std::min<size_t>(3, n.size()), '0') + n;
  }
  // A missing entry gives list.size(), so a caller proves presence by comparing the result with
  // the size.
  static size_t IndexOf(const std::vector<std::string>& list, const std::string& s) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), s) - list.begin());
  }
  void Picture(const std::string& key, const std::string& bytes) {
    // A key may name a subfolder, and an ofstream does not create folders, so the parents are made
    // first.
    std::filesystem::create_directories((root / "notice-images" / key).parent_path());
    std::ofstream(root / "notice-images" / key, std::ios::binary) << bytes;
  }
  // Owned here, while NoticeImages uses it through a plain pointer between SetUp and TearDown.
  std::unique_ptr<Services::LocalWebImages> images;
};

TEST_F(MailNoticeTest, MailsListUnreceivedFirstAndAReceiveMovesOneDown) {
  ASSERT_NO_FATAL_FAILURE(StartAs(Player{}));
  Post("M1", 36h, {{2, 500}});
  Post("M2", 240h, {{1, 100}});
  Post("M3", 240h, {{1, 50}});
  auto* box = OpenMail();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Shown(std::string(MAILBOX) + "List"));
  const auto before = Titles(*box);
  ASSERT_LT(IndexOf(before, "M3"), before.size());
  const auto found = std::find_if(box->mailInfos().begin(), box->mailInfos().end(),
                                  [](const auto& m) { return m.title == "M1"; });
  ASSERT_NE(found, box->mailInfos().end());
  // Copied out, because the iterator points into the box's own list and the key is still needed
  // after that list is refreshed.
  const std::string m1 = found->inDate;
  EXPECT_EQ(found->remainDate, "1 days left") << "36 hours: one whole day";
  EXPECT_FALSE(Shown(std::string(MAILBOX) + "Empty"));

  // A mail without an expiry date.
  auto& mail = Network()->data().mail();
  // The change is made in the client's mail data, which the box does not read again until
  // UpdateInfo. The info is then looked up anew by its key.
  mail.GetMail(m1)->expirationDate = Ostrelvane::Data::NEVER;
  box->UpdateInfo();
  const auto* again = box->GetMailInfo(m1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->remainDate, "No expiry");

  // Receive M2 through its row and the reading popup.
  const BigInteger gold = Network()->data().currency().GetCurrencyInfo(CurrencyType::Gold)->value;
  // The row comes from the order the box shows now, not from the order of posting. Position 0
  // would be MailBoxItem001.
  const size_t row = IndexOf(Titles(*box), "M2");
  ASSERT_TRUE(driver->Click(std::string(MAILBOX) + "List/MailBoxItem" + FormatRow(row)));
  driver->Step();
  ASSERT_TRUE(Shown(std::string(READER) + "Receive"));
  EXPECT_EQ(Text(std::string(READER) + "Title"), "M2");
  EXPECT_TRUE(Shown(std::string(READER) + "Rewards"));
  ExpectAmountsUnderTheSlots(std::string(READER) + "Rewards");
  ASSERT_TRUE(driver->Click(std::string(READER) + "Receive"));
  ASSERT_TRUE(Until([] { return !Ostrelvane::UI::Loading::IsShown(); }));
  driver->Step();
  // M2 carries {1, 100}, so the gold read before the click must have grown by exactly 100.
  EXPECT_EQ(Network()->data().currency().GetCurrencyInfo(CurrencyType::Gold)->value, gold + BigInteger(100));
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  const auto after = Titles(*box);
  EXPECT_EQ(after.back(), "M2") << "received mails go below the unopened ones";
  // Compares which of the two stands first before and after, not their positions, since M2 leaving
  // its place may shift the rows.
  EXPECT_EQ(IndexOf(after, "M1") < IndexOf(after, "M3"), IndexOf(before, "M1") < IndexOf(before, "M3"))
      << "the unopened keep their order";
  // M2 is now the last row, at index size - 1, and a received mail no longer shows the days left.
  EXPECT_FALSE(
      Shown(std::string(MAILBOX) + "List/MailBoxItem" + FormatRow(after.size() - 1) + "/RemainDate"));

  // Read again: no receive button, dimmed attachments.
  ASSERT_TRUE(driver->Click(std::string(MAILBOX) + "List/MailBoxItem" + FormatRow(after.size() - 1)));
  driver->Step();
  EXPECT_FALSE(Shown(std::string(READER) + "Receive"));
  auto* attachment = driver->Find(std::string(READER) + "Rewards/List/MailBoxRewardItem001/Slot");
  ASSERT_NE(attachment, nullptr);
  EXPECT_FLOAT_EQ(attachment->GetComponent<Ostrelvane::UI::AtlasImage>()->GetColor().r, 0.2f);
}

TEST_F(MailNoticeTest, NoticesCutReadOnceAndCyclePictures) {
  // Korean texts of 20 and 21 characters; three pictures and one key outside the folder.
  const std::string twenty = "가나다라마바사아자차카타파하가나다라마바";
  // Each of these characters takes three bytes in UTF-8, so 20 of them are 60 bytes. The pair sits
  // on both sides of the limit and would show a cut that counted bytes instead of characters.
  const std::string twentyOne = twenty + "사";
  // The files hold plain words, not image data. The count at the end asks only whether a texture
  // was set.
  Picture("p1.png", "one");
  Picture("p2.png", "two");
  Picture("p3.png", "three");
  ASSERT_NO_FATAL_FAILURE(StartAs(Player{}));
  for (const auto& [title, content, key] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"N1", twenty, "p1.png"},
                                                                      {"N2", twentyOne, "p2.png"},
                                                                      {"N3", "<color=red>x", "p3.png"},
                                                                      {"N4", "outside", "../x.png"}}) {
    Backend::NoticeContent notice;
    notice.title = title;
    notice.content = content;
    notice.author = "operator";
    notice.imageKey = key;
    ASSERT_TRUE(Backend().AddNotice(notice).IsSuccess());
  }
  auto& data = Network()->data().notice();
  data.SetNewNotification(true);  // announced: the popup fetches again
  Lobby()->ShowNoticePopup();
  ASSERT_TRUE(Until([&] { return Shown(std::string(NOTICES) + "Notices"); }));
  driver->Step(5);
  auto* popup = Lobby()->Notices();
  ASSERT_NE(popup, nullptr);

  // Finds a row through its notice's title, since the item itself knows just the inDate. It
  // searches afresh on each call and gives nullptr when no row matches.
  auto row = [&](const std::string& title) -> Ostrelvane::UI::NoticeItem* {
    for (auto* item : popup->_noticeList->GetEnumerable<Ostrelvane::UI::NoticeItem>())
      if (data.GetNoticeInfo(item->inDate())->title == title) return item;
    return nullptr;
  };
  // Reads the label at the time of the call, so the same helper sees N2 cut while closed and whole
  // once opened.
  auto content = [&](const std::string& title) { return row(title)->_content->GetText(); };
  ASSERT_NE(row("N1"), nullptr);
  EXPECT_EQ(content("N1"), twenty);
  // 21 characters are one over the limit: the first 20 stay and the dots follow. N1, with exactly
  // 20, is left whole.
  EXPECT_EQ(content("N2"), twenty + "...");
  EXPECT_EQ(content("N3"), data.GetNoticeInfo(row("N3")->inDate())->content);
  EXPECT_FALSE(row("N3")->_content->_richText) << "backend texts show as typed";
  // N4's key "../x.png" tries to leave the picture folder; no link kept by the client may still
  // hold the two dots.
  for (const auto& n : data.noticeInfos) EXPECT_EQ(n.imageLinkUrl.find(".."), std::string::npos) << n.title;

  // Opening N2 shows it whole and marks it read once.
  auto* info = data.GetNoticeInfo(row("N2")->inDate());
  // The record is unread before the click, and the same pointer is read again afterwards to see
  // the mark change.
  ASSERT_FALSE(info->readed);
  auto* accordion = row("N2")->GetGameObject().GetComponent<Gui::AccordionElement>();
  ASSERT_TRUE(Gui::Click(row("N2")->GetGameObject()));
  EXPECT_TRUE(accordion->IsOpen());
  EXPECT_EQ(content("N2"), twentyOne);
  EXPECT_TRUE(info->readed);
  EXPECT_TRUE(Ostrelvane::IOProcessManager::IsQueued(Ostrelvane::IOProcessType::Game));
  driver->Step(2);  // the lobby writes the queued file
  EXPECT_FALSE(Ostrelvane::IOProcessManager::IsQueued(Ostrelvane::IOProcessType::Game));
  // Closing and opening again repeats the opening on a notice already read, which must not queue
  // the file a second time.
  accordion->SetOpen(false);
  accordion->SetOpen(true);
  EXPECT_FALSE(Ostrelvane::IOProcessManager::IsQueued(Ostrelvane::IOProcessType::Game))
      << "read once, written once";

  // Open, N2 makes the rows taller than their box: the box scrolls down to the last one, which
  // then ends inside it, not below the panel.
  driver->Step(2);
  Engine::GameObject* box = driver->Find(std::string(NOTICES) + "Notices");
  auto* scroll = box->GetComponent<Gui::ScrollRect>();
  ASSERT_NE(scroll, nullptr) << "the rows run out of their box";
  EXPECT_GT(scroll->MaxScrollDistance().y, 0);
  // Goes to the far end, where the last row has to fit. The half pixel allowed in the comparisons
  // below absorbs rounding in the layout.
  scroll->SetScrollDistance(scroll->MaxScrollDistance());
  driver->Step(2);
  const auto& rows = driver->Find(std::string(NOTICES) + "Notices/List")->GetTransform().Children();
  ASSERT_FALSE(rows.empty());
  const Engine::Rect inside = box->GetComponent<Gui::RectTransform>()->ScreenRect();
  const Engine::Rect last = rows.back()->GetGameObject().GetComponent<Gui::RectTransform>()->ScreenRect();
  EXPECT_GE(last.y, inside.y - 0.5f);
  EXPECT_LE(last.y + last.height, inside.y + inside.height + 0.5f);
  // Back to the top, so the banner checks start from the unscrolled list.
  scroll->SetScrollDistance({0, 0});

  // The banner: every picture fetched, then one every five seconds, round again.
  std::vector<std::string> keys;
  // Notices without a picture link have no place in the banner, so the expected order is that of
  // the remaining links.
  for (const auto& n : data.noticeInfos)
    if (!n.imageLinkUrl.empty()) keys.push_back(n.imageLinkUrl);
  ASSERT_GE(keys.size(), 3u);
  ASSERT_TRUE(Until([&] { return popup->CurrentImage() != nullptr; }));
  std::vector<std::string> shown;
  // Takes one sample more than there are pictures, so the last one sees the banner come round to
  // the first. Each wait is a little over five seconds to land just after a change: with four
  // pictures the samples fall at 0, 5.05, 10.1, 15.15 and 20.2 s and read 1, 2, 3, 4, 1.
  for (size_t i = 0; i <= keys.size(); ++i) {
    shown.push_back(popup->CurrentImage() != nullptr ? popup->CurrentImage()->imageLinkUrl() : "<none>");
    driver->StepSeconds(5.05f);
  }
  std::vector<std::string> expected = keys;
  expected.push_back(keys.front());
  EXPECT_EQ(shown, expected);
  // Each change slides: the new picture comes in, the old goes out and hides.
  ASSERT_TRUE(Until(
      [&] {
        // The six seconds allowed are longer than the five between changes, so one slide is bound
        // to begin within the wait.
        auto* c = popup->CurrentImage();
        return c != nullptr && c->_transition && c->_transition->IsSliding();
      },
      6));
  auto* current = popup->CurrentImage();
  // Half a second outlasts the slide. The incoming picture then rests at x 0, and the count below
  // proves that the outgoing one was hidden.
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(current->_transition->IsSliding());
  EXPECT_FLOAT_EQ(current->GetGameObject().GetComponent<Gui::RectTransform>()->AnchoredPosition().x, 0);
  int active = 0;
  for (auto* image : popup->_imageList->GetEnumerable<Ostrelvane::UI::NoticeImage>())
    active += image->GetGameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
  int fetched = 0;
  // p1, p2 and p3 are the files that were written, so three images hold a texture.
  for (auto* image : popup->_imageList->GetEnumerable<Ostrelvane::UI::NoticeImage>())
    fetched += image->_image->HasTexture() ? 1 : 0;
  EXPECT_EQ(fetched, 3) << "the seeded notice's picture is not in the folder: it stays blank";
}

TEST_F(MailNoticeTest, AReadMarkOutlivesARestart) {
  ASSERT_NO_FATAL_FAILURE(StartAs(Player{}));
  Lobby()->ShowNoticePopup();
  ASSERT_TRUE(Until([&] { return Shown(std::string(NOTICES) + "Notices"); }));
  driver->Step(2);
  auto* popup = Lobby()->Notices();
  auto* first = *popup->_noticeList->GetEnumerable<Ostrelvane::UI::NoticeItem>().begin();
  // A copy, because the row goes away with this lobby and the inDate is what finds the notice
  // again after the restart.
  const std::string inDate = first->inDate();
  ASSERT_TRUE(Gui::Click(first->GetGameObject()));
  // Opening the notice only queues the "Game" file; these frames let the lobby write it before the
  // teardown.
  driver->Step(3);
  ASSERT_TRUE(Network()->data().notice().GetNoticeInfo(inDate)->readed);

  // Set ahead of TearDown, so that the folder with the written file is still there for the second
  // SetUp.
  keepFolder = true;
  TearDown();
  // Builds the fixture anew inside the test, with a fresh picture service. The popup and row
  // pointers from above belong to the old lobby and are not used past this point.
  SetUp();
  ASSERT_NO_FATAL_FAILURE(SignIn());
  Lobby()->ShowNoticePopup();
  ASSERT_TRUE(Until([&] { return Shown(std::string(NOTICES) + "Notices"); }));
  const auto* info = Network()->data().notice().GetNoticeInfo(inDate);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->readed);
}

}  // namespace
