#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/BigInteger.h"
#include "data/GameTime.h"
#include "platform/backend/Param.h"

namespace Ostrelvane::Network::BackendServer {

using DateTime = Ostrelvane::Data::DateTime;

// The base of every mirror of a player's backend table: the row id and the table's name.
class Data {
 public:
  virtual ~Data() = default;

  [[nodiscard]] virtual bool dirty() const noexcept { return _dirty; }
  virtual void setDirty(bool value) noexcept { _dirty = value; }
  [[nodiscard]] virtual std::string GetTableName() const = 0;
  // Reads the player's row; the base keeps the row id only.
  virtual void SetData(const std::string& inDate, const nlohmann::json& row);
  // No mirror writes itself whole.
  [[nodiscard]] virtual std::optional<Backend::Param> GetParam() const { return std::nullopt; }
  virtual void SetDirty() noexcept { _dirty = false; }

  void SetInDate(std::string inDate) { _inDate = std::move(inDate); }
  [[nodiscard]] const std::string& inDate() const noexcept { return _inDate; }

 protected:
  // Column readers: every scalar is read through its text form. A value that does not parse as
  // its kind keeps `fallback` and is logged with table and column; the rest of the row is read.
  [[nodiscard]] int32_t ReadInt(const nlohmann::json& row, const std::string& column, int32_t fallback) const;
  [[nodiscard]] bool ReadBool(const nlohmann::json& row, const std::string& column, bool fallback) const;
  [[nodiscard]] double ReadDouble(const nlohmann::json& row, const std::string& column,
                                  double fallback) const;
  [[nodiscard]] Ostrelvane::Data::DateTime ReadTime(const nlohmann::json& row, const std::string& column,
                                                    Ostrelvane::Data::DateTime fallback) const;
  [[nodiscard]] BigInteger ReadAmount(const nlohmann::json& row, const std::string& column,
                                      const BigInteger& fallback) const;
  [[nodiscard]] std::string ReadText(const nlohmann::json& row, const std::string& column,
                                     const std::string& fallback) const;

 private:
  // The text form of a scalar column; none when the column is absent or not a scalar.
  [[nodiscard]] std::optional<std::string> Text(const nlohmann::json& row, const std::string& column) const;
  void LogBad(const std::string& column, std::string_view kind) const;

  std::string _inDate;
  bool _dirty = false;
};

}  // namespace Ostrelvane::Network::BackendServer
