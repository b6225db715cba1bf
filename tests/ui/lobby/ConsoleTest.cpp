// The developer console over the real lobby of a development run: the window on canvas 7, the
// lobby's grant words answered by the embedded backend, the tabs' budget and the ways it opens.
// A development run enters the lobby without an account, so the test signs one in for the grants
// to write to.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/Item.h"
#include "data/User.h"
#include "network/server/BackendHelper.h"
#include "platform/engine/GameObject.h"
#include "tests/common/MirrorReload.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/framework/Console.h"
#include "ui/framework/ConsoleUI.h"

namespace {

using LobbyTest::LobbyFixture;
using Ostrelvane::BigInteger;
using Ostrelvane::UI::Console;
using Ostrelvane::UI::ConsoleUI;

constexpr const char* WINDOW = "Canvas/Canvas7/SafeArea/ConsoleUI";

class ConsoleTest : public LobbyFixture {
 protected:
  // The order matters: the guest signs in before the rows are inserted, and the mirrors are loaded
  // once those rows exist. Every step is awaited and asserted, so a failed one ends the set-up
  // where it happened.
  void SetUp() override {
    LobbyFixture::SetUp();
    StartLobby();
    ASSERT_TRUE(Await([&](auto cb) { Backend().GuestLogin(cb); }).IsSuccess());
    namespace Gateway = Ostrelvane::Network::BackendServer;
    using Gateway::BackendHelper;
    // The starting point is level 1, no gold and a single weapon; the tests measure what a grant
    // adds to it.
    Backend::Param user;
    user.Set("level", 1);
    Backend::Param currency;
    currency.Set("Gold", BackendHelper::ConvertCurrencyParam(BigInteger(0)));
    Backend::Param weapons;
    weapons.Set(BackendHelper::Column(BackendHelper::WeaponPrefix, "000001"),
                BackendHelper::ConvertItemParam(300100, 1));
    // The names are copied into the lambda by init-captures, because C++17 does not let a lambda
    // capture structured bindings directly.
    for (const auto& [table, row] : std::vector<std::pair<const char*, Backend::Param>>{
             {"User", user}, {"Currency", currency}, {"Weapon", weapons}})
      ASSERT_TRUE(Await([&, t = table, r = row](auto cb) { Backend().Insert(t, r, cb); }).IsSuccess())
          << table;
    std::string error;
    ASSERT_TRUE(TestCommon::LoadMirrors(
        *Network()->server(), [this](const auto& call) { return Await(call); }, error))
        << error;
  }
  // Turns a callback call into a plain one by running the lobby until the answer arrives. If none
  // comes in time the result is a NotAnswered failure, so the caller's success check fails instead
  // of the test hanging.
  Backend::Result Await(const std::function<void(Backend::Client::Callback)>& send) {
    std::optional<Backend::Result> answer;
    send([&](const Backend::Result& r) { answer = r; });
    Until([&] { return answer.has_value(); }, 2);
    return answer.value_or(Backend::Result::Failure("0", "NotAnswered", "not answered"));
  }
  // Looked up afresh on each call, and null when there is no console, which the first and last
  // tests check for.
  [[nodiscard]] ConsoleUI* Window() {
    auto* go = driver->Find(WINDOW);
    return go != nullptr ? go->GetComponent<ConsoleUI>() : nullptr;
  }
  [[nodiscard]] Gui::InputField* Field() { return Window()->_inputField.Get(); }
  [[nodiscard]] std::vector<std::string> Lines(Console::LogType tab) { return Window()->Panel(tab)->Texts(); }
  // Types the line into the open window and presses Return, then lets any answer arrive.
  void Type(const std::string& line) {
    // The field is activated first so that Return reaches it. The text is set whole and not key by
    // key, which keeps its case and spacing exactly as given.
    Field()->Activate();
    Field()->SetText(line);
    driver->Tap("Return");
    driver->StepSeconds(0.3f);
  }
  // This and the two readers below look at the client's own data, so a grant counts once its
  // answer has been applied there.
  [[nodiscard]] BigInteger Gold() {
    return Network()->data().currency().GetCurrencyInfo(CurrencyType::Gold)->value;
  }
  [[nodiscard]] size_t Weapons() { return Network()->data().item().GetOwnedItems(ItemType::Weapon).size(); }
  [[nodiscard]] int32_t Level() { return Network()->data().user().level(); }
};

TEST_F(ConsoleTest, TypedCurrencyGrantsGoldAndRefreshesItsSlot) {
  ASSERT_NE(Window(), nullptr) << "a development run has the console on canvas 7";
  EXPECT_FALSE(Window()->IsVisible());
  driver->Tap("`");
  driver->Step();
  ASSERT_TRUE(Window()->IsVisible());
  EXPECT_TRUE(Field()->IsFocused());

  const BigInteger before = Gold();
  const std::string slot = std::string(LobbyTest::BAR) + "Gold/Amount";
  EXPECT_EQ(Text(slot), before.ToString());
  // Currency 1 is gold here. The word is accepted in capitals, and 500 must show both in the data
  // and in the bar's label.
  Type("CURRENCY 1 500");
  EXPECT_EQ(Gold(), before + BigInteger(500));
  EXPECT_EQ(Text(slot), (before + BigInteger(500)).ToString());
  const auto log = Lines(Console::LogType::Log);
  EXPECT_NE(std::find(log.begin(), log.end(), "$ CURRENCY 1 500"), log.end())
      << "the echo keeps the case typed";
  EXPECT_TRUE(Field()->GetText().empty());
  EXPECT_TRUE(Field()->IsFocused()) << "focused again for the next line";

  driver->Tap("`");
  driver->Step();
  EXPECT_FALSE(Window()->IsVisible());
}

TEST_F(ConsoleTest, GrantWordsSendOnlyWithWholeArguments) {
  driver->Tap("`");
  driver->Step();
  struct Case {
    const char* line;
    int64_t gold;
    size_t weapons;
    int32_t levels;
  };
  // The refused lines lack an argument, hold one that is not a whole number, or carry an extra
  // space at the start or between words. The last three are accepted: two more weapons, 10 more
  // gold and one more level.
  const Case cases[] = {
      {"currency", 0, 0, 0},        {"currency 1", 0, 0, 0},        {"currency x 500", 0, 0, 0},
      {"currency 1 5x", 0, 0, 0},   {"currency 1  500", 0, 0, 0},   {" currency 1 500", 0, 0, 0},
      {"weapon 300100", 0, 0, 0},   {"weapon 300100 two", 0, 0, 0}, {"allweapon", 0, 0, 0},
      {"level", 0, 0, 0},           {"level 1.5", 0, 0, 0},         {"weapon 300100 2", 0, 2, 0},
      {"allcurrency 10", 10, 0, 0}, {"level 1", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Measured anew for each case, because accepted grants stay for the ones after it. All three
    // values are checked every time, so a word that changed the wrong one would show.
    const BigInteger gold = Gold();
    const size_t weapons = Weapons();
    const int32_t level = Level();
    Type(c.line);
    EXPECT_EQ(Gold(), gold + BigInteger(c.gold));
    EXPECT_EQ(Weapons(), weapons + c.weapons);
    EXPECT_EQ(Level(), level + c.levels);
  }
}

TEST_F(ConsoleTest, EmptyLinesEchoNothingAndHelpListsTheWordsInTheLogTab) {
  driver->Tap("`");
  driver->Step();
  const auto before = Lines(Console::LogType::Log);
  // Handed straight to the window, so the empty line and the bare newline reach Submit exactly as
  // written.
  Window()->Submit("");
  Window()->Submit("\n");
  EXPECT_EQ(Lines(Console::LogType::Log), before);

  Type("help");
  const auto log = Lines(Console::LogType::Log);
  // A sample of the words is looked up, so other commands in the list do not break the test.
  for (const char* line : {"help - print list of commands", "weapon - add weapon", "allboots - add all boots",
                           "currency - add currency", "level - add level"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
}

TEST_F(ConsoleTest, EachTabKeepsItsLatestFifteenThousandCharacters) {
  const std::string hundred(100, 'a');
  // Each line is a four-digit number and 100 letters, 104 characters. 144 of them make 14976 and
  // one more would make 15080, over fifteen thousand, so the last 144 of 200 stay: 1056 to 1199.
  for (int i = 0; i < 200; ++i) Console::AddLog(Console::LogType::Info, std::to_string(1000 + i) + hundred);
  driver->Step();
  const auto* info = Window()->Panel(Console::LogType::Info);
  const auto lines = info->Texts();
  ASSERT_EQ(lines.size(), 144u) << "104 characters a line";
  EXPECT_EQ(lines.front().substr(0, 4), "1056") << "the oldest go first";
  EXPECT_EQ(lines.back().substr(0, 4), "1199");
  EXPECT_LE(info->logCount(), Ostrelvane::UI::ConsolePanel::MAX_CHAR_COUNT);
  // The scene must shrink with the log, one child for each line kept.
  EXPECT_EQ(Window()->_infoContainer->GetTransform().ChildCount(), 144);
  EXPECT_TRUE(Lines(Console::LogType::Stat).empty()) << "each tab its own budget";

  // An indexed line replaces its text; past the end Info adds, Stat does nothing.
  Console::AddLog(Console::LogType::Info, 0, "first");
  Console::AddLog(Console::LogType::Stat, 3, "nowhere");
  // Replacing the 104 characters of the oldest line with 5 makes room, so adding 5 more pushes
  // nothing out and the replaced line is still at the front.
  Console::AddLog(Console::LogType::Info, 999, "added");
  EXPECT_EQ(info->Texts().front(), "first");
  EXPECT_EQ(info->Texts().back(), "added");
  EXPECT_TRUE(Lines(Console::LogType::Stat).empty());

  // This line alone is over the budget. Trimming must still leave the newest line, or the tab
  // would end up empty.
  Console::AddLog(Console::LogType::Currency, std::string(20000, 'b'));
  EXPECT_EQ(Lines(Console::LogType::Currency).size(), 1u) << "a longer line stays alone";
}

TEST_F(ConsoleTest, TwoFingersHeldAndAThirdTapToggle) {
  const Engine::Vector2 a{640, 40}, b{660, 40}, c{680, 40};
  auto visible = [&] { return Window()->IsVisible(); };
  // Fingers 1 and 2 stay down through the first two toggles; only the third is lifted and put down
  // again.
  driver->PointerDown(a, 1);
  driver->PointerDown(b, 2);
  driver->Step();
  EXPECT_FALSE(visible()) << "two fingers alone";
  driver->PointerDown(c, 3);
  driver->Step();
  EXPECT_TRUE(visible());
  driver->PointerUp(c, 3);
  driver->Step();
  driver->PointerDown(c, 3);
  driver->Step();
  EXPECT_FALSE(visible()) << "a second tap of the third finger";
  driver->PointerUp(c, 3);
  // With finger 1 up, the third finger's tap makes just two touches, so the window stays hidden.
  driver->PointerUp(a, 1);
  driver->Step();
  driver->PointerDown(c, 3);
  driver->Step();
  EXPECT_FALSE(visible()) << "one of the two lifted";
  // The remaining fingers are lifted so that the next part begins with no touch held.
  driver->PointerUp(c, 3);
  driver->PointerUp(b, 2);
  driver->Step();

  // Three touches that begin on one frame.
  driver->PointerDown(a, 1);
  driver->PointerDown(b, 2);
  driver->PointerDown(c, 3);
  // There is no step between the three presses, so the lobby sees them all on this one frame and
  // must still toggle.
  driver->Step();
  EXPECT_TRUE(visible());
}

TEST_F(ConsoleTest, OnlyADevelopmentRunLoadsTheWindow) {
  EXPECT_NE(Window(), nullptr);
  // The flag is shared by the whole console and not held by this window, so it is set back at the
  // end for whatever runs next.
  Console::SetDevelopment(false);
  EXPECT_EQ(ConsoleUI::Load(), nullptr);
  // Outside development even a well-formed grant is refused.
  EXPECT_FALSE(Console::Execute("currency 1 500"));
  Console::SetDevelopment(true);
}

}  // namespace
