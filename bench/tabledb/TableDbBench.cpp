// Loading the table pack of the whole sample data against parsing the same JSON sources into the
// same store, and the cost of one row property read. Targets: the pack at least ten times
// faster and under 5 ms; a read without allocation in a few nanoseconds.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include "bench/common/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/tabledb/Database.h"
#include "tables/Enemies.h"
#include "tables/SkillActive.h"
#include "tables/Tables.h"
#include "tools/packer/ContentBuilder.h"
#include "tools/packer/Packer.h"

namespace {

using TableDb::Database;

const char* PackPath() {
  const char* env = std::getenv("OSTR_PACK");
  return env != nullptr ? env : OSTR_PACK_PATH;
}

const std::vector<uint8_t>& PackBytes() {
  static const std::vector<uint8_t> bytes = [] {
    std::ifstream in(PackPath(), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

const std::vector<Ostrelvane::Packer::Source>& Sources() {
  static const std::vector<Ostrelvane::Packer::Source> sources = [] {
    std::vector<Ostrelvane::Packer::Issue> issues;
    return Ostrelvane::Packer::ReadSources(OSTR_TABLE_SOURCES, issues);
  }();
  return sources;
}

// The load as the game makes it at start: from the file (which the page cache holds after the
// first pass, as it does at a start soon after the last).
void BM_LoadPack(benchmark::State& state) {
  const std::filesystem::path path = PackPath();
  for (auto _ : state) {
    Database db;
    if (!db.LoadFile(path)) state.SkipWithError("the pack does not load");
    benchmark::DoNotOptimize(db.CountTables());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PackBytes().size()));
}
BENCHMARK(BM_LoadPack)->Unit(benchmark::kMicrosecond);

// The same pack from bytes already in memory: the floor of a load from the file.
void BM_LoadPackFromMemory(benchmark::State& state) {
  const auto& bytes = PackBytes();
  for (auto _ : state) {
    Database db;
    if (!db.Load(bytes)) state.SkipWithError("the pack does not load");
    benchmark::DoNotOptimize(db.CountTables());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadPackFromMemory)->Unit(benchmark::kMicrosecond);

void BM_ParseJsonSources(benchmark::State& state) {
  const auto& sources = Sources();
  size_t bytes = 0;
  for (const auto& s : sources) bytes += s.text.size();
  for (auto _ : state) {
    Database db;
    std::vector<Ostrelvane::Packer::Issue> issues;
    Ostrelvane::Packer::BuildContent(sources, Ostrelvane::BGData::AllTables(), db, issues);
    if (!issues.empty()) state.SkipWithError("the sources do not parse");
    benchmark::DoNotOptimize(db.CountTables());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseJsonSources)->Unit(benchmark::kMicrosecond);

// Loads the pack, takes the row and reads it once (which fills the cached handles), then counts
// what the measured reads allocate.
template <typename Row, typename Read>
void ReadBenchmark(benchmark::State& state, int32_t index, Read read) {
  Row* row = Database::Default().Load(PackBytes()) ? Row::GetEntity(index) : nullptr;
  if (row == nullptr) {
    state.SkipWithError("the pack does not load");
    return;
  }
  benchmark::DoNotOptimize(read(*row));
  const int64_t before = BenchCommon::allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(read(*row));
  state.counters["allocations"] = static_cast<double>(BenchCommon::allocations.load() - before);
}

using Ostrelvane::BGData::Enemies;
using Ostrelvane::BGData::SkillActive;

void BM_RowPropertyReadInt(benchmark::State& state) {
  ReadBenchmark<Enemies>(state, 50, [](Enemies& row) { return row.hp(); });
}
BENCHMARK(BM_RowPropertyReadInt);

void BM_RowPropertyReadEnum(benchmark::State& state) {
  ReadBenchmark<Enemies>(state, 50, [](Enemies& row) { return row.grade(); });
}
BENCHMARK(BM_RowPropertyReadEnum);

void BM_RowPropertyReadText(benchmark::State& state) {
  ReadBenchmark<SkillActive>(state, 10, [](SkillActive& row) { return row.object_name().size(); });
}
BENCHMARK(BM_RowPropertyReadText);

void BM_RowPropertyReadList(benchmark::State& state) {
  ReadBenchmark<Enemies>(state, 3, [](Enemies& row) { return row.skill_idxes().size(); });
}
BENCHMARK(BM_RowPropertyReadList);

// Keeps the mean real time of each benchmark, for the comparison printed at the end.
class Reporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto pack = reporter.times.find("BM_LoadPack");
  const auto memory = reporter.times.find("BM_LoadPackFromMemory");
  const auto json = reporter.times.find("BM_ParseJsonSources");
  if (pack != reporter.times.end() && json != reporter.times.end() && pack->second > 0) {
    fmt::print("loading the pack: {:.0f} us, parsing the JSON sources: {:.0f} us, {:.1f} times faster\n",
               pack->second, json->second, json->second / pack->second);
  }
  if (pack != reporter.times.end() && memory != reporter.times.end() && memory->second > 0) {
    fmt::print("loading the pack from its file: {:.0f} us, from memory: {:.0f} us, ratio {:.2f}\n",
               pack->second, memory->second, pack->second / memory->second);
  }
  benchmark::Shutdown();
  return 0;
}
