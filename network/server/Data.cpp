/*
 * Turns the loosely typed columns of a backend row into typed values for the table mirrors. Each
 * reader gets the column's text from Text, parses it strictly and returns the caller's fallback
 * when the column is absent or does not parse. ReadInt alone first takes a stored integer
 * directly. Failures are logged and never thrown, so one bad column cannot stop the rest of the
 * row from loading.
 */
#include "network/server/Data.h"

#include <charconv>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "network/server/BackendHelper.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Log.h"

namespace Ostrelvane::Network::BackendServer {

namespace {
constexpr const char* LOG = "backend";

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts to unsigned char are needed because std::tolower is undefined for negative values,
  // which a plain char can hold.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

void Data::SetData(const std::string& inDate, const nlohmann::json&) {
  SetInDate(inDate);
}

std::optional<std::string> Data::Text(const nlohmann::json& row, const std::string& column) const {
  if (!row.is_object()) return std::nullopt;
  auto it = row.find(column);
  if (it == row.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
  if (it->is_number_integer()) return it->dump();
  if (it->is_number_float()) return fmt::format("{}", it->get<double>());
  // An absent column returned earlier without a log entry; what arrives here is present but null,
  // an array or an object.
  LogBad(column, "scalar");
  return std::nullopt;
}

void Data::LogBad(const std::string& column, std::string_view kind) const {
  Engine::Log::Error(LOG, "table {} column {}: not a readable {}; the default is kept", GetTableName(),
                     column, kind);
}

int32_t Data::ReadInt(const nlohmann::json& row, const std::string& column, int32_t fallback) const {
  // A stored integer reads as its text would, without making the text.
  if (row.is_object()) {
    auto it = row.find(column);
    if (it != row.end() && it->is_number_integer()) {
      // Unsigned values are compared as uint64_t because 18446744073709551615 would turn into -1
      // as int64_t and pass the range check. A value out of range gives the fallback and is not
      // truncated.
      const bool fits = it->is_number_unsigned()
                            ? it->get<uint64_t>() <= INT32_MAX
                            : it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX;
      if (!fits) {
        LogBad(column, "integer");
        return fallback;
      }
      return static_cast<int32_t>(it->get<int64_t>());
    }
  }
  auto text = Text(row, column);
  if (!text) return fallback;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must be consumed: "12abc" parses as 12 but stops early and is refused. Empty
  // text, a leading space and a leading plus sign are refused too.
  if (ec != std::errc() || end != text->data() + text->size()) {
    LogBad(column, "integer");
    return fallback;
  }
  return value;
}

bool Data::ReadBool(const nlohmann::json& row, const std::string& column, bool fallback) const {
  auto text = Text(row, column);
  if (!text) return fallback;
  // Only the two words count, in any letter case; a stored 1 or 0 is logged and gives the
  // fallback.
  if (EqualsIgnoreCase(*text, "true")) return true;
  if (EqualsIgnoreCase(*text, "false")) return false;
  LogBad(column, "boolean");
  return fallback;
}

double Data::ReadDouble(const nlohmann::json& row, const std::string& column, double fallback) const {
  auto text = Text(row, column);
  if (!text) return fallback;
  double value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars accepts "inf" and "nan" as valid numbers, so the finite check is what keeps them
  // out of the mirrors.
  if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) {
    LogBad(column, "number");
    return fallback;
  }
  return value;
}

Ostrelvane::Data::DateTime Data::ReadTime(const nlohmann::json& row, const std::string& column,
                                          Ostrelvane::Data::DateTime fallback) const {
  auto text = Text(row, column);
  if (!text) return fallback;
  auto time = Backend::ParseTime(*text);
  if (!time) {
    LogBad(column, "date-time");
    return fallback;
  }
  return BackendHelper::FromBackendTime(*time);
}

BigInteger Data::ReadAmount(const nlohmann::json& row, const std::string& column,
                            const BigInteger& fallback) const {
  auto text = Text(row, column);
  if (!text) return fallback;
  auto value = BigInteger::TryParse(*text);
  if (!value) {
    LogBad(column, "amount");
    return fallback;
  }
  return *value;
}

std::string Data::ReadText(const nlohmann::json& row, const std::string& column,
                           const std::string& fallback) const {
  // A present but empty string is returned as empty; the fallback stands in only for an absent or
  // non-scalar column.
  return Text(row, column).value_or(fallback);
}

}  // namespace Ostrelvane::Network::BackendServer
