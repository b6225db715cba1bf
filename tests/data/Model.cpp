/*
 * Loads the sample pack into the shared default database, then applies its constants, so later
 * tests in the process see both; a failed load returns from LoadRealPack before the constants are
 * applied.
 */
#include "tests/data/Model.h"

#include <gtest/gtest.h>

#include "platform/tabledb/Database.h"
#include "tables/TableConstraints.h"
#include "tests/common/TempDir.h"

namespace DataTest {

void LoadRealPack() {
  const TableDb::LoadResult loaded = TableDb::Database::Default().LoadFile(TestCommon::PackPath());
  ASSERT_TRUE(loaded.Ok()) << TestCommon::PackPath() << ": " << loaded.Error();
  Ostrelvane::Table::ConstraintsTable constants;
  constants.Initialize();
  Ostrelvane::Table::Constraints::Apply(constants);
}

void LoadRealPackConstantsOnly() {
  Ostrelvane::Table::ConstraintsTable constants;
  constants.Initialize();
  Ostrelvane::Table::Constraints::Apply(constants);
}

}  // namespace DataTest
