// The game's own art: every sprite name it uses has a source, a packed picture and no placeholder,
// save the names still on assets/art/MISSING.txt, which may only shrink.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/render/Atlas.h"
#include "platform/render/Font.h"
#include "platform/render/TextureCache.h"
#include "tests/common/TempDir.h"
#include "tools/art/SpriteNames.h"
#include "tools/art/SvgSource.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Lines(const fs::path& file) {
  std::set<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.insert(line);
  return out;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class GameArt : public ::testing::Test {
 protected:
  void SetUp() override {
    auto collected = Ostrelvane::Art::CollectSpriteNames(art.parent_path());
    ASSERT_TRUE(collected.errors.empty()) << collected.errors.front();
    for (const auto& [name, where] : collected.where) names.insert(name);
    for (const auto& e : fs::directory_iterator(art))
      if (e.path().extension() == ".svg") sources.insert(e.path().stem().string());
    missing = Lines(art / "MISSING.txt");
  }
  const fs::path art = TestCommon::AssetsDir() / "art";
  std::set<std::string> names, sources, missing;
};

TEST_F(GameArt, EveryNameHasASourceSaveTheKnownMissingOnes) {
  std::string lacking, drawn;
  for (const auto& n : names)
    if (sources.count(n) == 0 && missing.count(n) == 0) lacking += "\n  " + n;
  for (const auto& n : missing)
    if (sources.count(n) != 0 || names.count(n) == 0) drawn += "\n  " + n;
  EXPECT_TRUE(lacking.empty()) << "sprite names without assets/art/<name>.svg:" << lacking;
  EXPECT_TRUE(drawn.empty()) << "drawn or no longer used: take them off assets/art/MISSING.txt:" << drawn;
  EXPECT_EQ(Lines(art / "NAMES.txt"), names)
      << "assets/art/NAMES.txt is stale: copy it from the build's packed/sprite_names.txt";
}

TEST_F(GameArt, EverySourceUsesThePaletteAndIsPackedWithoutAPlaceholder) {
  Ostrelvane::Art::Palette palette;
  ASSERT_EQ(Ostrelvane::Art::LoadPalette(art / "palette.json", palette), std::nullopt);
  for (const auto& s : sources) {
    auto info = Ostrelvane::Art::InspectSvg(Read(art / (s + ".svg")), palette);
    EXPECT_TRUE(info.problems.empty()) << s << ".svg: " << info.problems.front();
  }

  // The packed art as the game draws it, through a software renderer (no window needed).
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    TestCommon::TempDir noPngs;
    Render::Font font;
    Render::TextureCache cache(renderer, noPngs.Path(), font, size_t{256} << 20);
    ASSERT_EQ(cache.LoadAtlas(OSTR_ART_INDEX), std::nullopt);
    for (const auto& s : sources) EXPECT_NE(cache.Atlas().Find(s), nullptr) << s << " is not packed";
    for (const auto& n : names) {
      if (missing.count(n) != 0) continue;
      const Render::CachedTexture* t = cache.Sprite(n, 64, 64);
      ASSERT_NE(t, nullptr) << n;
      EXPECT_TRUE(t->fromFile && t->page != nullptr) << n << " falls back to its placeholder";
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
