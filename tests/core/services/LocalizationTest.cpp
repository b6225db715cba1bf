// The text store over the real table pack.
#include <gtest/gtest.h>

#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "platform/engine/Log.h"
#include "platform/tabledb/Database.h"
#include "tables/LocalizationEvent.h"
#include "tables/LocalizationInfo.h"
#include "tests/common/TempDir.h"
#include "tests/core/services/ServicesFixture.h"
#include "ui/framework/Localize.h"
#include "ui/framework/LocalizedText.h"

using namespace Ostrelvane;

namespace {

class Texts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    Localization::Reset();
    IOProcessManager::Reset();
  }
  void TearDown() override {
    Localization::Reset();
    IOProcessManager::Reset();
  }
};

struct LanguageCase {
  SystemLanguage device;
  const char* code;
  const char* text;  // of "system_002"
};

TEST_F(Texts, EachDeviceLanguageGetsItsCodeAndTexts) {
  Localization::Initialize();
  const LanguageCase cases[] = {
      {SystemLanguage::Korean, "ko", "네트워크 연결이 불안정합니다."},
      {SystemLanguage::English, "en", "The network connection is unstable."},
      {SystemLanguage::Japanese, "ja", "ネットワーク接続が不安定です。"},
      {SystemLanguage::ChineseTraditional, "tw", "網路連線不穩定。"},
      // Every other device reads the Korean texts under the default code.
      {SystemLanguage::Other, "kr", "네트워크 연결이 불안정합니다."},
      {SystemLanguage::ChineseSimplified, "kr", "네트워크 연결이 불안정합니다."},
      {SystemLanguage::Unknown, "kr", "네트워크 연결이 불안정합니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Localization::SetLanguage("");  // the next read chooses again
    Localization::SetSystemLanguage(c.device);
    EXPECT_EQ(Localization::Get("system_002"), c.text);
    EXPECT_EQ(Localization::language(), c.code);
  }
}

TEST_F(Texts, MissingIdsAndUnreadTablesGiveNoData) {
  Localization::SetSystemLanguage(SystemLanguage::English);
  EXPECT_FALSE(Localization::IsSet());
  EXPECT_EQ(Localization::Get("system_002"), "NO_DATA") << "nothing loaded yet";
  Localization::Initialize();
  EXPECT_TRUE(Localization::IsSet());
  EXPECT_EQ(Localization::Get("no_such_text"), "NO_DATA");
  EXPECT_FALSE(Localization::HasKey("no_such_text"));
  EXPECT_EQ(Localization::Get("stage_mission_01"), "NO_DATA") << "the mission table is not read";
  // An id of the last table read, in all five codes.
  for (const char* code : {"ko", "kr", "en", "ja", "tw"}) {
    Localization::SetLanguage(code);
    EXPECT_NE(Localization::Get("Event_7day_name_013"), "NO_DATA") << code;
  }
  // A code of no language (a hand-edited option file) reads the default language.
  Localization::SetLanguage("fr");
  EXPECT_EQ(Localization::Get("system_002"), "네트워크 연결이 불안정합니다.");
}

TEST_F(Texts, ADuplicateIdKeepsItsFirstTextAndLoadingGoesOn) {
  using BGData::LocalizationEvent;
  auto add = [](const char* id, const char* en) {
    LocalizationEvent* row = LocalizationEvent::NewEntity();
    ASSERT_NE(row, nullptr);
    row->set_id(id);
    row->set_kr(en);
    row->set_en(en);
    row->set_jp(en);
    row->set_cn(en);
  };
  add("info_002", "Duplicate");  // already defined by LocalizationInfo
  add("test_after_duplicate", "After");
  Localization::SetSystemLanguage(SystemLanguage::English);
  Engine::LogCapture log;
  Localization::Initialize();
  EXPECT_EQ(log.Count("info_002"), 1);
  EXPECT_EQ(Localization::Get("info_002"), "English");
  EXPECT_EQ(Localization::Get("test_after_duplicate"), "After");
  EXPECT_FALSE(Localization::Add("info_002", "en", "Again"));
  EXPECT_EQ(Localization::Get("info_002"), "English");
}

TEST_F(Texts, InitializeRunsOnce) {
  Localization::Add("only_text", "en", "Only");
  Localization::Initialize();
  EXPECT_EQ(Localization::Get("system_002"), "NO_DATA")
      << "texts already present are not joined by the tables";
  Localization::Reset();
  Localization::Initialize();
  Localization::Add("late", "kr", "늦은");
  Localization::Initialize();
  EXPECT_TRUE(Localization::HasKey("late"));
  EXPECT_TRUE(Localization::HasKey("system_002"));
}

TEST_F(Texts, ALanguageChangeQueuesTheOptionFileAndTellsTheUi) {
  TestCommon::TempDir dir;
  ServicesTest::DataObjects data;
  ASSERT_TRUE(IOProcessManager::Configure(dir.Path()));
  IOProcessManager::Initialize();
  Localization::SetSystemLanguage(SystemLanguage::English);
  Localization::Initialize();
  UI::Localize::UseLocalization();
  int changes = 0;
  auto token = UI::LocalizedText::LanguageChanged().Subscribe([&] { ++changes; });

  Localization::SetLanguage("en");
  EXPECT_EQ(UI::LocalizedText::Get("system_002"), "The network connection is unstable.");
  EXPECT_TRUE(IOProcessManager::IsQueued(IOProcessType::Option));
  EXPECT_EQ(changes, 1);
  IOProcessManager::OnUpdate();
  EXPECT_FALSE(IOProcessManager::IsQueued(IOProcessType::Option));

  Localization::SetLanguage("en");  // the same code again
  EXPECT_FALSE(IOProcessManager::IsQueued(IOProcessType::Option));
  EXPECT_EQ(changes, 1);

  Localization::SetLanguage("tw");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(UI::LocalizedText::Get("system_002"), "網路連線不穩定。");
  UI::LocalizedText::LanguageChanged().Unsubscribe(token);
  UI::LocalizedText::SetSource(nullptr);
}

TEST_F(Texts, CurrencySymbolByStoredCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"ko", "\\"}, {"en", "$"}, {"ja", "¥"}, {"kr", "¤"}, {"tw", "¤"}, {"", "¤"},
  };
  for (const auto& [code, symbol] : cases) {
    Localization::SetLanguage(code);
    EXPECT_EQ(Localization::currencyFormat(), symbol) << code;
  }
}

TEST(TextsDevice, LocaleNamesGiveTheDeviceLanguage) {
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"ko_KR.UTF-8", SystemLanguage::Korean},
      {"en_US.UTF-8", SystemLanguage::English},
      {"ja_JP", SystemLanguage::Japanese},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"fr_FR.UTF-8", SystemLanguage::Other},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (const auto& [locale, expected] : cases)
    EXPECT_EQ(Localization::SystemLanguageOfLocale(locale), expected) << locale;
}

}  // namespace
