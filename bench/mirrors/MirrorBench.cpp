// The enter-game request's share of mirror work, on the full account of the mirror tests (290
// entries per item kind, 100 stored mails, every shop, event, stage, challenge and tutorial
// column): SetData of its 17 rows into new mirrors, and one reload-compare of the whole account
// (a second client signing in, charts, 17 reads, SetData, field-by-field comparison). Target:
// each under 8 ms, half a 60 Hz frame. The enter-game request itself, and a gold-row purchase, as
// the game's 60 Hz loop meets them: frames to the answer and the main thread's CPU time (the
// storage work runs on the backend's worker). Targets: the enter-game under half a frame of main-
// thread time; the purchase answered within 2 frames in 99 % of 200, under 0.1 frame (1.67 ms) of
// main-thread time. The rows live in a real embedded backend under $OSTR_BENCH_DIR or the current
// folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/common/BenchBackend.h"
#include "bench/common/Timing.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/Currency.h"
#include "network/server/Shop.h"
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

// Frames to the answer and main-thread time, over the iterations.
void ReportPaced(benchmark::State& state, const std::vector<double>& frames,
                 const std::vector<double>& threadUs) {
  if (frames.empty()) return;
  int64_t inTwo = 0;
  for (double f : frames) inTwo += f <= 2 ? 1 : 0;
  state.counters["share_in_two_frames"] = static_cast<double>(inTwo) / static_cast<double>(frames.size());
  state.counters["frames_p99"] = BenchCommon::Quantile(frames, 0.99);
  state.counters["main_thread_median_us"] = BenchCommon::Median(threadUs);
  state.counters["main_thread_p99_us"] = BenchCommon::Quantile(threadUs, 0.99);
  state.counters["main_thread_spread_us"] =
      BenchCommon::Quantile(threadUs, 0.95) - BenchCommon::Quantile(threadUs, 0.05);
}

// The game's first synchronisation after sign-in on a fresh gateway: charts, the 17 reads, the
// mirrors and the answer.
void BM_EnterGameOfFullAccount(benchmark::State& state) {
  Account& account = FullAccount();
  std::vector<double> frames, threadUs;
  for (auto _ : state) {
    state.PauseTiming();
    auto server = std::make_unique<Gateway::BackendServer>(account.backend.Client());
    Ostrelvane::Network::RequestEnterGame request;
    request.type = ServiceType::EnterGame;
    std::shared_ptr<Ostrelvane::Network::ResponseHeader> answer;
    state.ResumeTiming();
    const BenchCommon::PacedAnswer paced =
        BenchCommon::PacedRequest([&] { server->Send(request, [&](const auto& r) { answer = r; }); },
                                  [&] { account.backend.Step(); }, [&] { return answer != nullptr; });
    if (!answer || !answer->success) return state.SkipWithError("the enter-game request failed");
    frames.push_back(static_cast<double>(paced.frames));
    threadUs.push_back(paced.threadUs);
  }
  ReportPaced(state, frames, threadUs);
}
BENCHMARK(BM_EnterGameOfFullAccount)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

// A gold row bought with gems (its one transaction: the gems, the gold, the row), on the full
// account's gateway; the gems are topped up once beforehand so that all 200 are paid for.
void BM_GoldRowPurchase(benchmark::State& state) {
  Account& account = FullAccount();
  Gateway::BackendServer& server = *account.live;
  auto* shop = server.GetData<Gateway::Shop>(Gateway::BackendServer::ShopTableName);
  auto* currency = server.GetData<Gateway::Currency>(Gateway::BackendServer::CurrencyTableName);
  const auto* golds = shop != nullptr ? shop->GetItemInfos(ShopCategoryType::Gold) : nullptr;
  auto* gem = currency != nullptr ? currency->GetCurrencyInfo(CurrencyType::Gem) : nullptr;
  if (golds == nullptr || golds->empty() || gem == nullptr) return state.SkipWithError("no gold row or gems");
  const Ostrelvane::BigInteger plenty(int64_t{1'000'000'000});
  const Backend::Result topUp = account.backend.Await([&](auto done) {
    const Backend::TransactionValue gems{
        Gateway::BackendServer::CurrencyTableName,
        Backend::Param().Set("Gem", Gateway::BackendHelper::ConvertCurrencyParam(*gem, plenty))};
    account.backend.Client().TransactionWrite({gems}, done);
  });
  if (!topUp.IsSuccess()) return state.SkipWithError("the gems were not topped up");
  gem->SetValue(plenty);
  Ostrelvane::Network::RequestPurchaseShopItem request;
  request.type = ServiceType::PurchaseShopItem;
  request.category = ShopCategoryType::Gold;
  request.idx = golds->back()->idx;  // a paid row: no free count to run out of
  std::vector<double> frames, threadUs;
  for (auto _ : state) {
    std::shared_ptr<Ostrelvane::Network::ResponseHeader> answer;
    const BenchCommon::PacedAnswer paced =
        BenchCommon::PacedRequest([&] { server.Send(request, [&](const auto& r) { answer = r; }); },
                                  [&] { account.backend.Step(); }, [&] { return answer != nullptr; });
    if (!answer || !answer->success) return state.SkipWithError("a purchase failed");
    frames.push_back(static_cast<double>(paced.frames));
    threadUs.push_back(paced.threadUs);
  }
  state.counters["gems_spent"] = std::stod((plenty - gem->value).ToString());
  ReportPaced(state, frames, threadUs);
}
BENCHMARK(BM_GoldRowPurchase)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
