// One compose-all request on six full item kinds (289 composable entries each, at level 3 so that
// every material refunds): the plan, its transaction on a real embedded backend, the answer and
// the mirror update. Target: under a quarter of a 60 Hz frame (4.2 ms). Between iterations, untimed,
// the rows and mirrors go back to the full state. The backend lives under $OSTR_BENCH_DIR or the
// current folder.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/Item.h"
#include "platform/backend/EmbeddedClient.h"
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
  std::filesystem::path dir;
  Backend::EmbeddedOptions options;
  Backend::Settings settings;
  int64_t frame = 0;
  std::unique_ptr<Backend::EmbeddedClient> client;
  std::unique_ptr<Gateway::BackendServer> server;
  std::vector<std::pair<std::string, Backend::Param>> full;  // the item rows as first written

  ~Account() {
    server.reset();
    client.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  Backend::Result Await(const std::function<void(Backend::Client::Callback)>& call) {
    std::optional<Backend::Result> answer;
    call([&](const Backend::Result& r) { answer = r; });
    for (int i = 0; i < 1000 && !answer; ++i) {
      ++frame;
      client->Poll();
    }
    return answer.value_or(Backend::Result::Failure("0", "NotAnswered", ""));
  }
  // Rows and mirrors back to the full state.
  void Reset() {
    std::vector<Backend::TransactionValue> list;
    for (const auto& [table, param] : full) list.push_back({table, param});
    if (!Await([&](auto done) { client->TransactionWrite(list, done); }).IsSuccess()) std::abort();
    std::string error;
    if (!TestCommon::LoadMirrors(
            *server, [this](const auto& call) { return Await(call); }, error))
      std::abort();
  }
};

Account& FullKinds() {
  static std::unique_ptr<Account> account = [] {
    auto a = std::make_unique<Account>();
    if (!TableDb::Database::Default().LoadFile(OSTR_PACK_FILE).Ok()) std::abort();
    const char* base = std::getenv("OSTR_BENCH_DIR");
    a->dir = std::filesystem::path(base != nullptr ? base : ".") /
             ("ostr-bench-items-" + std::to_string(getpid()));
    std::filesystem::remove_all(a->dir);
    a->options.dataDir = a->dir;
    a->options.seedDir = std::filesystem::path(OSTR_ASSETS_DIR) / "backend";
    a->options.tokenKey = "bench token key";
    a->options.passwordIterations = 1000;
    Account* raw = a.get();
    a->options.frameCounter = [raw] { return raw->frame; };
    a->settings.appId = "ostrelvane-bench";
    a->settings.signatureKey = "bench signature key";
    a->client = std::make_unique<Backend::EmbeddedClient>(a->options);
    if (!a->Await([&](auto done) { raw->client->Initialize(raw->settings, done); }).IsSuccess()) std::abort();
    if (!a->Await([&](auto done) { raw->client->CustomSignUp("bench", "bench", done); }).IsSuccess())
      std::abort();
    a->server = std::make_unique<Gateway::BackendServer>(*a->client);
    for (const Kind& kind : KINDS) {
      Backend::Param row;
      for (int32_t i = 0; i < ENTRIES; ++i)
        row.Set(Gateway::BackendHelper::Column(kind.prefix, fmt::format("{:06x}", i + 1)),
                Gateway::BackendHelper::ConvertItemParam(kind.idx, 3));
      a->full.emplace_back(kind.table, row);
    }
    for (const char* table : {S::UserTableName, S::CurrencyTableName}) {
      if (!a->Await([&](auto done) { raw->client->Insert(table, Backend::Param(), done); }).IsSuccess())
        std::abort();
    }
    for (const auto& entry : a->full) {
      if (!a->Await([&](auto done) { raw->client->Insert(entry.first, entry.second, done); }).IsSuccess())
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
    while (!answer) {
      ++a.frame;
      a.client->Poll();
    }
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
