// Every kind of file the game and its tools open, with a named pipe, a folder and a dangling
// link planted at its path: each open answers at once with an error that says what is there,
// and nothing in the folder changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <map>

#include "app/ScenarioRunner.h"
#include "platform/backend/Database.h"
#include "platform/backend/FileIo.h"
#include "platform/base/FileSystem.h"
#include "platform/base/OpenFile.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/input/ActionAsset.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteList.h"
#include "platform/savefile/Store.h"
#include "platform/services/FileErrorReporter.h"
#include "platform/tabledb/Database.h"
#include "tests/common/TempDir.h"
#include "tests/common/Watchdog.h"
#include "tools/packer/Packer.h"

namespace {

namespace fs = std::filesystem;

// Far longer than any of these opens takes; only a call that blocks reaches it.
constexpr unsigned HANG_SECONDS = 2;

// What stands at a path in place of a regular file. Opening a pipe to read can wait for a writer
// without end, a folder can be opened but not read as a file, and a link can lead a creating open
// somewhere else.
enum class Plant { Pipe, Folder, DanglingLink };

struct PlantKind {
  Plant plant;
  const char* name;
  const char* words;  // what the error must say is there
};

// The words are searched for as plain substrings of the error, so they must match the wording of
// the file layer's messages.
constexpr std::array<PlantKind, 3> PLANTS = {
    {{Plant::Pipe, "pipe", "named pipe"},
     {Plant::Folder, "folder", "folder"},
     {Plant::DanglingLink, "dangling link", "symbolic link to nothing"}}};

// The last argument matters only for a link, which dangles as long as nothing exists there. A
// failed mkfifo ends this helper, not the test that called it.
void PlantAt(const fs::path& path, Plant plant, const fs::path& nowhere) {
  fs::create_directories(path.parent_path());
  switch (plant) {
    case Plant::Pipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Plant::Folder:
      fs::create_directory(path);
      break;
    case Plant::DanglingLink:
      fs::create_symlink(nowhere, path);
      break;
  }
}

// Every entry under the folder with its kind, size and link target.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  // The iterator does not descend into linked folders, so the walk stays inside the given one.
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    // The status is that of the link itself; following a dangling link would report a missing file
    // instead.
    const auto status = it->symlink_status();
    std::string what = std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) what += " -> " + fs::read_symlink(it->path()).string();
    // Only regular files have a meaningful size; asking for that of a pipe or a folder may fail.
    if (fs::is_regular_file(status)) what += " " + std::to_string(fs::file_size(it->path()));
    entries[fs::relative(it->path(), folder).string()] = what;
  }
  return entries;
}

// The lines logged while the call ran, then its own text.
template <typename Call>
std::string WithLog(Call call) {
  // The capture must exist before the call runs. It serves the opens that return only a bool or
  // null and leave the reason to the log.
  Engine::LogCapture log;
  std::string text = call();
  for (const auto& line : log.Lines()) text += "\n" + line.message;
  return text;
}

// The planted path need not be the one that is opened: the journal entry plants a file beside the
// database and then opens the database.
struct FileKind {
  const char* name;
  // The path, inside the data folder, that the file would have.
  const char* path;
  // Opens it as the game does and returns the error (and the lines logged).
  std::function<std::string(const fs::path& data)> open;
};

// Null means failure, with the reason in error. The 100 ms passed here lie far below HANG_SECONDS,
// so they cannot be mistaken for a blocked open.
std::unique_ptr<Backend::Database> OpenStore(const fs::path& file, std::string& error) {
  return Backend::Database::Open(file, Backend::Durability::Normal, std::chrono::milliseconds{100}, error);
}

// The list is built once, on first use. When an open succeeds, its lambda returns a word such as
// "opened" or "loaded", which contains none of the plant words, so an unexpected success fails the
// test as well.
const std::vector<FileKind>& FileKinds() {
  static const std::vector<FileKind> kinds = {
      {"log", "ostrelvane.log",
       [](const fs::path& data) {
         // A set error code means failure; Describe joins it with the path so that the text can
         // name the file.
         auto bad = Engine::Log::OpenFile((data / "ostrelvane.log").string());
         return bad ? Base::Describe(data / "ostrelvane.log", bad) : std::string("opened");
       }},
      {"error reports", "backend/error-reports.log",
       [](const fs::path& data) {
         // "refused" says nothing about the cause, so the logged lines must supply both the file's
         // name and what is there.
         return WithLog([&] {
           Services::FileErrorReporter reporter(data / "backend");
           return std::string(reporter.Report("a fault", {{"where", "here"}}) ? "kept" : "refused");
         });
       }},
      {"table pack", "tables.pack",
       [](const fs::path& data) {
         TableDb::Database db;
         return db.LoadFile(data / "tables.pack").Error();
       }},
      {"save file", "save/SaveV1/Game",
       [](const fs::path& data) {
         // The store is made inside the captured call, so lines logged by its constructor count
         // too.
         return WithLog([&] {
           std::array<uint8_t, SaveFile::CipherKey::SIZE> bytes{};
           SaveFile::Store store(data / "save", SaveFile::CipherKey::FromBytes(bytes));
           return std::string(store.Load("SaveV1/Game", "currentChapter") ? "read" : "absent");
         });
       }},
      {"backend database", "backend/backend.db",
       [](const fs::path& data) {
         std::string error;
         auto db = OpenStore(data / "backend/backend.db", error);
         return db ? std::string("opened") : error;
       }},
      {"backend journal", "backend/backend.db-wal",
       [](const fs::path& data) {
         std::string error;
         // Opens the database, not the journal. The plant is at backend.db-wal, the name SQLite
         // gives its write-ahead log, and the error has to name that file.
         auto db = OpenStore(data / "backend/backend.db", error);
         return db ? std::string("opened") : error;
       }},
      {"device and token files", "device/device-id",
       [](const fs::path& data) {
         return WithLog([&] {
           return std::string(Backend::FileIo::Read(data / "device/device-id", 256) ? "read" : "none");
         });
       }},
      {"template", "assets/templates/Popup.json",
       [](const fs::path& data) {
         return WithLog([&] {
           // The root is set through a static call and so stays in force after this entry. The key
           // has no extension: "templates/Popup" stands for templates/Popup.json under the root.
           Engine::Assets::SetRoot(data / "assets");
           return std::string(Engine::Assets::LoadJson("templates/Popup") ? "read" : "none");
         });
       }},
      {"sprite list", "assets/sprites.json",
       [](const fs::path& data) {
         // Load returns a value only on failure, so value_or yields the error text, or "loaded"
         // when there was none.
         return Render::SpriteList::Get().Load(data / "assets/sprites.json").value_or("loaded");
       }},
      {"font", "assets/font.ttc",
       [](const fs::path& data) {
         Render::Font font;
         return font.Open(data / "assets/font.ttc", 0).value_or("opened");
       }},
      {"input actions", "assets/config/actions.json",
       [](const fs::path& data) {
         Input::InputSystem system;
         return Input::ActionAsset::LoadFile(data / "assets/config/actions.json", system).error;
       }},
      {"packer's table source", "tables/Sound.json",
       [](const fs::path& data) {
         std::vector<Ostrelvane::Packer::Issue> issues;
         // The packer reads a whole folder and collects problems in issues instead of returning an
         // error, so their messages are joined into the answer.
         const auto sources = Ostrelvane::Packer::ReadSources(data / "tables", issues);
         std::string text = sources.empty() ? "" : "read";
         for (const auto& issue : issues) text += "\n" + issue.message;
         return text;
       }},
      {"scenario script", "script.json",
       [](const fs::path& data) {
         Ostrelvane::App::ScenarioRunner runner;
         return runner.LoadFile(data / "script.json").value_or("loaded");
       }},
  };
  return kinds;
}

TEST(HostileFiles, EveryFileRefusesAPipeAFolderAndADanglingLinkAtOnceWithAClearError) {
  // Thirteen kinds of file and three plants give 39 cases, each in a fresh folder, so no case sees
  // what another left behind.
  for (const auto& kind : FileKinds()) {
    for (const auto& plant : PLANTS) {
      SCOPED_TRACE(std::string(kind.name) + ", " + plant.name);
      TestCommon::TempDir dir;
      const fs::path data = dir / "data";
      // The link's target lies outside the data folder but inside the temporary one, so the
      // snapshots would also show a file created there.
      const fs::path nowhere = dir / "nowhere";
      PlantAt(data / kind.path, plant.plant, nowhere);
      // Taken after planting, so the plant itself is part of the expected state and must survive
      // the open.
      const auto before = Snapshot(dir.Path());

      // An empty answer means that the call did not return in time.
      const auto answer = TestCommon::ReturnsWithin(HANG_SECONDS, [&] { return kind.open(data); });
      if (!answer) {
        ADD_FAILURE() << "the open blocked";
        continue;  // on to the other kinds, so that every one that blocks is named
      }
      EXPECT_NE(answer->find(plant.words), std::string::npos) << *answer;
      EXPECT_NE(answer->find(fs::path(kind.path).filename().string()), std::string::npos)
          << "the error names the file: " << *answer;
      EXPECT_EQ(Snapshot(dir.Path()), before);
      // A creating open follows a dangling link and makes its target; nothing may have appeared
      // there.
      EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
    }
  }
}

// What an atomic write meets at its temporary path is never written through: a link there is
// not followed to its target, and the old file stays as it was.
TEST(HostileFiles, AnAtomicWriteNeverWritesThroughWhatIsPlantedAtItsTemporaryPath) {
  // The last case reuses DanglingLink, but linkToAFile has the target written first, so the link
  // leads to a real file.
  struct Case {
    const char* name;
    Plant plant;
    bool linkToAFile;
  };
  const Case cases[] = {{"pipe", Plant::Pipe, false},
                        {"folder", Plant::Folder, false},
                        {"dangling link", Plant::DanglingLink, false},
                        {"link to a file", Plant::DanglingLink, true}};
  const std::string old = "old content";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestCommon::TempDir dir;
    const fs::path target = dir / "save";
    std::ofstream(target) << old;
    const fs::path victim = dir / "elsewhere";
    if (c.linkToAFile) std::ofstream(victim) << "not ours";
    // The plant has to sit at the very path WriteAtomic will use, so TempPathOf supplies it; at
    // another name the write would simply succeed.
    PlantAt(Base::TempPathOf(target), c.plant, victim);

    const auto answer = TestCommon::ReturnsWithin(HANG_SECONDS, [&] {
      const std::string bytes = "new content";
      const auto written = Base::WriteAtomic(Base::RealFileSystem(), target,
                                             {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
      return written.Ok() ? std::string("written") : written.error.message();
    });
    // Fatal here, because the next line dereferences the answer.
    ASSERT_TRUE(answer.has_value()) << "the write blocked";
    EXPECT_NE(*answer, "written");
    std::string kept;
    // ReadWholeFile returns an error code, so false means success. The limit of 1024 bytes is well
    // above the length of either text.
    ASSERT_FALSE(Base::ReadWholeFile(target, 1024, kept));
    EXPECT_EQ(kept, old);
    // With a real file behind the link, its content must be unchanged; otherwise the link's target
    // must still not exist.
    if (c.linkToAFile) {
      std::string other;
      ASSERT_FALSE(Base::ReadWholeFile(victim, 1024, other));
      EXPECT_EQ(other, "not ours");
    } else {
      EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
    }
  }
}

}  // namespace
