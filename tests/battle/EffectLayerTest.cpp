// Effects over the ground in the game's render settings: the shield's auras, as their templates
// and the sprite list make them, against chapter 1's tiles.
#include <gtest/gtest.h>

#include <vector>

#include "data/Skill.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

class EffectLayerTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Load("Level_Chapter01");
  }
};

TEST_F(EffectLayerTest, ShieldAurasDrawOverTheGroundAndCoverTheirRange) {
  std::vector<const Render::SpriteRenderer*> tiles;
  for (const Render::Drawable* d : Render::Drawable::All())
    if (const auto* s = dynamic_cast<const Render::SpriteRenderer*>(d);
        s != nullptr && s->Sprite() == "level_tile")
      tiles.push_back(s);
  ASSERT_FALSE(tiles.empty());
  for (const int32_t level : {1, 4}) {
    const Data::Skill::ActiveSkillInfo* row =
        model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_SHIELD, level);
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(row->objectName);
    Engine::GameObject* aura = Engine::Templates::Instantiate(row->objectName);
    ASSERT_NE(aura, nullptr);
    const auto* effect = aura->GetComponentInChildren<Render::SpriteRenderer>();
    ASSERT_NE(effect, nullptr);
    size_t under = 0;
    for (const Render::SpriteRenderer* tile : tiles)
      under += Render::DrawsBefore(tile->GetSortKey(), effect->GetSortKey(), true) ? 0 : 1;
    EXPECT_EQ(under, 0u) << "of " << tiles.size() << " ground tiles drawn over the aura";
    // At the object size of 1 the disc reaches as far as the aura hurts.
    EXPECT_GE(effect->Size().x * 0.5f, row->range);
    EXPECT_GE(effect->Size().y * 0.5f, row->range);
  }
}

}  // namespace
}  // namespace BattleTest
