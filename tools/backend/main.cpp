// ostrelvane-backend: the operator's view of the embedded backend's store in a data folder.
// Lists accounts and rows, loads seeds, adds posts and notices, sets the server status, the
// latest version and the temporary notice. It never prints login ids, passwords, password hashes
// or session tokens. The game may run meanwhile: SQLite's locking keeps both consistent, though
// the game raises realtime events only for changes made through its own operator interface.
#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/Admin.h"
#include "platform/backend/Database.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/backend/Json.h"

namespace {

using Backend::Result;

// The store's folder inside the game's data folder.
constexpr const char* BACKEND_FOLDER = "backend";

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a kind is added. A value outside the three gives "?".
const char* KindName(Backend::AccountKind kind) {
  switch (kind) {
    case Backend::AccountKind::Custom:
      return "custom";
    case Backend::AccountKind::Guest:
      return "guest";
    case Backend::AccountKind::Federation:
      return "federation";
  }
  return "?";
}

// Turns a result into the process's exit code: 0 for success, 1 for failure. The failure's text
// goes to stderr, which keeps it out of the output a script may read from stdout.
int Report(const Result& r) {
  if (r.IsSuccess()) return 0;
  std::fprintf(stderr, "failed: %s %s %s\n", r.StatusCode().c_str(), r.ErrorCode().c_str(),
               r.Message().c_str());
  return 1;
}

// "rewardIdx:count".
std::optional<Backend::PostItem> ParseItem(const std::string& text) {
  // Splits at the first colon and takes the text only when each number uses up its whole part.
  // "12:3" has its colon at 2: stoi uses 2 characters for 12 and 1 for 3, which gives {12, 3}.
  // "12x:3" uses 2 characters where the colon is at 3, and "1:2:3" leaves ":3" unread, so both
  // give nullopt.
  auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  try {
    size_t used = 0;
    int idx = std::stoi(text.substr(0, colon), &used);
    if (used != colon) return std::nullopt;
    int count = std::stoi(text.substr(colon + 1), &used);
    if (used != text.size() - colon - 1) return std::nullopt;
    return Backend::PostItem{idx, count};
  } catch (const std::exception&) {
    // stoi throws on an empty or non-numeric part (":3", "12:") and on a number too large for int.
    // These become nullopt too, so the caller has one failure to handle.
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Inspect and seed the embedded backend of a data folder."};
  // Exactly one subcommand is required, so options of different subcommands can write to the same
  // variable, as account and table do below for rows and set-column.
  app.require_subcommand(1);
  std::string dataDir;
  // This option belongs to the app itself and fallthrough is not turned on, so it is given before
  // the subcommand's name.
  app.add_option("--data-dir", dataDir,
                 "the game's data folder (a folder holding the store itself also serves)")
      ->required();

  auto* accounts =
      app.add_subcommand("accounts", "list the accounts (row id, gamer id, kind, nickname, rows)");
  auto* rows = app.add_subcommand("rows", "print an account's rows as JSON, one per line");
  std::string account, table;
  rows->add_option("--account", account, "the account's row id")->required();
  rows->add_option("--table", table, "only this table");
  auto* tables = app.add_subcommand("tables", "list the game-data tables");
  auto* show = app.add_subcommand("show", "print the server status, latest version and temporary notice");

  auto* seed = app.add_subcommand("seed", "load the seed files of a folder into a store never seeded");
  std::string seedDir;
  seed->add_option("--from", seedDir, "the seed folder (assets/backend)")
      ->required()
      ->check(CLI::ExistingDirectory);

  auto* addPost = app.add_subcommand("add-post", "add a post for every player");
  Backend::PostContent post;
  int32_t postKind = 0, expiresDays = 30;
  std::vector<std::string> items;
  addPost->add_option("--title", post.title)->required();
  addPost->add_option("--content", post.content);
  addPost->add_option("--author", post.author);
  addPost->add_option("--kind", postKind, "0 admin, 1 user, 2 rank, 3 coupon")->check(CLI::Range(0, 3));
  addPost->add_option("--expires-days", expiresDays)->check(CLI::Range(1, 3650));
  addPost->add_option("--item", items, "an attachment as rewardIdx:count (repeatable)");

  auto* addNotice = app.add_subcommand("add-notice", "add a notice");
  Backend::NoticeContent notice;
  bool privateNotice = false;
  addNotice->add_option("--title", notice.title)->required();
  addNotice->add_option("--content", notice.content);
  addNotice->add_option("--author", notice.author);
  addNotice->add_flag("--private", privateNotice, "not shown to players");
  addNotice->add_option("--image-key", notice.imageKey);
  addNotice->add_option("--link-url", notice.linkUrl, "an http or https address");
  addNotice->add_option("--link-button", notice.linkButtonName);

  auto* setStatus = app.add_subcommand("set-status", "set the server status");
  std::string status;
  setStatus->add_option("status", status, "Online, Offline or Maintenance")->required();
  auto* setVersion = app.add_subcommand("set-version", "set the latest published version");
  std::string version;
  int32_t forceType = 0;
  setVersion->add_option("version", version, "e.g. 1.2.3")->required();
  setVersion->add_option("--type", forceType, "force-update type");
  auto* setTemp = app.add_subcommand("set-temp-notice", "set the temporary notice");
  // Stays false unless --use is given, so set-temp-notice without the flag passes false, along
  // with empty contents if --contents is left out too.
  bool use = false;
  std::string contents;
  setTemp->add_flag("--use", use, "show it");
  setTemp->add_option("--contents", contents);

  auto* setColumn = app.add_subcommand("set-column", "set one column of an account's row of a game table");
  std::string column, value;
  setColumn->add_option("--account", account, "the account's row id")->required();
  setColumn->add_option("--table", table, "the game table")->required();
  setColumn->add_option("--column", column)->required();
  setColumn->add_option("--value", value, "a JSON value; anything else is taken as a string")->required();
  // The macro returns from main with CLI11's own exit code on a parse error or --help, so below it
  // the required options are set and their checks have passed.
  CLI11_PARSE(app, argc, argv);

  // The game keeps its store in the backend/ folder of its data folder; a folder that holds a
  // store itself (the backend's own folder, named directly) is taken as it is.
  const std::filesystem::path given(dataDir);
  std::filesystem::path folder = given / BACKEND_FOLDER;
  std::error_code ec;
  // With a store in both places the one in backend/ wins. With a store in neither, folder stays at
  // backend/, which is where seed then creates it.
  if (!std::filesystem::exists(folder / Backend::EmbeddedClient::DATABASE_FILE, ec) &&
      std::filesystem::exists(given / Backend::EmbeddedClient::DATABASE_FILE, ec))
    folder = given;
  const auto file = folder / Backend::EmbeddedClient::DATABASE_FILE;
  // Tested before the store is opened, so a mistyped folder ends in an error. Only seed may go on
  // without a store, since it fills a new one.
  if (!seed->parsed() && !std::filesystem::exists(file, ec)) {
    std::fprintf(stderr, "no backend store in %s (%s is not there)\n", dataDir.c_str(), file.c_str());
    return 1;
  }
  std::filesystem::create_directories(folder, ec);
  std::string error;
  auto db = Backend::Database::Open(file, Backend::Durability::Full, std::chrono::seconds{5}, error);
  if (!db) {
    std::fprintf(stderr, "cannot open the store: %s\n", error.c_str());
    return 1;
  }
  // One reading of the clock serves the writes below, so a post's expiration is measured from the
  // same moment it is added.
  const Backend::TimePoint now = Backend::SystemNow();

  if (accounts->parsed()) {
    Result r = Result::Success();
    for (const auto& a : db->ListAccounts(r)) {
      fmt::print("{}  {}  {:<10}  {:<20}  rows={}{}\n", a.inDate, a.gamerId, KindName(a.kind),
                 a.nickname.empty() ? "-" : a.nickname, a.rowCount, a.withdrawing ? "  withdrawing" : "");
    }
    return Report(r);
  }
  if (rows->parsed()) {
    Result r = Result::Success();
    for (const auto& [name, row] : db->ListRows(account, r)) {
      // The filter runs on the listed names, so a table name that matches nothing prints nothing
      // and is no failure by itself.
      if (table.empty() || name == table) fmt::print("{} {}\n", name, Backend::DumpJson(row).value_or("{}"));
    }
    return Report(r);
  }
  if (tables->parsed()) {
    for (const auto& name : db->GameTables()) fmt::print("{}\n", name);
    return 0;
  }
  if (show->parsed()) {
    Result r = Result::Success();
    fmt::print("serverStatus {}\n", Backend::Admin::ServerStatus(*db, r));
    // Kept apart from r: when no latest version can be read, the line shows "-" and the command's
    // exit code is not affected.
    Result v = Backend::Admin::LatestVersion(*db);
    fmt::print("latestVersion {}\n", v.IsSuccess() ? Backend::DumpJson(v.Json()).value_or("") : "-");
    fmt::print("tempNotice {}\n", Backend::Admin::TempNotice(*db, r));
    fmt::print("seeded {}\n", Backend::Admin::Seeded(*db, r) ? "yes" : "no");
    return Report(r);
  }
  if (seed->parsed()) {
    Result r = Result::Success();
    // Exit code 2 tells a store already seeded from the failures that give 1. The query itself can
    // fail, which shows in r, so r is tested again before LoadSeeds runs.
    if (Backend::Admin::Seeded(*db, r)) {
      std::fprintf(stderr, "the store was seeded already\n");
      return 2;
    }
    return Report(r.IsSuccess() ? Backend::Admin::LoadSeeds(*db, seedDir, now) : r);
  }
  if (addPost->parsed()) {
    post.expiration = now + std::chrono::days{expiresDays};
    // The items are all parsed before the post is added, so one bad --item means no post is
    // written.
    for (const auto& text : items) {
      auto item = ParseItem(text);
      if (!item) {
        std::fprintf(stderr, "bad --item %s, rewardIdx:count expected\n", text.c_str());
        return 1;
      }
      post.items.push_back(*item);
    }
    Result r = db->AddPost(postKind, post, now);
    if (r.IsSuccess()) fmt::print("{}\n", r.InDate());
    return Report(r);
  }
  if (addNotice->parsed()) {
    notice.isPublic = !privateNotice;
    Result r = db->AddNotice(notice, now);
    if (r.IsSuccess()) fmt::print("{}\n", r.InDate());
    return Report(r);
  }
  if (setColumn->parsed()) {
    Result r = Result::Success();
    const auto known = db->ListAccounts(r);
    if (!r.IsSuccess()) return Report(r);
    if (std::none_of(known.begin(), known.end(), [&](const auto& a) { return a.inDate == account; })) {
      std::fprintf(stderr, "no account %s\n", account.c_str());
      return 1;
    }
    if (!db->HasGameTable(table)) {
      std::fprintf(stderr, "no game table %s\n", table.c_str());
      return 1;
    }
    nlohmann::json columns;
    // Text that parses as JSON keeps its JSON type: 5 is handed on as a number and true as a
    // boolean, while abc, which does not parse, becomes the string "abc". To store the digit 5 as
    // text, its double quotes must be part of the argument.
    columns[column] = Backend::ParseJson(value).value_or(nlohmann::json(value));
    // The update runs inside a transaction, and Commit is reached only when it succeeded. The
    // command reports Commit's result, so a failed commit is a failure too.
    Backend::Database::Transaction transaction(*db);
    r = db->UpdateOwnRow(account, table, columns, now);
    return Report(r.IsSuccess() ? transaction.Commit() : r);
  }
  if (setStatus->parsed()) return Report(Backend::Admin::SetServerStatus(*db, status));
  if (setVersion->parsed()) return Report(Backend::Admin::SetLatestVersion(*db, version, forceType));
  if (setTemp->parsed()) return Report(Backend::Admin::SetTempNotice(*db, use, contents));
  // Each subcommand has a branch above, so this is not reached; a new subcommand added without a
  // branch would end here with exit code 1.
  return 1;
}
