/*
 * A template on disk is turned into live components here, and the result is checked from the file
 * text to the evaluated values. The test registers the component types, writes its own asset
 * folder, points Assets at it, and then validates and instantiates the templates inside two
 * successive Driver worlds. The asset root and the template cache are shared by the whole process,
 * so both are put back at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/animation/Animator.h"
#include "platform/animation/FieldCodecs.h"
#include "platform/animation/Registration.h"
#include "platform/animation/SpriteLibrary.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Templates.h"
#include "tests/common/TempDir.h"

using namespace Engine;

namespace {
// A game component with curve and gradient fields, as the character's hit pulse has.
struct Pulse : Component {
  Animation::AnimationCurve curve;
  Animation::Gradient colours;
};
}  // namespace

TEST(Registration, TemplatesBuildAnimatorsWithControllersCurvesAndGradients) {
  Animation::RegisterComponents();
  // The type name and the field names must match the "type" and the keys in the template JSON
  // below.
  ComponentRegistry::Register<Pulse>("Test.Pulse")
      .Field("curve", &Pulse::curve)
      .Field("colours", &Pulse::colours);
  TestCommon::TempDir dir;
  // An ofstream does not create missing folders, so they come first. Each stream below is a
  // temporary, closed at the end of its statement, so the files are complete before anything reads
  // them.
  std::filesystem::create_directories(dir / "templates");
  std::filesystem::create_directories(dir / "animations");
  std::filesystem::create_directories(dir / "spritelibraries");
  // A controller without state behaviours, and a look for it.
  std::ofstream(dir / "animations/Blinker.json") << R"({"clips": {"Blink": {"length": 1, "loop": true,
      "sprites": [[0, "Eye/open"], [0.5, "Eye/shut"]]}}, "layers": [{"states": [{"name": "Blink", "clip": "Blink"}]}]})";
  std::ofstream(dir / "spritelibraries/Owl.json") << R"({"Eye/open": "owl_eye_open"})";
  std::ofstream(dir / "templates/Owl.json") << R"({"name": "Owl", "root": {"name": "Owl", "components": [
      {"type": "SpriteLibrary", "spriteLibraryAsset": "Owl"},
      {"type": "Animator", "controller": "Blinker", "updateMode": 1, "speed": 2},
      {"type": "Test.Pulse", "curve": {"keys": [[0, 0], [1, 2]]}, "colours": {"alphaKeys": [[0, 1], [1, 0]]}}]}})";
  std::ofstream(dir / "templates/Broken.json")
      << R"({"name": "Broken", "root": {"name": "Broken", "components": [
      {"type": "Animator", "controller": "Nowhere"},
      {"type": "Test.Pulse", "curve": {"keys": "no"}}]}})";
  Assets::SetRoot(dir.Path());
  Templates::ClearCache();
  // Held outside both worlds, this keeps the first controller alive. Its address cannot be reused,
  // so the pointer comparison in the second world is meaningful.
  std::shared_ptr<const Animation::RuntimeAnimatorController> first;
  {
    Driver d;
    EXPECT_TRUE(Templates::Validate("Owl").empty());
    EXPECT_EQ(Templates::Validate("Broken").size(), 2u) << "a missing controller and a bad curve";
    GameObject* owl = Templates::Instantiate("Owl");
    ASSERT_NE(owl, nullptr);
    auto* animator = owl->GetComponent<Animation::Animator>();
    ASSERT_TRUE(animator->Controller());
    EXPECT_EQ(animator->UpdateMode(), Animation::AnimatorUpdateMode::UnscaledTime);
    d.Step(1);
    // The clip names "Eye/open", and the Owl library maps that to this sprite.
    EXPECT_EQ(animator->CurrentSprite(), "owl_eye_open") << "through the library";
    auto* pulse = owl->GetComponent<Pulse>();
    // Curve keys (0, 0) and (1, 2) give 1 halfway, and alpha falling from 1 to 0 gives 0.5.
    EXPECT_FLOAT_EQ(pulse->curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(pulse->colours.Evaluate(0.5f).a, 0.5f);
    first = animator->Controller();
    GameObject* another = Templates::Instantiate("Owl");
    ASSERT_NE(another, nullptr);
    EXPECT_EQ(another->GetComponent<Animation::Animator>()->Controller(), first)
        << "a second instance shares the controller, not parsed again";
  }
  Templates::ClearCache();
  {
    Driver d;
    GameObject* owl = Templates::Instantiate("Owl");
    ASSERT_NE(owl, nullptr);
    EXPECT_NE(owl->GetComponent<Animation::Animator>()->Controller(), first) << "another world reads its own";
  }
  Templates::ClearCache();
  Assets::SetRoot(TestCommon::AssetsDir());
}
