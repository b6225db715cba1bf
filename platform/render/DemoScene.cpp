/*
 * Builds a small hand-placed scene under one root object and draws a sample UI panel.
 * BuildDemoScene() creates the camera first, then sprites and text lines through two helpers that
 * parent each object to the root. The panel is a component on the camera's object and submits its
 * whole content again in each LateUpdate().
 */
#include "platform/render/DemoScene.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace Render {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Rect;

// Submits a panel with a title, a button and a few grade frames to the UI list every frame.
class DemoPanel final : public Engine::Component {
 public:
  void LateUpdate() override {
    UiDrawList& ui = Renderer::Get().Ui();
    if (!ui.Accepting()) return;
    const Rect panel{40, 40, 360, 250};
    ui.FillRoundedRect({panel.x + 4, panel.y + 6, panel.width, panel.height}, 18, {0, 0, 0, 0.35f});
    ui.Sprite("demo_panel", panel);
    ui.Text("Placeholder UI", {panel.x, panel.y + 12, panel.width, 36}, 26, {0.11f, 0.12f, 0.16f, 1});
    // Slots are 48 wide at a pitch of 54, so the last starts at 40 + 22 + 5 * 54 = 332 and ends at
    // 380, inside the panel's right edge at 400. The loop bound must match the number of entries
    // in FRAMES.
    for (int32_t grade = 0; grade < 6; ++grade) {
      const Rect slot{panel.x + 22 + static_cast<float>(grade) * 54, panel.y + 66, 48, 48};
      static const char* const FRAMES[] = {"demo_frame_normal", "demo_frame_good", "demo_frame_rare",
                                           "demo_frame_elite",  "demo_frame_epic", "demo_frame_legend"};
      ui.Sprite(FRAMES[grade], slot);
      ui.Sprite("demo_icon_gem", {slot.x + 8, slot.y + 8, 32, 32});
    }
    // The clip is 150 wide but the bar below is 316, so the bar and its text are cut at x = 212.
    // The clip has to be popped before the gem, which starts at x = 230 and would otherwise fall
    // outside it.
    ui.PushClip({panel.x + 22, panel.y + 130, 150, 40});
    ui.FillRoundedRect({panel.x + 22, panel.y + 130, 316, 40}, 10, {0.2f, 0.24f, 0.32f, 1});
    ui.Text("clipped: this line runs past its box", {panel.x + 30, panel.y + 130, 400, 40}, 18,
            Color::White(), TextAlign::MiddleLeft);
    ui.PopClip();
    ui.Sprite("demo_icon_gem", {panel.x + 190, panel.y + 130, 40, 40}, Color::White(), FillMethod::Radial360,
              0.7f);
    ui.Sprite("demo_button_ok", {panel.x + 240, panel.y + 185, 100, 44});
    ui.Frame({panel.x, panel.y, panel.width, panel.height}, 2, {0.36f, 0.4f, 0.5f, 1}, 18);
  }
};

// Returns the new object so that the caller can adjust its renderer or transform.
GameObject* Sprite(const char* name, const char* sprite, Engine::Vector2 at, Engine::Transform& parent) {
  GameObject* go = GameObject::Create(name, &parent);
  go->GetTransform().SetPosition(at);
  go->AddComponent<SpriteRenderer>(sprite);
  return go;
}

// Lines share x = 3.2 and left alignment, so they start on one edge whatever their length. Sorting
// order 10 puts them above the sprites, which keep the default 0.
void Line(const char* name, const char* text, float y, Color c, Engine::Transform& parent) {
  GameObject* go = GameObject::Create(name, &parent);
  go->GetTransform().SetPosition({3.2f, y});
  auto* t = go->AddComponent<TextRenderer>(text);
  t->SetFontSize(0.55f);
  t->SetColor(c);
  t->SetAlignment(TextAlign::MiddleLeft);
  t->SetSortingOrder(10);
}

}  // namespace

GameObject* BuildDemoScene() {
  GameObject* root = GameObject::Create("RenderDemo");
  Engine::Transform& t = root->GetTransform();

  GameObject* cam = GameObject::Create("Main Camera", &t);
  // The tag is what makes Camera::Main() prefer this camera over other enabled ones.
  cam->SetTag(Camera::MAIN_TAG);
  // A half height of 5 shows 10 world units from top to bottom; the positions below are chosen
  // within y = -5 to 5 around the camera.
  cam->AddComponent<Camera>()->SetOrthographicSize(5);
  cam->AddComponent<DemoPanel>();

  // Order -10 places the ground behind the other sprites regardless of y, which counts only
  // between equal orders.
  Sprite("Ground", "demo_ground", {0, -3.9f}, t)->GetComponent<SpriteRenderer>()->SetSortingOrder(-10);
  Sprite("Character", "demo_character", {-6.5f, -1.2f}, t);
  GameObject* back = Sprite("CharacterFacingLeft", "demo_character", {-4.5f, -1.2f}, t);
  back->GetComponent<SpriteRenderer>()->SetFlipX(true);
  Sprite("EnemyNormal", "demo_enemy_normal", {-2.2f, 1.0f}, t);
  Sprite("EnemyRare", "demo_enemy_rare", {-0.2f, 1.0f}, t);
  GameObject* boss = Sprite("EnemyLegend", "demo_enemy_legend", {-1.2f, -1.6f}, t);
  boss->GetTransform().SetLocalRotationZ(10);
  Sprite("Pickup", "demo_pickup_gem", {-6.2f, 0.4f}, t);
  Sprite("Projectile", "demo_projectile", {-4.6f, 0.4f}, t);
  Sprite("Icon", "demo_icon_settings", {1.6f, 3.6f}, t);
  Sprite("Unlisted", "some_unlisted_sprite", {1.6f, 1.9f}, t);

  // The lines are 1.2 units apart, about twice the font size of 0.55, which leaves room between
  // them.
  Line("Korean", "안녕하세요, 세계", 2.0f, Color::White(), t);
  Line("English", "Hello, world", 0.8f, {0.98f, 0.78f, 0.14f, 1}, t);
  Line("Japanese", "こんにちは、世界", -0.4f, {0.49f, 1.0f, 0.54f, 1}, t);
  Line("TraditionalChinese", "你好，世界", -1.6f, {0.36f, 0.64f, 0.9f, 1}, t);
  return root;
}

}  // namespace Render
