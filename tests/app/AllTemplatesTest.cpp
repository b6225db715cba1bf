#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/Components.h"
#include "battle/skills/PoolableObject.h"
#include "battle/skills/Projectile.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteList.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/common/TempDir.h"
#include "tests/ui/framework/Fixture.h"

namespace {

// Every template of the game, with every component type of every library registered as the game
// registers them.
class AllTemplatesTest : public UiFrameworkTest::SceneTest {
 protected:
  void Register() override {
    Ostrelvane::App::RegisterAllComponents();
    ASSERT_TRUE(Ostrelvane::App::LoadLayerNames());
  }
};

TEST_F(AllTemplatesTest, EveryTemplateLoadsWithoutUnknownTypesFieldsOrDanglingReferences) {
  auto keys = Engine::Templates::All();
  ASSERT_GE(keys.size(), 8u);
  for (const char* battle :
       {"PlayerCharacter", "Enemy", "FloatingTextEnemy", "DashEffect", "SlowEffect", "BloodEffect",
        "HitEffect", "JumpPlatform", "Projectile_EnergyBall", "EnemyDeathShot", "PoisonFloor", "FireFloor",
        "BombFlashEffect", "DestructibleObject", "DestroyVehicle", "NightSightEffect"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), battle), keys.end()) << battle;
  for (const auto& key : keys) {
    auto errors = Engine::Templates::Validate(key);
    EXPECT_TRUE(errors.empty()) << key << ": " << (errors.empty() ? "" : errors.front());
  }
}

// A pooled model rests at opaque black when its pool takes it back, and fades from there: only an
// additive sprite shows as it is at that colour, so a multiplied one would come back out of the
// pool as a black shape.
TEST_F(AllTemplatesTest, EveryPooledModelDrawsAdditivelySoItsRestingColourShowsTheSprite) {
  size_t pooled = 0;
  for (const auto& key : Engine::Templates::All()) {
    Engine::GameObject* object = Engine::Templates::Instantiate(key);
    ASSERT_NE(object, nullptr) << key;
    std::vector<Ostrelvane::PoolableObject*> parts;
    object->GetComponentsInChildren(parts, true);
    for (Ostrelvane::PoolableObject* part : parts) {
      const Render::SpriteRenderer* model = part->_model.Get();
      // A shot's model keeps its colour while it flies: a fresh one looks like a returned one.
      if (model != nullptr && dynamic_cast<Ostrelvane::Projectile*>(part) != nullptr) {
        EXPECT_EQ(model->Color(), Engine::Color::Black()) << key << " out of a new pool";
      }
    }
    object->SetActive(false);  // back in its pool
    for (Ostrelvane::PoolableObject* part : parts) {
      const Render::SpriteRenderer* model = part->_model.Get();
      if (model == nullptr) continue;
      ++pooled;
      EXPECT_EQ(model->Color(), Engine::Color::Black()) << key;
      EXPECT_TRUE(model->Additive()) << key << ": " << model->GetGameObject().Path();
    }
  }
  EXPECT_GE(pooled, 20u) << "the projectiles, enemy shots and effects";
}

// The sprite names a template's fields hold (every field named for a sprite, in overrides too) and
// the animation controllers its animators name.
void CollectSpriteNames(const nlohmann::json& node, const std::string& source,
                        std::map<std::string, std::string>& sprites, std::set<std::string>& controllers) {
  if (node.is_array()) {
    for (const auto& item : node) CollectSpriteNames(item, source, sprites, controllers);
    return;
  }
  if (!node.is_object()) return;
  for (const auto& [key, value] : node.items()) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // A sprite library names the sprites it holds, not a sprite.
    if (key == "spriteLibraryAsset" && value.is_string()) {
      if (const auto library = Engine::Assets::LoadJson(value.get<std::string>(), "spritelibraries"))
        for (const auto& [label, sprite] : library->items())
          if (sprite.is_string()) sprites.emplace(sprite.get<std::string>(), value.get<std::string>());
      continue;
    }
    if (lower.find("sprite") != std::string::npos) {
      if (value.is_string()) sprites.emplace(value.get<std::string>(), source);
      if (value.is_array())
        for (const auto& item : value)
          if (item.is_string()) sprites.emplace(item.get<std::string>(), source);
    }
    if (key == "controller" && value.is_string()) controllers.insert(value.get<std::string>());
    CollectSpriteNames(value, source, sprites, controllers);
  }
}

// A name without an entry is drawn as a guess from its letters: every name the game's templates and
// their animations show has its entry in the sprite list, or a picture of its own.
TEST_F(AllTemplatesTest, EverySpriteATemplateOrItsAnimationsShowIsListedOrHasAPicture) {
  std::map<std::string, std::string> sprites;
  std::set<std::string> controllers;
  for (const auto& key : Engine::Templates::All()) {
    const auto json = Engine::Assets::LoadJson(key, "templates");
    ASSERT_TRUE(json.has_value()) << key;
    CollectSpriteNames(*json, key, sprites, controllers);
  }
  ASSERT_FALSE(controllers.empty());
  // Clip keys a library resolves; its sprites were listed with the templates that wear it.
  std::set<std::string> libraryKeys;
  for (const auto& entry : std::filesystem::directory_iterator(TestCommon::AssetsDir() / "spritelibraries"))
    if (const auto library = Engine::Assets::LoadJson(entry.path().stem().string(), "spritelibraries"))
      for (const auto& [label, sprite] : library->items()) libraryKeys.insert(label);
  for (const std::string& controller : controllers) {
    const auto json = Engine::Assets::LoadJson(controller, "animations");
    ASSERT_TRUE(json.has_value()) << controller;
    const auto clips = json->find("clips");
    ASSERT_TRUE(clips != json->end() && clips->is_object()) << controller;
    for (const auto& [clip, value] : clips->items()) {
      const auto frames = value.find("sprites");
      if (frames == value.end() || !frames->is_array()) continue;
      for (const auto& frame : *frames)
        if (frame.is_array() && frame.size() == 2 && frame[1].is_string() &&
            !libraryKeys.contains(frame[1].get<std::string>()))
          sprites.emplace(frame[1].get<std::string>(), fmt::format("{}/{}", controller, clip));
    }
  }
  sprites.erase("");  // no sprite at all
  ASSERT_GE(sprites.size(), 50u);
  Render::SpriteList list;
  ASSERT_EQ(list.Load(TestCommon::AssetsDir() / "sprites.json"), std::nullopt);
  for (const auto& [name, source] : sprites) {
    const bool picture =
        Render::SpriteList::IsSafeFileName(name) &&
        std::filesystem::is_regular_file(TestCommon::AssetsDir() / "sprites" / (name + ".png"));
    EXPECT_TRUE(list.Find(name) != nullptr || picture) << name << " (" << source << ")";
  }
}

}  // namespace
