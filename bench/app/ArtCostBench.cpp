// What the packed art costs, before and after, in one run of alternated pairs: the game of a build
// without it (OSTR_BEFORE_BUILD, that build's folder) against this build's game with its art.
// Each pair runs both in turn: the start to the lobby with a window (needs a display) and
// headless, and the headless battle at the caps (battle_frame_bench's steady battle). Counters:
// median and spread (max - min) of wall time and of peak resident memory per side, and after /
// before. Targets: start-up within 1.1, the battle's peak within 1.2.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr int PAIRS = 8;

struct Run {
  bool ok = false;
  double ms = 0;
  double rssMb = 0;
};

Run Child(std::vector<std::string> args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stderr);
    std::freopen("/dev/null", "w", stdout);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage use{};
  Run r;
  if (pid < 0 || wait4(pid, &status, 0, &use) != pid) return r;
  r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  r.rssMb = static_cast<double>(use.ru_maxrss) / 1024.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

// A scratch folder for the accounts and the script, removed at the end.
struct Scratch {
  fs::path root = fs::temp_directory_path() / ("ostr-artcost-" + std::to_string(getpid()));
  Scratch() { fs::create_directories(root); }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

// The decoded size of this build's atlas pages (RGBA), what the art holds once all are drawn.
double AtlasPageMb() {
  std::ifstream in(fs::path(OSTR_PACK_FILE).parent_path() / "art.json");
  const auto index = nlohmann::json::parse(in, nullptr, false);
  double bytes = 0;
  if (index.is_object() && index.contains("pages") && index["pages"].is_array())
    for (const auto& p : index["pages"]) bytes += p.value("width", 0.0) * p.value("height", 0.0) * 4;
  return bytes / (1 << 20);
}

constexpr const char* RETURNING_SCRIPT = R"([
  {"until": {"scene": "Lobby"}, "timeout": 20},
  {"until": {"visible": "Canvas/Canvas0/SafeArea/Profile/Nickname"}, "timeout": 5}
])";

struct Side {
  std::vector<double> ms, rss;
  void Add(const Run& r) {
    ms.push_back(r.ms);
    rss.push_back(r.rssMb);
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
double Spread(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
}

void Report(benchmark::State& state, const Side& before, const Side& after) {
  auto& c = state.counters;
  c["before_ms"] = Median(before.ms);
  c["before_ms_spread"] = Spread(before.ms);
  c["after_ms"] = Median(after.ms);
  c["after_ms_spread"] = Spread(after.ms);
  c["time_ratio"] = Median(after.ms) / Median(before.ms);
  c["before_peak_mb"] = Median(before.rss);
  c["before_peak_mb_spread"] = Spread(before.rss);
  c["after_peak_mb"] = Median(after.rss);
  c["after_peak_mb_spread"] = Spread(after.rss);
  c["peak_ratio"] = Median(after.rss) / Median(before.rss);
}

const char* BeforeBuild() {
  return std::getenv("OSTR_BEFORE_BUILD");
}

// Starts to the lobby, windowed or headless, pairs alternated; each side on an account of its own.
void StartToLobby(benchmark::State& state, bool windowed) {
  if (BeforeBuild() == nullptr) return state.SkipWithError("OSTR_BEFORE_BUILD names no build folder");
  if (windowed && std::getenv("DISPLAY") == nullptr)
    return state.SkipWithError("no display: run under xvfb-run");
  Scratch scratch;
  const fs::path script = scratch.root / "returning.json";
  std::ofstream(script) << RETURNING_SCRIPT;
  // Each build with its own assets and pack (and, after, the art packed beside it); a preset's
  // build folder is <source>/build/<preset>.
  const std::string before = fs::path(BeforeBuild()) / "app" / "ostrelvane";
  const fs::path beforeAssets = fs::path(BeforeBuild()) / ".." / ".." / "assets";
  auto game = [&](const std::string& exe, const fs::path& data, const fs::path& s, bool win) {
    const fs::path assets = exe == before ? beforeAssets : fs::path(OSTR_ASSETS_DIR);
    std::vector<std::string> a = {exe,        "--assets", assets.string(), "--data-dir", data.string(),
                                  "--script", s.string(), "--seed",        "7"};
    if (!win) a.push_back("--headless");
    return Child(a);
  };
  const fs::path newPlayer = OSTR_NEW_PLAYER_SCRIPT;
  if (!game(before, scratch.root / "before", newPlayer, false).ok ||
      !game(OSTR_GAME_FILE, scratch.root / "after", newPlayer, false).ok)
    return state.SkipWithError("the accounts could not be made");
  Side b, a;
  for (auto _ : state) {
    for (int i = 0; i < PAIRS; ++i) {
      Run rb = game(before, scratch.root / "before", script, windowed);
      Run ra = game(OSTR_GAME_FILE, scratch.root / "after", script, windowed);
      if (!rb.ok || !ra.ok) return state.SkipWithError("a start failed");
      b.Add(rb);
      a.Add(ra);
    }
  }
  Report(state, b, a);
  state.counters["atlas_page_mb"] = AtlasPageMb();
}

void BM_WindowedStartToLobby(benchmark::State& state) {
  StartToLobby(state, true);
}
void BM_HeadlessStartToLobby(benchmark::State& state) {
  StartToLobby(state, false);
}

// The steady battle at the caps, headless, in each build's own battle benchmark.
void BM_HeadlessBattlePeak(benchmark::State& state) {
  if (BeforeBuild() == nullptr) return state.SkipWithError("OSTR_BEFORE_BUILD names no build folder");
  auto bench = [](const fs::path& build) {
    return Child({(build / "bench" / "battle" / "battle_frame_bench").string(),
                  "--benchmark_filter=BM_BattleFrame/SteadyBattle"});
  };
  Side b, a;
  for (auto _ : state) {
    for (int i = 0; i < PAIRS / 2; ++i) {
      Run rb = bench(BeforeBuild()), ra = bench(OSTR_BUILD_DIR);
      if (!rb.ok || !ra.ok) return state.SkipWithError("a battle run failed");
      b.Add(rb);
      a.Add(ra);
    }
  }
  Report(state, b, a);
}

BENCHMARK(BM_WindowedStartToLobby)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeadlessStartToLobby)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeadlessBattlePeak)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
