// One compose-all request on six full item kinds (289 composable entries each, at level 3 so that
// every material refunds): the plan, its transaction on a real embedded backend, the answer and
// the mirror update. Target: under a quarter of a 60 Hz frame (4.2 ms). Between iterations, untimed,
// the rows and mirrors go back to the full state. The backend lives under $OSTR_BENCH_DIR or the
// current folder.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "bench/common/BenchBackend.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/Item.h"
#include "platform/tabledb/Database.h"
#include "tests/common/MirrorReload.h"

namespace {

namespace Gateway = Ostrelvane::Network::BackendServer;
using S = Gateway::BackendServer;

constexpr int32_t ENTRIES = 289;

struct Kind {
  const char* table;
  const char* prefix;
  int32_t idx;
};
constexpr Kind KINDS[] = {{S::WeaponTableName, Gateway::BackendHelper::WeaponPrefix, 300100},
                          {S::ArmorTableName, Gateway::BackendHelper::ArmorPrefix, 310100},
                          {S::AmuletTableName, Gateway::BackendHelper::AmuletPrefix, 320100},
                          {S::BeltTableName, Gateway::BackendHelper::BeltPrefix, 330100},
                          {S::GloveTableName, Gateway::BackendHelper::GlovePrefix, 340100},
                          {S::BootsTableName, Gateway::BackendHelper::BootsPrefix, 350100}};

struct Account {
  BenchCommon::BenchBackend backend{"items"};
  std::unique_ptr<Gateway::BackendServer> server;
  std::vector<std::pair<std::string, Backend::Param>> full;  // the item rows as first written

  // Rows and mirrors back to the full state.
  void Reset() {
    std::vector<Backend::TransactionValue> list;
    for (const auto& [table, param] : full) list.push_back({table, param});
    if (!backend.Await([&](auto done) { backend.Client().TransactionWrite(list, done); }).IsSuccess())
      std::abort();
    std::string error;
    if (!TestCommon::LoadMirrors(
            *server, [this](const auto& call) { return backend.Await(call); }, error))
      std::abort();
  }
};

Account& FullKinds() {
  static std::unique_ptr<Account> account = [] {
    auto a = std::make_unique<Account>();
    if (!TableDb::Database::Default().LoadFile(OSTR_PACK_FILE).Ok()) std::abort();
    auto& client = a->backend.Client();
    a->server = std::make_unique<Gateway::BackendServer>(client);
    for (const Kind& kind : KINDS) {
      Backend::Param row;
      for (int32_t i = 0; i < ENTRIES; ++i)
        row.Set(Gateway::BackendHelper::Column(kind.prefix, fmt::format("{:06x}", i + 1)),
                Gateway::BackendHelper::ConvertItemParam(kind.idx, 3));
      a->full.emplace_back(kind.table, row);
    }
    for (const char* table : {S::UserTableName, S::CurrencyTableName}) {
      if (!a->backend.Await([&](auto done) { client.Insert(table, Backend::Param(), done); }).IsSuccess())
        std::abort();
    }
    for (const auto& entry : a->full) {
      if (!a->backend.Await([&](auto done) { client.Insert(entry.first, entry.second, done); }).IsSuccess())
        std::abort();
    }
    a->Reset();
    return a;
  }();
  return *account;
}

void BM_ComposeItemAllSixFullKinds(benchmark::State& state) {
  Account& a = FullKinds();
  Ostrelvane::Network::RequestComposeItemAll request;
  request.type = ServiceType::ComposeItemAll;
  size_t columns = 0;
  for (auto _ : state) {
    std::shared_ptr<Ostrelvane::Network::ResponseHeader> answer;
    a.server->Send(request,
                   [&](const std::shared_ptr<Ostrelvane::Network::ResponseHeader>& r) { answer = r; });
    while (!answer) a.backend.Step();
    if (!answer->success) std::abort();
    const auto& composed = dynamic_cast<const Ostrelvane::Network::ResponseComposeItemAll&>(*answer);
    columns = composed.composeItems.size() + composed.consumeItems.size();
    state.PauseTiming();
    a.Reset();
    state.ResumeTiming();
  }
  state.counters["columns"] = static_cast<double>(columns);
}
BENCHMARK(BM_ComposeItemAllSixFullKinds)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
