#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "tests/common/TempDir.h"

namespace RenderTests {

// A headless world with the render system installed (visibility runs each frame) and one camera
// of size 5 at the origin: on the driver's 1280 x 720 it sees x within 8.9 and y within 5.
class HeadlessScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Render::RenderSettings s;
    s.headless = true;
    s.assetsDir = TestCommon::AssetsDir();
    render = std::make_unique<Render::RenderSystem>(s);
    ASSERT_TRUE(render->Install(d.World())) << render->Error();
    camera = Engine::GameObject::Create("Camera")->AddComponent<Render::Camera>();
  }

  Engine::Driver d;
  std::unique_ptr<Render::RenderSystem> render;
  Render::Camera* camera = nullptr;
};

}  // namespace RenderTests
