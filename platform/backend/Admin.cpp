/*
 * Checks operator settings and seed data before they reach the database. Settings are stored as
 * metadata texts under fixed keys and read back by the getters. LoadSeeds parses five files first,
 * then applies them in a fixed order inside one transaction that ends with the seeded mark and the
 * commit. Its server step uses the same public setters as a direct call, so both meet the same
 * checks. Malformed input comes back as a failed Result or an empty optional, and JSON type
 * exceptions are caught in the post and notice readers and around each seed step.
 */
#include "platform/backend/Admin.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/backend/FileIo.h"
#include "platform/backend/Json.h"

namespace Backend::Admin {
namespace {

constexpr size_t MAX_SEED_FILE = size_t{4} * 1024 * 1024;
constexpr const char* SERVER_STATUSES[] = {"Online", "Offline", "Maintenance"};

// Sizes are compared first because this form of std::equal would read past the end of a shorter b.
// The casts are needed because tolower is undefined for negative values, which a plain char can
// hold.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Walks the text from dot to dot: "1.2.3" has three parts and passes, "1" has too few, and "1..2"
// fails on its empty part. Nine digits at most keep each part within a signed 32-bit integer.
bool IsVersion(std::string_view text) {
  int parts = 0;
  size_t pos = 0;
  while (true) {
    size_t end = text.find('.', pos);
    std::string_view part =
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (part.empty() || part.size() > 9 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
    ++parts;
    if (end == std::string_view::npos) break;
    // After a trailing dot, as in "1.2.", pos equals the size; substr still accepts that and
    // yields an empty part, which is refused.
    pos = end + 1;
  }
  return parts >= 2 && parts <= 4;
}

// A missing optional key gives an empty text, while a missing required key, or a value of another
// type including null, gives none.
std::optional<std::string> Text(const nlohmann::json& json, const char* key, bool required) {
  auto it = json.find(key);
  if (it == json.end()) return required ? std::nullopt : std::optional<std::string>("");
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// An integer that fits a 32-bit field; none for any other value (never a wrapped one).
std::optional<int32_t> Int32(const nlohmann::json& value) {
  // Must come before the signed branch, since is_number_integer is also true for unsigned values:
  // 18446744073709551615 read as int64_t would become -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  // Floats are refused even when whole, so 3.0 gives none.
  if (!value.is_number_integer()) return std::nullopt;
  const auto i = value.get<int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(i);
}

Result SeedFailure(std::string_view file, std::string_view what) {
  return Failure::BadParameter(fmt::format("seed file {}: {}", file, what));
}

// Reads one seed file as a JSON object.
std::optional<nlohmann::json> ReadSeed(const std::filesystem::path& folder, const char* name, Result& error) {
  auto bytes = FileIo::Read(folder / name, MAX_SEED_FILE);
  if (!bytes) {
    error = SeedFailure(name, "missing or unreadable");
    return std::nullopt;
  }
  auto json = ParseJson(*bytes);
  if (!json || !json->is_object()) {
    error = SeedFailure(name, "not a JSON object, or nested too deep");
    return std::nullopt;
  }
  return json;
}

Result LoadTables(Database& db, const nlohmann::json& seed) {
  auto it = seed.find("tables");
  // Unlike the lists in the other seed files, this one may not be empty.
  if (it == seed.end() || !it->is_array() || it->empty())
    return SeedFailure("tables.json", "\"tables\" list missing");
  std::vector<std::string> names;
  for (const auto& name : *it) {
    if (!name.is_string() || name.get<std::string>().empty())
      return SeedFailure("tables.json", "bad table name");
    names.push_back(name.get<std::string>());
  }
  // Called once, after every name has passed, so a bad entry never leaves a partial list behind.
  return db.SetGameTables(names);
}

Result LoadCharts(Database& db, const nlohmann::json& seed) {
  auto folders = seed.find("folders");
  auto files = seed.find("files");
  if (folders == seed.end() || !folders->is_array() || files == seed.end() || !files->is_array()) {
    return SeedFailure("charts.json", "\"folders\" and \"files\" lists expected");
  }
  for (const auto& folder : *folders) {
    // The folder is const, and operator[] on a const object requires the key to exist, so contains
    // has to be tested first.
    if (!folder.is_object() || !folder.contains("folderId") || !folder["folderId"].is_number_integer()) {
      return SeedFailure("charts.json", "a folder needs a \"folderId\"");
    }
    auto folderId = Int32(folder["folderId"]);
    if (!folderId) return SeedFailure("charts.json", "\"folderId\" does not fit a 32-bit integer");
    // A missing "rows" is handed on as JSON null and not refused here.
    Result r = db.SetChartFolder(*folderId, folder.value("rows", nlohmann::json()));
    if (!r.IsSuccess()) return r;
  }
  for (const auto& file : *files) {
    auto id = file.is_object() ? Text(file, "fileId", true) : std::nullopt;
    if (!id) return SeedFailure("charts.json", "a file needs a \"fileId\" text");
    Result r = db.SetChartFile(*id, file.value("rows", nlohmann::json()));
    if (!r.IsSuccess()) return r;
  }
  return Result::Success();
}

Result LoadPosts(Database& db, const nlohmann::json& seed, TimePoint now) {
  auto posts = seed.find("posts");
  if (posts == seed.end() || !posts->is_array()) return SeedFailure("posts.json", "\"posts\" list expected");
  for (const auto& json : *posts) {
    std::string problem;
    auto post = ReadPost(json, now, &problem);
    if (!post) return SeedFailure("posts.json", problem);
    // The kind is not part of PostContent, so it is read separately; absent means 0, and the range
    // matches the values of PostType.
    auto kind = Int32(json.value("kind", nlohmann::json(0)));
    if (!kind || *kind < 0 || *kind > 3) return SeedFailure("posts.json", "\"kind\" must be 0 to 3");
    Result r = db.AddPost(*kind, *post, now);
    if (!r.IsSuccess()) return r;
  }
  return Result::Success();
}

Result LoadNotices(Database& db, const nlohmann::json& seed, TimePoint now) {
  auto notices = seed.find("notices");
  if (notices == seed.end() || !notices->is_array())
    return SeedFailure("notices.json", "\"notices\" list expected");
  for (const auto& json : *notices) {
    auto notice = ReadNotice(json);
    if (!notice) return SeedFailure("notices.json", "malformed notice");
    Result r = db.AddNotice(*notice, now);
    if (!r.IsSuccess()) return r;
  }
  return Result::Success();
}

Result LoadServer(Database& db, const nlohmann::json& seed) {
  auto status = Text(seed, "serverStatus", true);
  auto version = seed.find("latestVersion");
  auto notice = seed.find("tempNotice");
  if (!status || version == seed.end() || !version->is_object() || notice == seed.end() ||
      !notice->is_object()) {
    return SeedFailure("server.json", "\"serverStatus\", \"latestVersion\" and \"tempNotice\" expected");
  }
  auto versionText = Text(*version, "version", true);
  auto versionType = Int32(version->value("type", nlohmann::json(0)));
  auto contents = Text(*notice, "contents", false);
  // "isUse" is checked as a JSON value here because reading it as a bool below would throw on
  // another type.
  if (!versionText || !versionType || !contents ||
      !notice->value("isUse", nlohmann::json(false)).is_boolean()) {
    return SeedFailure("server.json", "malformed version or temporary notice");
  }
  // The braced list runs all three setters, left to right, before the loop looks at a result. A
  // refused status therefore does not stop the later two writes; LoadSeeds drops them by not
  // committing.
  for (Result r : {SetServerStatus(db, *status), SetLatestVersion(db, *versionText, *versionType),
                   SetTempNotice(db, notice->value("isUse", false), *contents)}) {
    if (!r.IsSuccess()) return r;
  }
  return Result::Success();
}

}  // namespace

Result SetServerStatus(Database& db, std::string_view status) {
  for (const char* known : SERVER_STATUSES) {
    // Stores the spelling from the list, so "ONLINE" is kept as "Online".
    if (EqualsIgnoreCase(status, known)) return db.SetMeta("serverStatus", known);
  }
  return Failure::BadParameter("server status, Online, Offline or Maintenance expected");
}

std::string ServerStatus(Database& db, Result& error) {
  // An unset status and a read that yields nothing both answer "Online"; only error tells them
  // apart.
  return db.Meta("serverStatus", error).value_or("Online");
}

Result SetLatestVersion(Database& db, std::string_view version, int32_t type) {
  if (!IsVersion(version))
    return Failure::BadParameter("version, two to four dot-separated numbers expected");
  auto text = DumpJson({{"version", std::string(version)}, {"type", std::to_string(type)}});
  // Dereferenced without a test because IsVersion has let through only digits and dots, so the
  // text cannot be invalid UTF-8, the case SetTempNotice has to handle.
  return db.SetMeta("latestVersion", *text);
}

Result LatestVersion(Database& db) {
  Result error = Result::Success();
  auto text = db.Meta("latestVersion", error);
  if (!error.IsSuccess()) return error;
  if (!text) return Failure::NotFound("version");
  // With exceptions turned off, bad text comes back as a discarded value, which becomes a server
  // error and not a throw.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Failure::ServerError();
  return Result::Success(std::move(json));
}

Result SetTempNotice(Database& db, bool isUse, std::string_view contents) {
  auto text = DumpJson({{"isUse", isUse}, {"contents", std::string(contents)}});
  if (!text) return Failure::BadParameter("temporary notice, a text is not valid UTF-8");
  return db.SetMeta("tempNotice", *text);
}

std::string TempNotice(Database& db, Result& error) {
  return db.Meta("tempNotice", error).value_or(R"({"contents":"","isUse":false})");
}

bool Seeded(Database& db, Result& error) {
  // Only the presence of the mark counts, not the time stored in it.
  return db.Meta("seeded", error).has_value();
}

// The try block spans the whole body, so a JSON type error thrown anywhere in it becomes a
// refusal.
std::optional<PostContent> ReadPost(const nlohmann::json& json, TimePoint now, std::string* problem) try {
  // Returns a bare nullopt, which converts to the function's return type, so a check can record
  // its reason and leave in one statement.
  auto refuse = [problem](const char* what) {
    if (problem != nullptr) *problem = what;
    return std::nullopt;
  };
  if (!json.is_object()) return refuse("a post must be an object");
  auto title = Text(json, "title", true);
  auto content = Text(json, "content", false);
  auto author = Text(json, "author", false);
  if (!title || !content || !author) return refuse("a post needs a \"title\" text");
  // Without the key a post lasts 30 days, so one read on day 0 expires on day 30.
  auto days = Int32(json.value("expiresInDays", nlohmann::json(30)));
  if (!days || *days < 1 || *days > 3650) return refuse("\"expiresInDays\" must be 1 to 3650");
  PostContent post{*title, *content, *author, now + std::chrono::days{*days}, {}};
  const auto items = json.value("items", nlohmann::json::array());
  if (!items.is_array()) return refuse("\"items\" must be a list");
  for (const auto& item : items) {
    if (!item.is_object()) return refuse("an item must be an object");
    // The null default is not a number, so a missing key fails the check below just like a wrong
    // value.
    auto rewardIdx = Int32(item.value("rewardIdx", nlohmann::json()));
    auto count = Int32(item.value("count", nlohmann::json()));
    if (!rewardIdx || *rewardIdx < 0)
      return refuse("an item's \"rewardIdx\" must fit a 32-bit integer, 0 or more");
    if (!count || *count < 1) return refuse("an item's \"count\" must fit a 32-bit integer, 1 or more");
    post.items.push_back({*rewardIdx, *count});
  }
  return post;
} catch (const nlohmann::json::exception&) {
  if (problem != nullptr) *problem = "a value has the wrong type";
  return std::nullopt;
}

std::optional<NoticeContent> ReadNotice(const nlohmann::json& json) try {
  if (!json.is_object()) return std::nullopt;
  auto title = Text(json, "title", true);
  auto content = Text(json, "content", false);
  auto author = Text(json, "author", false);
  auto image = Text(json, "imageKey", false);
  auto link = Text(json, "linkUrl", false);
  auto button = Text(json, "linkButtonName", false);
  // Read as JSON so that a wrong type can be tested below; a notice without the key is public.
  auto isPublic = json.value("isPublic", nlohmann::json(true));
  if (!title || !content || !author || !image || !link || !button || !isPublic.is_boolean())
    return std::nullopt;
  return NoticeContent{*title, *content, *author, isPublic.get<bool>(), *image, *link, *button};
} catch (const nlohmann::json::exception&) {
  return std::nullopt;
}

Result LoadSeeds(Database& db, const std::filesystem::path& folder, TimePoint now) {
  Result error = Result::Success();
  auto tables = ReadSeed(folder, "tables.json", error);
  // Each read runs only if the previous one succeeded, so error keeps the first failure and an
  // empty server means that some file failed. Nothing has been written by then.
  auto charts = tables ? ReadSeed(folder, "charts.json", error) : std::nullopt;
  auto posts = charts ? ReadSeed(folder, "posts.json", error) : std::nullopt;
  auto notices = posts ? ReadSeed(folder, "notices.json", error) : std::nullopt;
  auto server = notices ? ReadSeed(folder, "server.json", error) : std::nullopt;
  if (!server) return error;

  Result result = Result::Success();
  {
    // The inner scope ends the transaction before the game tables are reloaded below.
    Database::Transaction tx(db);
    if (!tx.Began().IsSuccess()) return tx.Began();
    using Step = std::function<Result()>;
    // Each step is paired with its file name so that an exception caught in the loop can still
    // name the file.
    const std::pair<const char*, Step> steps[] = {
        {"tables.json", [&] { return LoadTables(db, *tables); }},
        {"charts.json", [&] { return LoadCharts(db, *charts); }},
        {"posts.json", [&] { return LoadPosts(db, *posts, now); }},
        {"notices.json", [&] { return LoadNotices(db, *notices, now); }},
        {"server.json", [&] { return LoadServer(db, *server); }},
    };
    for (const auto& [file, step] : steps) {
      try {
        result = step();
      } catch (const nlohmann::json::exception&) {
        result = SeedFailure(file, "a value has the wrong type");
      }
      if (!result.IsSuccess()) break;
    }
    // Written in the same transaction as the data, so the mark is committed only together with all
    // five steps.
    if (result.IsSuccess()) result = db.SetMeta("seeded", FormatTime(now));
    if (result.IsSuccess()) result = tx.Commit();
  }
  // A failed run may already have passed new names to SetGameTables, hence the reload. Its own
  // result is dropped so that the caller gets the original failure.
  if (!result.IsSuccess()) (void)db.ReloadGameTables();
  return result;
}

}  // namespace Backend::Admin
