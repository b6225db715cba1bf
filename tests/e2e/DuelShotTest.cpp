// The duel's templates on screen: fighters resting at their own colours, a struck one flashed
// white, a damage number, the slow and hit effects and a jump platform.
#include "app/Components.h"
#include "battle/flow/Flicker.h"
#include "battle/flow/FloatingText.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteList.h"
#include "tests/common/TempDir.h"
#include "tests/platform/render/OnDisplay.h"

using namespace RenderTests;
using Engine::Vector3;

TEST_F(OnDisplay, DuelTemplatesOnScreen) {
  Ostrelvane::App::RegisterAllComponents();
  ASSERT_TRUE(Ostrelvane::App::LoadLayerNames());
  if (!Start(TestCommon::AssetsDir())) return;
  Engine::Templates::ClearCache();
  auto* cam = GameObject::Create("Camera")->AddComponent<Render::Camera>();
  cam->SetBackgroundColor({0.1f, 0.12f, 0.16f, 1});

  auto make = [](const char* key, Vector3 at) {
    GameObject* go = Engine::Templates::Instantiate(key, nullptr, at, 0);
    EXPECT_NE(go, nullptr) << key;
    return go;
  };
  GameObject* player = make("PlayerCharacter", {-4, 0, 0});
  GameObject* rested = make("Enemy", {0, 0, 0});
  GameObject* struck = make("Enemy", {4, 0, 0});
  make("JumpPlatform", {0, 3, 0});
  make("SlowEffect", {-4, -0.6f, 0});
  make("HitEffect", {4.4f, 0.3f, 0});
  GameObject* number = make("FloatingTextEnemy", {4, 1.2f, 0});
  ASSERT_TRUE(player && rested && struck && number);
  number->GetComponent<Ostrelvane::FloatingText>()->SetText("12");
  // Halfway up the flicker curve: the struck enemy's sprite has white added.
  auto* flash = struck->GetComponentInChildren<Ostrelvane::SpriteFlicker>();
  ASSERT_NE(flash, nullptr);
  d.Step(2);
  flash->SetColor(1);

  SDL_Surface* s = Shot("duel_templates");
  ASSERT_NE(s, nullptr);
  auto px = [&](Engine::Vector2 world) {
    Vector2 p = cam->WorldToScreenPoint(world);
    return Pixel(s, static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // Left of centre, clear of the label and the facing mark.
  EXPECT_LT(Distance(px({-0.35f, -0.1f}), Render::SpriteList::GradeColor(0)), 0.1f)
      << "resting at opaque black shows the sprite as it is";
  EXPECT_LT(Distance(px({3.65f, -0.1f}), Color::White()), 0.05f) << "the flash turns it white";
  EXPECT_GT(Distance(px({-4.35f, -0.1f}), cam->BackgroundColor()), 0.1f) << "the player is drawn";
  EXPECT_GT(Distance(px({0, 3}), cam->BackgroundColor()), 0.05f) << "the platform is drawn";
}
