/*
 * Tests how rewards and currencies are displayed: the look of reward rows, the popup that reveals
 * them one by one, the popup for a missing currency and the currency bar with its energy
 * countdown. Reward looks come from the real tables through a lookup object, while the bar reads
 * amounts and a server clock that the tests set by hand. The reward popup tests run at time scales
 * 1 and 0, so their timings must hold while the game is paused. For the countdown, server time and
 * frame time are separate: a test moves the clock, then steps frames so the bar notices.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "platform/audio/Mixer.h"
#include "platform/ui/RectTransform.h"
#include "tests/core/services/ServicesFixture.h"
#include "tests/ui/framework/Fixture.h"
#include "tests/ui/framework/PlayerData.h"
#include "ui/framework/CurrencyGroup.h"
#include "ui/framework/CurrencyInsufficientPopup.h"
#include "ui/framework/RewardPopup.h"

using namespace Ostrelvane::UI;
using Ostrelvane::BigInteger;
using UiFrameworkTest::SceneTest;

namespace {

// A missing image or sprite gives an empty name, so a comparison fails with readable text instead
// of dereferencing null.
std::string SpriteOf(const Engine::Ref<AtlasImage>& image) {
  return image && image->GetSprite() ? image->GetSprite()->name : "";
}

// ---- reward rows ----

TEST(RewardRowsTest, EachKindTakesItsLookFromThePlayersData) {
  // This test has no scene fixture, so it loads the table pack itself before the first lookup.
  ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
  UiFrameworkTest::TableRewardLooks looks;
  // One reward and the look it must end up with. Rewards that carry "own" values show whether the
  // table look replaces them or they survive as the fallback.
  struct Case {
    RewardData reward;
    const char* icon;
    const char* slot;
    const char* itemTypeIcon;
    const char* gradeIcon;
    int32_t gradeCount;
  };
  // The grade count is the digit that ends the grade name, or 0 without one: a weapon grade of
  // "elite2" gives the icon grade_icon_elite and the count 2.
  const Case cases[] = {
      {{RewardType::REWARD_EXP, 0, 120, "own", "own_slot"}, "icon_exp", "slot_normal", "", "", 0},
      {{RewardType::REWARD_GOLD, 0, BigInteger("123456789012345678901234567890"), "own", "own_slot"},
       "icon_gold",
       "slot_normal",
       "",
       "",
       0},
      {{RewardType::REWARD_GEM, 0, 300, "", ""}, "icon_gem", "slot_normal", "", "", 0},
      {{RewardType::REWARD_DNA, 0, 5, "", ""}, "icon_dna", "slot_normal", "", "", 0},
      {{RewardType::REWARD_ENERGY, 0, 10, "", ""}, "icon_energy", "slot_normal", "", "", 0},
      {{RewardType::REWARD_WEAPON, 300105, 1, "own", "own_slot"},
       "icon_weapon_energy_ball",
       "slot_elite",
       "icon_type_weapon",
       "grade_icon_elite",
       2},
      {{RewardType::REWARD_ARMOR, 310110, 1, "", ""},
       "icon_armor_leather",
       "slot_legend",
       "icon_type_armor",
       "grade_icon_legend",
       0},
      {{RewardType::REWARD_AMULET, 320107, 1, "", ""},
       "icon_amulet_fang",
       "slot_epic",
       "icon_type_amulet",
       "grade_icon_epic",
       1},
      {{RewardType::REWARD_BELT, 330102, 1, "", ""},
       "icon_belt_leather",
       "slot_rare",
       "icon_type_belt",
       "grade_icon_rare",
       0},
      {{RewardType::REWARD_GLOVE, 340101, 1, "", ""},
       "icon_glove_leather",
       "slot_good",
       "icon_type_glove",
       "grade_icon_good",
       0},
      {{RewardType::REWARD_BOOTS, 350100, 1, "", ""},
       "icon_boots_leather",
       "slot_normal",
       "icon_type_boots",
       "grade_icon_normal",
       0},
      // An item the tables do not hold keeps its own look and has no grade marks.
      {{RewardType::REWARD_WEAPON, 999999, 1, "own", "own_slot"},
       "own",
       "own_slot",
       "icon_type_weapon",
       "",
       0},
  };
  std::vector<RewardData> rewards;
  for (const Case& c : cases) rewards.push_back(c.reward);
  auto infos = BuildRewardInfos(rewards, &looks);
  // Results are matched to cases by index, so a differing size has to stop the test before the
  // loop.
  ASSERT_EQ(infos.size(), std::size(cases));
  for (size_t i = 0; i < infos.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(TableDb::EnumName(c.reward.type)) + " " + std::to_string(c.reward.idx));
    EXPECT_EQ(infos[i].icon, c.icon);
    EXPECT_EQ(infos[i].slot, c.slot);
    EXPECT_EQ(infos[i].itemTypeIcon, c.itemTypeIcon);
    EXPECT_EQ(infos[i].gradeIcon, c.gradeIcon);
    EXPECT_EQ(infos[i].gradeCount, c.gradeCount);
    EXPECT_EQ(infos[i].count, c.reward.count);
  }
  // Gold falls back to its own icon when there is no lookup object. Experience still gets icon_exp
  // although its reward also says "own", so that icon does not depend on the lookup.
  auto own = BuildRewardInfos(rewards, nullptr);
  EXPECT_EQ(own[1].icon, "own") << "without the player's data a reward keeps its own look";
  EXPECT_EQ(own[0].icon, "icon_exp");
}

// The popup over the real templates, with the sound table heard through a recording mixer.
class RewardPopupTest : public UiFrameworkTest::TextSceneTest, public ::testing::WithParamInterface<float> {
 protected:
  // The base class loads the tables and texts first. The time scale is set last, so loading and
  // initializing the popup happen before the parameter takes effect.
  void SetUp() override {
    TextSceneTest::SetUp();
    data.soundData.Initialize();
    Ostrelvane::SoundManager::SetMixer(mixer);
    popup = manager->LoadUI<RewardPopup>(RewardPopup::PATH_NAME, RewardPopup::CANVAS);
    ASSERT_NE(popup, nullptr);
    popup->Initialize(&looks);
    driver->SetTimeScale(GetParam());
  }
  void TearDown() override {
    // The mixer is set on a static manager that outlives the test, so it is taken out here to keep
    // it from reaching the next one.
    Ostrelvane::SoundManager::SetMixer(nullptr);
    TextSceneTest::TearDown();
  }
  // Copies the popup's rows into a vector so that tests can index them; rows still waiting for
  // their reveal are included, and ShownRows filters by the active flag.
  [[nodiscard]] std::vector<RewardItem*> Rows() const {
    std::vector<RewardItem*> out;
    for (RewardItem* row : popup->_rewards->GetEnumerable<RewardItem>()) out.push_back(row);
    return out;
  }
  [[nodiscard]] int32_t ShownRows() const {
    int32_t n = 0;
    for (RewardItem* row : Rows()) n += row->GetGameObject().ActiveSelf() ? 1 : 0;
    return n;
  }
  // Reading also clears the mixer's records, so a second call counts only the sounds played since
  // the first.
  [[nodiscard]] int32_t RevealSounds() {
    int32_t n = 0;
    for (const auto& r : mixer->Records()) n += r.clip.find("sfx_reward_entry") != std::string::npos ? 1 : 0;
    mixer->ClearRecords();
    return n;
  }
  // Three currencies around one weapon, at index 2, cover both row layouts. The gem amount is 10
  // to the power of 81, far beyond built-in integers, and exercises the two-letter display suffix.
  static std::vector<RewardData> Four() {
    return {{RewardType::REWARD_GOLD, 0, 1500, "", ""},
            {RewardType::REWARD_EXP, 0, 40, "", ""},
            {RewardType::REWARD_WEAPON, 300105, 1, "", ""},
            {RewardType::REWARD_GEM, 0, BigInteger("1" + std::string(81, '0')), "", ""}};
  }

  ServicesTest::DataObjects data;
  std::shared_ptr<Audio::Mixer> mixer = std::make_shared<Audio::Mixer>(Audio::Mixer::Mode::Silent);
  UiFrameworkTest::TableRewardLooks looks;
  RewardPopup* popup = nullptr;
  std::vector<bool> reports;
};

TEST_P(RewardPopupTest, RevealsRowByRowWithASoundAndClosesOnlyOnceAllAreShown) {
  popup->Show(Four(), [this](bool r) { reports.push_back(r); });
  ASSERT_EQ(Rows().size(), 4u);
  EXPECT_EQ(ShownRows(), 1) << "the first row shows at once";
  EXPECT_FALSE(popup->_close->Interactable());
  // The steps add up to 0.08 s, 0.155 s and 0.315 s, at which two, three and four rows must be
  // visible.
  driver->StepSeconds(0.08f);
  EXPECT_EQ(ShownRows(), 2);
  driver->StepSeconds(0.075f);
  EXPECT_EQ(ShownRows(), 3);
  EXPECT_FALSE(driver->Click("Canvas/Canvas4/SafeArea/RewardPopup/Close")) << "not before every row is shown";
  driver->StepSeconds(0.16f);
  EXPECT_EQ(ShownRows(), 4);
  // Four sounds for four rows means the row shown immediately plays one too.
  EXPECT_EQ(RevealSounds(), 4);
  EXPECT_TRUE(popup->_close->Interactable()) << "usable after about 0.3 s";
  driver->StepSeconds(0.3f);  // the open animation is over
  ASSERT_TRUE(driver->Click("Canvas/Canvas4/SafeArea/RewardPopup/Close"));
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(popup->IsShow());
  // Closing this popup passes false to the callback.
  EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_P(RewardPopupTest, RowsShowTheMarksOfTheirKind) {
  popup->Show(Four(), nullptr);
  driver->StepSeconds(0.5f);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  // Suffixes advance by thousands: 1500 is 1.5 times 10 to the 3, hence "1.5a". Single letters
  // reach z at 10 to the 78, so 10 to the 81, the 27th step, becomes "aa".
  EXPECT_EQ(rows[0]->_count->GetText(), "1.5a");
  EXPECT_EQ(rows[3]->_count->GetText(), "1aa") << "a big amount in its display form";
  EXPECT_EQ(SpriteOf(rows[1]->_icon), "icon_exp");
  // Currency rows use the plain icon and the amount; the weapon at index 2 is the opposite, with
  // an item icon and no amount.
  for (int32_t i : {0, 1, 3}) {
    EXPECT_TRUE(rows[i]->_icon->GetGameObject().ActiveSelf()) << i;
    EXPECT_TRUE(rows[i]->_count->GetGameObject().ActiveSelf()) << i;
    EXPECT_FALSE(rows[i]->_itemIcon->GetGameObject().ActiveSelf()) << i;
    EXPECT_FALSE(rows[i]->_gradeCount->GetGameObject().ActiveSelf()) << i;
  }
  RewardItem* weapon = rows[2];
  EXPECT_FALSE(weapon->_icon->GetGameObject().ActiveSelf());
  EXPECT_FALSE(weapon->_count->GetGameObject().ActiveSelf());
  EXPECT_EQ(SpriteOf(weapon->_itemIcon), "icon_weapon_energy_ball");
  EXPECT_EQ(SpriteOf(weapon->_slot), "slot_elite");
  EXPECT_EQ(SpriteOf(weapon->_gradIcon), "grade_icon_elite");
  EXPECT_EQ(SpriteOf(weapon->_itemTypeIcon), "icon_type_weapon");
  EXPECT_TRUE(weapon->_gradeCountSlot->GetGameObject().ActiveSelf()) << "the grade marks it is given";
  EXPECT_EQ(weapon->_gradeCount->GetText(), "2");
}

TEST_P(RewardPopupTest, ATitleHoldsForOneShowingAndNoRowsCloseAtOnce) {
  // The title is given as a text key and appears as its English text. The second Show below has no
  // SetTitle before it and must return to the default title.
  popup->SetTitle("info_028");
  popup->Show(std::vector<RewardData>{}, nullptr);
  EXPECT_EQ(popup->_title->GetText(), "Claim");
  EXPECT_TRUE(popup->_close->Interactable()) << "nothing to reveal";
  popup->Hide();
  popup->Show(Four(), nullptr);
  EXPECT_EQ(popup->_title->GetText(), "Get Reward");
}

// A package pays up to a dozen kinds: every row stays inside the panel and above the close hint,
// and what the grid's two rows hold keeps the template's size, a later showing too.
TEST_P(RewardPopupTest, EveryRowFitsThePanelAboveTheCloseHint) {
  const std::string root = "Canvas/Canvas4/SafeArea/RewardPopup/Panel";
  // Screen rectangles put rows, panel and hint into one coordinate space, although they sit at
  // different depths of the hierarchy.
  auto rectOf = [&](Engine::GameObject& go) { return go.GetComponent<Gui::RectTransform>()->ScreenRect(); };
  float fullWidth = 0;
  // Eight rewards are the most that fit without shrinking, and nine the first count beyond that.
  // The closing 4 comes after 12 so that a size reduced for a long list would be caught if it
  // stayed.
  for (const size_t count : {4u, 8u, 9u, 12u, 4u}) {
    SCOPED_TRACE(count);
    std::vector<RewardData> rewards;
    for (size_t i = 0; i < count; ++i) rewards.push_back({RewardType::REWARD_GOLD, 0, 100, "", ""});
    popup->Show(rewards, nullptr);
    // Four rows take about 0.3 s to reveal, so twelve need about 0.9 s at that pace; 2 s leaves
    // room for the animation as well.
    driver->StepSeconds(2.0f);
    const Engine::Rect panel = rectOf(*driver->Find(root));
    const Engine::Rect hint = rectOf(*driver->Find(root + "/CloseText"));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), count);
    for (RewardItem* row : rows) {
      const Engine::Rect r = rectOf(row->GetGameObject());
      EXPECT_GE(r.x, panel.x);
      EXPECT_LE(r.x + r.width, panel.x + panel.width);
      // Screen y grows upwards here, so a row above the hint starts at or beyond the hint's top
      // edge.
      EXPECT_GE(r.y, hint.y + hint.height) << "over the close hint";
      EXPECT_LE(r.y + r.height, panel.y + panel.height);
    }
    const float width = rectOf(rows[0]->GetGameObject()).width;
    // The first pass, with four rows, sets the reference width for the later ones.
    if (fullWidth == 0) fullWidth = width;
    if (count <= 8) {
      EXPECT_FLOAT_EQ(width, fullWidth) << "two rows need no shrinking";
    }
    popup->Hide();
    driver->StepSeconds(0.5f);
  }
}

// At scale 0 game time stands still, so the reveal and the animations pass only if they use real
// time.
INSTANTIATE_TEST_SUITE_P(TimeScales, RewardPopupTest, ::testing::Values(1.0f, 0.0f));

// ---- currency-insufficient popup ----

class ShortCuts final : public Ostrelvane::IShortCutHandler {
 public:
  // Records the requested destination instead of going there, so a test can compare the list of
  // jumps.
  void OnTouch(LinkType link) override { links.push_back(link); }
  std::vector<LinkType> links;
};

TEST_F(SceneTest, TheShortCurrencyPopupJumpsWhereTheCurrencyCanBeHad) {
  auto* popup = manager->LoadUI<CurrencyInsufficientPopup>(CurrencyInsufficientPopup::PATH_NAME,
                                                           CurrencyInsufficientPopup::CANVAS);
  ASSERT_NE(popup, nullptr);
  const std::string go = "Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup/Panel/Go";
  ShortCuts handler;
  // The popup is given the address of a local object, which must stay alive while its button can
  // be clicked.
  popup->Initialize(&handler);
  struct Case {
    CurrencyType type;
    // An empty value means the currency has no place to jump to; the button then leaves the popup
    // open.
    std::optional<LinkType> link;
  };
  for (Case c :
       {Case{CurrencyType::Gold, LinkType::LINK_SHOP_GOLD}, Case{CurrencyType::Gem, LinkType::LINK_SHOP_GEM},
        Case{CurrencyType::Energy, LinkType::LINK_ENERGY_RECHARGE},
        Case{CurrencyType::Dna, LinkType::LINK_CHALLENGE}, Case{CurrencyType::Key, std::nullopt}}) {
    handler.links.clear();
    popup->Set(c.type, "Not Enough", "You need 5 more.", "Get more in the shop.", "icon_gold", "slot_normal");
    popup->Show();
    driver->StepSeconds(0.5f);
    ASSERT_TRUE(driver->Click(go));
    if (c.link) {
      EXPECT_EQ(handler.links, std::vector<LinkType>{*c.link});
      EXPECT_FALSE(popup->IsShow());
    } else {
      EXPECT_TRUE(handler.links.empty()) << "a key has nowhere to jump";
      EXPECT_TRUE(popup->IsShow());
    }
  }
  EXPECT_EQ(SpriteOf(popup->_icon), "icon_gold");
  EXPECT_EQ(SpriteOf(popup->_slot), "slot_normal");
  EXPECT_EQ(popup->_desc->GetText(), "You need 5 more.");
  // The key case ran last and left the popup open, so the button can still be clicked here. Moving
  // that case forward would leave the popup closed at this point.
  popup->Initialize(nullptr);
  ASSERT_TRUE(driver->Click(go));
  EXPECT_FALSE(popup->IsShow()) << "without a handler the button only closes";
}

// ---- currency bar ----

class CurrencyBarTest : public SceneTest, public ICurrencyGroupUIManager {
 protected:
  // The fixture itself implements the bar's click interface and records the clicked types. Energy
  // starts at 29, one below the maximum of 30, so a countdown is due as soon as a test initializes
  // the bar with one.
  void SetUp() override {
    SceneTest::SetUp();
    bar = manager->LoadUI<CurrencyGroup>(CurrencyGroup::PATH_NAME, 3);
    ASSERT_NE(bar, nullptr);
    source.values = {{CurrencyType::Gold, BigInteger("123456789012345678901234567890")},
                     {CurrencyType::Gem, 250},
                     {CurrencyType::Energy, 29},
                     {CurrencyType::Dna, 0}};
  }
  void OnClickCurrency(CurrencyType type) override { clicks.push_back(type); }
  // Dereferences the lookup directly, so the bar must be loaded and have an energy slot. Types
  // without a slot, such as Key, must not be fetched this way.
  [[nodiscard]] CurrencyItem& Energy() const { return *bar->Find(CurrencyType::Energy); }
  [[nodiscard]] bool CoolTimeShown() const { return Energy()._coolTime->GetGameObject().ActiveSelf(); }
  // The server clock moves before the frames run, so a countdown update during those frames
  // already sees the new time.
  void Advance(int32_t seconds) {
    source.now += std::chrono::seconds(seconds);
    driver->StepSeconds(static_cast<float>(seconds));
  }

  UiFrameworkTest::TestCurrencyBarSource source;
  CurrencyGroup* bar = nullptr;
  std::vector<CurrencyType> clicks;
};

TEST_F(CurrencyBarTest, ShowsEachAmountAndEnergyOverItsMaximum) {
  bar->Initialize(&source, true);
  bar->SetManager(this);
  EXPECT_EQ(bar->Find(CurrencyType::Gold)->_text->GetText(), "123456789012345678901234567890");
  EXPECT_EQ(bar->Find(CurrencyType::Gem)->_text->GetText(), "250");
  EXPECT_EQ(Energy()._text->GetText(), "29/30");
  EXPECT_TRUE(CoolTimeShown());
  source.values[CurrencyType::Energy] = 35;
  // Changing the source does not touch the labels; the slot reads the amount again on this call.
  // At 35 of 30 there is nothing left to recharge, so the countdown stops and hides.
  bar->UpdateCurrency(CurrencyType::Energy);
  EXPECT_EQ(Energy()._text->GetText(), "35/30");
  EXPECT_FALSE(CoolTimeShown());
  EXPECT_FALSE(Energy().IsCountingDown());
  bar->UpdateCurrency(CurrencyType::Key);  // no slot: ignored

  ASSERT_TRUE(driver->Click("Canvas/Canvas3/SafeArea/CurrencyGroup/Slots/Gem"));
  ASSERT_TRUE(driver->Click("Canvas/Canvas3/SafeArea/CurrencyGroup/Slots/Energy"));
  EXPECT_EQ(clicks, (std::vector<CurrencyType>{CurrencyType::Gem, CurrencyType::Energy}));
  bar->ShowConsumeValue(CurrencyType::Energy, -5);
  EXPECT_EQ(Energy()._consumeText->GetText(), "-5");
  EXPECT_TRUE(Energy()._consumeEffect->ActiveSelf());
  bar->ShowCurrencyItem(CurrencyType::Dna, false);
  EXPECT_FALSE(bar->Find(CurrencyType::Dna)->GetGameObject().ActiveSelf());
}

TEST_F(CurrencyBarTest, TheCountdownFollowsServerTimeAndSendsTheFreeRecharge) {
  struct Step {
    int32_t elapsed;  // server seconds since the recharge started
    const char* shown;
  };
  source.now = source.rechargeStart + std::chrono::seconds(1);
  bar->Initialize(&source, true);
  // A recharge takes 1200 s, so one second after its start 1199 s remain, shown as 19:59.
  EXPECT_EQ(Energy()._coolTime->GetText(), "19:59");
  // Remaining time is 1200 minus the elapsed seconds: 1139 leaves 61 s, or 01:01, and 1198 and
  // 1199 leave 2 s and 1 s.
  for (Step s : {Step{1139, "01:01"}, Step{1198, "00:02"}, Step{1199, "00:01"}}) {
    source.now = source.rechargeStart + std::chrono::seconds(s.elapsed);  // server time jumps: no drift
    // Slightly more than one second of frames lets a once-per-second update fall inside the step.
    driver->StepSeconds(1.01f);
    EXPECT_EQ(Energy()._coolTime->GetText(), s.shown) << s.elapsed;
  }
  EXPECT_EQ(source.requests, 0);
  // The network client writes the new amount and start time before it answers.
  source.onRequest = [&] {
    source.values[CurrencyType::Energy] = 30;
    source.rechargeStart = source.now;
  };
  // This brings the elapsed time to exactly 1200 s, so the remaining time hits zero and the
  // request goes out.
  Advance(1);
  EXPECT_EQ(source.requests, 1);
  EXPECT_EQ(Energy()._text->GetText(), "30/30") << "the answer refreshes the slot";
  EXPECT_FALSE(CoolTimeShown());
  // The amount is now at its maximum, so no new countdown starts and no second request may follow.
  Advance(5);
  EXPECT_EQ(source.requests, 1);
}

TEST_F(CurrencyBarTest, ALateStartSendsAtOnceAndAFailureLeavesNoCountdown) {
  // 1500 s is 300 s past the end of the recharge, so Initialize itself sends the request.
  source.now = source.rechargeStart + std::chrono::seconds(1500);
  source.answer = false;
  bar->Initialize(&source, true);
  EXPECT_EQ(source.requests, 1) << "no negative countdown: the request goes at once";
  EXPECT_FALSE(CoolTimeShown());
  EXPECT_FALSE(Energy().IsCountingDown());
  // The failed answer is not retried by passing time; a new attempt needs a refresh of the slot.
  Advance(3);
  EXPECT_EQ(source.requests, 1) << "nothing runs until the next refresh";

  // A refresh restarts from the user's current start time.
  source.rechargeStart = source.now - std::chrono::seconds(600);
  bar->UpdateCurrency(CurrencyType::Energy);
  // The start time was set 600 s back, so 1200 minus 600 leaves ten minutes.
  EXPECT_EQ(Energy()._coolTime->GetText(), "10:00");
  EXPECT_TRUE(CoolTimeShown());
}

TEST_F(CurrencyBarTest, ABarWithoutCountdownOnlyShowsTheAmount) {
  source.values[CurrencyType::Energy] = 12;
  source.now = source.rechargeStart + std::chrono::seconds(1500);  // a countdown would send at once
  // The second argument switches the countdown off; the maximum still appears beside the amount.
  bar->Initialize(&source, false);
  EXPECT_EQ(Energy()._text->GetText(), "12/30");
  EXPECT_FALSE(Energy().IsCountingDown());
  EXPECT_EQ(source.requests, 0);
}

TEST_F(CurrencyBarTest, ADestroyedBarEndsItsCountdown) {
  bar->Initialize(&source, true);
  ASSERT_TRUE(Energy().IsCountingDown());
  Engine::Destroy(&bar->GetGameObject());
  // Running a frame lets the destruction take effect before the clock moves; from here on bar must
  // not be used.
  driver->Step();
  // 1300 s exceeds the 1200 s recharge, so a countdown that survived its bar would send a request
  // in the next frames.
  source.now += std::chrono::seconds(1300);
  driver->StepSeconds(2);
  EXPECT_EQ(source.requests, 0);
}

}  // namespace
