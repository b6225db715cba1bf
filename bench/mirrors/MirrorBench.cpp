// The enter-game request's share of mirror work, on the full account of the mirror tests (290
// entries per item kind, 100 stored mails, every shop, event, stage, challenge and tutorial
// column): SetData of its 17 rows into new mirrors, and one reload-compare of the whole account
// (a second client signing in, charts, 17 reads, SetData, field-by-field comparison). Target:
// each under 8 ms, half a 60 Hz frame. The rows live in a real embedded backend under
// $OSTR_BENCH_DIR or the current folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/common/BenchBackend.h"
#include "network/server/BackendServer.h"
#include "platform/tabledb/Database.h"
#include "tests/common/FullAccount.h"
#include "tests/common/MirrorReload.h"

namespace {

namespace Gateway = Ostrelvane::Network::BackendServer;

struct Account {
  BenchCommon::BenchBackend backend{"mirrors"};
  std::unique_ptr<Gateway::BackendServer> live;
  std::vector<std::pair<std::string, nlohmann::json>> rows;  // (table, row) as stored, with the row id
  std::vector<std::string> inDates;
};

Account& FullAccount() {
  static std::unique_ptr<Account> account = [] {
    auto a = std::make_unique<Account>();
    if (!TableDb::Database::Default().LoadFile(OSTR_PACK_FILE).Ok()) std::abort();
    auto& client = a->backend.Client();
    const TestCommon::AwaitCall await = [raw = a.get()](const auto& call) {
      return raw->backend.Await(call);
    };
    a->live = std::make_unique<Gateway::BackendServer>(client);
    std::string error;
    if (!TestCommon::WriteFullAccount(*a->live, await, error)) std::abort();
    for (const auto& name : TestCommon::MirrorTableNames()) {
      if (name == Gateway::BackendServer::GoldMineTableName ||
          name == Gateway::BackendServer::BattleRewardTableName)
        continue;
      Backend::Result r = await([&](auto done) { client.GetMyData(name, done); });
      if (!r.IsSuccess() || r.Rows().empty()) std::abort();
      a->rows.emplace_back(name, r.Rows()[0]);
      a->inDates.push_back(r.InDate());
    }
    return a;
  }();
  return *account;
}

// New mirrors as the gateway makes them, then SetData of each stored row.
void BM_SetDataOfFullAccount(benchmark::State& state) {
  Account& account = FullAccount();
  size_t bytes = 0;
  for (const auto& [table, row] : account.rows) bytes += row.dump().size();
  for (auto _ : state) {
    state.PauseTiming();
    Gateway::BackendServer server(account.backend.Client());
    server.setChart(std::make_unique<Gateway::BackendChart>());
    for (const auto& [table, row] : account.rows) server.AddData(table);
    state.ResumeTiming();
    for (size_t i = 0; i < account.rows.size(); ++i)
      server.GetData<Gateway::Data>(account.rows[i].first)
          ->SetData(account.inDates[i], account.rows[i].second);
    benchmark::DoNotOptimize(server.GetData<Gateway::Data>("Mail"));
  }
  state.counters["rows"] = static_cast<double>(account.rows.size());
  state.counters["row_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SetDataOfFullAccount)->Unit(benchmark::kMillisecond);

// The same with the mirrors' construction from the design tables, as the enter-game request pays it.
void BM_CreateAndSetDataOfFullAccount(benchmark::State& state) {
  Account& account = FullAccount();
  for (auto _ : state) {
    Gateway::BackendServer server(account.backend.Client());
    server.setChart(std::make_unique<Gateway::BackendChart>());
    for (size_t i = 0; i < account.rows.size(); ++i) {
      server.AddData(account.rows[i].first);
      server.GetData<Gateway::Data>(account.rows[i].first)
          ->SetData(account.inDates[i], account.rows[i].second);
    }
    benchmark::DoNotOptimize(server.GetData<Gateway::Data>("Mail"));
  }
}
BENCHMARK(BM_CreateAndSetDataOfFullAccount)->Unit(benchmark::kMillisecond);

void BM_ReloadCompareOfFullAccount(benchmark::State& state) {
  Account& account = FullAccount();
  size_t differences = 0;
  for (auto _ : state)
    differences +=
        TestCommon::ReloadCompare(*account.live, account.backend.Options(), account.backend.Settings())
            .size();
  if (differences != 0) state.SkipWithError("the reload-compare found differences");
}
BENCHMARK(BM_ReloadCompareOfFullAccount)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
