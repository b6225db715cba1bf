// Writes and the enter-game read through Backend::Client against plain SQLite doing the same
// work in the same run, on the same durability setting: WAL with synchronous FULL (argument 0),
// the game's setting, so that a confirmed write survives a crash of the game and of the machine;
// NORMAL (argument 1) is measured beside it.
//
// Each player row is a JSON document of about 2 KB: 60 item columns of {"idx", "level"}. The
// client's figures include everything the game pays: the session check, reading and merging the
// document, the answer delivered by the next poll. Data goes to $OSTR_BENCH_DIR or the current
// folder; a RAM disk would make FULL cost nothing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "bench/common/Timing.h"
#include "platform/backend/EmbeddedClient.h"

namespace {

const std::vector<std::string> TABLES = {"User",       "Currency", "Weapon", "Armor",      "Amulet",
                                         "Belt",       "Glove",    "Boots",  "Shop",       "Stage",
                                         "Challenge",  "Tutorial", "Mail",   "Attendance", "SevenDayMission",
                                         "GrowthFund", "System"};
constexpr size_t TRANSACTION_ROWS = 8;

std::filesystem::path BenchDir(const char* name) {
  const char* base = std::getenv("OSTR_BENCH_DIR");
  auto dir = std::filesystem::path(base != nullptr ? base : ".") /
             (std::string("ostr-bench-") + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

nlohmann::json RowDocument(int64_t seed) {
  nlohmann::json doc = nlohmann::json::object();
  for (int i = 0; i < 60; ++i)
    doc["w_" + std::to_string(100000 + i)] = {{"idx", 1000 + i}, {"level", seed % 50}};
  return doc;
}

// The changed columns of one write: a few item columns, as a request handler writes them.
nlohmann::json Change(int64_t seed) {
  nlohmann::json change = nlohmann::json::object();
  for (int i = 0; i < 3; ++i)
    change["w_" + std::to_string(100000 + (seed + i) % 60)] = {{"idx", 1000}, {"level", seed % 50}};
  return change;
}

Backend::Param ParamOf(const nlohmann::json& columns);

// One write of the eight-row transaction.
std::vector<Backend::TransactionValue> EightRowChange(int64_t seed) {
  std::vector<Backend::TransactionValue> values;
  for (size_t t = 0; t < TRANSACTION_ROWS; ++t) values.push_back({TABLES[t], ParamOf(Change(seed))});
  return values;
}

Backend::Durability DurabilityOf(const benchmark::State& state) {
  return state.range(0) == 0 ? Backend::Durability::Full : Backend::Durability::Normal;
}

void Finish(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) == 0 ? "synchronous=FULL" : "synchronous=NORMAL");
}

Backend::Param ParamOf(const nlohmann::json& columns) {
  Backend::Param p;
  for (const auto& [key, value] : columns.items()) p.SetJson(key, value);
  return p;
}

// A signed-in embedded client with one 2 KB row in each of the 17 tables.
class ClientSetup {
 public:
  explicit ClientSetup(Backend::Durability durability) : _dir(BenchDir("client")) {
    Backend::EmbeddedOptions o;
    o.dataDir = _dir;
    o.seedDir = std::filesystem::path(OSTR_ASSETS_DIR) / "backend";
    o.tokenKey = "bench token key";
    o.durability = durability;
    o.frameCounter = [this] { return _frame; };
    _client = std::make_unique<Backend::EmbeddedClient>(o);
    Backend::Settings s;
    s.appId = "bench";
    s.signatureKey = "bench";
    Wait([&](auto cb) { _client->Initialize(s, cb); });
    Wait([&](auto cb) { _client->CustomSignUp("bench-player", "bench-player", cb); });
    _owner = _client->OwnerInDate();
    const Backend::Param full = ParamOf(RowDocument(0));
    for (const auto& t : TABLES) {
      Wait([&](auto cb) { _client->Insert(t, full, cb); },
           [&](const Backend::Result& r) { _rowIds[t] = r.InDate(); });
    }
  }
  ~ClientSetup() {
    _client.reset();
    std::filesystem::remove_all(_dir);
  }

  // Makes the call and delivers its answer by the next frame's poll; aborts on a failure. The
  // answer is looked at in place, as the game's callbacks do.
  template <typename Fn>
  void Wait(Fn&& call, const std::function<void(const Backend::Result&)>& use = {}) {
    bool ok = false;
    call([&](const Backend::Result& r) {
      ok = r.IsSuccess();
      if (ok && use) use(r);
    });
    ++_frame;
    _client->Poll();
    if (!ok) std::abort();
  }
  // The next frame's poll.
  void NextFrame() {
    ++_frame;
    _client->Poll();
  }
  Backend::EmbeddedClient& Client() { return *_client; }
  std::filesystem::path DatabaseFile() const { return _dir / Backend::EmbeddedClient::DATABASE_FILE; }
  const std::string& Owner() const { return _owner; }
  const std::string& RowId(const std::string& table) { return _rowIds[table]; }

 private:
  std::filesystem::path _dir;
  int64_t _frame = 0;
  std::unique_ptr<Backend::EmbeddedClient> _client;
  std::string _owner;
  std::map<std::string, std::string> _rowIds;
};

void BM_ClientSingleRowUpdate(benchmark::State& state) {
  ClientSetup setup(DurabilityOf(state));
  int64_t i = 0;
  for (auto _ : state) {
    setup.Wait([&](auto cb) {
      setup.Client().Update("Weapon", setup.RowId("Weapon"), setup.Owner(), ParamOf(Change(++i)), cb);
    });
  }
  Finish(state);
}

void BM_ClientEightRowTransaction(benchmark::State& state) {
  ClientSetup setup(DurabilityOf(state));
  int64_t i = 0;
  for (auto _ : state) {
    auto values = EightRowChange(++i);
    setup.Wait([&](auto cb) { setup.Client().TransactionWrite(values, cb); });
  }
  Finish(state);
}

// Argument 1: 1 reads cold, as the one enter-game read of a run does (another connection commits
// before each pass, so every row is read from the file and parsed); 0 reads rows already known.
void BM_ClientEnterGameRead(benchmark::State& state) {
  ClientSetup setup(DurabilityOf(state));
  sqlite3* other = nullptr;
  sqlite3_open(setup.DatabaseFile().c_str(), &other);
  int64_t pass = 0;
  for (auto _ : state) {
    if (state.range(1) == 1) {
      state.PauseTiming();
      const std::string sql =
          "INSERT OR REPLACE INTO meta(key, value) VALUES('bench', '" + std::to_string(++pass) + "')";
      if (sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
      state.ResumeTiming();
    }
    for (const auto& t : TABLES) {
      setup.Wait([&](auto cb) { setup.Client().GetMyData(t, cb); },
                 [](const Backend::Result& r) { benchmark::DoNotOptimize(r.Rows().size()); });
    }
  }
  sqlite3_close(other);
  Finish(state);
}

// Plain SQLite: the schema of the reference baseline and prepared statements with bound
// parameters. Write and Read do the same work as the backend (a write changes the parsed document
// kept since the row's first write and writes it whole; a read is parsed); WriteWhole and
// ReadText do no JSON work at all.
class PlainSetup {
 public:
  explicit PlainSetup(Backend::Durability durability) : _dir(BenchDir("plain")) {
    sqlite3_open((_dir / "plain.db").c_str(), &_db);
    Exec("PRAGMA journal_mode=WAL");
    Exec(durability == Backend::Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    Exec("CREATE TABLE rows(owner TEXT, tbl TEXT, doc TEXT, PRIMARY KEY(owner, tbl))");
    sqlite3_prepare_v2(_db, "INSERT INTO rows VALUES('u1', ?, ?)", -1, &_insert, nullptr);
    sqlite3_prepare_v2(_db, "SELECT doc FROM rows WHERE owner = 'u1' AND tbl = ?", -1, &_select, nullptr);
    sqlite3_prepare_v2(_db, "UPDATE rows SET doc = ? WHERE owner = 'u1' AND tbl = ?", -1, &_update, nullptr);
    const std::string doc = RowDocument(0).dump();
    for (const auto& t : TABLES) {
      Bind(_insert, t, doc);
      sqlite3_step(_insert);
      sqlite3_reset(_insert);
    }
  }
  ~PlainSetup() {
    for (auto* st : {_insert, _select, _update}) sqlite3_finalize(st);
    sqlite3_close(_db);
    std::filesystem::remove_all(_dir);
  }
  void Exec(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  }
  std::filesystem::path File() const { return _dir / "plain.db"; }
  nlohmann::json Read(const std::string& table) {
    sqlite3_bind_text(_select, 1, table.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(_select) != SQLITE_ROW) std::abort();
    auto doc = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(_select, 0)));
    sqlite3_reset(_select);
    return doc;
  }
  // Writes a whole document text as given, without reading the stored one: what plain SQLite does
  // when the caller already holds the full row (the reference baseline's form).
  void WriteWhole(const std::string& table, const std::string& text) {
    Bind(_update, text, table);
    if (sqlite3_step(_update) != SQLITE_DONE) std::abort();
    sqlite3_reset(_update);
  }
  // The stored text only, not parsed.
  size_t ReadText(const std::string& table) {
    sqlite3_bind_text(_select, 1, table.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(_select) != SQLITE_ROW) std::abort();
    size_t size = static_cast<size_t>(sqlite3_column_bytes(_select, 0));
    sqlite3_reset(_select);
    return size;
  }
  // What the client does with a write: the document of a row it knows is kept parsed (read from
  // the file the first time only), the change goes into it, and the whole text is written back.
  void Write(const std::string& table, const nlohmann::json& change) {
    auto it = _docs.find(table);
    if (it == _docs.end()) it = _docs.emplace(table, Read(table)).first;
    for (const auto& [key, value] : change.items()) it->second[key] = value;
    const std::string text = it->second.dump();
    Bind(_update, text, table);
    if (sqlite3_step(_update) != SQLITE_DONE) std::abort();
    sqlite3_reset(_update);
  }

 private:
  static void Bind(sqlite3_stmt* st, const std::string& a, const std::string& b) {
    sqlite3_bind_text(st, 1, a.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, b.c_str(), -1, SQLITE_TRANSIENT);
  }
  std::filesystem::path _dir;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _insert = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _update = nullptr;
  std::map<std::string, nlohmann::json> _docs;
};

void BM_PlainSingleRowUpdate(benchmark::State& state) {
  PlainSetup plain(DurabilityOf(state));
  int64_t i = 0;
  for (auto _ : state) {
    plain.Exec("BEGIN IMMEDIATE");
    plain.Write("Weapon", Change(++i));
    plain.Exec("COMMIT");
  }
  Finish(state);
}

void BM_PlainEightRowTransaction(benchmark::State& state) {
  PlainSetup plain(DurabilityOf(state));
  int64_t i = 0;
  for (auto _ : state) {
    ++i;
    plain.Exec("BEGIN IMMEDIATE");
    for (size_t t = 0; t < TRANSACTION_ROWS; ++t) plain.Write(TABLES[t], Change(i));
    plain.Exec("COMMIT");
  }
  Finish(state);
}

// The client's eight-row transaction and plain SQLite's, doing the same work, alternately in one
// loop (which goes first alternates too): on a disk whose sync time varies by ten times from one
// second to the next, only this keeps the two comparable. The benchmark's time is the client's.
void BM_EightRowTransactionSideBySide(benchmark::State& state) {
  ClientSetup setup(DurabilityOf(state));
  PlainSetup plain(DurabilityOf(state));
  std::vector<double> clientUs, plainUs;
  int64_t i = 0;
  bool clientFirst = true;
  for (auto _ : state) {
    ++i;
    auto client = [&] {
      auto values = EightRowChange(i);
      return BenchCommon::Micros(
          [&] { setup.Wait([&](auto cb) { setup.Client().TransactionWrite(values, cb); }); });
    };
    auto direct = [&] {
      return BenchCommon::Micros([&] {
        plain.Exec("BEGIN IMMEDIATE");
        for (size_t t = 0; t < TRANSACTION_ROWS; ++t) plain.Write(TABLES[t], Change(i));
        plain.Exec("COMMIT");
      });
    };
    BenchCommon::Alternately(clientFirst, client, clientUs, direct, plainUs);
    state.SetIterationTime(clientUs.back() * 1e-6);
  }
  state.counters["client_median_us"] = BenchCommon::Median(clientUs);
  state.counters["plain_median_us"] = BenchCommon::Median(plainUs);
  // Throughput of the client over plain SQLite's.
  state.counters["throughput_ratio"] = BenchCommon::Median(plainUs) / BenchCommon::Median(clientUs);
  Finish(state);
}

// The main thread's time for one committing request (the eight-row transaction), two ways
// alternately in one loop: "held", the main thread waiting for the whole commit in the frame that
// made the call, as when the storage work ran inside the call; "handed", the call, the rest of a
// 60 fps frame away from the client (not timed), then the next frame's poll that delivers the
// answer. Median and spread (95th less 5th percentile) of each, in microseconds.
void BM_CommitMainThreadTime(benchmark::State& state) {
  ClientSetup setup(DurabilityOf(state));
  std::vector<double> heldUs, handedUs;
  int64_t i = 0;
  bool heldFirst = true;
  for (auto _ : state) {
    ++i;
    auto held = [&] {
      auto values = EightRowChange(i);
      return BenchCommon::Micros(
          [&] { setup.Wait([&](auto cb) { setup.Client().TransactionWrite(values, cb); }); });
    };
    auto handed = [&] {
      auto values = EightRowChange(i);
      bool ok = false;
      double us = BenchCommon::Micros([&] {
        setup.Client().TransactionWrite(values, [&ok](const Backend::Result& r) { ok = r.IsSuccess(); });
      });
      std::this_thread::sleep_for(std::chrono::microseconds(16'667));
      us += BenchCommon::Micros([&] { setup.NextFrame(); });
      if (!ok) std::abort();
      return us;
    };
    BenchCommon::Alternately(heldFirst, held, heldUs, handed, handedUs);
    state.SetIterationTime(handedUs.back() * 1e-6);
  }
  state.counters["held_median_us"] = BenchCommon::Median(heldUs);
  state.counters["held_spread_us"] =
      BenchCommon::Quantile(heldUs, 0.95) - BenchCommon::Quantile(heldUs, 0.05);
  state.counters["handed_median_us"] = BenchCommon::Median(handedUs);
  state.counters["handed_spread_us"] =
      BenchCommon::Quantile(handedUs, 0.95) - BenchCommon::Quantile(handedUs, 0.05);
  Finish(state);
}

// Argument 1 as for BM_ClientEnterGameRead: 1 lets another connection commit before each pass, so
// SQLite reads the pages again as after a start.
void BM_PlainEnterGameRead(benchmark::State& state) {
  PlainSetup plain(DurabilityOf(state));
  sqlite3* other = nullptr;
  sqlite3_open(plain.File().c_str(), &other);
  sqlite3_exec(other, "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr,
               nullptr);
  int64_t pass = 0;
  for (auto _ : state) {
    if (state.range(1) == 1) {
      state.PauseTiming();
      const std::string sql =
          "INSERT OR REPLACE INTO meta(key, value) VALUES('bench', '" + std::to_string(++pass) + "')";
      if (sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
      state.ResumeTiming();
    }
    for (const auto& t : TABLES) benchmark::DoNotOptimize(plain.Read(t).size());
  }
  sqlite3_close(other);
  Finish(state);
}

// Argument 1: rows per transaction (1 or 8).
void BM_PlainWholeDocument(benchmark::State& state) {
  PlainSetup plain(DurabilityOf(state));
  std::string text = RowDocument(0).dump();
  int64_t i = 0;
  for (auto _ : state) {
    text[text.size() - 3] = static_cast<char>('0' + ++i % 10);
    plain.Exec("BEGIN IMMEDIATE");
    for (int64_t t = 0; t < state.range(1); ++t) plain.WriteWhole(TABLES[static_cast<size_t>(t)], text);
    plain.Exec("COMMIT");
  }
  Finish(state);
}

void BM_PlainTextRead(benchmark::State& state) {
  PlainSetup plain(DurabilityOf(state));
  for (auto _ : state) {
    for (const auto& t : TABLES) benchmark::DoNotOptimize(plain.ReadText(t));
  }
  Finish(state);
}

}  // namespace

BENCHMARK(BM_ClientSingleRowUpdate)->Arg(0)->Arg(1)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_PlainSingleRowUpdate)->Arg(0)->Arg(1)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ClientEightRowTransaction)->Arg(0)->Arg(1)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_PlainEightRowTransaction)->Arg(0)->Arg(1)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_EightRowTransactionSideBySide)->Arg(0)->Arg(1)->MinTime(2.0)->UseManualTime();
BENCHMARK(BM_CommitMainThreadTime)->Arg(0)->Iterations(200)->UseManualTime();
BENCHMARK(BM_ClientEnterGameRead)->Args({0, 1})->Args({0, 0})->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_PlainEnterGameRead)->Args({0, 1})->Args({0, 0})->MinTime(1.0)->UseRealTime();
// Plain SQLite without any JSON work: whole texts written blind, texts read unparsed.
BENCHMARK(BM_PlainWholeDocument)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 8})
    ->Args({1, 8})
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK(BM_PlainTextRead)->Arg(0)->MinTime(1.0)->UseRealTime();

BENCHMARK_MAIN();
