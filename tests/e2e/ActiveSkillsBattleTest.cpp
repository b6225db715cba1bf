// The active skills a level-up gives, in a stage battle of the real game: three at a time beside
// the weapon, each picked as the level-up choice picks it, each watched at its own timing.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "base/ResourceManager.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/LevelManager.h"
#include "battle/skills/BoomerangSkill.h"
#include "battle/skills/CarpetBombingSkill.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/DefenderSkill.h"
#include "battle/skills/DroneSkill.h"
#include "battle/skills/FireBottleSkill.h"
#include "battle/skills/LightningSkill.h"
#include "battle/skills/ObjectPool.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/ShieldSkill.h"
#include "battle/skills/ThrowSkills.h"
#include "battle/skills/TurretSkill.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Random.h"
#include "scenes/LobbyScene.h"
#include "tests/e2e/ModeBattleFixture.h"

namespace {

using namespace ModeBattle;
using namespace Ostrelvane;

// Plays one stage battle through three groups of three active skills and checks their timing and
// geometry. Pick gives the skills, Play polls a closure that gathers evidence in locals until
// enough has been seen, and the expectations then read those locals. RemoveSkill frees the slots
// between groups; the last group stays on so that its bottle skill can be raised to level 4. The
// helpers share player and holder, which must be set before Pick or OffEllipse runs.
class e2e : public ModeBattleFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  // Hands the table row to the running mode and reads the resulting skill back from holder. A
  // missing row is reported with EXPECT and a null return, because gtest's ASSERT macros cannot be
  // used in a function that returns a value. Callers check for null after their cast.
  ActiveSkill* Pick(SkillType type, int32_t level) {
    const Data::Skill::ActiveSkillInfo* row = Network()->data().skill().GetActiveSkillInfo(type, level);
    EXPECT_NE(row, nullptr);
    if (row == nullptr) return nullptr;
    Mode()->SetObtainActiveSkill(*row);
    return holder->GetActiveSkill(type);
  }
  static float Flat(Engine::Vector3 a, Engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  template <typename T>
  static std::vector<T*> Active(const std::vector<T*>& all) {
    std::vector<T*> out;
    for (T* o : all)
      if (o->GetGameObject().ActiveInHierarchy()) out.push_back(o);
    return out;
  }

  // How far a landing point lies off the skill's ellipse round the player (1 on it).
  float OffEllipse(const FireBottleSkill& skill, Engine::Vector3 at) const {
    // Each axis is divided by its own radius, which turns the ellipse into a unit circle: a point
    // one x radius from the shifted centre gives 1, half that gives 0.5. The player's present
    // position is used, so a target has to be measured before the player moves away.
    const Engine::Vector3 centre = player->GetTransform().Position();
    return std::hypot((at.x - centre.x - FireBottleSkill::POSITION_OFFSET.x) /
                          (skill.attackRange() * FireBottleSkill::RADIUS_OFFSET.x),
                      (at.y - centre.y - FireBottleSkill::POSITION_OFFSET.y) /
                          (skill.attackRange() * FireBottleSkill::RADIUS_OFFSET.y));
  }

  Player* player = nullptr;
  CharacterSkill* holder = nullptr;
};

TEST_F(e2e, ActiveSkillsBattle) {
  // A fatal failure inside a helper only leaves that helper. Without the wrapper the test would
  // carry on with no battle to look at.
  ASSERT_NO_FATAL_FAILURE(PrepareAccount({}));
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(
      EnterFromLobby([](LobbyScene& lobby) { lobby.OnEnterGame(GameModeType::Stage, 1); }));
  ASSERT_TRUE(Console("nodamage 1"));
  Engine::Random::Seed(4049);
  walk = false;  // the turrets' ring is measured against where the player stands
  player = Level()->playerCharacter();
  ASSERT_NE(player, nullptr);
  holder = dynamic_cast<CharacterSkill*>(player->characterSkill());
  ASSERT_NE(holder, nullptr);

  // Guards, the aura (a level-up before its first use keeps the new row) and lightning.
  auto* guards = dynamic_cast<DefenderSkill*>(Pick(SkillType::SKILL_ACTIVE_DEFENDER, 1));
  auto* aura = dynamic_cast<ShieldSkill*>(Pick(SkillType::SKILL_ACTIVE_SHIELD, 1));
  // The second pick updates the skill object already held: aura, fetched before it, reads level 2,
  // and the count below stays at four instead of five.
  Pick(SkillType::SKILL_ACTIVE_SHIELD, 2);
  auto* lightning = dynamic_cast<LightningSkill*>(Pick(SkillType::SKILL_ACTIVE_LIGHTNING, 1));
  ASSERT_TRUE(guards != nullptr && aura != nullptr && lightning != nullptr);
  EXPECT_EQ(aura->activeSkillInfo()->level, 2);
  EXPECT_EQ(holder->activeSkills().size(), 4u) << "the weapon and three";
  bool ringed = false, firstTickAtOnce = false, auraWasActive = false;
  size_t struck = 0;
  ASSERT_TRUE(Play(
      [&] {
        const std::vector<Defender*> ring = Active(guards->defenders());
        // With both guards out the verdict is worked out afresh, so both must be within 0.3 of the
        // attack range in the same poll. At other times the earlier verdict stands.
        if (ring.size() == 2) {
          ringed = true;
          for (Defender* d : ring)
            ringed =
                ringed && std::abs(Flat(d->GetTransform().Position(), player->GetTransform().Position()) -
                                   guards->attackRange()) < 0.3f;
        }
        // Looks only at the poll where the aura turns on, hence the copy of its last state. A tick
        // counted by then came at once, not an interval later.
        if (aura->active && !auraWasActive) firstTickAtOnce = aura->ticks() >= 1;
        auraWasActive = aura->active;
        struck = std::max(struck, lightning->strikes().size());
        return ringed && firstTickAtOnce && struck > 0;
      },
      40));
  EXPECT_EQ(struck, static_cast<size_t>(lightning->activeSkillInfo()->attackPerCount));
  for (SkillType t :
       {SkillType::SKILL_ACTIVE_DEFENDER, SkillType::SKILL_ACTIVE_SHIELD, SkillType::SKILL_ACTIVE_LIGHTNING})
    holder->RemoveSkill(t);

  // Blades out and back, saws attackPerInterval apart, and the drone's volleys.
  auto* blades = dynamic_cast<BoomerangSkill*>(Pick(SkillType::SKILL_ACTIVE_DEVIL_SWORD, 1));
  auto* saws = dynamic_cast<BuzzSawSkill*>(Pick(SkillType::SKILL_ACTIVE_AXE_THROWER, 1));
  auto* drone = dynamic_cast<DroneSkill*>(Pick(SkillType::SKILL_ACTIVE_FAIRY, 1));
  ASSERT_TRUE(blades != nullptr && saws != nullptr && drone != nullptr);
  float farthest = 0;
  bool bladesBack = false;
  std::vector<float> sawTimes;
  size_t sawsOut = 0;
  ASSERT_TRUE(Play(
      [&] {
        const std::vector<Boomerang*> out = Active(blades->boomerangs());
        for (Boomerang* b : out)
          farthest = std::max(farthest, Flat(b->GetTransform().Position(), b->startPosition()));
        // No blade is out before the first throw either, so an empty list counts as a return only
        // once some blade has been more than 1 from its start.
        bladesBack = bladesBack || (farthest > 1 && out.empty());
        const size_t thrown = Active(saws->projectiles()).size();
        // A throw shows as a rise in the number of active saws since the last poll: counts of 0,
        // 1, 1, 2 record two times.
        if (thrown > sawsOut) sawTimes.push_back(BattleClock::Now());
        sawsOut = thrown;
        const DroneController* c = drone->droneController();
        return bladesBack && sawTimes.size() >= 2 && c != nullptr && !c->bursts().empty();
      },
      40));
  EXPECT_NEAR(farthest, blades->attackRange(), 0.6f) << "the blades fly their range";
  EXPECT_NEAR(sawTimes[1] - sawTimes[0], saws->activeSkillInfo()->attackPerInterval, 0.05f);
  const DroneController& controller = *drone->droneController();
  EXPECT_GE(controller.bursts().front().time, controller.launches().front()) << "burst after its flight";
  for (SkillType t : {SkillType::SKILL_ACTIVE_DEVIL_SWORD, SkillType::SKILL_ACTIVE_AXE_THROWER,
                      SkillType::SKILL_ACTIVE_FAIRY})
    holder->RemoveSkill(t);

  // Turrets at 0 and 180 degrees that leave after their lifetime, the radio strike, and bottles
  // on the ellipse round the player.
  auto* turrets = dynamic_cast<TurretSkill*>(Pick(SkillType::SKILL_ACTIVE_NECROMANCER, 1));
  auto* bombs = dynamic_cast<CarpetBombingSkill*>(Pick(SkillType::SKILL_ACTIVE_FROG_BOMB, 1));
  auto* bottles = dynamic_cast<FireBottleSkill*>(Pick(SkillType::SKILL_ACTIVE_POISON_MINE, 1));
  ASSERT_TRUE(turrets != nullptr && bombs != nullptr && bottles != nullptr);
  EXPECT_EQ(holder->activeSkills().size(), 4u);
  std::vector<float> offEllipse;
  std::vector<float> angles;
  float deployed = -1;
  int32_t radioEndsAtFirstStrike = -1;
  std::vector<CarpetBombingSkill::Drop> strikeDrops;
  const auto strikeSize = static_cast<size_t>(bombs->activeSkillInfo()->attackPerCount);
  ASSERT_TRUE(Play(
      [&] {
        // The angles are taken once, on the first poll that shows turrets, while the player is
        // still close to the point they were placed round.
        if (deployed < 0 && !turrets->turrets().empty()) {
          deployed = BattleClock::Now();
          for (Turret* t : turrets->turrets()) {
            const Engine::Vector3 off = t->GetTransform().Position() - player->GetTransform().Position();
            angles.push_back(std::atan2(off.y, off.x) * Engine::Mathf::RAD2DEG);
          }
        }
        // Both values are copied as soon as the first strike is complete, because the poll may go
        // on waiting for bottles while another strike adds radio ends and drops.
        if (radioEndsAtFirstStrike < 0 && bombs->bursts().size() >= strikeSize) {
          radioEndsAtFirstStrike = bombs->radioEnds();
          strikeDrops = bombs->drops();
        }
        if (offEllipse.empty())
          for (ParabolaProjectile* b : Active(bottles->fireBottles()))
            offEllipse.push_back(OffEllipse(*bottles, b->destination()));
        return deployed >= 0 && radioEndsAtFirstStrike >= 0 && !offEllipse.empty();
      },
      40));
  for (float off : offEllipse) EXPECT_NEAR(off, 1, 0.05f) << "a bottle lands on the ellipse";
  ASSERT_EQ(angles.size(), 2u);
  // remainder folds an angle into -180 to 180, so 359 becomes -1 and passes as near 0. The
  // opposite turret may come out as 179 or -179, so its absolute value is compared.
  EXPECT_NEAR(std::remainder(angles[0], 360.0f), 0, 2) << "the player moved a little meanwhile";
  EXPECT_NEAR(std::abs(std::remainder(angles[1], 360.0f)), 180, 2);
  EXPECT_EQ(radioEndsAtFirstStrike, 1) << "one radio end, then the strike";
  ASSERT_EQ(strikeDrops.size(), strikeSize);
  for (const CarpetBombingSkill::Drop& d : strikeDrops)
    EXPECT_LE(Flat(d.at, d.from), bombs->activeSkillInfo()->range);
  // A copy of the list, so a later deployment cannot change which turrets are checked. The turret
  // objects must still exist after they leave, since their state and shots are read then.
  const std::vector<Turret*> ring = turrets->turrets();
  ASSERT_TRUE(Play([&] { return BattleClock::Now() > deployed + turrets->lifeTime + 0.5f; }, 20));
  for (Turret* t : ring) {
    EXPECT_FALSE(t->GetGameObject().ActiveSelf()) << "gone after its lifetime";
    const std::vector<float>& shots = t->shots();
    for (size_t i = 1; i < shots.size(); ++i)
      EXPECT_GT(shots[i] - shots[i - 1], turrets->attackInfo()->attackInterval);
  }

  // Awakened at level 4, the bottles leave floors that clear the enemies' poison floors.
  for (int32_t level = 2; level <= 4; ++level) Pick(SkillType::SKILL_ACTIVE_POISON_MINE, level);
  ASSERT_EQ(bottles->activeSkillInfo()->level, 4);
  ASSERT_NE(bottles->floorPooler(), nullptr);
  std::vector<Engine::GameObject*> enemyFloors;
  bool floorDown = false, cleared = false;
  ASSERT_TRUE(Play(
      [&] {
        // A bottle can stay active over several polls, so its target gets an enemy floor only if
        // none was put within 0.01 of it before. Cleared floors stay in the list and count too.
        for (ParabolaProjectile* b : Active(bottles->fireBottles()))
          if (std::none_of(enemyFloors.begin(), enemyFloors.end(), [&](Engine::GameObject* f) {
                return Flat(f->GetTransform().Position(), b->destination()) < 0.01f;
              })) {
            Engine::GameObject* f = Core::ResourceManager::Instantiate("PoisonFloor", nullptr);
            // Ends the wait at once if no floor could be made. cleared is still false then, so the
            // test fails below instead of waiting out the limit.
            if (f == nullptr) return true;
            f->GetTransform().SetPosition(b->destination());
            enemyFloors.push_back(f);
          }
        for (const auto& r : bottles->floorPooler()->objectPool()->pooledObjects())
          floorDown = floorDown || (r.Get() != nullptr && r.Get()->ActiveInHierarchy());
        // A switched-off enemy floor counts only once one of the skill's own floors has been seen
        // active; floorDown remembers that after the floor is gone.
        cleared = floorDown && std::any_of(enemyFloors.begin(), enemyFloors.end(),
                                           [](Engine::GameObject* f) { return !f->ActiveSelf(); });
        return cleared;
      },
      40));
  EXPECT_FALSE(enemyFloors.empty());
  EXPECT_TRUE(cleared) << "a floor cleared the poison floor it landed on";
}

}  // namespace
