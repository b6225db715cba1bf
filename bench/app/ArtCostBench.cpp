// What the packed art costs, before and after, in one run of alternated pairs: the game of a build
// without it (OSTR_BEFORE_BUILD, that build's folder) against this build's game with every sprite
// name drawn (a plain stand-in source per name, packed when the benchmark starts, so the atlas is
// as large as the finished art's). Each pair runs both in turn: the start to the lobby with a
// window (needs a display) and headless, and the headless battle at the caps (battle_frame_bench's
// steady battle). Counters: median and spread (max - min) of wall time and of peak resident memory
// per side, and after / before. Targets: start-up within 1.1, the battle's peak within 1.2.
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

#include "tools/art/AtlasBuilder.h"
#include "tools/art/SpriteNames.h"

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

// The assets with a stand-in source for every sprite name, packed beside a copy of the table pack.
struct FullArt {
  fs::path root;
  fs::path assets, pack;
  size_t pageBytes = 0;
  std::string error;

  FullArt() {
    root = fs::temp_directory_path() / ("ostr-artcost-" + std::to_string(getpid()));
    assets = root / "assets";
    fs::create_directories(assets / "art");
    for (const auto& e : fs::directory_iterator(OSTR_ASSETS_DIR))
      if (e.path().filename() != "art") fs::create_symlink(e.path(), assets / e.path().filename());
    fs::copy_file(fs::path(OSTR_ASSETS_DIR) / "art" / "palette.json", assets / "art" / "palette.json");
    const char* fills[] = {"#e0523d", "#2f80ed", "#4caf50", "#f2c230", "#9b51e0", "#2fd1c5"};
    size_t i = 0;
    for (const auto& [name, where] : Ostrelvane::Art::CollectSpriteNames(OSTR_ASSETS_DIR).where)
      std::ofstream(assets / "art" / (name + ".svg"))
          << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><rect x="3" y="3" width="58" height="58" )"
          << R"(rx="10" fill=")" << fills[i++ % 6] << R"(" stroke="#1b1e28" stroke-width="4"/>)"
          << R"(<circle cx="24" cy="24" r="9" fill="#ffffff" fill-opacity="0.5"/></svg>)";
    Ostrelvane::Art::BuildOptions o;
    o.assetsDir = assets;
    o.outDir = root / "packed";
    o.cacheDir = root / "cache";
    auto report = Ostrelvane::Art::BuildArt(o);
    if (!report.errors.empty()) error = report.errors.front();
    pageBytes = report.pageBytes;
    pack = o.outDir / "tables.pack";
    fs::copy_file(OSTR_PACK_FILE, pack);
  }
  ~FullArt() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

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

const char* BeforeBuild() { return std::getenv("OSTR_BEFORE_BUILD"); }

// Starts to the lobby, windowed or headless, pairs alternated; each side on an account of its own.
void StartToLobby(benchmark::State& state, bool windowed) {
  if (BeforeBuild() == nullptr) return state.SkipWithError("OSTR_BEFORE_BUILD names no build folder");
  if (windowed && std::getenv("DISPLAY") == nullptr) return state.SkipWithError("no display: run under xvfb-run");
  FullArt art;
  if (!art.error.empty()) return state.SkipWithError(art.error.c_str());
  const fs::path script = art.root / "returning.json";
  std::ofstream(script) << RETURNING_SCRIPT;
  const std::string before = fs::path(BeforeBuild()) / "app" / "ostrelvane";
  auto game = [&](const std::string& exe, const fs::path& data, const std::string& pack, const fs::path& s, bool win) {
    std::vector<std::string> a = {exe, "--assets", art.assets.string(), "--data-dir", data.string(), "--script",
                                  s.string(), "--seed", "7"};
    if (!pack.empty()) a.insert(a.end(), {"--pack", pack});
    if (!win) a.push_back("--headless");
    return Child(a);
  };
  const fs::path newPlayer = OSTR_NEW_PLAYER_SCRIPT;
  if (!game(before, art.root / "before", "", newPlayer, false).ok ||
      !game(OSTR_GAME_FILE, art.root / "after", art.pack.string(), newPlayer, false).ok)
    return state.SkipWithError("the accounts could not be made");
  Side b, a;
  for (auto _ : state) {
    for (int i = 0; i < PAIRS; ++i) {
      Run rb = game(before, art.root / "before", "", script, windowed);
      Run ra = game(OSTR_GAME_FILE, art.root / "after", art.pack.string(), script, windowed);
      if (!rb.ok || !ra.ok) return state.SkipWithError("a start failed");
      b.Add(rb);
      a.Add(ra);
    }
  }
  Report(state, b, a);
  state.counters["atlas_page_mb"] = static_cast<double>(art.pageBytes) / (1 << 20);
}

void BM_WindowedStartToLobby(benchmark::State& state) { StartToLobby(state, true); }
void BM_HeadlessStartToLobby(benchmark::State& state) { StartToLobby(state, false); }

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
