/*
 * Ties combat components to the registry: each gets a string name, and its data fields are bound
 * to the members they fill. Plain members are bound by pointer, while the melee attack list has
 * its own reader that builds structs from JSON entries. The quoted names are the keys for the
 * data, so they keep their spelling even where the member differs, as with _MeleeAttackInfos and
 * _meleeAttackInfos.
 */
#include "battle/characters/CharacterMeleeAttack.h"
#include "battle/characters/EnemyExplosion.h"
#include "battle/characters/FloorEffect.h"
#include "battle/characters/GuageBarController.h"
#include "battle/characters/Registration.h"
#include "platform/animation/Animator.h"
#include "platform/engine/ComponentRegistry.h"

namespace Ostrelvane {

void RegisterCombatComponents() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Register<CharacterMeleeAttack>("Ostrelvane.CharacterMeleeAttack")
      .Field("_attackDelay", &CharacterMeleeAttack::_attackDelay)
      .Custom("_MeleeAttackInfos",
              [](CharacterMeleeAttack& m, const nlohmann::json& j, Engine::FieldContext&) {
                if (!j.is_array()) return false;
                m._meleeAttackInfos.clear();
                for (const auto& e : j) {
                  // The order of the tests matters: operator[] on a const JSON object is undefined
                  // for a key it lacks, so contains comes first. {"StateName": "Slash"} gets
                  // through; {"StateName": 3} ends the read with false.
                  if (!e.is_object() || !e.contains("StateName") || !e["StateName"].is_string()) return false;
                  const auto name = e["StateName"].get<std::string>();
                  // The hash is stored beside the name, so it is worked out once at load.
                  m._meleeAttackInfos.push_back({CharacterMeleeAttack::AttackStates::Attack, name,
                                                 Animation::Animator::StringToHash(name)});
                }
                return true;
              });
  ComponentRegistry::Register<FloorEffect>("Ostrelvane.FloorEffect")
      .Field("_transform", &FloorEffect::_transform)
      .Field("_targetLayer", &FloorEffect::_targetLayer)
      .Field("_floorEffectType", &FloorEffect::_floorEffectType);
  ComponentRegistry::Register<EnemyExplosion>("Ostrelvane.EnemyExplosion")
      .Field("_targetLayer", &EnemyExplosion::_targetLayer);
  ComponentRegistry::Register<FloorEffectRemover>("Ostrelvane.FloorEffectRemover")
      .Field("_targetLayerMask", &FloorEffectRemover::_targetLayerMask)
      .Field("_triggerFilter", &FloorEffectRemover::_triggerFilter)
      .Field("_removeFloorEffectType", &FloorEffectRemover::_removeFloorEffectType);
  ComponentRegistry::Register<GuageBarController>("Ostrelvane.GuageBarController")
      .Field("_parent", &GuageBarController::_parent)
      .Field("_guageBarTemplate", &GuageBarController::_guageBarTemplate)
      .Field("_offset", &GuageBarController::_offset);
}

}  // namespace Ostrelvane
