/*
 * Holds one update's worth of account state as small value records, with no checking of what is
 * put in them. The class records take their values at construction and hand them back through
 * accessors; of these, Currency and Reward can also have their amount replaced afterwards, while
 * the struct records leave their fields open. Shop offers form the one hierarchy: a shared base
 * with final specialisations, carried by shared pointer so that the concrete kind survives the
 * trip. Currency amounts and reward counts are BigInteger, while levels, indexes and purchase
 * counts are plain 32-bit integers.
 */
#pragma once
// The small records that request and response records carry: the gateway makes them from its
// mirrors, the client's response handlers read them into the data objects and never keep them.
// Plain in-process values; an amount not given is Zero, a date-time not given is NEVER.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "base/BigInteger.h"
#include "data/GameTime.h"
#include "data/GrowthFund.h"
#include "data/ServerRecords.h"
#include "tables/CurrencyType.h"
#include "tables/ItemEnums.h"
#include "tables/RewardType.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::Network {

// The new total of one currency after a request.
class Currency {
 public:
  Currency() = default;
  // Explicit, so a bare CurrencyType never turns into a Currency of value Zero by accident.
  explicit Currency(CurrencyType type) : _type(type) {}
  Currency(CurrencyType type, const BigInteger& value) : _type(type), _value(value) {}

  [[nodiscard]] CurrencyType type() const noexcept { return _type; }
  // Returns a reference into this record: it dies with the record and shows any later SetValue or
  // AddValue. Copy it to keep the old total.
  [[nodiscard]] const BigInteger& value() const noexcept { return _value; }
  // Replaces the total outright, whereas AddValue builds on the one already held.
  void SetValue(const BigInteger& value) { _value = value; }
  // Throws std::overflow_error when the sum leaves BigInteger's range, as BigInteger's sum does.
  void AddValue(const BigInteger& value) { _value = _value + value; }

 private:
  CurrencyType _type = CurrencyType::None;
  BigInteger _value = BigInteger::Zero;
};

// One shop offer's purchase state. A list of shop items may hold any of the specialisations
// below; receivers tell them apart by their dynamic type.
class ShopItem {
 public:
  ShopItem() = default;
  // Leaves the purchase count at 0, which a reader cannot tell from an offer that was really never
  // bought.
  ShopItem(int32_t idx, ShopCategoryType category) : _idx(idx), _category(category) {}
  ShopItem(int32_t idx, ShopCategoryType category, int32_t purchaseCount)
      : _idx(idx), _category(category), _purchaseCount(purchaseCount) {}
  // The virtual destructor makes the type polymorphic, which telling specialisations apart by
  // dynamic type depends on, and lets one be deleted through a base pointer. Declaring it would
  // suppress the implicit moves, so the copy and move operations are restated below. Copying a
  // specialisation into a plain ShopItem still compiles but slices off its extra fields, so lists
  // must hold pointers.
  virtual ~ShopItem() = default;
  ShopItem(const ShopItem&) = default;
  ShopItem& operator=(const ShopItem&) = default;
  ShopItem(ShopItem&&) = default;
  ShopItem& operator=(ShopItem&&) = default;

  [[nodiscard]] int32_t idx() const noexcept { return _idx; }
  [[nodiscard]] ShopCategoryType category() const noexcept { return _category; }
  [[nodiscard]] int32_t purchaseCount() const noexcept { return _purchaseCount; }

 private:
  int32_t _idx = 0;
  ShopCategoryType _category = ShopCategoryType::None;
  int32_t _purchaseCount = 0;
};

// The category is fixed to Gem and the purchase count is always passed as 0, so the flag is the
// only purchase state to read here; purchaseCount() says nothing about how often the offer was
// bought.
class ShopGemItem final : public ShopItem {
 public:
  ShopGemItem(int32_t idx, bool firstPurchase)
      : ShopItem(idx, ShopCategoryType::Gem, 0), _firstPurchase(firstPurchase) {}
  [[nodiscard]] bool firstPurchase() const noexcept { return _firstPurchase; }

 private:
  bool _firstPurchase = false;
};

// The caller chooses the category, so one class can serve several categories; recognise it by its
// type, not by comparing category() with a single value.
class ShopPackageItem final : public ShopItem {
 public:
  // Leaves the daily reward count at 0 and both times at NEVER, for an offer where only the count
  // and the unlock state matter.
  ShopPackageItem(int32_t idx, ShopCategoryType category, int32_t purchaseCount, bool unlocked)
      : ShopItem(idx, category, purchaseCount), _unlocked(unlocked) {}
  // The flag sits between two integers, and bool and int32_t convert to each other silently.
  // Arguments (7, category, 2, true, 3, ...) mean bought 2 times, unlocked, 3 daily rewards;
  // swapping the last two of those still compiles and yields unlocked with a daily count of 1.
  ShopPackageItem(int32_t idx, ShopCategoryType category, int32_t purchaseCount, bool unlocked,
                  int32_t dailyRewardCount, Data::DateTime purchaseTime, Data::DateTime startLimitTime)
      : ShopItem(idx, category, purchaseCount),
        _dailyRewardCount(dailyRewardCount),
        _purchaseTime(purchaseTime),
        _unlocked(unlocked),
        _startLimitTime(startLimitTime) {}

  [[nodiscard]] int32_t dailyRewardCount() const noexcept { return _dailyRewardCount; }
  [[nodiscard]] Data::DateTime purchaseTime() const noexcept { return _purchaseTime; }
  [[nodiscard]] bool unlocked() const noexcept { return _unlocked; }
  [[nodiscard]] Data::DateTime startLimitTime() const noexcept { return _startLimitTime; }

 private:
  int32_t _dailyRewardCount = 0;
  Data::DateTime _purchaseTime = Data::NEVER;
  bool _unlocked = false;
  Data::DateTime _startLimitTime = Data::NEVER;
};

// Adds no field: the dynamic type itself is what distinguishes it from a plain ShopItem.
class ShopPeriodicItem final : public ShopItem {
 public:
  ShopPeriodicItem(int32_t idx, ShopCategoryType category, int32_t purchaseCount)
      : ShopItem(idx, category, purchaseCount) {}
};

// A supply box with the three remaining counts its draws keep.
class ShopSupplyItem final : public ShopItem {
 public:
  // Four counts of the same type stand in a row, the purchase count first and then 01, 02 and 03,
  // so a wrong order passes the compiler unnoticed.
  ShopSupplyItem(int32_t idx, int32_t purchaseCount, int32_t remainCofirmCount01, int32_t remainCofirmCount02,
                 int32_t remainCofirmCount03, Data::DateTime purchaseTime)
      : ShopItem(idx, ShopCategoryType::Supply, purchaseCount),
        _purchaseTime(purchaseTime),
        _remainCofirmCount01(remainCofirmCount01),
        _remainCofirmCount02(remainCofirmCount02),
        _remainCofirmCount03(remainCofirmCount03) {}

  [[nodiscard]] Data::DateTime purchaseTime() const noexcept { return _purchaseTime; }
  [[nodiscard]] int32_t remainCofirmCount01() const noexcept { return _remainCofirmCount01; }
  [[nodiscard]] int32_t remainCofirmCount02() const noexcept { return _remainCofirmCount02; }
  [[nodiscard]] int32_t remainCofirmCount03() const noexcept { return _remainCofirmCount03; }

 private:
  Data::DateTime _purchaseTime = Data::NEVER;
  int32_t _remainCofirmCount01 = 0;
  int32_t _remainCofirmCount02 = 0;
  int32_t _remainCofirmCount03 = 0;
};

// Unlike its siblings it carries the offer itself, both what is granted and what it costs, besides
// the purchase state, so a receiver can read the deal straight from the record.
class ShopDailyItem final : public ShopItem {
 public:
  ShopDailyItem(int32_t idx, int32_t purchaseCount, int32_t rewardIdx, RewardType rewardType,
                int32_t rewardCount, ShopCostType costType, int32_t costCount, int32_t saleValue,
                Data::DateTime purchaseTime)
      : ShopItem(idx, ShopCategoryType::Daily, purchaseCount),
        _rewardIdx(rewardIdx),
        _rewardType(rewardType),
        _rewardCount(rewardCount),
        _costType(costType),
        _costCount(costCount),
        _saleValue(saleValue),
        _purchaseTime(purchaseTime) {}

  [[nodiscard]] int32_t rewardIdx() const noexcept { return _rewardIdx; }
  [[nodiscard]] RewardType rewardType() const noexcept { return _rewardType; }
  [[nodiscard]] int32_t rewardCount() const noexcept { return _rewardCount; }
  [[nodiscard]] ShopCostType costType() const noexcept { return _costType; }
  [[nodiscard]] int32_t costCount() const noexcept { return _costCount; }
  [[nodiscard]] int32_t saleValue() const noexcept { return _saleValue; }
  [[nodiscard]] Data::DateTime purchaseTime() const noexcept { return _purchaseTime; }

 private:
  int32_t _rewardIdx = 0;
  RewardType _rewardType = RewardType::NONE;
  // A 32-bit count, unlike the BigInteger in Reward: a larger amount does not fit in this record.
  int32_t _rewardCount = 0;
  ShopCostType _costType = ShopCostType::None;
  int32_t _costCount = 0;
  int32_t _saleValue = 0;
  Data::DateTime _purchaseTime = Data::NEVER;
};

// The pass is no shop item: it has no category and no count.
class ShopPassItem {
 public:
  ShopPassItem(int32_t idx, bool purchase) : _idx(idx), _purchase(purchase) {}
  [[nodiscard]] int32_t idx() const noexcept { return _idx; }
  [[nodiscard]] bool purchase() const noexcept { return _purchase; }

 private:
  int32_t _idx = 0;
  bool _purchase = false;
};

// One granted reward; idx is 0 unless the request names a row.
class Reward {
 public:
  Reward() = default;
  // Leaves idx at 0. The three-argument form below takes idx first, ahead of the type.
  Reward(RewardType type, const BigInteger& count) : _type(type), _count(count) {}
  Reward(int32_t idx, RewardType type, const BigInteger& count) : _idx(idx), _type(type), _count(count) {}

  [[nodiscard]] int32_t idx() const noexcept { return _idx; }
  [[nodiscard]] RewardType type() const noexcept { return _type; }
  [[nodiscard]] const BigInteger& count() const noexcept { return _count; }
  void SetCount(const BigInteger& count) { _count = count; }

 private:
  int32_t _idx = 0;
  RewardType _type = RewardType::NONE;
  BigInteger _count = BigInteger::Zero;
};

// One owned equipment item: identifier is unique among the player's items, idx its row in its
// equipment table.
class Item {
 public:
  // Names an item without its state: idx and level stay 0 and equiped stays false, so those three
  // must not be read as the item's real values.
  Item(ItemType type, std::string identifier) : _type(type), _identifier(std::move(identifier)) {}
  Item(ItemType type, std::string identifier, int32_t idx, int32_t level, bool equiped)
      : _type(type), _identifier(std::move(identifier)), _idx(idx), _level(level), _equiped(equiped) {}

  [[nodiscard]] ItemType type() const noexcept { return _type; }
  [[nodiscard]] const std::string& identifier() const noexcept { return _identifier; }
  [[nodiscard]] int32_t idx() const noexcept { return _idx; }
  [[nodiscard]] int32_t level() const noexcept { return _level; }
  [[nodiscard]] bool equiped() const noexcept { return _equiped; }

 private:
  ItemType _type = ItemType::None;
  std::string _identifier;
  int32_t _idx = 0;
  int32_t _level = 0;
  bool _equiped = false;
};

// Has no default constructor, so a mission cannot be made without both its index and its state,
// and a vector of them cannot be grown with resize(n) alone.
class StageMission {
 public:
  StageMission(int32_t idx, Data::RewardState state) : _idx(idx), _state(state) {}
  [[nodiscard]] int32_t idx() const noexcept { return _idx; }
  [[nodiscard]] Data::RewardState state() const noexcept { return _state; }

 private:
  int32_t _idx = 0;
  Data::RewardState _state = Data::RewardState::None;
};

// The clear flag is separate from the time and the count, and nothing here ties them together;
// test clear() rather than a non-zero clearTime().
class Challenge {
 public:
  Challenge(int32_t chapter, bool clear, float clearTime, int32_t obtainedCount)
      : _chapter(chapter), _clear(clear), _clearTime(clearTime), _obtainedCount(obtainedCount) {}
  [[nodiscard]] int32_t chapter() const noexcept { return _chapter; }
  [[nodiscard]] bool clear() const noexcept { return _clear; }
  [[nodiscard]] float clearTime() const noexcept { return _clearTime; }
  [[nodiscard]] int32_t obtainedCount() const noexcept { return _obtainedCount; }

 private:
  int32_t _chapter = 0;
  bool _clear = false;
  float _clearTime = 0;
  int32_t _obtainedCount = 0;
};

// One node of the evolution tree.
class DnaItem {
 public:
  DnaItem(int32_t idx, bool levelUp) : _idx(idx), _levelUp(levelUp) {}
  [[nodiscard]] int32_t idx() const noexcept { return _idx; }
  [[nodiscard]] bool levelUp() const noexcept { return _levelUp; }

 private:
  int32_t _idx = 0;
  bool _levelUp = false;
};

// An aggregate, so Tutorial{3, true} fills the fields in declaration order; reordering them would
// change the meaning of such initialisers.
struct Tutorial {
  int32_t idx = 0;
  bool clear = false;
};

// The backend's temporary notice.
struct TempNotice {
  bool isUse = false;
  std::string contents;
};

struct Attendance {
  Attendance() = default;
  // The day comes between the two dates here but last among the fields. The parameter startDate
  // hides the member of that name, and the initialiser startDate(startDate) copies the parameter
  // into the member.
  Attendance(Data::DateTime startDate, int32_t attendDay, Data::DateTime lastAttendTime)
      : startDate(startDate), lastDate(lastAttendTime), attendDay(attendDay) {}
  Data::DateTime startDate = Data::NEVER;
  Data::DateTime lastDate = Data::NEVER;
  int32_t attendDay = 0;
};

struct SevenDayMission {
  // Within this struct the name Item means this reward state, not the equipment Item of the
  // enclosing namespace. Being default-constructible, it lets operator[] on the maps insert a None
  // entry for a missing key; use find to look without adding.
  struct Item {
    Data::RewardState state = Data::RewardState::None;
  };
  SevenDayMission() = default;
  // Both maps are taken by value and moved into place. Inside the constructor the bare names mean
  // the parameters, already moved from, so any code added to the body must reach the members
  // through this->.
  SevenDayMission(Data::DateTime startDate, std::map<int32_t, Item> items,
                  std::map<int32_t, Item> medalRewards)
      : startDate(startDate), items(std::move(items)), medalRewards(std::move(medalRewards)) {}
  Data::DateTime startDate = Data::NEVER;
  std::map<int32_t, Item> items;         // by mission idx
  std::map<int32_t, Item> medalRewards;  // by medal group
};

// One step of the growth fund and which of its tracks are taken.
struct GrowthFund {
  GrowthFund() = default;
  // Three flags in a row, in the order free, ad, paid: GrowthFund(4, true, false, false) is step 4
  // with only the free track taken, so IsTake answers true for Free and false for AD and Paid.
  GrowthFund(int32_t idx, bool freeTaken, bool adTaken, bool paidTaken)
      : idx(idx), freeTaken(freeTaken), adTaken(adTaken), paidTaken(paidTaken) {}
  // The switch has no default, so a compiler that warns about unhandled enumerators can point here
  // when a track is added; until it gets a case, a new track would read as not taken.
  [[nodiscard]] bool IsTake(Data::GrowthFundRewardType type) const noexcept {
    switch (type) {
      case Data::GrowthFundRewardType::Free:
        return freeTaken;
      case Data::GrowthFundRewardType::AD:
        return adTaken;
      case Data::GrowthFundRewardType::Paid:
        return paidTaken;
    }
    return false;  // a value from outside the enumeration
  }
  int32_t idx = 0;
  bool freeTaken = false;
  bool adTaken = false;
  bool paidTaken = false;
};

struct SystemInfo {
  std::string deviceId;
  std::string version;
  Data::DateTime logoutTime = Data::NEVER;
  // ResponseGetSystemInfo has a flag of the same name beside this record; they are separate fields
  // and nothing here keeps them equal.
  bool differentDevice = false;
  // RequestSetSystemInfo sends this value back, so the client has to hold on to it after the
  // record is gone.
  std::string inDate;
};

}  // namespace Ostrelvane::Network
