#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/IDataManager.h"

namespace Ostrelvane::Data {

class IGameClock;

// Owns one object of every data kind for its whole life and builds them from the loaded table
// pack in a fixed order, each after the objects it is given. Construction makes them empty;
// Initialize builds them. The network manager holds the one owner of the process.
class DataManager : public Network::IDataManager {
 public:
  // The clock that the objects reading time ask; it must outlive the owner.
  explicit DataManager(const IGameClock* clock = nullptr);
  ~DataManager() override;
  DataManager(const DataManager&) = delete;  // the objects are handed out by reference
  DataManager& operator=(const DataManager&) = delete;

  // Builds every object from the tables, once. Answers the data faults found on the way (rows
  // the game needs and the pack lacks), each also logged; the objects stand built with defined
  // values either way.
  std::vector<std::string> Initialize();
  // The kinds in the order Initialize built them.
  [[nodiscard]] const std::vector<std::string>& BuildOrder() const noexcept { return _buildOrder; }

  Ability& ability() override;
  Character& character() override;
  Enemy& enemy() override;
  BattleReward& battleReward() override;
  Stage& stage() override;
  GameMode& gameMode() override;
  Shop& shop() override;
  SevenDayMission& sevenDayMission() override;
  LevelUpInfo& levelUpInfo() override;
  Debuff& debuff() override;
  Skill& skill() override;
  User& user() override;
  Currency& currency() override;
  Item& item() override;
  Dna& dna() override;
  Wave& wave() override;
  DropItem& dropItem() override;
  Vehicle& vehicle() override;
  Option& option() override;
  Profile& profile() override;
  ContentUnlock& contentUnlock() override;
  Sound& sound() override;
  Tutorial& tutorial() override;
  Revival& revival() override;
  Mail& mail() override;
  Notice& notice() override;
  Attendance& attendance() override;
  GrowthFund& growthFund() override;
  SaveData& saveData() override;

 private:
  struct Objects;
  std::unique_ptr<Objects> _objects;
  std::vector<std::string> _buildOrder;
  bool _built = false;
};

}  // namespace Ostrelvane::Data
