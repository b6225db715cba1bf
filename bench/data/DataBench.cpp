// The data model's two costs that scale: building every object from the pack at start-up (under
// 5 ms; the first half alone, then everything through the owner), and the compose check that drives the
// compose badge over a full inventory (six kinds, 289 pieces each; under 1 ms, so it must not compare every
// piece with every other).
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <cstdio>
#include <cstdlib>

#include "data/DataManager.h"
#include "platform/tabledb/Database.h"
#include "tables/TableConstraints.h"
#include "tests/data/Model.h"

using namespace Ostrelvane;
using DataTest::Model;

namespace {

bool LoadPack() {
  static const bool loaded = [] {
    const char* env = std::getenv("OSTR_PACK");
    const auto result = TableDb::Database::Default().LoadFile(env != nullptr ? env : OSTR_PACK_PATH);
    if (!result.Ok()) std::fprintf(stderr, "the table pack: %s\n", result.Error().c_str());
    Table::ConstraintsTable constants;
    constants.Initialize();
    Table::Constraints::Apply(constants);
    return result.Ok();
  }();
  return loaded;
}

void BM_BuildAllObjects(benchmark::State& state) {
  if (!LoadPack()) return state.SkipWithError("no table pack");
  for (auto _ : state) {
    Model m;
    benchmark::DoNotOptimize(&m);
  }
}
BENCHMARK(BM_BuildAllObjects)->Unit(benchmark::kMillisecond);

// Every data object of the game, through its owner, in the owner's order.
void BM_BuildOwner(benchmark::State& state) {
  if (!LoadPack()) return state.SkipWithError("no table pack");
  for (auto _ : state) {
    Data::DataManager owner;
    benchmark::DoNotOptimize(owner.Initialize());
  }
}
BENCHMARK(BM_BuildOwner)->Unit(benchmark::kMillisecond);

// 289 pieces of each kind, the kind's definitions in turn, so most are elite or above (no compose
// candidates but counted as materials); one normal, one good and one rare piece per kind, last,
// each without a material: the answer is false and every piece is looked at.
void FillInventory(Model& m) {
  for (ItemType type : {ItemType::Weapon, ItemType::Armor, ItemType::Amulet, ItemType::Belt, ItemType::Glove,
                        ItemType::Boots}) {
    std::vector<const Data::Item::ItemInfo*> high;
    for (const auto& info : *m.item.GetItemInfos(type)) {
      if (info.grade > ItemGrade::rare) high.push_back(&info);
    }
    for (int32_t i = 0; i < Data::Item::MAX_OWNED_PER_TYPE - 3; ++i) {
      const auto* info = high[static_cast<size_t>(i) % high.size()];
      m.item.SetOwnedItem(type, fmt::format("{}-{}", static_cast<int32_t>(type), i), info->idx, 1, false,
                          false);
    }
    for (ItemGrade grade : {ItemGrade::normal, ItemGrade::good, ItemGrade::rare}) {
      const auto* info = m.item.GetItemInfoByGrade(type, grade);
      m.item.SetOwnedItem(type, fmt::format("{}-{}", static_cast<int32_t>(type), TableDb::EnumName(grade)),
                          info->idx, 1, false, false);
    }
  }
}

void BM_ComposeCheckFullInventory(benchmark::State& state) {
  if (!LoadPack()) return state.SkipWithError("no table pack");
  Model m;
  FillInventory(m);
  if (m.item.EnableCompose())
    return state.SkipWithError("the inventory was meant to have nothing to compose");
  for (auto _ : state) benchmark::DoNotOptimize(m.item.EnableCompose());
  state.counters["pieces"] = static_cast<double>(m.item.ownedItems().size());
}
BENCHMARK(BM_ComposeCheckFullInventory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
