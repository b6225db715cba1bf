/*
 * Checks an encrypted key-value save store against real files in temporary folders, mostly by
 * saving through one Store, changing something on disk or in the file system layer, and loading
 * again. The helpers read, write and list raw files behind the store's back. The fixture gives a
 * test a fresh folder and store, while the write tests pass in a file system that can be told to
 * fail at one step. Together they pin down how absent, damaged and unreadable files differ, and
 * that a write failing at or before the rename leaves the earlier content readable.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/savefile/Encoding.h"
#include "platform/savefile/Store.h"
#include "tests/common/FailingFileSystem.h"
#include "tests/common/TempDir.h"

using namespace SaveFile;
namespace fs = std::filesystem;

namespace {

// Equal fills give equal keys, so a second Store built with KeyOf(1) can read what the first one
// wrote. The first byte is the same for every fill; KeyOf(1) and KeyOf(2) differ in the bytes
// after it.
CipherKey KeyOf(uint8_t fill) {
  std::array<uint8_t, CipherKey::SIZE> bytes{};
  bytes.fill(fill);
  bytes[0] = 0x5a;
  return CipherKey::FromBytes(bytes);
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lists folders as well as files, so an empty result means nothing at all was created. Sorting is
// needed because directory iteration has no fixed order and callers compare two listings. Throws
// if root does not exist.
std::vector<fs::path> FilesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

class SaveFileStore : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the path needs the temporary folder,
  // and the store needs the path. Moving _store up would hand it an unbuilt path.
  TestCommon::TempDir _tmp;
  fs::path _folder = _tmp / "data";
  Store _store{_folder, KeyOf(1)};
};

TEST_F(SaveFileStore, TypedValuesRoundTripAcrossFilesAndRestarts) {
  const Object notice{{"inDate", Value("2024-01-01T00:00:00.000Z")}, {"readed", Value(true)}};
  const Value nested(
      Object{{"list", Value(List{Value(1), Value("two"), Value(3.5f), Value()})}, {"notice", Value(notice)}});

  ASSERT_EQ(_store.Save("SaveV1/Game", "currentChapter", Value(7)), Status::Ok);
  ASSERT_EQ(_store.Save("SaveV1/Game", "notices", nested), Status::Ok);
  ASSERT_EQ(_store.Save("SaveV1/Option", "bgm", Value(false)), Status::Ok);
  ASSERT_EQ(_store.Save("SaveV1/Option", "language", Value("한국어 text")), Status::Ok);
  ASSERT_EQ(_store.Save("SaveV1/Option", "volume", Value(-0.25f)), Status::Ok);
  ASSERT_EQ(_store.Save("SaveV1/Chart", "big", Value(std::numeric_limits<int64_t>::min())), Status::Ok);
  ASSERT_EQ(_store.Save("SaveV1/Chart", "small", Value(std::numeric_limits<int32_t>::min())), Status::Ok);
  ASSERT_EQ(_store.Save("SaveV1/Chart", "empty", Value("")), Status::Ok);
  // Overwriting one key keeps the others of its file.
  ASSERT_EQ(_store.Save("SaveV1/Game", "currentChapter", Value(8)), Status::Ok);

  Store reopened(_folder, KeyOf(1));  // as on the next start
  EXPECT_EQ(reopened.Load<int32_t>("SaveV1/Game", "currentChapter"), 8);
  EXPECT_EQ(reopened.Load("SaveV1/Game", "notices"), nested);
  EXPECT_EQ(reopened.Load("SaveV1/Game", "notices")->Find("notice")->Find("readed")->Get<bool>() != nullptr,
            true);
  EXPECT_EQ(reopened.Load<bool>("SaveV1/Option", "bgm"), false);
  EXPECT_EQ(reopened.Load<std::string>("SaveV1/Option", "language"), "한국어 text");
  EXPECT_EQ(reopened.Load<float>("SaveV1/Option", "volume"), -0.25f);
  EXPECT_EQ(reopened.Load<int64_t>("SaveV1/Chart", "big"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(reopened.Load<int32_t>("SaveV1/Chart", "small"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(reopened.Load<std::string>("SaveV1/Chart", "empty"), "");
  EXPECT_EQ(reopened.ReadAll("SaveV1/Option")->size(), 3u);

  // No silent conversions, and a missing key is absent.
  EXPECT_EQ(reopened.Load<int64_t>("SaveV1/Game", "currentChapter"), std::nullopt);
  EXPECT_EQ(reopened.Load<std::string>("SaveV1/Option", "bgm"), std::nullopt);
  EXPECT_EQ(reopened.Load("SaveV1/Option", "nothing"), std::nullopt);

  // The bytes on disk are not the plain text.
  auto raw = ReadBytes(_folder / "SaveV1/Option");
  std::string text(raw.begin(), raw.end());
  EXPECT_EQ(text.find("language"), std::string::npos);

  ASSERT_EQ(reopened.DeleteKey("SaveV1/Option", "bgm"), Status::Ok);
  EXPECT_EQ(reopened.Load("SaveV1/Option", "bgm"), std::nullopt);
  EXPECT_TRUE(reopened.Load("SaveV1/Option", "language").has_value());
  ASSERT_EQ(reopened.Delete("SaveV1/Game"), Status::Ok);
  EXPECT_FALSE(reopened.Exists("SaveV1/Game"));
  // Deleting a file that is already gone counts as success, so callers need no Exists check first.
  EXPECT_EQ(reopened.Delete("SaveV1/Game"), Status::Ok);
}

TEST_F(SaveFileStore, MissingFileIsAbsentWithoutWarning) {
  Engine::LogCapture log;
  EXPECT_FALSE(_store.Exists("SaveV1/Login"));
  EXPECT_EQ(_store.Load("SaveV1/Login", "SaveV1/Login"), std::nullopt);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.level, Engine::LogLevel::Debug) << line.message;
}

TEST_F(SaveFileStore, BadFilesReadAsAbsentWithOneLineThenAreReplaced) {
  ASSERT_EQ(_store.Save("SaveV1/Game", "currentChapter", Value(3)), Status::Ok);
  const auto good = ReadBytes(_folder / "SaveV1/Game");
  // Keeps the offsets below in range and apart: with at least 33 bytes, size - 20 is 13 or more,
  // past the offsets 3 and 6.
  ASSERT_GT(good.size(), 32u);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  auto flipped = [&](size_t at) {
    auto b = good;
    b[at] ^= 0x01;
    return b;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"cut to the header", {good.begin(), good.begin() + 4}},
      {"last byte cut", {good.begin(), good.end() - 1}},
      {"byte appended",
       [&] {
         auto b = good;
         b.push_back(0);
         return b;
       }()},
      {"header changed", flipped(3)},
      {"nonce changed", flipped(6)},
      {"cipher text changed", flipped(good.size() - 20)},
      {"tag changed", flipped(good.size() - 1)},
      {"not ours", std::vector<uint8_t>(good.size(), 0x41)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(_folder / "SaveV1/Game", c.bytes);
    Engine::LogCapture log;
    EXPECT_EQ(_store.Load("SaveV1/Game", "currentChapter"), std::nullopt);
    EXPECT_EQ(log.Count("SaveV1/Game"), 1);
    // With the count above, this means one line in total and that it names the file.
    EXPECT_EQ(log.Lines().size(), 1u);
  }

  // Another key, and a good file moved under another name, do not read either.
  WriteBytes(_folder / "SaveV1/Game", good);
  // These bytes are intact and the key is right; only the name differs. The store still refuses
  // them, so a file is tied to the name it was saved under.
  WriteBytes(_folder / "SaveV1/Option", good);
  Store otherKey(_folder, KeyOf(2));
  {
    Engine::LogCapture log;
    EXPECT_EQ(otherKey.Load("SaveV1/Game", "currentChapter"), std::nullopt);
    EXPECT_EQ(_store.Load("SaveV1/Option", "currentChapter"), std::nullopt);
    EXPECT_EQ(log.Count("damaged or was written with another key"), 2);
  }
  EXPECT_EQ(_store.Load<int32_t>("SaveV1/Game", "currentChapter"), 3);

  // The game goes on: the next write replaces the bad file with a good one.
  WriteBytes(_folder / "SaveV1/Game", flipped(10));
  // Save has to read the file to keep its other keys, but damaged content counts as no content and
  // does not stop the write. A failed read does stop it, as the test with Step::Read shows.
  ASSERT_EQ(_store.Save("SaveV1/Game", "currentChapter", Value(4)), Status::Ok);
  EXPECT_EQ(_store.Load<int32_t>("SaveV1/Game", "currentChapter"), 4);
}

TEST_F(SaveFileStore, SecretSettingGivesTheSameKeyEachStart) {
  auto key = CipherKey::FromSecret("a configured secret");
  ASSERT_TRUE(key.has_value());
  EXPECT_FALSE(CipherKey::FromSecret("").has_value());
  {
    Store first(_folder, *key);
    ASSERT_EQ(first.Save("Keyed", "n", Value(int64_t{1} << 40)), Status::Ok);
  }
  Store second(_folder, *CipherKey::FromSecret("a configured secret"));
  EXPECT_EQ(second.Load<int64_t>("Keyed", "n"), int64_t{1} << 40);
  Store other(_folder, *CipherKey::FromSecret("another secret"));
  EXPECT_EQ(other.Load("Keyed", "n"), std::nullopt);
}

TEST(SaveFileWrite, FailedWriteKeepsThePreviousFile) {
  using Step = TestCommon::FailingFileSystem::Step;
  for (Step step : {Step::Write, Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    TestCommon::TempDir tmp;
    TestCommon::FailingFileSystem files;
    Store store(tmp.Path(), KeyOf(1), &files);
    ASSERT_EQ(store.Save("SaveV1/Option", "language", Value("en")), Status::Ok);
    ASSERT_EQ(store.Save("SaveV1/Option", "sfx", Value(true)), Status::Ok);
    const auto before = FilesUnder(tmp.Path());

    files.failAt = step;
    Engine::LogCapture log;
    EXPECT_EQ(store.Save("SaveV1/Option", "language", Value("ko")), Status::IoError);
    // An empty set of entries would wipe both keys if it got through, which the two loads below
    // would reveal.
    EXPECT_EQ(store.WriteAll("SaveV1/Option", {}), Status::IoError);
    EXPECT_EQ(log.Count("previous file is kept"), 2);
    files.failAt.reset();

    EXPECT_EQ(store.Load<std::string>("SaveV1/Option", "language"), "en");
    EXPECT_EQ(store.Load<bool>("SaveV1/Option", "sfx"), true);
    EXPECT_EQ(FilesUnder(tmp.Path()), before);  // no temporary file left behind
  }
}

TEST(SaveFileWrite, UnsyncedFolderIsReportedAndCreateFailureWritesNothing) {
  using Step = TestCommon::FailingFileSystem::Step;
  TestCommon::TempDir tmp;
  TestCommon::FailingFileSystem files;
  Store store(tmp.Path(), KeyOf(1), &files);

  files.failAt = Step::CreateFolders;
  EXPECT_EQ(store.Save("SaveV1/Game", "currentChapter", Value(2)), Status::IoError);
  EXPECT_TRUE(FilesUnder(tmp.Path()).empty());

  files.failAt.reset();
  ASSERT_EQ(store.Save("SaveV1/Game", "currentChapter", Value(1)), Status::Ok);
  // The rename happened, so the value is there, but the caller is told it may not be durable.
  files.failAt = Step::SyncFolder;
  // IoError alone does not say that the old value stands: here the new one is already in place,
  // unlike after a failure at Write or Rename.
  EXPECT_EQ(store.Save("SaveV1/Game", "currentChapter", Value(2)), Status::IoError);
  files.failAt.reset();
  EXPECT_EQ(store.Load<int32_t>("SaveV1/Game", "currentChapter"), 2);
}

// A one-key save has to carry the file's other entries over. If an unreadable file were taken for
// an empty one, saving b would silently drop a, so the save must fail instead.
TEST(SaveFileWrite, UnreadableFileIsNotOverwrittenByAOneKeySave) {
  using Step = TestCommon::FailingFileSystem::Step;
  TestCommon::TempDir tmp;
  TestCommon::FailingFileSystem files;
  Store store(tmp.Path(), KeyOf(1), &files);
  ASSERT_EQ(store.Save("Charts", "a", Value("first")), Status::Ok);

  files.failAt = Step::Read;
  EXPECT_EQ(store.Load("Charts", "a"), std::nullopt);
  EXPECT_EQ(store.Save("Charts", "b", Value("second")), Status::IoError);
  files.failAt.reset();
  EXPECT_EQ(store.Load<std::string>("Charts", "a"), "first");
}

TEST_F(SaveFileStore, ANamedPipeAtASaveFilesPathReadsAsAbsentWithoutBlocking) {
  const fs::path pipe = _folder / "SaveV1/Game";
  fs::create_directories(pipe.parent_path());
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Runs on its own thread because opening a pipe for reading normally waits for a writer. Without
  // launch::async the call could be deferred and would start only at get(), where no time limit
  // applies.
  auto read = std::async(std::launch::async, [&] { return _store.Load("SaveV1/Game", "currentChapter"); });
  const bool answered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  if (!answered) {
    // A writer lets a read blocked on the pipe go on, so the test ends either way.
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    // With O_NONBLOCK the open fails at once when no reader is waiting, so the rescue itself
    // cannot hang and fd may be negative.
    if (fd >= 0) ::close(fd);
  }
  EXPECT_TRUE(answered) << "the read blocked on the pipe";
  EXPECT_EQ(read.get(), std::nullopt);
  EXPECT_FALSE(_store.Exists("SaveV1/Game"));
  ASSERT_EQ(_store.Save("SaveV1/Game", "currentChapter", Value(3)), Status::Ok);
  EXPECT_EQ(_store.Load<int32_t>("SaveV1/Game", "currentChapter"), 3);
}

TEST_F(SaveFileStore, LeftoverTemporaryFileFromACrashIsHarmless) {
  ASSERT_EQ(_store.Save("SaveV1/Game", "currentChapter", Value(5)), Status::Ok);
  // Takes the temporary name that belongs to Game, so the next save meets it and must get past it;
  // the last check shows it is gone afterwards.
  WriteBytes(_folder / "SaveV1/.Game.tmp", {1, 2, 3});
  EXPECT_EQ(_store.Load<int32_t>("SaveV1/Game", "currentChapter"), 5);
  ASSERT_EQ(_store.Save("SaveV1/Game", "currentChapter", Value(6)), Status::Ok);
  EXPECT_EQ(_store.Load<int32_t>("SaveV1/Game", "currentChapter"), 6);
  EXPECT_FALSE(fs::exists(_folder / "SaveV1/.Game.tmp"));
}

TEST_F(SaveFileStore, NamesThatWouldLeaveTheFolderAreRefused) {
  // Covers absolute paths, parent steps, empty and single-dot parts, a trailing slash, leading
  // dots, backslashes and a line break. The last one is the temporary name for SaveV1/Game, which
  // a caller must not be able to claim.
  const char* bad[] = {"",        "/etc/passwd", "../outside",  "SaveV1/../../outside",
                       "a//b",    "./a",         "a/.",         "a/",
                       ".hidden", "a\\..\\b",    "line\nbreak", "SaveV1/.Game.tmp"};
  for (const char* name : bad) {
    SCOPED_TRACE(name);
    Engine::LogCapture log;
    EXPECT_FALSE(Store::IsValidName(name));
    EXPECT_EQ(_store.Save(name, "k", Value(1)), Status::BadName);
    EXPECT_EQ(_store.WriteAll(name, {}), Status::BadName);
    EXPECT_EQ(_store.Load(name, "k"), std::nullopt);
    EXPECT_EQ(_store.Delete(name), Status::BadName);
    EXPECT_FALSE(_store.Exists(name));
    // IsValidName, Save, WriteAll, Load, Delete and Exists all ran on the name, yet four log lines
    // are expected, not six.
    EXPECT_EQ(log.Count("refused save file name"), 4);
  }
  EXPECT_EQ(_store.Save(std::string(300, 'x'), "k", Value(1)), Status::BadName);
  EXPECT_FALSE(fs::exists(_folder));  // nothing was made anywhere
  // Has to come before the accepted names below, since their saves create the folder.
  EXPECT_EQ(FilesUnder(_tmp.Path()).size(), 0u);

  // Spaces, dots inside a part and more than one folder level are fine; a..b is no parent step
  // because the dots are not the whole part.
  for (const char* name : {"SaveV1/Game", "ChartManager", "chart with spaces", "a..b", "SaveV1/x/y"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(_store.Save(name, "k", Value(1)), Status::Ok);
    EXPECT_EQ(_store.Load<int32_t>(name, "k"), 1);
  }
}

TEST(SaveFileEncoding, NestingPastTheLimitIsRefusedBothWays) {
  Value deep(1);
  // The bound is inclusive, so this wraps the number in MAX_DEPTH + 1 lists, one more than the
  // limit.
  for (int32_t i = 0; i <= MAX_DEPTH; ++i) deep = Value(List{deep});
  TestCommon::TempDir tmp;
  Store store(tmp.Path(), KeyOf(1));
  EXPECT_EQ(store.Save("Deep", "v", deep), Status::Unencodable);
  EXPECT_FALSE(store.Exists("Deep"));

  // A forged count far past the end is refused before anything is reserved.
  std::vector<uint8_t> forged = {
      1, 0, 0, 0, 1, 0, 0, 0, 'k', static_cast<uint8_t>(ValueType::List), 0xff, 0xff, 0xff, 0x7f};
  // Reads as one entry, a name of one byte, k, then a list whose count bytes ff ff ff 7f are
  // 2147483647 in little-endian order, with nothing after them.
  EXPECT_EQ(DecodeEntries(forged), std::nullopt);
  // Keeps the first nine bytes, up to and including k, and gives the entry a Bool instead. A bool
  // byte of 2 is refused and 1 decodes to true, so the bytes around the value were sound all
  // along.
  forged.resize(9);
  forged.push_back(static_cast<uint8_t>(ValueType::Bool));
  forged.push_back(2);
  EXPECT_EQ(DecodeEntries(forged), std::nullopt);
  forged.back() = 1;
  ASSERT_TRUE(DecodeEntries(forged).has_value());
  EXPECT_EQ(DecodeEntries(forged)->at("k"), Value(true));
}

}  // namespace
