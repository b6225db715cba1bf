/*
 * Runs the world of a battle: it builds the level, player and camera, spawns enemies and drops,
 * and answers the searches and pool requests of the other battle classes. Initialize and SetData
 * supply the tables, SetGame builds the scene from them, and StartLevel then readies the clock,
 * the check area and the room for a crowd. An enemy enters through SpawnEnemy, which lists it as a
 * target, and leaves through OnDeath, which hands out its rewards and unlists it. Removing a
 * target or a drop blanks its list entry, and the gaps are closed later, when the list is next
 * asked for or has grown too sparse.
 */
#include "battle/flow/LevelManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/characters/BattleClock.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/Enemy.h"
#include "battle/characters/Health.h"
#include "battle/characters/Player.h"
#include "battle/flow/BattleFence.h"
#include "battle/flow/BattleView.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/DestructibleObject.h"
#include "battle/flow/DropItem.h"
#include "battle/flow/LevelItem.h"
#include "battle/skills/BaseAttack.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ScreenEffects.h"
#include "data/Character.h"
#include "data/DropItem.h"
#include "data/Enemy.h"
#include "data/Vehicle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Templates.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
constexpr const char* CHECK_AREA_NAME = "CheckArea";

// Gives null both for an empty reference and for an object without the component, so callers need
// a single check.
template <typename T>
T* ComponentOf(const Engine::Ref<Engine::GameObject>& object) {
  Engine::GameObject* go = object.Get();
  return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// The layer pairs of the battle that make contacts; every other pair passes through without any.
// A pair is here when a component listens to it or when one of the two stops the other.
struct MeetingLayers {
  const char* a;
  const char* b;
};
// The order within a pair does not matter, because SetLayerCollisions sets the bit on both sides.
// A new layer that should touch anything needs its pairs listed here.
constexpr MeetingLayers MEETING_LAYERS[] = {
    // The crowd touches and harms the player, and its shots hit the player.
    {"Player", "Enemy"},
    {"Player", "Boss"},
    {"Player", "AirEnemy"},
    {"Player", "EnemyProjectile"},
    // Walls, props, map edges and the boss fence stop the player.
    {"Player", "Wall"},
    {"Player", "DestructibleObject"},
    {"Player", "MapWall"},
    {"Player", "Fence"},
    // The player's shots hit what its skills target, the enemies' shots among them (which hit
    // back), and bouncing shots turn at walls.
    {"PlayerProjectile", "Enemy"},
    {"PlayerProjectile", "Boss"},
    {"PlayerProjectile", "AirEnemy"},
    {"PlayerProjectile", "DestructibleObject"},
    {"PlayerProjectile", "EnemyEffect"},
    {"PlayerProjectile", "EnemyProjectile"},
    {"PlayerProjectile", "Wall"},
    // Enemies push each other.
    {"Enemy", "Enemy"},
    {"Enemy", "Boss"},
    {"Enemy", "AirEnemy"},
    {"Boss", "Boss"},
    {"Boss", "AirEnemy"},
    {"AirEnemy", "AirEnemy"},
    // Walkers are stopped where the player is (jump platforms are walls); walking bosses and
    // flyers cross walls and props, as their areas' masks let them, but not the map's edge or the
    // fence.
    {"Enemy", "Wall"},
    {"Enemy", "DestructibleObject"},
    {"Enemy", "MapWall"},
    {"Enemy", "Fence"},
    {"Boss", "MapWall"},
    {"Boss", "Fence"},
    {"AirEnemy", "MapWall"},
    {"AirEnemy", "Fence"},
    // The field's tiles and bounds meet only the player's check area.
    {"LevelArea", "LevelArea"},
};

// A character without stat info, or with a kind that carries no grade, counts as Normal, so
// OnDeath does not treat it as a boss.
EnemyGrade GradeOf(const Character& character) {
  const auto* info = dynamic_cast<const Data::ICharacterSkillStatInfo*>(character.statInfo());
  return info != nullptr ? info->grade() : EnemyGrade::Normal;
}
}  // namespace

LevelManager::LevelManager() = default;

// The delivery may be waiting between two steps, and its next step would use this object's
// members.
LevelManager::~LevelManager() {
  _supplyRoutine.Stop();
}

// Missing tables are tolerated later on: without a character the player gets no weapon, and
// without a level manager kills give no rewards and drops have no effect when picked up.
void LevelManager::Initialize(Data::Character* character, Data::Skill* skill, const Data::Vehicle* vehicle,
                              ILevelManager* levelManager) {
  _character = character;
  _skill = skill;
  _vehicle = vehicle;
  _levelManager = levelManager;
}

void LevelManager::SetData(const Data::Enemy* enemy, const Data::DropItem* dropItem) {
  _enemy = enemy;
  _dropItemData = dropItem;
}

// Fills the slot on first use and hands back the same object afterwards. A failed instantiation
// leaves the slot empty, so the next call tries again; callers have to accept null.
Engine::GameObject* LevelManager::InstantiateOnce(Engine::Ref<Engine::GameObject>& slot, const char* key) {
  if (!slot) slot = Engine::Templates::Instantiate(key);
  return slot.Get();
}

// The order matters: the player is placed at the level's entry point, and the camera needs both
// the player as its target and the level's bound.
void LevelManager::SetGame(const std::string& level, float cameraSize) {
  if (Engine::GameObject* fence = InstantiateOnce(_battleFence, "BossBattleFence")) fence->SetActive(false);
  if (Engine::GameObject* bomb = InstantiateOnce(_bombEffect, "BombFlashEffect")) {
    if (auto* flash = bomb->GetComponent<BombFlashEffect>()) flash->Initialize(this);
    bomb->SetActive(false);
  }
  SetLayerCollisions();
  LoadLevelItem(level);
  LoadCharacter(false);
  LevelItem* item = levelItem();
  LoadCamera(cameraSize, item != nullptr ? item->GetBoundCollider() : nullptr);
}

// Starts from empty masks, so a pair missing from the table makes no contact. If Player were layer
// 8 and Enemy layer 9, their pair would set bit 9 in mask 8 and bit 8 in mask 9.
void LevelManager::SetLayerCollisions() {
  std::array<uint32_t, 32> masks{};
  for (const MeetingLayers& pair : MEETING_LAYERS) {
    const int32_t a = Engine::LayerNames::NameToLayer(pair.a), b = Engine::LayerNames::NameToLayer(pair.b);
    // A missing name costs just this pair. The message puts the missing layer first; when both are
    // missing it names the first of the pair.
    if (a < 0 || b < 0) {
      Engine::Log::Error("level", "no layer '{}' for the pair with '{}'", a < 0 ? pair.a : pair.b,
                         a < 0 ? pair.b : pair.a);
      continue;
    }
    masks[static_cast<size_t>(a)] |= 1u << b;
    masks[static_cast<size_t>(b)] |= 1u << a;
  }
  // Layers without a pair are written too, with an empty mask, so no earlier setting survives on
  // them.
  for (int32_t layer = 0; layer < 32; ++layer)
    Physics::Physics2D::SetLayerCollisionMask(layer, static_cast<int32_t>(masks[static_cast<size_t>(layer)]));
}

void LevelManager::LoadLevelItem(const std::string& level) {
  // An empty name means no level object; the player then starts at the origin and the camera gets
  // no bound.
  if (level.empty()) return;
  Engine::GameObject* go = Engine::Templates::Instantiate(level, nullptr, {}, 0);
  if (go == nullptr) {
    Engine::Log::Error("level", "no level template '{}'", level);
    return;
  }
  _levelObject = go;
  LevelItem* item = go->GetComponent<LevelItem>();
  if (item == nullptr) return;
  // Gives the props their managers, so it has to come before they are spawned below.
  item->Initialize(this, this);
  for (DestructibleObject* prop : item->destructibleObjects()) {
    prop->Spawn(this, this);
    AddTarget(prop);
  }
}

LevelItem* LevelManager::levelItem() const {
  return ComponentOf<LevelItem>(_levelObject);
}

BattleFence* LevelManager::battleFence() const {
  return ComponentOf<BattleFence>(_battleFence);
}

DropSupply* LevelManager::dropSupply() const {
  return ComponentOf<DropSupply>(_dropSupply);
}

// Creates and wires the player on the first call. Later calls reuse that player: they wake it,
// equip the weapon again and put it back at the entry point, as needed after StopLevel has
// switched it off.
void LevelManager::LoadCharacter(bool showSpawnEffect) {
  if (!_player) {
    Engine::GameObject* go = Engine::Templates::Instantiate("PlayerCharacter");
    Player* player = go != nullptr ? go->GetComponent<Player>() : nullptr;
    if (player == nullptr) {
      Engine::Log::Error("level", "the player template has no player");
      return;
    }
    _player = player;
    if (_character != nullptr) {
      _character->UpdateAbility();
      _character->SetCurrentWeaponInfo(false);
      // These values are read once, with the new player. The soul and enemy rules below work from
      // these members and do not ask the character again.
      _shackles = _character->Shackles();
      _explosionSoul = _character->ExplosionSoul();
      _immadiateKillEnemy = _character->ImmadiateKillEnemy();
      _criticalBlood =
          _character->characterAbility().GetEquipSkillInfo(SkillType::GLOVE_CRITICAL_UP_BLEEDING);
    }
    // This one object serves as several of the player's managers. The death callback is the one
    // enemies get as well, and it holds a plain pointer to this manager, so it must not be called
    // after the manager is gone.
    player->Initialize(_character, this, this, this, this,
                       [this](Character& c, bool add, Engine::GameObject* last) { OnDeath(c, add, last); });
    player->SetSkillData(_skill);
    if (_skill != nullptr)
      player->SetSpecialSkill(_skill->GetSpecialSKillInfo(SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR));
    if (_character != nullptr)
      for (const auto& entry : _character->characterAbility().skillInfos())
        player->AcquiredEquipSkill(entry.second);
    // With the shackles, a hit on the player costs souls through RemoveSoul. The effect is
    // switched on here with the count 0, the text form of an empty collection.
    if (_shackles) {
      player->SetHitCallback([this] { RemoveSoul(); });
      if (_levelManager != nullptr)
        _levelManager->ActiveBattleEffect(BattleEffectType::CHAOS_BLADE_COLLECT_SOUL, "0");
    }
  }
  // Set by now in either case: a failed creation has already returned above.
  Player* player = _player.Get();
  player->GetGameObject().SetActive(true);
  EquipCurrentWeapon(*player);
  LevelItem* item = levelItem();
  const Engine::Transform* entry = item != nullptr ? item->GetEntryPoint() : nullptr;
  const Engine::Vector3 at = entry != nullptr ? entry->Position() : Engine::Vector3{};
  player->RespawnAt(at, Character::FacingDirection::East);
  if (showSpawnEffect) {
    if (Engine::GameObject* effect = InstantiateOnce(_spawnEffect, "SpawnEffect")) {
      effect->GetTransform().SetPosition(at);
      // Off and on again, so that an effect still active from an earlier spawn starts anew instead
      // of merely being moved.
      effect->SetActive(false);
      effect->SetActive(true);
    }
  }
}

// Settles the weapon's starting level and the damage bonuses from the equipment, then tells the
// player, the level manager and the view about the same weapon and level. It runs on each
// LoadCharacter.
void LevelManager::EquipCurrentWeapon(Player& player) {
  Data::Skill::SkillInfo* weapon = _character != nullptr ? _character->currentWeaponInfo() : nullptr;
  if (weapon == nullptr) {
    Engine::Log::Error("level", "the player has no weapon to equip");
    return;
  }
  const Data::CharacterAbility& ability = _character->characterAbility();
  int32_t level = 1;
  if (const Data::Skill::EquipSkillInfo* start =
          ability.GetEquipSkillInfo(SkillType::START_SET_SKILL_LEVEL)) {
    // The level comes from a table value stored as a float and loses its fraction: 3.9 asks for
    // level 3. The row is looked up before anything is changed.
    const auto wanted = static_cast<int32_t>(std::trunc(start->skillValue01));
    const Data::Skill::ActiveSkillInfo* row =
        _skill != nullptr ? _skill->GetActiveSkillInfo(weapon->skillType, wanted) : nullptr;
    // A level the weapon has no row for would leave it firing nothing: it keeps its level 1.
    if (row != nullptr) {
      level = wanted;
      // Written into the weapon info itself, so it has to happen before EquipWeapon hands that
      // info to the player.
      weapon->SetSkillInfo(row);
    } else {
      Engine::Log::Error("level", "weapon {} has no level {}; it starts at 1",
                         static_cast<int32_t>(weapon->skillType), wanted);
    }
  }
  if (const Data::Skill::EquipSkillInfo* elite =
          ability.GetEquipSkillInfo(SkillType::GLOVE_ATK_UP_ELITE_OR_BOSS))
    _equipSkillDamageMultiplier = elite->skillValue01;
  // One constant context shared by the enemies spawned from now on, instead of a copy of the five
  // values for each. Without this equipment the member is left as it was.
  if (const Data::Skill::EquipSkillInfo* perHp = ability.GetEquipSkillInfo(SkillType::ENEMY_DAMAGE_PER_HP))
    _damageRateContext = std::make_shared<const DamageRateContext>(perHp->skillValue01, perHp->skillValue02,
                                                                   perHp->skillValue03, perHp->skillValue04,
                                                                   perHp->skillValue05);
  player.EquipWeapon(weapon);
  // Gets the level really in use, not the wanted one, so the shown level and the weapon's row
  // agree when the wanted row is missing.
  if (_levelManager != nullptr) _levelManager->ObtainSkill(weapon->skillType, level);
  if (_view != nullptr) _view->UpdateCooldown(weapon->skillType, level);
}

// The camera size counts only when the camera object is first made; while that object lives, later
// calls keep the size it has and renew just the target and the bound.
void LevelManager::LoadCamera(float cameraSize, Physics::Collider2D* boundCollider) {
  Engine::GameObject* go = _cameraObject.Get();
  if (go == nullptr) {
    go = InstantiateOnce(_cameraObject, "Cameras");
    if (CameraController* camera = this->camera()) camera->Initialize(cameraSize);
  }
  if (go == nullptr) return;
  // StopLevel switches the camera off but keeps it, so a reused one has to be woken here.
  if (!go->ActiveSelf()) go->SetActive(true);
  CameraController* camera = this->camera();
  if (camera == nullptr) return;
  if (Character* player = _player.Get()) camera->SetTarget(&player->GetGameObject());
  camera->StartFollowing();
  if (boundCollider != nullptr) camera->SetBound(boundCollider);
  // Comes last because it places the camera by the target and bound set above.
  camera->PlaceOnTarget();
}

CameraController* LevelManager::camera() const {
  return ComponentOf<CameraController>(_cameraObject);
}

Engine::GameObject* LevelManager::cameraController() {
  return _cameraObject.Get();
}

void LevelManager::EnableCamera(bool enable) {
  if (CameraController* camera = this->camera()) camera->EnableCamera(enable);
}

// Expects SetGame to have run: without a player or a level item no check area is made and the
// tiles will not move. The starting gems are optional and come at the very end, when the drop pool
// and lists have their room.
void LevelManager::StartLevel(bool spawnExp, int32_t spawnExpCount) {
  BattleClock::Restart();
  // Targets already in view report no second visibility change: only the stale ones go.
  std::erase_if(_insideScreenTarget, [](const Target& t) { return !t.Alive() || t.target->isDestroy(); });
  // The erase above took the blanked entries along with the stale ones, so no gap is left to
  // count.
  _screenTargetGaps = 0;
  Character* player = _player.Get();
  LevelItem* item = levelItem();
  if (player != nullptr && item != nullptr) {
    // The player's area that moves the tiles: one level bound plus a margin, hidden until shown.
    Engine::GameObject* area = nullptr;
    for (Engine::Transform* child : player->GetTransform().Children())
      if (child->GetGameObject().Name() == CHECK_AREA_NAME) area = &child->GetGameObject();
    // Made once per player and found by name on later starts; its size and hidden state are still
    // renewed below.
    if (area == nullptr) {
      area = Engine::GameObject::Create(CHECK_AREA_NAME, &player->GetTransform());
      area->SetTag(GridReposition::TAG_CHEACK_AREA);
      const int32_t areaLayer = LevelItem::AreaLayer();
      // If the area layer does not exist, the player's own layer stands in, so the object still
      // has a valid layer.
      area->SetLayer(areaLayer >= 0 ? areaLayer : player->GetGameObject().Layer());
      area->AddComponent<Physics::BoxCollider2D>()->SetIsTrigger(true);
    }
    const Engine::Vector3 size = item->GetLevelBound().Size();
    // Four units more in total, so two on each side: a level bound of 20 by 12 gives a box of 24
    // by 16.
    if (auto* box = area->GetComponent<Physics::BoxCollider2D>()) box->SetSize({size.x + 4, size.y + 4});
    area->SetActive(false);
  }
  // Drops made ready here, not by the first kills' frames.
  GetPooler(PoolObjectType::DropItem, "DropItem");
  _dropItems.reserve(DROP_ITEM_POOL_SIZE);
  _dropStamps.reserve(DROP_ITEM_POOL_SIZE);
  _pulled.reserve(DROP_ITEM_POOL_SIZE);
  DropItem::ReserveRoutines(DROP_ITEM_POOL_SIZE);
  // Room in the physics made now, not when a crowd passes its peak: the screen's cap of enemies
  // and half as many again for the fallen ones that still hold theirs (a soak at the caps held
  // 1,249), the drop pool, and 500 for the shots and effects (the soak's peak was 1,794 bodies in
  // all, the room 2,560).
  const int32_t enemyRoom = Table::Constraints::MAX_COUNT_ENEMY_ON_SCREEN * 3 / 2;
  if (Physics::PhysicsWorld* physics = Physics::PhysicsWorld::Get())
    physics->Prepare(enemyRoom + DROP_ITEM_POOL_SIZE + 500);
  // The target lists as well: a crowd that first fills the screen past its old peak does not grow
  // them in its frame.
  _targets.reserve(static_cast<size_t>(enemyRoom));
  _insideScreenTarget.reserve(static_cast<size_t>(enemyRoom));
  if (!spawnExp || spawnExpCount < 1) return;
  const Engine::Vector3 centre = GetPlayerPosition();
  // Spreads the gems evenly on a circle of radius 2.5, beginning straight above the player. With
  // four gems, the second has an angle of a quarter turn and lands at (2.5, 0) from the centre.
  // SpawnDropItem then shifts each by up to 2 on both axes, and the value 0 makes it take the
  // amount from the table.
  for (int32_t i = 0; i < spawnExpCount; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(spawnExpCount) * 2 * Engine::Mathf::PI;
    SpawnDropItem(RewardType::REWARD_EXP_GREEN_SMALL,
                  centre + Engine::Vector3{2.5f * std::sin(a), 2.5f * std::cos(a), 0}, 2, 0);
  }
}

// Finds the area by the name StartLevel gave it; before that call there is nothing to switch.
void LevelManager::ActivateCheckArea(bool active) {
  Character* player = _player.Get();
  if (player == nullptr) return;
  for (Engine::Transform* child : player->GetTransform().Children())
    if (child->GetGameObject().Name() == CHECK_AREA_NAME) child->GetGameObject().SetActive(active);
}

// For enemies outside the waves: they carry wave group 0 and wave 0, and otherwise take the same
// path, cap included.
Character* LevelManager::SpawnEnemy(int32_t enemyIdx, Engine::Vector3 position) {
  const Data::Enemy::EnemyInfo* info = _enemy != nullptr ? _enemy->GetEnemyInfo(enemyIdx) : nullptr;
  if (info == nullptr) {
    Engine::Log::Warning("level", "no enemy row {}", enemyIdx);
    return nullptr;
  }
  return SpawnEnemy(0, 0, position, *info, 0);
}

// Returns null when the crowd is at its cap, the pool gives no object or the enemy cannot be set
// up; nothing is counted or listed in those cases. Bosses and rows with addTarget set pass the
// cap.
Character* LevelManager::SpawnEnemy(int32_t waveGroup, int32_t wave, Engine::Vector3 pos,
                                    const Data::Enemy::EnemyInfo& info, float /*randomSpawn*/) {
  // The cap holds back the crowd only: a boss refused here would leave its fight unwinnable.
  const bool boss = info.grade() == EnemyGrade::MidBoss || info.grade() == EnemyGrade::Boss;
  if (_enemyCount > Table::Constraints::MAX_COUNT_ENEMY_ON_SCREEN && !info.addTarget && !boss) return nullptr;
  Engine::GameObject* go = GetPooledGameObject(PoolObjectType::Character, "Enemy");
  if (go == nullptr) return nullptr;
  EnemySpawn spawn;
  spawn.info = &info;
  spawn.position = pos;
  spawn.waveGroup = waveGroup;
  spawn.wave = wave;
  spawn.spawner = this;
  spawn.targetManager = this;
  spawn.cameraManager = this;
  spawn.poolManager = this;
  spawn.battleEffectManager = this;
  spawn.death = [this](Character& c, bool add, Engine::GameObject* last) { OnDeath(c, add, last); };
  if (Character* player = _player.Get()) spawn.target = &player->GetGameObject();
  spawn.immediatelyKillable = _immadiateKillEnemy;
  spawn.rateContext = _damageRateContext;
  if (_criticalBlood != nullptr)
    spawn.criticalBlood = DebuffContext(DebuffType::Bleeding, _criticalBlood->skillValue04,
                                        _criticalBlood->skillValue03, _criticalBlood->skillValue02, 100);
  spawn.gradedDamageRate = _equipSkillDamageMultiplier;
  Enemy* enemy = Enemy::Spawn(*go, spawn);
  // Switched off again, so a failed setup leaves no half-made enemy standing in the level.
  if (enemy == nullptr) {
    go->SetActive(false);
    return nullptr;
  }
  RegisterHitTracker(*enemy);
  // The counterpart is EndBossBattle in OnDeath, which goes by the same two grades; a grade added
  // in one place is needed in the other.
  if (boss && _levelManager != nullptr) _levelManager->StartBossBattle(*enemy, info.GetHp());
  if (Engine::GameObject* effect =
          GetPooledGameObject(PoolObjectType::Effect, ENEMY_SPAWN_EFFECT_PATH_NAME)) {
    // Read back from the enemy, so the effect follows the place the enemy really got.
    effect->GetTransform().SetPosition(enemy->GetTransform().Position());
    effect->SetActive(true);
  }
  // Raises _enemyCount and makes the enemy visible to the target searches, so it waits until the
  // enemy is fully set up.
  AddTarget(enemy);
  return enemy;
}

// Turns one enemy's death into its consequences: the player's kill bonus, a possible blast, the
// end of a boss fight, rewards and the kill count. The player has the same callback, so a
// character that is not of the AI type is turned away first.
void LevelManager::OnDeath(Character& character, bool addKillCount, Engine::GameObject* instigator) {
  if (character.characterType() != Character::CharacterType::AI) return;
  // Grade and place are read before the steps below, which call into other objects and can kill
  // further enemies.
  const EnemyGrade grade = GradeOf(character);
  const Engine::Vector3 at = character.GetTransform().Position();
  if (Player* player = _player.Get()) player->EvaluateEnemyKillGrade(grade);
  const Physics::Collider2D* body = character.collider();
  // The blast starts at the middle of the body; the transform's position is the fallback without a
  // collider. The dying enemy is still listed while the blasts run, since RemoveTarget comes last.
  DeathExplosion(body != nullptr ? body->Bounds().center : at);
  if (grade == EnemyGrade::MidBoss || grade == EnemyGrade::Boss) {
    ClearBattleFence();
    if (_levelManager != nullptr) _levelManager->EndBossBattle();
  }
  // A death that does not count gives no rewards and no kill, yet the boss fight above still ends
  // and the enemy still leaves the lists.
  if (addKillCount) {
    // The last argument selects the overload: a bool means an enemy's index, whereas a float would
    // be a spawn radius and make the number a reward group.
    if (const auto* row = dynamic_cast<const Data::Enemy::EnemyInfo*>(character.statInfo()))
      OnDropItem(row->idx, at, true);
    if (_levelManager != nullptr) _levelManager->AddKillEnemyCount();
  }
  (void)instigator;
  // Taken off every list once, here: the count falls with the master list.
  RemoveTarget(&character);
}

void LevelManager::DeathExplosion(Engine::Vector3 position) {
  const Data::Skill::EquipSkillInfo* blast =
      _character != nullptr
          ? _character->characterAbility().GetEquipSkillInfo(SkillType::ENEMY_DEATH_EXLPOSION)
          : nullptr;
  // Without the equipment or without a player there is no blast, and nothing is queued that a
  // later call might pick up.
  if (blast == nullptr || !_player) return;
  // A blast can kill a neighbour whose death blasts again: the chain through a crowd is walked
  // here one blast after another, not nested one call deeper per death.
  _pendingExplosions.push_back(position);
  // A call from within a running blast only leaves its position behind. If the blast at A kills B
  // at once, B's call returns here and the loop of A's call goes on to blast at B.
  if (_exploding) return;
  _exploding = true;
  // The size is read again on each round, and entries are reached by index, because a blast can
  // append to the queue and move its storage.
  for (size_t i = 0; i < _pendingExplosions.size(); ++i) {
    Player* player = _player.Get();
    Engine::GameObject* go = GetPooledGameObject(PoolObjectType::Effect, ENEMY_DEATH_EXPLOSION_NAME);
    auto* effect = go != nullptr ? go->GetComponent<AttackEffect>() : nullptr;
    // Leaving the loop here gives up the rest of the chain, but still reaches the lines that empty
    // the queue and lower the flag; returning instead would block all later blasts.
    if (effect == nullptr || player == nullptr) break;
    go->GetTransform().SetPosition(_pendingExplosions[i]);
    effect->Attack(&player->GetGameObject(), blast->skillValue01, 0.3f, 1, "", "");
  }
  _pendingExplosions.clear();
  _exploding = false;
}

// Prepares the enemy for the equipment that tracks hits per target. A value of zero or less in the
// equipment's row registers no tracker.
void LevelManager::RegisterHitTracker(Enemy& enemy) {
  // The player's skill holder holds no active skill yet; only the equipment registers.
  if (_character == nullptr) return;
  for (const auto& [type, info] : _character->characterAbility().skillInfos()) {
    if (info == nullptr) continue;
    if (type == SkillType::ARMOR_BULLETPROOF && info->skillValue05 > 0)
      enemy.RegisterHitTracker(type, 1, info->skillValue05);
    else if (type == SkillType::PULSE_ONHIT && info->skillValue03 > 0)
      enemy.RegisterHitTracker(type, 1, info->skillValue03);
  }
}

void LevelManager::CollectSoul() {
  // At the cap nothing changes, so the level manager is not told again.
  if (_collectedSoul >= Table::Constraints::SOUL_MAX_COUNT) return;
  ++_collectedSoul;
  if (_levelManager != nullptr) _levelManager->SetSoulCount(_collectedSoul);
}

// Takes either the whole collection or a fixed part of it. If REMOVE_SOUL_COUNT were 10, a player
// with the soul explosion and 25 souls would set off the bomb and keep 15. Without the explosion,
// or with 10 or fewer, the count falls to 0 and no bomb goes off.
void LevelManager::RemoveSoul() {
  if (_collectedSoul < 1) return;
  int32_t next = 0;
  if (_explosionSoul && _collectedSoul > Table::Constraints::REMOVE_SOUL_COUNT) {
    ShowBombEffect(false);
    next = _collectedSoul - Table::Constraints::REMOVE_SOUL_COUNT;
  }
  _collectedSoul = next;
  if (_levelManager != nullptr) _levelManager->SetSoulCount(_collectedSoul);
}

// The rewards of a killed enemy, which the level manager decides by the enemy's index; the bool
// exists only to tell this overload from the one below.
void LevelManager::OnDropItem(int32_t enemyIdx, Engine::Vector3 position, bool /*enemy*/) {
  if (_levelManager == nullptr) return;
  const ILevelManager::DropRewards rewards = _levelManager->GetRewards(enemyIdx);
  // Several rewards are scattered so they do not lie on top of each other; a single one falls
  // exactly where the enemy stood.
  const float radius = rewards.size() > 1 ? 2.0f : 0.0f;
  for (const Data::Reward* reward : rewards) SpawnDropItem(reward->type, position, radius, 0);
}

// Rolls one reward from a group. Nothing drops when the group gives none, and gold is held back in
// challenge mode.
void LevelManager::OnDropItem(int32_t rewardGroup, Engine::Vector3 position, float spawnRadius) {
  if (_levelManager == nullptr) return;
  const std::optional<Data::Reward> reward = _levelManager->GetReward(rewardGroup);
  if (!reward || reward->type == RewardType::NONE) return;
  if (_levelManager->gameModeType() == GameModeType::Challenge && reward->type == RewardType::REWARD_GOLD)
    return;
  SpawnDropItem(reward->type, position, spawnRadius, 0);
}

// Picks from a square, not a circle, since both axes are drawn on their own: with a size of 2 a
// corner lies about 2.83 away. The depth is kept.
Engine::Vector3 LevelManager::GetRandomPosition(Engine::Vector3 center, float size) {
  return {center.x + Engine::Random::Range(-size, size), center.y + Engine::Random::Range(-size, size),
          center.z};
}

// Value has two meanings: for a vehicle it is the index of the vehicle's row, for other rewards it
// is the amount, where 0 stands for the table's amount. An unknown row drops nothing.
void LevelManager::SpawnDropItem(RewardType rewardType, Engine::Vector3 position, float spawnRadius,
                                 int32_t value) {
  const Engine::Vector3 at = GetRandomPosition(position, spawnRadius);
  // The row's own name, not a copy: a kill drops several.
  const std::string* sprite = nullptr;
  float size = 1;
  if (rewardType == RewardType::REWARD_VEHICLE) {
    const Data::Vehicle::VehicleInfo* vehicle = _vehicle != nullptr ? _vehicle->GetVehicle(value) : nullptr;
    if (vehicle == nullptr) return;
    sprite = &vehicle->icon;
    size = vehicle->iconSize;
    // One mark is taken from the pool and kept, so a later vehicle moves it instead of showing a
    // second; HideTakeInMark puts it out.
    if (!_takeInMark) _takeInMark = GetPooledGameObject(PoolObjectType::Object, "TakeInMark");
    if (Engine::GameObject* mark = _takeInMark.Get()) {
      mark->GetTransform().SetPosition(at + Engine::Vector3{0, vehicle->takeInMarkHeight, 0});
      mark->SetActive(true);
    }
    // While this is set, ArriveSupply sends no further crate.
    _alreadyDropSupply = true;
  } else {
    const Data::DropItem::DropItemInfo* info =
        _dropItemData != nullptr ? _dropItemData->GetDropItemInfo(rewardType) : nullptr;
    if (info == nullptr) return;
    sprite = &info->resourceName;
    size = info->size;
    if (value == 0) value = info->value;
  }
  Engine::GameObject* go = GetPooledGameObject(PoolObjectType::DropItem, "DropItem");
  auto* drop = go != nullptr ? go->GetComponent<DropItem>() : nullptr;
  if (drop == nullptr) return;
  go->GetTransform().SetPosition(at);
  // A roulette drop needs a pointer, loaded once per pooled drop: a drop that comes round again
  // already has one and skips the load.
  if (DropItem::IsRoulette(rewardType) && drop->outsidePointer() == nullptr && _view != nullptr)
    drop->SetOutsidePointer(_view->LoadOutsidePointer());
  drop->Drop(rewardType, value, *sprite, size, this, camera());
  // A drop the pool hands out again may still be listed (put back without being picked up).
  RemoveDropItem(*drop);
  // Closed only when more than half the entries are gaps: 6 of 10 close them, 5 of 10 do not. The
  // cost of moving the entries is thereby spread over many drops.
  if (_dropGaps * 2 > _dropItems.size()) CloseDropGaps();
  _dropItems.emplace_back(drop);
  // Stamps only grow, so this list stays sorted and RemoveDropItem can find a drop by binary
  // search instead of walking the list.
  _dropStamps.push_back(++_lastDropStamp);
  drop->_listStamp = _lastDropStamp;
}

// Finds the drop by its stamp and blanks its entry. A stamp of 0 means not listed, so removing a
// drop twice does nothing. Among the stamps 3, 5 and 9, the stamp 5 is found at index 1, which is
// then used in _dropItems.
void LevelManager::RemoveDropItem(DropItem& item) {
  if (item._listStamp == 0) return;
  const auto it = std::lower_bound(_dropStamps.begin(), _dropStamps.end(), item._listStamp);
  item._listStamp = 0;
  // Not found: the list was cleared since.
  if (it == _dropStamps.end()) return;
  Engine::Ref<DropItem>& slot = _dropItems[static_cast<size_t>(it - _dropStamps.begin())];
  // The search gives the first stamp that is not smaller, which may belong to another drop; that
  // one must not be blanked.
  if (slot.Get() != &item) return;
  slot = nullptr;
  ++_dropGaps;
}

// Moves the remaining entries to the front in their old order, so the stamps stay sorted. The
// target index never passes the one being read, so no unread entry is overwritten. Drops whose
// object is gone are left out as well.
void LevelManager::CloseDropGaps() {
  size_t kept = 0;
  for (size_t i = 0; i < _dropItems.size(); ++i) {
    if (!_dropItems[i]) continue;
    _dropItems[kept] = _dropItems[i];
    _dropStamps[kept] = _dropStamps[i];
    ++kept;
  }
  _dropItems.resize(kept);
  _dropStamps.resize(kept);
  _dropGaps = 0;
}

// Closes the gaps first, so the caller starts with a list of live drops. It is the working list
// itself: a spawn can move its entries, so do not hold on to an element across one.
const std::vector<Engine::Ref<DropItem>>& LevelManager::dropItems() {
  CloseDropGaps();
  return _dropItems;
}

// Applies a pickup by its type: meat heals, a grenade sets off the bomb, a magnet pulls in the
// other drops, and the listed currencies and items go to the level manager. A type outside these
// has no effect but is still unlisted at the end.
void LevelManager::AcquireDropItem(DropItem& dropItem, RewardType rewardType) {
  if (_levelManager == nullptr) return;
  const auto t = static_cast<int32_t>(rewardType);
  if (rewardType == RewardType::REWARD_BATTLE_MEAT) {
    if (Character* player = _player.Get(); player != nullptr && _character != nullptr)
      player->RecoveryHealth(_character->MeatRecoveryHp());
  } else if (rewardType == RewardType::REWARD_GRENADE) {
    ShowBombEffect(false);
  } else if (rewardType == RewardType::REWARD_MAGNET) {
    // Copied: a pull may finish a drop, which leaves the list. Only gems are pulled, so no pull
    // picks up a magnet and copies again.
    _pulled.assign(_dropItems.begin(), _dropItems.end());
    // Each reference is read at its turn, as an earlier pull may have done away with a later drop.
    for (const Engine::Ref<DropItem>& d : _pulled)
      if (DropItem* item = d.Get()) item->Absorbed(true);
    _pulled.clear();
  } else if (rewardType == RewardType::REWARD_GOLD || DropItem::IsExp(rewardType) ||
             rewardType == RewardType::REWARD_SKILL_ROULETTE ||
             rewardType == RewardType::REWARD_GOLD_ROULETTE || rewardType == RewardType::REWARD_VEHICLE ||
             (t >= 4000 && t <= 4006)) {
    _levelManager->AcquiredItem(rewardType, dropItem.value());
  }
  RemoveDropItem(dropItem);
}

// Gives the origin when there is no player, so callers that need a real place have to know that a
// player exists.
Engine::Vector3 LevelManager::GetPlayerPosition() {
  Character* player = _player.Get();
  return player != nullptr ? player->GetTransform().Position() : Engine::Vector3{};
}

// Pickups are refused only while the player's movement state is the special skill; without a
// player or a movement state the answer is yes.
bool LevelManager::AcquirableItem() {
  Character* player = _player.Get();
  return player == nullptr || player->movement == nullptr ||
         player->movement->currentState != Character::MovementStates::UsingSpecialSkill;
}

float LevelManager::AcquireItemRange() {
  // The player sets the ability at its start; before that the game's initial range holds.
  const float range = _character != nullptr
                          ? _character->characterAbility().GetAbilityValue(AbilityType::ACQUIRED_ITEM_RANGE)
                          : 0;
  return range > 0 ? range : Table::Constraints::INIT_ITEM_ACQUIRED_RANGE;
}

// The larger corner comes first. Both corners have the same type, so the compiler does not notice
// when they are swapped.
void LevelManager::SetClamp(Engine::Vector2 max, Engine::Vector2 min, BattleFenceShapeType shapeType,
                            bool clamp) {
  Character* player = _player.Get();
  if (CharacterController* controller = player != nullptr ? player->controller() : nullptr)
    controller->SetClamp(max, min, shapeType, clamp);
}

// Revives the player where it fell, with the spawn effect at that spot; unlike LoadCharacter it
// does not move the player to the entry point.
void LevelManager::RevivalPlayer(RevivalCostType type) {
  auto* player = dynamic_cast<Player*>(_player.Get());
  if (player == nullptr) return;
  if (Engine::GameObject* effect = InstantiateOnce(_spawnEffect, "SpawnEffect")) {
    effect->GetTransform().SetPosition(player->GetTransform().Position());
    effect->SetActive(false);
    effect->SetActive(true);
  }
  player->Revival(type);
}

void LevelManager::HideTakeInMark() {
  if (Engine::GameObject* mark = _takeInMark.Get()) mark->SetActive(false);
}

void LevelManager::SetDamagable(bool damagable) {
  Character* player = _player.Get();
  if (Health* health = player != nullptr ? player->health() : nullptr) health->SetDamagable(damagable);
}

// Shared by the grenade and by the loss of souls. It does nothing until SetGame has created the
// effect.
void LevelManager::ShowBombEffect(bool force) {
  if (auto* flash = ComponentOf<BombFlashEffect>(_bombEffect)) flash->ShowEffect(force);
}

// Places a prop during the battle. The managers have to be set before Spawn. The prop is not put
// on the target list here; AddScreenTarget adds it there if it is reported in view without being
// listed.
void LevelManager::SpawnDestructibleObject(Engine::Vector3 position) {
  Engine::GameObject* go = GetPooledGameObject(PoolObjectType::DestructibleObject, "DestructibleObject");
  auto* prop = go != nullptr ? go->GetComponent<DestructibleObject>() : nullptr;
  if (prop == nullptr) return;
  prop->SetManager(this, levelItem());
  go->GetTransform().SetPosition(position);
  prop->SetSprite(SPAWN_DESTRUCT_OBJECT_SPRITE_NAME);
  prop->Spawn(this, this);
}

// Sends a supply plane unless a crate is already out or a vehicle has dropped. A delivery still
// under way is stopped first, so two never run side by side. The position is not used: plane and
// crate go by the player.
void LevelManager::ArriveSupply(Engine::Vector3 /*position*/) {
  const Engine::GameObject* crate = _dropSupply.Get();
  if ((crate != nullptr && crate->ActiveSelf()) || _alreadyDropSupply) return;
  _supplyRoutine.Stop();
  _supplyRoutine = Engine::StartRoutine(ArrivedSupply());
}

// Shows the plane over the player at once, puts the crate down one second later and hides the
// plane after another second.
Engine::Routine LevelManager::ArrivedSupply() {
  if (Engine::GameObject* plane = InstantiateOnce(_airPlane, "AirPlane")) {
    plane->GetTransform().SetPosition(GetPlayerPosition());
    plane->SetActive(true);
  }
  co_await Engine::Wait::Seconds(1);
  // The crate is set up just once, when it is made; a later delivery reuses it and only moves and
  // activates it.
  if (!_dropSupply) {
    if (Engine::GameObject* go = InstantiateOnce(_dropSupply, "DropSupply"))
      if (auto* supply = go->GetComponent<DropSupply>()) supply->initialize(_vehicle, this, this);
  }
  if (Engine::GameObject* crate = _dropSupply.Get()) {
    // The player's position is asked for again after the wait, so the crate lands within 5 units
    // per axis of where the player is by then.
    crate->GetTransform().SetPosition(GetRandomPosition(GetPlayerPosition(), 5));
    crate->SetActive(true);
    // The crate's landing starts its watch for the player.
    if (auto* supply = crate->GetComponent<DropSupply>()) supply->Activate();
  }
  co_await Engine::Wait::Seconds(1);
  // Taken from the reference again, since the plane may have been destroyed during the wait.
  if (Engine::GameObject* plane = _airPlane.Get()) plane->SetActive(false);
}

void LevelManager::CreateBattleFence(float sizeX, float sizeY, BattleFenceShapeType shapeType,
                                     Engine::Vector3 createPos, Engine::Vector2 bossMarkPosition) {
  if (BattleFence* fence = battleFence())
    fence->CreateFence(sizeX, sizeY, shapeType, createPos, bossMarkPosition);
}

void LevelManager::ClearBattleFence() {
  if (BattleFence* fence = battleFence()) fence->ClearFence();
}

// Clears the character pools, then empties the target lists whole, props included.
void LevelManager::ClearEnemy() {
  for (auto& [key, pooler] : _pooler)
    if (key.first == PoolObjectType::Character)
      if (ObjectPooler* p = pooler.Get()) p->Clear();
  _targets.clear();
  _insideScreenTarget.clear();
  _targetGaps = _screenTargetGaps = 0;
  // Falls together with the lists: a late RemoveTarget finds no entry and so cannot push the count
  // below zero.
  _enemyCount = 0;
}

// Empties the lists before the pools, so a removal reported while the pools are cleared finds
// nothing and leaves the counts at zero. The flag chooses between destroying the pools and
// clearing them for reuse.
void LevelManager::Reset(bool destroyPool) {
  _targets.clear();
  _insideScreenTarget.clear();
  _targetGaps = _screenTargetGaps = 0;
  _enemyCount = 0;
  // The map keeps its entry in both cases; GetPooler builds a new pool whenever it finds the slot
  // empty.
  for (auto& [key, pooler] : _pooler)
    if (ObjectPooler* p = pooler.Get()) destroyPool ? p->Destroy() : p->Clear();
  _dropItems.clear();
  if (Character* player = _player.Get()) player->Reset();
}

// Ends the level but keeps the player and camera objects, switched off, so that LoadCharacter and
// LoadCamera can wake them for the next one. The supply routine is stopped as well, or it would
// put a crate into the stopped level.
void LevelManager::StopLevel() {
  Reset(false);
  _supplyRoutine.Stop();
  if (Character* player = _player.Get()) {
    if (auto* agent = player->GetComponent<Navigation::NavMeshAgent>()) {
      // Dropped before the agent is disabled, so it does not take up an old path when it is
      // enabled again.
      agent->ResetPath();
      agent->SetEnabled(false);
    }
    player->GetGameObject().SetActive(false);
  }
  if (CameraController* camera = this->camera()) {
    camera->ResetCamera();
    camera->GetGameObject().SetActive(false);
  }
}

// Targets.

std::vector<LevelManager::Target>& LevelManager::ListFor(bool insideScreen) {
  // Closes the gaps left by removals, then returns the list itself in its old order. Do not call
  // this while a loop over the same list is running, because closing gaps shifts the entries under
  // it.
  std::vector<Target>& list = insideScreen ? _insideScreenTarget : _targets;
  size_t& gaps = insideScreen ? _screenTargetGaps : _targetGaps;
  if (gaps > 0) std::erase_if(list, [](const Target& t) { return t.target == nullptr; });
  gaps = 0;
  return list;
}

// Blanks the entry instead of erasing it, so a removal during a loop over the list does not move
// the other entries. Returns whether the target was listed, which RemoveTarget needs for its
// count.
bool LevelManager::Vacate(std::vector<Target>& list, size_t& gaps, ITargetObject* target) {
  if (target == nullptr) return false;
  auto it = std::find_if(list.begin(), list.end(), [target](const Target& t) { return t.target == target; });
  if (it == list.end()) return false;
  it->target = nullptr;
  it->object = nullptr;
  it->placement = nullptr;
  ++gaps;
  return true;
}

// Does not look for duplicates: a character added twice would be counted twice, while RemoveTarget
// takes out one entry and lowers the count by one.
void LevelManager::AddTarget(ITargetObject* target) {
  if (target == nullptr) return;
  if (target->targetType() == TargetType::Character) ++_enemyCount;
  _targets.emplace_back(target, target->targetObject());
}

// Called when a target comes into view. A repeated report is ignored, and a target the main list
// does not know is added there too, so the screen list holds no newcomer that the main list lacks.
void LevelManager::AddScreenTarget(ITargetObject* target) {
  if (target == nullptr) return;
  auto same = [target](const Target& t) { return t.target == target; };
  if (std::any_of(_insideScreenTarget.begin(), _insideScreenTarget.end(), same)) return;
  _insideScreenTarget.emplace_back(target, target->targetObject());
  if (std::none_of(_targets.begin(), _targets.end(), same)) AddTarget(target);
}

void LevelManager::RemoveScreenTarget(ITargetObject* target) {
  Vacate(_insideScreenTarget, _screenTargetGaps, target);
}

void LevelManager::RemoveTarget(ITargetObject* removeTarget) {
  // Only a registered target lowers the count, so a second removal cannot make it drift.
  const bool registered = Vacate(_targets, _targetGaps, removeTarget);
  RemoveScreenTarget(removeTarget);
  // Reached with a valid pointer only: Vacate reports null as not registered.
  if (registered && removeTarget->targetType() == TargetType::Character) --_enemyCount;
}

// Builds a new vector per call; a frequent caller can pass its own to FindNearestTargets and reuse
// its memory.
std::vector<ITargetObject*> LevelManager::FindNearestTarget(Engine::Vector3 centerPoint, float range,
                                                            bool useRange, int32_t maxTargetCount,
                                                            bool insideScreen) {
  std::vector<ITargetObject*> found;
  FindNearestTargets(found, centerPoint, range, useRange, maxTargetCount, insideScreen);
  return found;
}

namespace {
// Each live target of the list with its squared distance from the centre, in list order.
template <typename Targets, typename Visit>
void ForEachDistance(const Targets& list, Engine::Vector3 centre, Visit&& visit) {
  // The visit must not add targets to this list, as that could move its storage in the middle of
  // the loop.
  for (const auto& t : list) {
    if (!t.Alive()) continue;
    const Engine::Vector3 d = t.Position() - centre;
    visit(t.target, d.x * d.x + d.y * d.y + d.z * d.z);
  }
}
}  // namespace

// One pass over the list with squared distances, so no root is taken: a range of 3 is compared as
// 9. Returns null when nothing qualifies.
ITargetObject* LevelManager::FindNearestOne(Engine::Vector3 centerPoint, float range, bool useRange,
                                            bool insideScreen) {
  // The first of the nearest, as the sort of FindNearestTargets keeps it.
  const float rangeSquared = range * range;
  ITargetObject* nearest = nullptr;
  float best = 0;
  ForEachDistance(ListFor(insideScreen), centerPoint, [&](ITargetObject* target, float distance) {
    // The check for a first find is needed because best starts at 0, which no distance could beat.
    // An equal distance does not replace the earlier find.
    if ((useRange && distance > rangeSquared) || (nearest != nullptr && !(distance < best))) return;
    // Asked last: most targets are farther than the best so far, and the answer is a visit to
    // the target's state.
    if (target->isDestroy()) return;
    nearest = target;
    best = distance;
  });
  return nearest;
}

// Fills the caller's vector, nearest first, with at most the wanted number; a number of zero or
// less leaves it empty. The candidates live in a member that is reused between calls, so a search
// must not start another one from inside its visit.
void LevelManager::FindNearestTargets(std::vector<ITargetObject*>& found, Engine::Vector3 centerPoint,
                                      float range, bool useRange, int32_t maxTargetCount, bool insideScreen) {
  found.clear();
  if (maxTargetCount <= 0) return;
  const float rangeSquared = range * range;
  if (maxTargetCount == 1) {
    if (ITargetObject* nearest = FindNearestOne(centerPoint, range, useRange, insideScreen))
      found.push_back(nearest);
    return;
  }
  _candidates.clear();
  const auto k = static_cast<size_t>(maxTargetCount);
  auto byDistance = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (k <= KEPT_NEAREST) {
    // The nearest few kept in order as the list goes by (a mine hunts its few every frame): a
    // target farther than all of them costs no visit to its state, and nothing is sorted.
    ForEachDistance(ListFor(insideScreen), centerPoint, [&](ITargetObject* target, float distance) {
      // With three wanted and squared distances 1, 4 and 9 kept, a target at 9 or more is dropped
      // unasked, while one at 2 pushes out the 9 and leaves 1, 2 and 4.
      if ((useRange && distance > rangeSquared) ||
          (_candidates.size() == k && !(distance < _candidates.back().first)) || target->isDestroy())
        return;
      const std::pair<float, ITargetObject*> entry{distance, target};
      if (_candidates.size() == k) _candidates.pop_back();
      // Inserted behind entries of equal distance, so ties keep the order of the list.
      _candidates.insert(std::upper_bound(_candidates.begin(), _candidates.end(), entry, byDistance), entry);
    });
  } else {
    ForEachDistance(ListFor(insideScreen), centerPoint, [&](ITargetObject* target, float distance) {
      // For larger numbers everything in range is collected first and then only the wanted front
      // part is sorted. Unlike the path above, this gives no fixed order among equal distances.
      if ((useRange && distance > rangeSquared) || target->isDestroy()) return;
      _candidates.emplace_back(distance, target);
    });
    const size_t n = std::min(k, _candidates.size());
    std::partial_sort(_candidates.begin(), _candidates.begin() + static_cast<std::ptrdiff_t>(n),
                      _candidates.end(), byDistance);
  }
  const size_t n = std::min(k, _candidates.size());
  found.reserve(n);
  for (size_t i = 0; i < n; ++i) found.push_back(_candidates[i].second);
}

// Counts the live targets, draws a number below that count and walks the list again to it, so each
// has the same chance and no list of candidates is built.
ITargetObject* LevelManager::FindRandomTarget(bool insideScreen) {
  std::vector<Target>& list = ListFor(insideScreen);
  // Destroyed targets wait for their removal; they are no choice.
  int32_t live = 0;
  for (const Target& t : list)
    if (t.Alive() && !t.target->isDestroy()) ++live;
  if (live == 0) return nullptr;
  int32_t pick = Engine::Random::Range(0, live);
  // The number falls only at live targets, because it is tested last. With a draw of 1, the first
  // live target lowers it to 0 and the second is returned.
  for (const Target& t : list)
    if (t.Alive() && !t.target->isDestroy() && pick-- == 0) return t.target;
  return nullptr;
}

// Moves an enemy to the far side of the player, as seen from where the enemy stands. It applies to
// characters whose stat info answers yes to GetAddTargetCount; others stay where they are.
void LevelManager::RepositionTarget(ITargetObject* target) {
  Character* player = _player.Get();
  const Render::Camera* main = Render::Camera::Main();
  const CameraController* camera = this->camera();
  if (player == nullptr || main == nullptr || camera == nullptr || target == nullptr ||
      target->targetType() != TargetType::Character)
    return;
  auto* enemy = dynamic_cast<Character*>(target);
  if (enemy == nullptr || enemy->statInfo() == nullptr || !enemy->statInfo()->GetAddTargetCount()) return;
  const Engine::Vector3 d0 = player->GetTransform().Position() - target->transformPosition();
  // Enemy and player at nearly the same spot give no direction; the zero vector then puts the
  // enemy at the camera's centre instead of dividing by almost nothing.
  const Engine::Vector3 d = d0.Magnitude() > 1e-5f ? d0.Normalized() : Engine::Vector3{};
  const Engine::Vector3 c = main->GetTransform().Position();
  const Engine::Vector2 s = camera->screenSize();
  // An enemy straight to the left of the player has the direction (1, 0); with the camera at (0,
  // 0) and a screen size of 10 by 6 it moves to (8, 0).
  const Engine::Vector3 to{c.x + s.x * d.x * 0.8f, c.y + s.y * d.y * 0.8f, 0};
  // The agent owns the position while it walks: warp it, or it pulls the enemy back.
  if (auto* agent = enemy->GetComponent<Navigation::NavMeshAgent>(); agent != nullptr && agent->Enabled())
    agent->Warp(to);
  // Also needed for enemies without an enabled agent, which the warp above does not reach.
  enemy->GetTransform().SetPosition(to);
}

// Pools and battle effects.

ObjectPooler* LevelManager::GetPooler(PoolObjectType type, std::string_view name) {
  if (name.empty() || name == "none") return nullptr;
  const std::pair<PoolObjectType, std::string_view> key{type, name};
  auto found = _poolerIndex.find(key);
  if (found == _poolerIndex.end()) {
    // The index looks up by a view, so a known pool costs no string copy. Its views and slot
    // pointers refer into _pooler, so an entry must not be erased there while the index still
    // holds it.
    auto it = _pooler.emplace(std::pair{type, std::string(name)}, Engine::Ref<ObjectPooler>{}).first;
    found = _poolerIndex.emplace(std::pair{type, std::string_view(it->first.second)}, &it->second).first;
  }
  Engine::Ref<ObjectPooler>& slot = *found->second;
  // Also true when an earlier pool was destroyed, for example by Reset; the pool is then built
  // again in the same slot.
  if (!slot) {
    if (!_poolRoot) _poolRoot = Engine::GameObject::Create("[LevelManager] Pools");
    auto* go = Engine::GameObject::Create(std::string(name) + "_Pooler", &_poolRoot->GetTransform());
    auto* pooler = go->AddComponent<ObjectPooler>();
    const int32_t size = type == PoolObjectType::Character  ? CHARACTER_POOL_SIZE
                         : type == PoolObjectType::DropItem ? DROP_ITEM_POOL_SIZE
                                                            : DEFAULT_POOL_SIZE;
    pooler->Initialize(size, true, std::string(name));
    slot = pooler;
  }
  return slot.Get();
}

// Null means no such pool or no object to give, so callers check the result before using it.
Engine::GameObject* LevelManager::GetPooledGameObject(PoolObjectType type, std::string_view name) {
  ObjectPooler* pooler = GetPooler(type, name);
  return pooler != nullptr ? pooler->GetPooledGameObject() : nullptr;
}

// An effect that was not set reads as 0, and asking for it adds no entry.
float LevelManager::GetBattleEffectValue(BattleEffectType type) const {
  auto it = _battleEffect.find(type);
  return it != _battleEffect.end() ? it->second : 0;
}

// Replaces the earlier value and does not add to it; a caller that wants to stack effects has to
// pass the sum.
void LevelManager::SetBattleEffect(BattleEffectType type, float value) {
  _battleEffect[type] = value;
}

}  // namespace Ostrelvane
