// A tutorial clear through the real gateway and embedded backend: one request from Send to its
// answer, the backend's polls included. Targets: answered within two frames (polls), under 2 ms.
// The row lives in a real embedded backend under $OSTR_BENCH_DIR or the current folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "network/server/BackendServer.h"
#include "network/server/Tutorial.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/tabledb/Database.h"

namespace {

namespace Gateway = Ostrelvane::Network::BackendServer;

struct Player {
  std::filesystem::path dir;
  int64_t frame = 0;
  std::unique_ptr<Backend::EmbeddedClient> client;
  std::unique_ptr<Gateway::BackendServer> server;

  ~Player() {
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
};

Player& SignedInPlayer() {
  static std::unique_ptr<Player> player = [] {
    auto p = std::make_unique<Player>();
    if (!TableDb::Database::Default().LoadFile(OSTR_PACK_FILE).Ok()) std::abort();
    const char* base = std::getenv("OSTR_BENCH_DIR");
    p->dir = std::filesystem::path(base != nullptr ? base : ".") /
             ("ostr-bench-tutorial-" + std::to_string(getpid()));
    std::filesystem::remove_all(p->dir);
    Backend::EmbeddedOptions options;
    options.dataDir = p->dir;
    options.seedDir = std::filesystem::path(OSTR_ASSETS_DIR) / "backend";
    options.tokenKey = "bench token key";
    options.passwordIterations = 1000;
    Player* raw = p.get();
    options.frameCounter = [raw] { return raw->frame; };
    Backend::Settings settings;
    settings.appId = "ostrelvane-bench";
    settings.signatureKey = "bench signature key";
    p->client = std::make_unique<Backend::EmbeddedClient>(options);
    if (!p->Await([&](auto done) { raw->client->Initialize(settings, done); }).IsSuccess()) std::abort();
    if (!p->Await([&](auto done) { raw->client->CustomSignUp("bench", "bench", done); }).IsSuccess())
      std::abort();
    p->server = std::make_unique<Gateway::BackendServer>(*p->client);
    p->server->AddData(Gateway::BackendServer::TutorialTableName);
    auto* tutorial = p->server->GetData<Gateway::Tutorial>(Gateway::BackendServer::TutorialTableName);
    Backend::Result row = p->Await([&](auto done) {
      raw->client->Insert(Gateway::BackendServer::TutorialTableName, Backend::Param(), done);
    });
    if (!row.IsSuccess() || tutorial == nullptr || tutorial->tutorialInfos().empty()) std::abort();
    tutorial->SetInDate(row.InDate());
    return p;
  }();
  return *player;
}

void BM_ClearTutorialAnswered(benchmark::State& state) {
  Player& player = SignedInPlayer();
  const auto& infos =
      player.server->GetData<Gateway::Tutorial>(Gateway::BackendServer::TutorialTableName)->tutorialInfos();
  Ostrelvane::Network::RequestClearTutorial request;
  request.type = ServiceType::ClearTutorial;
  request.idx = infos.front().idx;
  int64_t worstFrames = 0;
  for (auto _ : state) {
    bool success = false;
    int answers = 0;
    player.server->Send(request, [&](const std::shared_ptr<Ostrelvane::Network::ResponseHeader>& r) {
      ++answers;
      success = r->success;
    });
    int64_t frames = 0;
    while (answers == 0 && frames < 100) {
      ++frames;
      ++player.frame;
      player.client->Poll();
    }
    if (!success) state.SkipWithError("the clear was refused");
    worstFrames = std::max(worstFrames, frames);
  }
  state.counters["worst_frames"] = static_cast<double>(worstFrames);
}
BENCHMARK(BM_ClearTutorialAnswered)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
