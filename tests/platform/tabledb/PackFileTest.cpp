/*
 * Checks loading a table pack from disk: a good file gives the same content as the bytes written
 * to it, and an unreadable one is refused with a reason. The packs are built in a local database
 * and stored in a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/tabledb/Pack.h"
#include "tests/common/TempDir.h"
#include "tests/platform/tabledb/SampleTables.h"

namespace {

using TableDb::Database;

// Binary mode keeps newline bytes unchanged, and the stream closes on return, so the file is
// complete before it is loaded.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> StandardPack() {
  Database db;
  Sample::BuildFruit(db, Sample::StandardFruit());
  return TableDb::Pack::Write(db);
}

TEST(PackFile, LoadsWhatTheBytesLoad) {
  TestCommon::TempDir dir;
  const std::vector<uint8_t> bytes = StandardPack();
  WriteFile(dir / "tables.pack", bytes);
  Database db;
  ASSERT_TRUE(db.LoadFile(dir / "tables.pack").Ok());
  // Comparing the rewritten pack covers tables, rows and values in one check.
  EXPECT_EQ(TableDb::Pack::Write(db), bytes);
}

TEST(PackFile, RefusesWhatCannotBeReadAndKeepsTheLoadedContent) {
  TestCommon::TempDir dir;
  const std::vector<uint8_t> good = StandardPack();
  WriteFile(dir / "empty.pack", {});
  WriteFile(dir / "cut.pack", std::vector<uint8_t>(good.begin(), good.end() - 5));
  // A folder exists but has no bytes to read, so its error differs from that of a missing file.
  std::filesystem::create_directories(dir / "folder.pack");
  struct Case {
    const char* file;
    const char* error;
  };
  const Case cases[] = {{"missing.pack", "cannot open"},
                        {"folder.pack", "cannot read"},
                        {"empty.pack", "truncated"},
                        {"cut.pack", "truncated"}};
  // These four rows are what must survive each refusal below.
  Sample::LoadFruit(Sample::StandardFruit());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Engine::LogCapture log;
    TableDb::LoadResult result = Database::Default().LoadFile(dir / c.file);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error().find(c.error), std::string::npos) << result.Error();
    EXPECT_EQ(log.Count("table pack refused"), 1);
    EXPECT_EQ(Sample::Fruit::CountEntities(), 4);
  }
}

}  // namespace
