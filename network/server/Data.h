#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/BigInteger.h"
#include "data/GameTime.h"
#include "platform/backend/Param.h"

namespace Ostrelvane::Network::BackendServer {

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

 private:
  // The text form of a scalar column; none when the column is absent or not a scalar.
  [[nodiscard]] std::optional<std::string> Text(const nlohmann::json& row, const std::string& column) const;
  void LogBad(const std::string& column, std::string_view kind) const;

  std::string _inDate;
  bool _dirty = false;
};

// The base of the six item mirrors: their columns are "{prefix}_{identifier}".
class Item : public Data {
 public:
  [[nodiscard]] virtual std::string GetColumnPrefix() const = 0;
};

// The column-key scheme and the value builders of the player's tables.
class BackendHelper {
 public:
  // The key names below are spelt as the game's design spells them.
  // NOLINTBEGIN(readability-identifier-naming)
  static constexpr const char* ColumnName = "{0}_{1}";
  static constexpr const char* ShopPrefix = "s";
  static constexpr const char* WeaponPrefix = "w";
  static constexpr const char* ArmorPrefix = "a";
  static constexpr const char* AmuletPrefix = "a";
  static constexpr const char* BeltPrefix = "b";
  static constexpr const char* GlovePrefix = "g";
  static constexpr const char* BootsPrefix = "b";
  static constexpr const char* ChallengePrefix = "ch";
  static constexpr const char* TutorialPrefix = "t";
  static constexpr const char* MailPrefix = "mail";
  static constexpr const char* GrowthFundPrefix = "g";
  static constexpr const char* SevenDayMissionPrefix = "sm";
  static constexpr const char* SevenDayMedalRewardPrefix = "mr";
  static constexpr const char* StageMissionPrefix = "get";
  static constexpr const char* BestChapterPrefix = "best";
  static constexpr const char* TimeStampName = "ts";
  static constexpr const char* ShopFirstPurchaseName = "first";
  static constexpr const char* ItemEquiped = "equiped";
  static constexpr const char* GemEnergeRechargeRemainCount = "gemRechargeRemainCount";
  static constexpr const char* AdEnergeRechargeRemainCount = "adRechargeRemainCount";
  static constexpr const char* DnaSampleName = "dnaSample";
  static constexpr const char* DnaCoreName = "dnaCore";
  static constexpr const char* StageChallengeCount = "stageChallengeCount";
  static constexpr const char* RevivalAdCount = "revivalAdCount";
  static constexpr const char* TotalGachaCount = "totalGachaCount";
  static constexpr const char* PeriodicCumulative = "periodicCumulative";
  static constexpr const char* EventStartDateName = "startDate";
  static constexpr const char* AttendanceDayName = "day";
  static constexpr const char* GrowthFundFreeTakenName = "freeTaken";
  static constexpr const char* GrowthFundADTakenName = "adTaken";
  static constexpr const char* GrowthFundPaidTakenName = "paidTaken";
  static constexpr const char* ClearName = "clear";
  static constexpr const char* ChallengeClearTimeName = "clearTime";
  static constexpr const char* ChallengeObtainedCountName = "obtained";
  // NOLINTEND(readability-identifier-naming)

  // "{prefix}_{id}": an integer id in decimal without padding, a text id unchanged.
  [[nodiscard]] static std::string Column(std::string_view prefix, int64_t id);
  [[nodiscard]] static std::string Column(std::string_view prefix, std::string_view id);

  [[nodiscard]] static Backend::Param ConvertCurrencyParam(const BigInteger& value);
  [[nodiscard]] static Backend::Param ConvertItemParam(int32_t idx, int32_t level);
  [[nodiscard]] static Backend::Param ConvertTutorialParam(bool clear);
  [[nodiscard]] static Backend::Param ConvertChallengeParam(int32_t clear, int32_t clearTime,
                                                            int32_t obatinedCount);
  [[nodiscard]] static Backend::Param ConvertAttendanceParam(int32_t day,
                                                             Ostrelvane::Data::DateTime attendTime);
  [[nodiscard]] static Backend::Param ConvertShopGemItemParam(bool firstPurchase);
  [[nodiscard]] static Backend::Param ConvertShopPeriodicCumulativeParam(
      int32_t count, Ostrelvane::Data::DateTime purchaseTime);

  // A game date-time as the backend's: the zero value is the empty date-time.
  [[nodiscard]] static Backend::TimePoint ToBackendTime(Ostrelvane::Data::DateTime time);
  [[nodiscard]] static Ostrelvane::Data::DateTime FromBackendTime(Backend::TimePoint time);
};

}  // namespace Ostrelvane::Network::BackendServer
