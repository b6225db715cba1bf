#pragma once
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "tests/common/GatewayFixture.h"

namespace ShopTest {

namespace Gateway = Ostrelvane::Network::BackendServer;
using Gateway::BackendHelper;
using Ostrelvane::BigInteger;
using Ostrelvane::Data::DateTime;

// The gateway fixture over the tables a shop request reads. A test fills `rows` and calls Enter,
// which writes them and reads the mirrors as the enter-game request does.
class ShopFixture : public GatewayTest::GatewayFixture {
 protected:
  ShopFixture() {
    using S = Gateway::BackendServer;
    tables = {S::UserTableName,   S::CurrencyTableName, S::WeaponTableName, S::ArmorTableName,
              S::AmuletTableName, S::BeltTableName,     S::GloveTableName,  S::BootsTableName,
              S::ShopTableName,   S::StageTableName};
  }

  void Advance(std::chrono::milliseconds by) { _now += by; }
  void Enter() { Prepare(rows); }

  static Backend::Param Amount(int64_t value) {
    return BackendHelper::ConvertCurrencyParam(BigInteger(value));
  }

 public:
  // `count` entries of one equipment kind, the first `freeSlots` of them consumed pieces.
  void FillKind(const char* table, const char* prefix, int32_t rowIdx, int32_t count, int32_t freeSlots) {
    for (int32_t i = 0; i < count; ++i) {
      const std::string id = fmt::format("{:06x}", 0x100000 + i);
      rows[table].Set(BackendHelper::Column(prefix, id),
                      BackendHelper::ConvertItemParam(i < freeSlots ? 0 : rowIdx, 1));
    }
  }

  // Every equipment kind so, each with a row of its own.
  void FillAllKinds(int32_t count, int32_t freeSlots) {
    using S = Gateway::BackendServer;
    FillKind(S::WeaponTableName, BackendHelper::WeaponPrefix, 300101, count, freeSlots);
    FillKind(S::ArmorTableName, BackendHelper::ArmorPrefix, 310101, count, freeSlots);
    FillKind(S::AmuletTableName, BackendHelper::AmuletPrefix, 330101, count, freeSlots);
    FillKind(S::BeltTableName, BackendHelper::BeltPrefix, 320101, count, freeSlots);
    FillKind(S::GloveTableName, BackendHelper::GlovePrefix, 350101, count, freeSlots);
    FillKind(S::BootsTableName, BackendHelper::BootsPrefix, 340101, count, freeSlots);
  }

 protected:
  std::map<std::string, Backend::Param> rows;
};

}  // namespace ShopTest
