// A tutorial clear through the real gateway and embedded backend: one request from Send to its
// answer, the backend's polls included. Targets: answered within two frames (polls), under 2 ms.
// The row lives in a real embedded backend under $OSTR_BENCH_DIR or the current folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/common/BenchBackend.h"
#include "network/server/BackendServer.h"
#include "network/server/Tutorial.h"
#include "platform/tabledb/Database.h"

namespace {

namespace Gateway = Ostrelvane::Network::BackendServer;

// Members are destroyed in reverse order, so the server goes first, while the backend whose client
// it was built from still exists.
struct Player {
  BenchCommon::BenchBackend backend{"tutorial"};
  std::unique_ptr<Gateway::BackendServer> server;
};

// Builds the player on the first call and hands back the same one afterwards, so the setup runs
// before the timed loop and stays out of the figures. A failed check aborts the program.
Player& SignedInPlayer() {
  static std::unique_ptr<Player> player = [] {
    auto p = std::make_unique<Player>();
    if (!TableDb::Database::Default().LoadFile(OSTR_PACK_FILE).Ok()) std::abort();
    auto& client = p->backend.Client();
    p->server = std::make_unique<Gateway::BackendServer>(client);
    p->server->AddData(Gateway::BackendServer::TutorialTableName);
    auto* tutorial = p->server->GetData<Gateway::Tutorial>(Gateway::BackendServer::TutorialTableName);
    Backend::Result row = p->backend.Await(
        [&](auto done) { client.Insert(Gateway::BackendServer::TutorialTableName, Backend::Param(), done); });
    // The benchmark takes front() of tutorialInfos, which needs at least one entry, so an empty
    // list stops here.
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
  // The same idx goes out in every iteration, so repeated clears must succeed just as the first
  // does.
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
    // An answer given inside Send leaves the count at 0 frames. With no answer the loop ends after
    // 100 steps, success is still false and the run is reported as an error.
    while (answers == 0 && frames < 100) {
      ++frames;
      player.backend.Step();
    }
    if (!success) state.SkipWithError("the clear was refused");
    worstFrames = std::max(worstFrames, frames);
  }
  state.counters["worst_frames"] = static_cast<double>(worstFrames);
}
BENCHMARK(BM_ClearTutorialAnswered)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
