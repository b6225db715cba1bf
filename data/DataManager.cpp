/*
 * Owns one instance of each game data object and brings them up in a fixed order. The constructor
 * creates them all, Initialize then runs their setup steps, links SevenDayMission to its sources
 * and checks for a few required rows. Missing rows are logged and returned as texts, and do not
 * stop the build. The accessors return references into the same owned block, so they stay valid
 * until the manager is destroyed.
 */
#include "data/DataManager.h"

#include "data/Ability.h"
#include "data/Attendance.h"
#include "data/BattleReward.h"
#include "data/Character.h"
#include "data/ContentUnlock.h"
#include "data/Currency.h"
#include "data/Debuff.h"
#include "data/Dna.h"
#include "data/DropItem.h"
#include "data/Enemy.h"
#include "data/GameMode.h"
#include "data/GrowthFund.h"
#include "data/Item.h"
#include "data/LevelUpInfo.h"
#include "data/Mail.h"
#include "data/Notice.h"
#include "data/Option.h"
#include "data/Profile.h"
#include "data/Revival.h"
#include "data/SaveData.h"
#include "data/SevenDayMission.h"
#include "data/Shop.h"
#include "data/Skill.h"
#include "data/Sound.h"
#include "data/Stage.h"
#include "data/Tutorial.h"
#include "data/User.h"
#include "data/Vehicle.h"
#include "data/Wave.h"
#include "platform/engine/Log.h"
#include "tables/CharacterStat.h"

namespace Ostrelvane::Data {

// The objects are direct members of one heap block, so their addresses stay fixed for the
// manager's life. That matters because some keep pointers to others, as Character does to Item,
// Skill and Dna. All of them are constructed before the first Initialize step, so a reference
// passed between them refers to a live object even if its own step comes later.
struct DataManager::Objects {
  // Mail and Notice receive the clock at construction, which is why their steps in the build below
  // are empty.
  explicit Objects(const IGameClock* clock) : mail(clock), notice(clock) {}
  Ability ability;
  Enemy enemy;
  BattleReward battleReward;
  Stage stage;
  GameMode gameMode;
  Shop shop;
  LevelUpInfo levelUpInfo;
  Debuff debuff;
  Skill skill;
  User user;
  Currency currency;
  Item item;
  SevenDayMission sevenDayMission;
  Dna dna;
  DropItem dropItem;
  Vehicle vehicle;
  Wave wave;
  SaveData saveData;
  Character character;
  Option option;
  Profile profile;
  ContentUnlock contentUnlock;
  Sound sound;
  Tutorial tutorial;
  Revival revival;
  Mail mail;
  Notice notice;
  Attendance attendance;
  GrowthFund growthFund;
};

DataManager::DataManager(const IGameClock* clock) : _objects(std::make_unique<Objects>(clock)) {}
// Defaulted here, after Objects is complete, because unique_ptr needs the full type to delete it.
DataManager::~DataManager() = default;

std::vector<std::string> DataManager::Initialize() {
  std::vector<std::string> faults;
  // A repeated call returns an empty list, not the faults of the first, so only the first result
  // tells whether rows are missing.
  if (_built) return faults;
  // Set before the work starts, so a call made from within a build step returns at once instead of
  // building twice.
  _built = true;
  Objects& o = *_objects;
  auto build = [&](const char* kind, auto&& initialize) {
    initialize();
    // The name is added after the step returns, so _buildOrder lists finished steps in the order
    // they ran.
    _buildOrder.emplace_back(kind);
  };
  auto fault = [&](std::string what) {
    // Logging comes before the move, which leaves the text unspecified. The text is passed as an
    // argument and not as the format, so braces in it are printed as they are.
    Engine::Log::Error("Data", "{}", what);
    faults.push_back(std::move(what));
  };

  // The order follows what each step is handed: Ability and Debuff come before Skill, Ability and
  // Skill before Item, Currency and Item before SevenDayMission, and Item, Skill and Dna before
  // Character. Moving a step ahead of one it depends on would hand it an object whose own setup
  // has not run yet.
  build("Ability", [&] { o.ability.Initialize(); });
  build("Enemy", [&] { o.enemy.Initialize(); });
  build("BattleReward", [&] { o.battleReward.Initialize(); });
  build("Stage", [&] { o.stage.Initialize(); });
  build("GameMode", [&] { o.gameMode.Initialize(); });
  build("Shop", [&] { o.shop.Initialize(); });
  build("LevelUpInfo", [&] { o.levelUpInfo.Initialize(); });
  build("Debuff", [&] { o.debuff.Initialize(); });
  build("Skill", [&] { o.skill.Initialize(o.ability, o.debuff); });
  build("User", [] {});  // made empty; filled by responses and local files
  build("Currency", [&] { o.currency.Initialize(); });
  build("Item", [&] { o.item.Initialize(o.ability, o.skill); });
  build("SevenDayMission", [&] { o.sevenDayMission.Initialize(o.currency, o.item); });
  build("Dna", [&] { o.dna.Initialize(o.ability); });
  build("DropItem", [&] { o.dropItem.Initialize(); });
  build("Vehicle", [&] { o.vehicle.Initialize(); });
  build("Wave", [&] { o.wave.Initialize(); });
  build("SaveData", [&] { o.saveData.Initialize(); });
  build("Character", [&] { o.character.Initialize(o.item, o.skill, o.dna); });
  build("Option", [] {});  // made empty; filled by responses and local files
  build("Profile", [&] { o.profile.Initialize(); });
  // Only the pointers to Stage, User and Item are kept here; progress is read when a menu is asked
  // about, so User may still be empty at this point.
  build("ContentUnlock", [&] { o.contentUnlock.Initialize(o.stage, o.user, o.item); });
  build("Sound", [&] { o.sound.Initialize(); });
  build("Tutorial", [&] { o.tutorial.Initialize(); });
  build("Revival", [&] { o.revival.Initialize(); });
  build("Mail", [] {});    // made empty; filled by responses and local files
  build("Notice", [] {});  // made empty; filled by responses and local files
  build("Attendance", [&] { o.attendance.Initialize(o.currency); });
  build("GrowthFund", [&] { o.growthFund.Initialize(); });
  // Binding waits until every step is done, since Dna is built after SevenDayMission and could not
  // be handed over ready at that earlier step.
  o.sevenDayMission.Bind({&o.user, &o.stage, &o.dna, &o.item, &o.currency, &o.shop});

  // The rows the game reads without a way round them; each object already answers a defined
  // value without them, and the validator refuses such a pack at build time.
  if (BGData::CharacterStat::CountEntities() == 0)
    fault("CharacterStat has no row: the player's base stats are 0");
  // This is the same lookup Character::SetCurrentWeaponInfo falls back on when no weapon is worn,
  // so a fault here means such a player gets no presentation from it.
  if (o.item.GetWeaponInfo(SkillType::SKILL_WEAPON_ENERGY_BALL, ItemGrade::normal) == nullptr)
    fault("no normal SKILL_WEAPON_ENERGY_BALL weapon arms a player without one");
  // Currency::SetCurrency raises these totals when Gold or Gem is stored. Without the rows it
  // still stores the balance, but logs an error on each such call.
  for (CurrencyType total : {CurrencyType::TotalGold, CurrencyType::TotalGem}) {
    if (o.currency.GetCurrencyInfo(total) == nullptr)
      fault(fmt::format("the Currency table has no {} row", TableDb::EnumName(total)));
  }
  if (o.tutorial.GetTutorialInfo(TutorialStartCondition::FirstGameStart) == nullptr)
    fault("the Tutorial table has no FirstGameStart row");
  if (o.shop.GetItemInfos(ShopCategoryType::Supply) == nullptr) fault("the shop has no supply option");
  // The checks do not stop at the first miss, so one run can report up to six faults, counting
  // each running total separately.
  return faults;
}

Ability& DataManager::ability() {
  return _objects->ability;
}
// After Initialize the ability sums are still empty. UpdateAbility has to run before the stat
// getters reflect equipment and evolution, and SetCurrentWeaponInfo before a weapon presentation
// exists.
Character& DataManager::character() {
  return _objects->character;
}
Enemy& DataManager::enemy() {
  return _objects->enemy;
}
BattleReward& DataManager::battleReward() {
  return _objects->battleReward;
}
Stage& DataManager::stage() {
  return _objects->stage;
}
GameMode& DataManager::gameMode() {
  return _objects->gameMode;
}
Shop& DataManager::shop() {
  return _objects->shop;
}
SevenDayMission& DataManager::sevenDayMission() {
  return _objects->sevenDayMission;
}
LevelUpInfo& DataManager::levelUpInfo() {
  return _objects->levelUpInfo;
}
Debuff& DataManager::debuff() {
  return _objects->debuff;
}
Skill& DataManager::skill() {
  return _objects->skill;
}
User& DataManager::user() {
  return _objects->user;
}
// Each balance is zero after the build, until a value is stored.
Currency& DataManager::currency() {
  return _objects->currency;
}
Item& DataManager::item() {
  return _objects->item;
}
Dna& DataManager::dna() {
  return _objects->dna;
}
Wave& DataManager::wave() {
  return _objects->wave;
}
DropItem& DataManager::dropItem() {
  return _objects->dropItem;
}
Vehicle& DataManager::vehicle() {
  return _objects->vehicle;
}
Option& DataManager::option() {
  return _objects->option;
}
Profile& DataManager::profile() {
  return _objects->profile;
}
// The stored flags start out false and do not follow progress by themselves; UpdateUnlock has to
// be called to refresh them.
ContentUnlock& DataManager::contentUnlock() {
  return _objects->contentUnlock;
}
Sound& DataManager::sound() {
  return _objects->sound;
}
Tutorial& DataManager::tutorial() {
  return _objects->tutorial;
}
Revival& DataManager::revival() {
  return _objects->revival;
}
Mail& DataManager::mail() {
  return _objects->mail;
}
Notice& DataManager::notice() {
  return _objects->notice;
}
Attendance& DataManager::attendance() {
  return _objects->attendance;
}
GrowthFund& DataManager::growthFund() {
  return _objects->growthFund;
}
SaveData& DataManager::saveData() {
  return _objects->saveData;
}

}  // namespace Ostrelvane::Data
