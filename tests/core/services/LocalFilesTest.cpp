// The local files over real enciphered save files in a temporary data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "core/IOPGame.h"
#include "core/IOPLogin.h"
#include "core/IOPOption.h"
#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/common/FailingFileSystem.h"
#include "tests/common/TempDir.h"
#include "tests/core/services/ServicesFixture.h"

using namespace Ostrelvane;
namespace fs = std::filesystem;

namespace {

// Lines at warning level or above that mention the text.
int32_t Problems(const Engine::LogCapture& log, std::string_view text) {
  int32_t n = 0;
  for (const auto& line : log.Lines())
    n += line.level >= Engine::LogLevel::Warning && line.message.find(text) != std::string::npos;
  return n;
}

// Which files were put in place, in order.
struct CountingFileSystem : SaveFile::PosixFileSystem {
  std::vector<std::string> placed;
  std::error_code Rename(const fs::path& from, const fs::path& to) override {
    placed.push_back(to.filename().string());
    return PosixFileSystem::Rename(from, to);
  }
};

// Stands for the lobby scene, which drains the write queue once a frame.
struct Lobby : Engine::Component {
  void Update() override { IOProcessManager::OnUpdate(); }
};

class LocalFiles : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override {
    IOProcessManager::Reset();
    Localization::Reset();
  }

  // The app's start-up: the data objects exist, then the files are set up and read.
  void Restart(SaveFile::FileSystem* fileSystem = nullptr, std::optional<std::string> secret = std::nullopt) {
    IOProcessManager::Reset();
    Localization::Reset();
    Localization::SetSystemLanguage(SystemLanguage::English);
    data.emplace();
    const bool configured = secret ? IOProcessManager::Configure(dir.Path(), *secret, fileSystem)
                                   : IOProcessManager::Configure(dir.Path(), fileSystem);
    ASSERT_TRUE(configured);
    IOProcessManager::Initialize();
    IOProcessManager::ReadDataAll();
  }

  static IOPGame& Game() { return *IOProcessManager::GetIOProcess<IOPGame>(IOProcessType::Game); }
  static IOPLogin& Login() { return *IOProcessManager::GetIOProcess<IOPLogin>(IOProcessType::Login); }
  [[nodiscard]] fs::path FileOf(std::string_view name) const { return dir.Path() / "SaveV1" / name; }

  void WriteChapter(int32_t chapter) {
    data->stageData.currentChapter = chapter;
    IOProcessManager::Write(IOProcessType::Game, true);
  }

  TestCommon::TempDir dir;
  std::optional<ServicesTest::DataObjects> data;
};

TEST_F(LocalFiles, FreshInstallHasTheDefaults) {
  EXPECT_EQ(IOProcessManager::GetPath("Game"), "SaveV1/Game");
  EXPECT_EQ(Game().data().currentChapter, 1);
  EXPECT_TRUE(Game().data().noticeInfos().empty());
  EXPECT_EQ(Login().data().type, LoginType::None);
  const Data::Option& o = data->optionData;
  EXPECT_TRUE(o.bgm && o.sfx && o.vibrate && o.effect);
  EXPECT_EQ(o.quality, 0);
  EXPECT_EQ(o.joystick, 0);
  EXPECT_EQ(Localization::language(), "en");
  bool answered = true;
  Game().Read([&](bool loaded) { answered = loaded; });
  EXPECT_FALSE(answered) << "no file: nothing loaded";
  EXPECT_FALSE(fs::exists(dir.Path() / "SaveV1")) << "reading makes no files";
  EXPECT_EQ(IOProcessManager::GetIOProcess(IOProcessType::None), nullptr);
  IOProcessManager::Write(IOProcessType::End, true);  // no file object: nothing happens
}

TEST_F(LocalFiles, GameOptionAndLoginRoundTrip) {
  data->stageData.currentChapter = 4;
  data->noticeData.noticeInfos = {{"2024-01-01T00:00:00", true}, {"2024-02-01T00:00:00", false}};
  Data::Option& o = data->optionData;
  o.bgm = false;
  o.vibrate = false;
  o.quality = 2;
  o.joystick = 1;
  Localization::SetLanguage("ja");
  IOProcessManager::Write(IOProcessType::Game, true);
  IOProcessManager::Write(IOProcessType::Option, true);
  // A sign-in record as an earlier build left it; the game only reads it.
  IOPLogin::LoginData login;
  login.type = LoginType::Custom;
  login.loginId = "record-7";
  login.accountChanged = true;
  ASSERT_EQ(IOProcessManager::Store()->Save("SaveV1/Login", "SaveV1/Login", login.Encode()),
            SaveFile::Status::Ok);

  Restart();
  EXPECT_EQ(Game().data().currentChapter, 4);
  EXPECT_EQ(data->stageData.currentChapter, 1) << "reading Game only keeps its payload";
  ASSERT_NE(Game().data().GetNoticeInfo("2024-01-01T00:00:00"), nullptr);
  EXPECT_TRUE(Game().data().GetNoticeInfo("2024-01-01T00:00:00")->readed);
  EXPECT_FALSE(Game().data().GetNoticeInfo("2024-02-01T00:00:00")->readed);
  EXPECT_EQ(Game().data().GetNoticeInfo("2024-03-01T00:00:00"), nullptr);
  EXPECT_FALSE(data->optionData.bgm);
  EXPECT_TRUE(data->optionData.sfx);
  EXPECT_FALSE(data->optionData.vibrate);
  EXPECT_TRUE(data->optionData.effect);
  EXPECT_EQ(data->optionData.quality, 2);
  EXPECT_EQ(data->optionData.joystick, 1);
  EXPECT_EQ(Localization::language(), "ja");
  EXPECT_EQ(Login().data().type, LoginType::Custom);
  EXPECT_EQ(Login().data().loginId, "record-7");
  EXPECT_TRUE(Login().data().accountChanged);
}

TEST_F(LocalFiles, ReadMarksSurviveRestartsAndOutliveTheirNotices) {
  data->noticeData.noticeInfos = {{"n1", true}};
  IOProcessManager::Write(IOProcessType::Game, true);
  Restart();
  data->noticeData.noticeInfos = {{"n2", false}};  // n1 is gone from the server
  IOProcessManager::Write(IOProcessType::Game, true);
  Restart();
  ASSERT_NE(Game().data().GetNoticeInfo("n1"), nullptr);
  EXPECT_TRUE(Game().data().GetNoticeInfo("n1")->readed);
  ASSERT_NE(Game().data().GetNoticeInfo("n2"), nullptr);
  EXPECT_FALSE(Game().data().GetNoticeInfo("n2")->readed);

  Game().Delete();
  EXPECT_FALSE(fs::exists(FileOf("Game")));
  EXPECT_EQ(Game().data().currentChapter, 1);
  EXPECT_TRUE(Game().data().noticeInfos().empty());
}

struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> spoil;
  std::optional<std::string> secret;  // the key the next start reads with
};
void PrintTo(const BadFile& bad, std::ostream* os) {
  *os << bad.name;
}

class LocalFilesBad : public LocalFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LocalFilesBad, ReadAsAbsentWithOneLineAndTheGameGoesOn) {
  WriteChapter(6);
  data->optionData.quality = 3;
  IOProcessManager::Write(IOProcessType::Option, true);
  GetParam().spoil(FileOf("Game"));

  Engine::LogCapture log;
  Restart(nullptr, GetParam().secret);
  EXPECT_EQ(Game().data().currentChapter, 1);
  EXPECT_EQ(Problems(log, "SaveV1/Game"), 1);
  if (!GetParam().secret) {
    EXPECT_EQ(data->optionData.quality, 3) << "the other files are untouched";
  }

  WriteChapter(2);  // the next write replaces the bad file
  Restart(nullptr, GetParam().secret);
  EXPECT_EQ(Game().data().currentChapter, 2);
}

std::vector<uint8_t> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void Put(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalFilesBad,
    ::testing::Values(BadFile{"FlippedByte",
                              [](const fs::path& p) {
                                auto b = Bytes(p);
                                b[b.size() / 2] ^= 0x40;
                                Put(p, b);
                              },
                              std::nullopt},
                      BadFile{"Truncated",
                              [](const fs::path& p) {
                                auto b = Bytes(p);
                                b.resize(b.size() / 2);
                                Put(p, b);
                              },
                              std::nullopt},
                      BadFile{"Empty", [](const fs::path& p) { Put(p, {}); }, std::nullopt},
                      BadFile{"OtherKey", [](const fs::path&) {}, std::string("another device's secret")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalFiles, AFileWithoutItsOwnPayloadReadsAsAbsent) {
  IOPOption::OptionData other;
  ASSERT_EQ(IOProcessManager::Store()->Save("SaveV1/Game", "SaveV1/Game", other.Encode()),
            SaveFile::Status::Ok);
  ASSERT_EQ(IOProcessManager::Store()->Save("SaveV1/Option", "SaveV1/Option", 42), SaveFile::Status::Ok);
  Engine::LogCapture log;
  Restart();
  EXPECT_EQ(Game().data().currentChapter, 1);
  EXPECT_TRUE(data->optionData.bgm);
  EXPECT_EQ(Problems(log, "SaveV1/Game"), 1);
  EXPECT_EQ(Problems(log, "SaveV1/Option"), 1);
}

TEST_F(LocalFiles, AnInterruptedWriteKeepsThePreviousFile) {
  for (auto step :
       {TestCommon::FailingFileSystem::Step::Write, TestCommon::FailingFileSystem::Step::Rename}) {
    TestCommon::FailingFileSystem failing;
    Restart(&failing);
    WriteChapter(3);
    failing.failAt = step;
    Engine::LogCapture log;
    WriteChapter(5);
    EXPECT_EQ(Problems(log, "SaveV1/Game"), 1);
    Restart();
    EXPECT_EQ(Game().data().currentChapter, 3);
  }
}

TEST_F(LocalFiles, QueuedWritesMergeAndTheLobbyWritesOnePerFrame) {
  CountingFileSystem counting;
  // The files and the data owner are the world's, so they are set up in it.
  data.reset();
  IOProcessManager::Reset();
  Engine::Driver d;
  Restart(&counting);
  Engine::GameObject::Create("Lobby")->AddComponent<Lobby>();

  data->stageData.currentChapter = 2;
  IOProcessManager::Write(IOProcessType::Game, false);
  IOProcessManager::Write(IOProcessType::Option, false);
  IOProcessManager::Write(IOProcessType::Option, false);  // absorbed by the queued one
  data->stageData.currentChapter = 7;                     // taken when the file is written
  EXPECT_TRUE(counting.placed.empty());
  d.Step();
  EXPECT_EQ(counting.placed, (std::vector<std::string>{"Game"}));
  d.Step();
  EXPECT_EQ(counting.placed, (std::vector<std::string>{"Game", "Option"}));
  d.Step();
  EXPECT_EQ(counting.placed.size(), 2u);

  // An immediate write leaves a queued one of the same file in place.
  IOProcessManager::Write(IOProcessType::Game, false);
  IOProcessManager::Write(IOProcessType::Game, true);
  EXPECT_EQ(counting.placed.size(), 3u);
  d.Step();
  EXPECT_EQ(counting.placed.size(), 4u);

  Restart();
  EXPECT_EQ(Game().data().currentChapter, 7);
}

TEST_F(LocalFiles, KeyedValuesLiveInTheirOwnFilesUnderTheBareKey) {
  const SaveFile::Object charts{{"StageChart", "uuid-1"}, {"count", 2}};
  EXPECT_TRUE(IOProcessManager::Write("ChartManager", charts));
  EXPECT_TRUE(IOProcessManager::Write("StageChart", std::string(R"({"rows":[1,2]})")));
  EXPECT_EQ(IOProcessManager::Read<SaveFile::Object>("ChartManager"), charts);
  EXPECT_EQ(IOProcessManager::Read<std::string>("StageChart"), R"({"rows":[1,2]})");
  EXPECT_TRUE(IOProcessManager::Store()->Load("SaveV1/StageChart", "StageChart").has_value());
  EXPECT_EQ(IOProcessManager::Read<std::string>("NeverWritten"), "");
  EXPECT_EQ(IOProcessManager::Read<int32_t>("StageChart"), 0)
      << "a value of another kind reads as the default";

  Engine::LogCapture log;
  EXPECT_FALSE(IOProcessManager::Write("../Escape", std::string("x")));
  EXPECT_EQ(Problems(log, "Escape"), 1);
  EXPECT_FALSE(fs::exists(dir.Path() / "Escape"));
}

TEST(LocalFilesQueue, EnqueueKeepsTheFirstPlaceOfAKey) {
  IOProcessManager::DictionaryQueue<int, std::string> q;
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(q.Enqueue(2, "two"));
  EXPECT_TRUE(q.Enqueue(1, "one"));
  EXPECT_FALSE(q.Enqueue(2, "again"));
  ASSERT_NE(q.GetValue(2), nullptr);
  EXPECT_EQ(*q.GetValue(2), "two");
  EXPECT_EQ(q.Dequeue(), "two");
  EXPECT_EQ(q.Dequeue(), "one");
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.Dequeue(), std::nullopt);
}

TEST(LocalFilesSetup, WithoutASecretNothingIsReadOrWritten) {
  TestCommon::TempDir dir;
  ServicesTest::DataObjects data;
  IOProcessManager::Reset();
  Engine::LogCapture log;
  EXPECT_FALSE(IOProcessManager::Configure(dir.Path(), std::string_view{}));
  IOProcessManager::Initialize();
  IOProcessManager::ReadDataAll();
  IOProcessManager::Write(IOProcessType::Game, true);
  EXPECT_EQ(Problems(log, "not written"), 1);
  EXPECT_TRUE(fs::is_empty(dir.Path()));
  IOProcessManager::Reset();
}

}  // namespace
