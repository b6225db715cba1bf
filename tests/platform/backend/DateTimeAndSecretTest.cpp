/*
 * Checks the text form of timestamps and the keyed files that hold one secret string apiece. The
 * time tests turn text into a time and back, so the parser and the formatter check each other. The
 * secret tests write through one SecretFile, alter the file on disk or make one file system step
 * fail, then read again. A read that cannot vouch for the contents must give nullopt, not damaged
 * text or an exception.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/backend/DateTime.h"
#include "platform/backend/SecretFile.h"
#include "tests/common/FailingFileSystem.h"
#include "tests/common/TempDir.h"

namespace BackendTest {
namespace {

using Backend::FormatTime;
using Backend::ParseTime;

TEST(DateTimeTest, TextFormRoundTripsAndSortsInTimeOrder) {
  EXPECT_EQ(FormatTime(Backend::EmptyTime()), "0001-01-01T00:00:00.000000Z");
  EXPECT_EQ(ParseTime("0001-01-01T00:00:00.000000Z"), Backend::EmptyTime());
  for (const char* text :
       {"2024-02-29T23:59:59.999999Z", "1969-12-31T23:59:59.000001Z", "9999-12-31T23:59:59.999999Z"}) {
    auto t = ParseTime(text);
    ASSERT_TRUE(t.has_value()) << text;
    EXPECT_EQ(FormatTime(*t), text);
  }
  // Text order matches time order because the year is padded to four digits: "0999" sorts before
  // "2024", while a bare "999" would sort after it.
  EXPECT_LT(FormatTime(*ParseTime("0999-01-01T00:00:00Z")), FormatTime(*ParseTime("2024-01-01T00:00:00Z")));
}

TEST(DateTimeTest, ReadsOffsetsAndLongFractionsAndRefusesTheRest) {
  EXPECT_EQ(ParseTime("2024-05-01T18:00:00+09:00"), ParseTime("2024-05-01T09:00:00Z"));
  // The offset is subtracted to reach UTC: 04:30 minus -04:30 is 09:00.
  EXPECT_EQ(ParseTime("2024-05-01T04:30:00-04:30"), ParseTime("2024-05-01T09:00:00Z"));
  // The seventh fraction digit is cut off, not rounded, since rounding would give .123457.
  EXPECT_EQ(ParseTime("2024-05-01T09:00:00.1234567Z"), ParseTime("2024-05-01T09:00:00.123456Z"));
  for (const char* bad :
       {"", "2024-05-01", "2024-05-01T09:00:00", "2024-02-30T00:00:00Z", "2024-13-01T00:00:00Z",
        "2024-05-01T24:00:00Z", "2024-05-01T09:00:00.Z", "2024-05-01T09:00:00Zjunk", "0000-12-31T00:00:00Z",
        "2024-05-01T09:00:00+9:00", "20x4-05-01T09:00:00Z"}) {
    EXPECT_FALSE(ParseTime(bad).has_value()) << bad;
  }
}

TEST(SecretFileTest, ADamagedSwappedOrForeignFileReadsAsAbsent) {
  TestCommon::TempDir dir;
  Backend::SecretFile token(dir / "token.bin", "key");
  Backend::SecretFile guest(dir / "guest.bin", "key");
  ASSERT_TRUE(token.Write("secret-token"));
  ASSERT_TRUE(guest.Write("secret-guest"));
  EXPECT_EQ(token.Read(), "secret-token");
  EXPECT_EQ(Backend::SecretFile(dir / "token.bin", "other key").Read(), std::nullopt);

  std::ifstream in(dir / "token.bin", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes.find("secret-token"), std::string::npos);
  std::string flipped = bytes;
  // One bit changes and the length stays the same, so the damage can be noticed only from the
  // contents.
  flipped[flipped.size() - 5] ^= 1;
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // the read below.
  std::ofstream(dir / "token.bin", std::ios::binary) << flipped;
  EXPECT_EQ(token.Read(), std::nullopt);

  std::filesystem::copy_file(dir / "guest.bin", dir / "token.bin",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(token.Read(), std::nullopt) << "a secret file cannot stand in for another";
  std::ofstream(dir / "token.bin", std::ios::binary) << "OSTRSEC1";
  EXPECT_EQ(token.Read(), std::nullopt);
}

TEST(SecretFileTest, AFailedWriteKeepsTheKeptSecretAndLeavesNoTemporaryFile) {
  using Step = TestCommon::FailingFileSystem::Step;
  for (Step step : {Step::CreateFolders, Step::Write, Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    TestCommon::TempDir dir;
    TestCommon::FailingFileSystem files;
    Backend::SecretFile token(dir / "token.bin", "key", &files);
    // The first write must succeed before the failure is armed, or there would be no earlier
    // secret to keep.
    ASSERT_TRUE(token.Write("first"));
    files.failAt = step;
    EXPECT_FALSE(token.Write("second"));
    files.failAt.reset();
    EXPECT_EQ(token.Read(), "first");
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) left.push_back(entry.path());
    EXPECT_EQ(left, std::vector<std::filesystem::path>{dir / "token.bin"});
  }

  TestCommon::TempDir dir;
  TestCommon::FailingFileSystem files;
  Backend::SecretFile token(dir / "token.bin", "key", &files);
  // At this step the new file is already in place, so a false from Write does not prove that the
  // old secret is still there: the last read below returns "unsynced".
  files.failAt = Step::SyncFolder;
  EXPECT_FALSE(token.Write("unsynced")) << "a write that may not survive a power cut is not confirmed";
  // A failed read looks like an absent secret but leaves the file alone, so the same object reads
  // it once the failure is lifted.
  files.failAt = Step::Read;
  EXPECT_EQ(token.Read(), std::nullopt);
  files.failAt.reset();
  EXPECT_EQ(token.Read(), "unsynced");
}

}  // namespace
}  // namespace BackendTest
