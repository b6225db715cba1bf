#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/Database.h"

// Operator operations over the embedded backend's store: the backend's settings and the seed
// data. The embedded client's operator interface, the operator tool and the seed loader share
// them, so each value is checked in one place.
namespace Backend::Admin {

// "Online", "Offline" or "Maintenance" (any case in, stored as written here); anything else is
// refused, since the game cannot read another status.
[[nodiscard]] Result SetServerStatus(Database& db, std::string_view status);
[[nodiscard]] std::string ServerStatus(Database& db, Result& error);  // "Online" when never set
// A version of two to four dot-separated whole numbers and its force-update type.
[[nodiscard]] Result SetLatestVersion(Database& db, std::string_view version, int32_t type);
[[nodiscard]] Result LatestVersion(Database& db);  // {"version", "type"} (type as text)
[[nodiscard]] Result SetTempNotice(Database& db, bool isUse, std::string_view contents);
[[nodiscard]] std::string TempNotice(Database& db, Result& error);  // the JSON text {"isUse","contents"}

// Loads the seed files of `folder` (tables.json, charts.json, posts.json, notices.json,
// server.json) in one transaction: all of them or nothing. A missing or malformed file is a
// failure naming the file. Posts expire `expiresInDays` after `now`.
[[nodiscard]] Result LoadSeeds(Database& db, const std::filesystem::path& folder, TimePoint now);
// Whether seeds were ever loaded into this store.
[[nodiscard]] bool Seeded(Database& db, Result& error);

// Reads an operator's post or notice from JSON (the seed format); none when malformed, with what
// is wrong in `problem` when given.
[[nodiscard]] std::optional<PostContent> ReadPost(const nlohmann::json& json, TimePoint now,
                                                  std::string* problem = nullptr);
[[nodiscard]] std::optional<NoticeContent> ReadNotice(const nlohmann::json& json);

}  // namespace Backend::Admin
