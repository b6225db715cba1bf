// The alert banner, the effect list and the control hint from their real templates and texts:
// the banner's time and sound, the list's reveal that holds its close, the finger's loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "data/GameMode.h"
#include "data/Option.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "tables/TableConstraints.h"
#include "tests/ui/battle/BattleUiFixture.h"
#include "ui/battle/BattleAlertPopup.h"
#include "ui/battle/BattleEffectInfoPopup.h"
#include "ui/battle/ControlTutorialPopup.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;

constexpr int32_t FPS = 60;
constexpr const char* LIST = "Canvas/Canvas4/SafeArea/BattleEffectInfoPopup/Panel/";

class BattleAlerts : public BattleUiTest::SkillRowsTest {
 protected:
  [[nodiscard]] bool Shown(const std::string& path) {
    Engine::GameObject* go = driver->Find(path);
    return go != nullptr && go->ActiveInHierarchy();
  }
  static int32_t Frames(float seconds) { return static_cast<int32_t>(std::lround(seconds * FPS)); }
};

// A second alert 3 s after the first holds the banner a full duration from itself, with its own
// text; the sound plays three times 1.5 s apart per alert, and not at all with effects off.
TEST_F(BattleAlerts, ASecondAlertRestartsTheBannerAndItsSound) {
  const float duration = Table::Constraints::BATTLE_ALERT_DURATION;
  ASSERT_GT(duration, 3.5f);
  struct Case {
    bool sfx;
    int32_t soundsAfterFirst;  // 3 s in: at 0 and 1.5 s
    int32_t soundsAfterSecond;
  };
  for (const Case c : {Case{true, 2, 3}, Case{false, 0, 0}}) {
    SCOPED_TRACE(c.sfx ? "effects on" : "effects off");
    auto* alert = manager->LoadUI<BattleAlertPopup>("BattleAlert", 2);
    ASSERT_NE(alert, nullptr);
    Data::Option option;
    option.SetSfx(c.sfx);
    alert->Initialize(&option);
    auto* label = alert->_labelTransform.Get();
    ASSERT_NE(label, nullptr);

    alert->Show("battle_001");
    driver->Step(Frames(3) - 2);  // the third sound would be due at 3 s
    EXPECT_EQ(alert->AlertSoundsPlayed(), c.soundsAfterFirst);
    alert->Show("battle_002");
    EXPECT_EQ(driver->Text("Canvas/Canvas2/SafeArea/BattleAlert/Banner/Text"),
              Localization::Get("battle_002"));
    float peak = 1;
    for (int32_t f = 0; f < Frames(duration) - 3; ++f) {
      driver->Step();
      peak = std::max(peak, label->GetTransform().LocalScale().x);
    }
    EXPECT_TRUE(alert->IsShow()) << "hidden by the first alert's time";
    EXPECT_NEAR(peak, BattleAlertPopup::TARGET_SCALE.x, 0.01f) << "the label bounces to its peak";
    EXPECT_LE(peak, BattleAlertPopup::TARGET_SCALE.x + 1e-4f);
    driver->Step(6);
    EXPECT_FALSE(alert->IsShow());
    EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 1) << "at rest for the next alert";
    driver->Step(Frames(2));
    EXPECT_EQ(alert->AlertSoundsPlayed(), c.soundsAfterSecond);
    Engine::Destroy(&alert->GetGameObject());
    driver->Step();
  }
}

// The banner runs on game time: a paused battle holds it, and its sound, where they are.
TEST_F(BattleAlerts, APausedBattleHoldsTheBanner) {
  auto* alert = manager->LoadUI<BattleAlertPopup>("BattleAlert", 2);
  ASSERT_NE(alert, nullptr);
  alert->Show("battle_001");
  driver->Step(Frames(1));
  Engine::Time::SetTimeScale(0);
  driver->Step(Frames(10));
  EXPECT_TRUE(alert->IsShow());
  EXPECT_EQ(alert->AlertSoundsPlayed(), 1);
  Engine::Time::SetTimeScale(1);
  driver->Step(Frames(Table::Constraints::BATTLE_ALERT_DURATION));
  EXPECT_FALSE(alert->IsShow());
  EXPECT_EQ(alert->AlertSoundsPlayed(), 3);
}

class BattleEffectList : public BattleAlerts {
 protected:
  void SetUp() override {
    BattleAlerts::SetUp();
    gameMode.Initialize();
    popup = manager->LoadUI<BattleEffectInfoPopup>("BattleEffectInfoPopup", 4);
    ASSERT_NE(popup, nullptr);
    popup->Initiailze(&gameMode);
    popup->Hide();
    Engine::Time::SetTimeScale(0);  // the challenge pauses before it shows the list
  }
  [[nodiscard]] std::vector<bool> Rows() {
    std::vector<bool> rows;
    rows.reserve(5);
    for (int32_t i = 0; i < 5; ++i) rows.push_back(Shown(std::string(LIST) + "Rows/Row" + std::to_string(i)));
    return rows;
  }

  Data::GameMode gameMode;
  BattleEffectInfoPopup* popup = nullptr;
};

// Three effects: rows 0 to 2 come 0.075 s apart and the close hint 0.75 s after the last, at
// 0.975 s of real time; until then neither the close button nor a close call takes it down.
TEST_F(BattleEffectList, RowsRevealOnRealTimeAndTheCloseWaitsForTheHint) {
  std::vector<bool> answers;
  const BattleEffectInfoPopup::BattleEffects effects{{BattleEffectType::FASTER_ENEMIES, 1.05f},
                                                     {BattleEffectType::NIGHTSIGHT, 6},
                                                     {BattleEffectType::TWIN_BOSS, 1}};
  popup->Show(effects, [&](bool ok) { answers.push_back(ok); });
  std::vector<int32_t> rowFrames(3, -1);
  int32_t hintFrame = -1;
  for (int32_t f = 0; f <= Frames(1.2f) && hintFrame < 0; ++f) {
    const std::vector<bool> rows = Rows();
    for (size_t i = 0; i < 3; ++i)
      if (rows[i] && rowFrames[i] < 0) rowFrames[i] = f;
    EXPECT_FALSE(rows[3] || rows[4]) << "a row past the effects showed at frame " << f;
    if (Shown(std::string(LIST) + "CloseText")) {
      hintFrame = f;
      break;
    }
    // Every way to close before the hint is refused.
    popup->Close();
    driver->Click(std::string(LIST) + "Close");
    ASSERT_TRUE(popup->IsShow()) << "closed at frame " << f;
    driver->Step();
  }
  EXPECT_EQ(rowFrames[0], 0);
  EXPECT_NEAR(rowFrames[1], 0.075f * FPS, 1);
  EXPECT_NEAR(rowFrames[2], 0.15f * FPS, 2);
  EXPECT_NEAR(hintFrame, 0.975f * FPS, 3);
  EXPECT_TRUE(answers.empty());

  const std::string row0 = driver->Text(std::string(LIST) + "Rows/Row0/Description").value_or("");
  const auto& info = gameMode.battleEffectInfo().at(BattleEffectType::FASTER_ENEMIES);
  EXPECT_EQ(row0,
            "<color=#0BFF00>" + Localization::Get(info.name) + "</color> : " + Localization::Get(info.desc));
  ASSERT_TRUE(driver->Click(std::string(LIST) + "Close"));
  driver->Step();
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(Rows(), std::vector<bool>(5, false)) << "every row hidden for the next phase";
}

// Fewer effects than rows leave the rest hidden; more than the five rows show the first five.
TEST_F(BattleEffectList, TheRowsFollowTheCount) {
  struct Case {
    BattleEffectInfoPopup::BattleEffects effects;
    size_t shown;
  };
  const std::vector<Case> cases{{{{BattleEffectType::POWER_UP_ENEMIES, 2}}, 1},
                                {{{BattleEffectType::FASTER_ENEMIES, 1},
                                  {BattleEffectType::CHANGE_ITEM_DROP_RATE, 1},
                                  {BattleEffectType::POWER_UP_ENEMIES, 1},
                                  {BattleEffectType::NIGHTSIGHT, 1},
                                  {BattleEffectType::TWIN_BOSS, 1},
                                  {BattleEffectType::CHAOS_BLADE_COLLECT_SOUL, 1}},
                                 5},
                                {{}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    int32_t answers = 0;
    popup->Show(c.effects, [&](bool) { ++answers; });
    ASSERT_TRUE(driver->StepUntil([&] { return popup->closable(); }, FPS * 2));
    std::vector<bool> expected(5, false);
    std::fill_n(expected.begin(), c.shown, true);
    EXPECT_EQ(Rows(), expected);
    popup->Close();
    popup->Close();
    EXPECT_EQ(answers, 1);
  }
}

// The hint's finger runs a loop of 2π / 4 ≈ 1.57 s on real time, right of the start and then
// left of it, while the time scale is 0; its text pulses from opaque to clear in 1 s and back.
TEST_F(BattleAlerts, TheControlHintTracesItsLoopsOnRealTime) {
  Engine::Time::SetTimeScale(0);
  auto* hint = manager->LoadUI<ControlTutorialPopup>("ControlTutorialPopup", 6);
  ASSERT_NE(hint, nullptr);
  auto* finger = hint->_finger.Get();
  auto* text = hint->_description.Get();
  ASSERT_TRUE(finger != nullptr && text != nullptr);
  EXPECT_EQ(text->GetText(), Localization::Get("battle_006"));
  const Engine::Vector2 start = hint->_startPos;
  const float loop = ControlTutorialPopup::TWO_PI / hint->_speed;
  EXPECT_NEAR(loop, 1.57f, 0.01f);

  struct Lap {
    float minX = 1e9f, maxX = -1e9f;
  };
  std::vector<Lap> laps(2);
  std::vector<float> alpha;
  const int32_t perLap = static_cast<int32_t>(std::ceil(loop * FPS));
  for (int32_t f = 0; f < 2 * perLap; ++f) {
    driver->Step();
    const float x = finger->AnchoredPosition().x - start.x;
    Lap& lap = laps[(f + 1) / perLap < 1 ? 0 : 1];
    lap.minX = std::min(lap.minX, x);
    lap.maxX = std::max(lap.maxX, x);
    if ((f + 1) % (FPS / 2) == 0) alpha.push_back(text->GetColor().a);
  }
  const float width = 2 * hint->_scale.x;
  EXPECT_NEAR(laps[0].maxX, width, 1);
  EXPECT_GE(laps[0].minX, -1);
  EXPECT_NEAR(laps[1].minX, -width, 1);
  EXPECT_LE(laps[1].maxX, 1);
  // 0.5, 1, 1.5, 2, 2.5, 3 s.
  ASSERT_GE(alpha.size(), 6u);
  for (const auto& [i, want] :
       std::vector<std::pair<size_t, float>>{{0, 0.5f}, {1, 0}, {2, 0.5f}, {3, 1}, {5, 0}})
    EXPECT_NEAR(alpha[i], want, 0.02f) << "at " << (i + 1) * 0.5f << " s";

  hint->GetGameObject().SetActive(false);
  const Engine::Vector2 held = finger->AnchoredPosition();
  driver->Step(10);
  EXPECT_FLOAT_EQ(finger->AnchoredPosition().x, held.x) << "disabled, it stands still";
}

}  // namespace
