/*
 * Drives the toast, the loading indicator and the button dialog in a test scene, and reads the
 * results back through object paths, texts and simulated clicks. Time passes as the tests step the
 * driver, so each timing check counts on the steps made before it. The widgets sit on numbered
 * canvases, and the tests pin down which canvas each one lands on and which one gets a touch when
 * several overlap.
 */
#include <vector>

#include "platform/engine/GameObject.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Manager.h"
#include "ui/framework/MessagePopup.h"

using namespace Ostrelvane::UI;
using UiFrameworkTest::SceneTest;

namespace {

class ToastTest : public SceneTest {
 protected:
  // Gives an empty list while the popup has not been made. Lines that have faded out are inactive
  // and are left out, so the size counts the toasts on screen. The pointers stay usable after
  // their line goes idle, because lines are kept for reuse.
  [[nodiscard]] std::vector<MessageItem*> ActiveItems() {
    std::vector<MessageItem*> out;
    if (Engine::GameObject* items = driver->Find("Canvas/Canvas3/SafeArea/MessagePopup/Items"))
      items->GetComponentsInChildren(out);
    return out;
  }
};

TEST_F(ToastTest, EmptyMessagesAreIgnored) {
  MessagePopup::ShowMessage("");
  EXPECT_EQ(driver->Find("Canvas/Canvas3/SafeArea/MessagePopup"), nullptr) << "not even made";
}

TEST_F(ToastTest, TwoToastsTakeTwoLinesAndEachRunsItsOwnTimeline) {
  MessagePopup::ShowMessage("saved");
  // The first toast needs a head start of at least half a second, or it could not have finished
  // its 2 s rise at the check 1.5 s after the second one starts.
  driver->Step(30);
  MessagePopup::ShowMessage("sent", {1, 0.8f, 0.2f, 1});
  auto items = ActiveItems();
  ASSERT_EQ(items.size(), 2u) << "the template's line and one new line";
  EXPECT_EQ(items[0]->message->GetText(), "saved");
  EXPECT_EQ(items[1]->message->GetText(), "sent");
  EXPECT_EQ(items[1]->message->GetColor(), (Engine::Color{1, 0.8f, 0.2f, 1}));
  // Both lines start from the same height, so the older one must be higher by now.
  EXPECT_GT(items[0]->GetTransform().LocalPosition().y, items[1]->GetTransform().LocalPosition().y);

  driver->StepSeconds(1.5f);  // the first has risen its 100 units, the second three quarters
  EXPECT_FLOAT_EQ(items[0]->GetTransform().LocalPosition().y, 100);
  EXPECT_NEAR(items[1]->GetTransform().LocalPosition().y, 75, 2);
  // The second toast is now 1.5 + 4.2 = 5.7 s old, just short of its 6 s life, while the first has
  // passed it. The 0.6 s step further down takes the second to 6.3 s.
  driver->StepSeconds(4.2f);
  EXPECT_FALSE(items[0]->GetGameObject().ActiveSelf()) << "rise 2 s, hold 2 s, fade 2 s";
  EXPECT_TRUE(items[1]->GetGameObject().ActiveSelf());
  driver->StepSeconds(0.6f);
  EXPECT_FALSE(items[1]->GetGameObject().ActiveSelf());

  // Both lines are idle here, so this message takes one of them: one active item, and still two
  // children.
  MessagePopup::ShowMessage("again");
  EXPECT_EQ(ActiveItems().size(), 1u) << "an idle line is reused";
  EXPECT_EQ(driver->Find("Canvas/Canvas3/SafeArea/MessagePopup/Items")->GetTransform().ChildCount(), 2);
}

TEST_F(ToastTest, APausedGameHoldsTheToastAfterItRose) {
  driver->SetTimeScale(0);
  MessagePopup::ShowMessage("paused");
  auto items = ActiveItems();
  ASSERT_EQ(items.size(), 1u);
  // Far longer than the whole 6 s life, so a hold that counted real time would have ended.
  driver->StepSeconds(10);
  EXPECT_FLOAT_EQ(items[0]->GetTransform().LocalPosition().y, 100) << "the rise runs on real time";
  EXPECT_TRUE(items[0]->GetGameObject().ActiveSelf()) << "the hold waits for game time";
  EXPECT_FLOAT_EQ(items[0]->_canvasGroup->Alpha(), 1);
  driver->SetTimeScale(1);
  // The rise is already over, so just the hold and the fade remain: 2 + 2 = 4 s of game time.
  driver->StepSeconds(4.2f);
  EXPECT_FALSE(items[0]->GetGameObject().ActiveSelf());
}

// The text gains a dot every half second and goes back to one after three. Shows are not counted,
// so a single hide is enough after two of them.
TEST_F(SceneTest, LoadingCyclesItsDotsAndOneHideEndsAnyNumberOfShows) {
  const std::string text = "Canvas/Canvas4/SafeArea/Loading/Panel/Text";
  Loading::Show();
  EXPECT_EQ(*driver->Text(text), "Loading.");
  driver->StepSeconds(0.5f);
  EXPECT_EQ(*driver->Text(text), "Loading..");
  driver->StepSeconds(0.5f);
  EXPECT_EQ(*driver->Text(text), "Loading...");
  driver->StepSeconds(0.5f);
  EXPECT_EQ(*driver->Text(text), "Loading.");
  // Moves the text on to two dots. Without this step it would read "Loading." anyway, and the
  // check after the next show would prove nothing.
  driver->StepSeconds(0.5f);
  Loading::Show();
  EXPECT_EQ(*driver->Text(text), "Loading.") << "a show starts the dots again";
  Loading::Hide();
  EXPECT_FALSE(Loading::IsShown());
  Loading::Show();
  Loading::Show();
  Loading::Hide();
  EXPECT_FALSE(Loading::IsShown());
}

TEST_F(SceneTest, SharedDialogsGoOnTheirLayersAndAreMadeAgainInTheNextScene) {
  ButtonActionPopup::ShowErrorPopup("offline", nullptr);
  MessagePopup::ShowMessage("hello");
  Loading::Show();
  driver->StepSeconds(0.3f);
  // The toast and the loading indicator are on screen too, but do not count as open panels.
  EXPECT_EQ(driver->OpenPanels(), std::vector<std::string>{"Canvas/Canvas6/SafeArea/ButtonActionPopup"});
  EXPECT_NE(driver->Find("Canvas/Canvas3/SafeArea/MessagePopup"), nullptr);
  EXPECT_NE(driver->Find("Canvas/Canvas4/SafeArea/Loading"), nullptr);
  // The error dialog is over the loading indicator, so a failure met while busy can be closed.
  EXPECT_TRUE(driver->Click("Canvas/Canvas6/SafeArea/ButtonActionPopup/Panel/Ok"));
  Loading::Hide();

  // The new scene has to initialize the manager itself, since the UI root of the old scene goes
  // away with it.
  Engine::SceneManager::Register("Next", [](Engine::Scene&) { Manager::Instance()->Initialize(); });
  Engine::SceneManager::LoadScene("Next");
  driver->Step();
  // The old dialog went with its scene, so the lookup must give null and not a stale pointer. The
  // next error then makes a new dialog.
  EXPECT_EQ(ButtonActionPopup::ErrorPopup(), nullptr);
  bool answered = false;
  ButtonActionPopup::ShowErrorPopup("again", [&](bool) { answered = true; });
  ASSERT_NE(ButtonActionPopup::ErrorPopup(), nullptr);
  driver->StepSeconds(0.3f);
  EXPECT_TRUE(driver->Click("Canvas/Canvas6/SafeArea/ButtonActionPopup/Panel/Ok"));
  EXPECT_TRUE(answered);
}

}  // namespace

TEST_F(SceneTest, TheErrorDialogTakesTouchesOverEveryPopupLayer) {
  // Full-screen popups on the layers the lobby's popups and their reward popups use.
  auto* manager = Manager::Instance();
  // Makes the error dialog and closes it at once, so that the overlay loaded below is newer on the
  // same canvas. The second error must then come up over a later sibling, which creation order
  // alone would not give.
  ButtonActionPopup::ShowErrorPopup("first", nullptr);
  ButtonActionPopup::ErrorPopup()->OnOk();
  // Loaded after the dialog was made, on its own layer too (as the tutorial's overlay is).
  for (int32_t canvas : {3, 4, 5, ButtonActionPopup::ERROR_POPUP_CANVAS}) {
    auto* popup = manager->LoadUI<ButtonActionPopup>("ButtonActionPopup", canvas);
    ASSERT_NE(popup, nullptr);
    // Both dialogs on this canvas would otherwise share one name, and the paths below could not
    // tell them apart.
    if (canvas == ButtonActionPopup::ERROR_POPUP_CANVAS) popup->GetGameObject().SetName("Overlay");
    popup->Show("Popup", "open", "Yes", "", nullptr);
  }
  bool answered = false;
  ButtonActionPopup::ShowErrorPopup("offline", [&](bool) { answered = true; });
  driver->StepSeconds(0.3f);
  // A click gives false when something else takes the touch, here the error dialog on the higher
  // canvas.
  EXPECT_FALSE(driver->Click("Canvas/Canvas5/SafeArea/ButtonActionPopup/Panel/Ok")) << "under the error";
  EXPECT_FALSE(driver->Click("Canvas/Canvas6/SafeArea/Overlay/Panel/Ok")) << "under the error";
  EXPECT_TRUE(driver->Click("Canvas/Canvas6/SafeArea/ButtonActionPopup/Panel/Ok"));
  EXPECT_TRUE(answered);
  EXPECT_TRUE(driver->Click("Canvas/Canvas6/SafeArea/Overlay/Panel/Ok")) << "reachable once closed";
}
