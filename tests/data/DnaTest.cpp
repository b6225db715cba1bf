// The evolution tree of the sample pack: unlock and purchase rules and the sign-in's marking.
#include <gtest/gtest.h>

#include "tests/data/Model.h"

namespace {

using namespace Ostrelvane;
using Data::Dna;
using DataTest::Model;

class Evolution : public ::testing::Test {
 protected:
  void SetUp() override { DataTest::LoadRealPack(); }
};

// Samples 1 to 4 unlock at level 1, each after the one before (1 first); 5 unlocks at level 5
// after 4, priced 1000 gold. Core 1001 unlocks at level 1 after sample 4, priced 5 Dna.
TEST_F(Evolution, UnlockAndLevelUpRules) {
  Model m;
  Dna& dna = m.dna;
  Dna::ItemInfo* first = dna.GetItemInfo(1);
  Dna::ItemInfo* fifth = dna.GetItemInfo(5);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(fifth, nullptr);
  EXPECT_TRUE(first->IsUnlock(dna, 1));
  EXPECT_FALSE(first->IsUnlock(dna, 0));
  EXPECT_FALSE(fifth->IsUnlock(dna, 5)) << "its prerequisite is not bought";
  dna.SetBoughtUpTo(DnaType::Sample, 4);
  EXPECT_FALSE(fifth->IsUnlock(dna, 4)) << "level 4 is below its unlock level";
  EXPECT_TRUE(fifth->IsUnlock(dna, 5));

  EXPECT_EQ(fifth->needCurrencyType, CurrencyType::Gold);
  EXPECT_TRUE(fifth->EnableLevelUp(dna, 5, BigInteger(1000)));
  EXPECT_FALSE(fifth->EnableLevelUp(dna, 5, BigInteger(999)));
  EXPECT_FALSE(first->EnableLevelUp(dna, 99, BigInteger("1" + std::string(60, '0')))) << "already bought";
  // Prices compare as big integers, beyond any 32-bit amount.
  EXPECT_TRUE(fifth->EnableLevelUp(dna, 5, BigInteger("123456789012345678901234567890")));

  EXPECT_EQ(dna.GetItemInfoByUnlockIdx(4)->idx, 5) << "samples come before cores";
  EXPECT_EQ(dna.GetItemInfo(1, DnaType::Core)->idx, 1001);
}

TEST_F(Evolution, TheSignInMarksTheBoughtPrefixOfEachKind) {
  Model m;
  m.dna.SetBoughtUpTo(DnaType::Sample, 6);
  m.dna.SetBoughtUpTo(DnaType::Core, 0);  // none bought
  for (const Dna::ItemInfo& node : m.dna.itemInfos()) {
    SCOPED_TRACE(node.idx);
    EXPECT_EQ(node.levelUp, node.type == DnaType::Sample && node.idx <= 6);
  }
  m.dna.SetBoughtUpTo(DnaType::Core, 1001);
  EXPECT_TRUE(m.dna.GetItemInfo(1001)->levelUp);
  EXPECT_FALSE(m.dna.GetItemInfo(1002)->levelUp);
}

TEST_F(Evolution, GroupsByUnlockLevelInFirstSeenOrder) {
  Model m;
  const auto& groups = m.dna.levelGroupInfos();
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.front().first, 1);
  const Dna::LevelGroupInfo& level1 = groups.front().second;
  ASSERT_EQ(level1.samples.size(), 4u);
  EXPECT_EQ(level1.samples.front()->idx, 1);
  ASSERT_NE(level1.core, nullptr);
  EXPECT_EQ(level1.core->idx, 1001);
  size_t nodes = 0;
  for (const auto& [level, group] : groups) nodes += group.samples.size() + (group.core != nullptr ? 1 : 0);
  EXPECT_EQ(nodes, m.dna.itemInfos().size());
  EXPECT_EQ(m.dna.dicItemInfos(DnaType::Core).front()->idx, 1001);
}

}  // namespace
