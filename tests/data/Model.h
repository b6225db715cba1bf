#pragma once
// The data objects of the first half of the model, built from a loaded pack in the owner's order.
#include "data/Ability.h"
#include "data/Character.h"
#include "data/Currency.h"
#include "data/Debuff.h"
#include "data/Dna.h"
#include "data/DropItem.h"
#include "data/Enemy.h"
#include "data/Item.h"
#include "data/LevelUpInfo.h"
#include "data/Skill.h"
#include "data/Vehicle.h"
#include "data/Wave.h"

namespace DataTest {

struct Model {
  Model() {
    ability.Initialize();
    enemy.Initialize();
    levelUpInfo.Initialize();
    debuff.Initialize();
    skill.Initialize(ability, debuff);
    currency.Initialize();
    item.Initialize(ability, skill);
    dna.Initialize(ability);
    dropItem.Initialize();
    vehicle.Initialize();
    wave.Initialize();
    character.Initialize(item, skill, dna);
  }

  Ostrelvane::Data::Ability ability;
  Ostrelvane::Data::Enemy enemy;
  Ostrelvane::Data::LevelUpInfo levelUpInfo;
  Ostrelvane::Data::Debuff debuff;
  Ostrelvane::Data::Skill skill;
  Ostrelvane::Data::Currency currency;
  Ostrelvane::Data::Item item;
  Ostrelvane::Data::Dna dna;
  Ostrelvane::Data::DropItem dropItem;
  Ostrelvane::Data::Vehicle vehicle;
  Ostrelvane::Data::Wave wave;
  Ostrelvane::Data::Character character;
};

// Loads the pack that the build wrote and applies its constants; a test failure when it cannot.
void LoadRealPack();
// Applies the default constants, for content loaded without its Constraints rows checked.
void LoadRealPackConstantsOnly();

}  // namespace DataTest
