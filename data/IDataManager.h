#pragma once

namespace Ostrelvane::Data {
class Ability;
class Attendance;
class BattleReward;
class Character;
class ContentUnlock;
class Currency;
class Debuff;
class Dna;
class DropItem;
class Enemy;
class GameMode;
class GrowthFund;
class Item;
class LevelUpInfo;
class Mail;
class Notice;
class Option;
class Profile;
class Revival;
class SaveData;
class SevenDayMission;
class Shop;
class Skill;
class Sound;
class Stage;
class Tutorial;
class User;
class Vehicle;
class Wave;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::Network {

// The owner of the player's data objects, through which the battle, the screens, the local files
// and the network client reach them: one property per object, each the same object for the
// owner's whole life. The owner installs itself with SetCurrent once it has built them and
// uninstalls itself before it dies; readers hold no reference past that. Main thread only.
class IDataManager {
 public:
  virtual ~IDataManager() = default;

  [[nodiscard]] virtual Data::Ability& ability() = 0;
  [[nodiscard]] virtual Data::Character& character() = 0;
  [[nodiscard]] virtual Data::Enemy& enemy() = 0;
  [[nodiscard]] virtual Data::BattleReward& battleReward() = 0;
  [[nodiscard]] virtual Data::Stage& stage() = 0;
  [[nodiscard]] virtual Data::GameMode& gameMode() = 0;
  [[nodiscard]] virtual Data::Shop& shop() = 0;
  [[nodiscard]] virtual Data::SevenDayMission& sevenDayMission() = 0;
  [[nodiscard]] virtual Data::LevelUpInfo& levelUpInfo() = 0;
  [[nodiscard]] virtual Data::Debuff& debuff() = 0;
  [[nodiscard]] virtual Data::Skill& skill() = 0;
  [[nodiscard]] virtual Data::User& user() = 0;
  [[nodiscard]] virtual Data::Currency& currency() = 0;
  [[nodiscard]] virtual Data::Item& item() = 0;
  [[nodiscard]] virtual Data::Dna& dna() = 0;
  [[nodiscard]] virtual Data::Wave& wave() = 0;
  [[nodiscard]] virtual Data::DropItem& dropItem() = 0;
  [[nodiscard]] virtual Data::Vehicle& vehicle() = 0;
  [[nodiscard]] virtual Data::Option& option() = 0;
  [[nodiscard]] virtual Data::Profile& profile() = 0;
  [[nodiscard]] virtual Data::ContentUnlock& contentUnlock() = 0;
  [[nodiscard]] virtual Data::Sound& sound() = 0;
  [[nodiscard]] virtual Data::Tutorial& tutorial() = 0;
  [[nodiscard]] virtual Data::Revival& revival() = 0;
  [[nodiscard]] virtual Data::Mail& mail() = 0;
  [[nodiscard]] virtual Data::Notice& notice() = 0;
  [[nodiscard]] virtual Data::Attendance& attendance() = 0;
  [[nodiscard]] virtual Data::GrowthFund& growthFund() = 0;
  [[nodiscard]] virtual Data::SaveData& saveData() = 0;

  // The current world's installed owner, or null before one exists. Main thread only.
  [[nodiscard]] static IDataManager* Current() noexcept;
  static void SetCurrent(IDataManager* owner) noexcept;
};

}  // namespace Ostrelvane::Network
