// The game's own art: every sprite name it uses has a source, a packed picture and no placeholder
// look (no label letter, no lone plain shape, an outline on all but effects and tint masks).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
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

std::string Lowered(std::string s) {
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

class GameArt : public ::testing::Test {
 protected:
  void SetUp() override {
    auto collected = Ostrelvane::Art::CollectSpriteNames(art.parent_path());
    ASSERT_TRUE(collected.errors.empty()) << collected.errors.front();
    for (const auto& [name, where] : collected.where) names.insert(name);
    for (const auto& e : fs::directory_iterator(art))
      if (e.path().extension() == ".svg") sources.insert(e.path().stem().string());
  }
  const fs::path art = TestCommon::AssetsDir() / "art";
  std::set<std::string> names, sources;
};

TEST_F(GameArt, EveryNameHasASource) {
  std::string lacking;
  for (const auto& n : names)
    if (sources.count(n) == 0) lacking += "\n  " + n;
  EXPECT_TRUE(lacking.empty()) << "sprite names without assets/art/<name>.svg:" << lacking;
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
      const Render::CachedTexture* t = cache.Sprite(n, 64, 64);
      ASSERT_NE(t, nullptr) << n;
      EXPECT_TRUE(t->fromFile && t->page != nullptr) << n << " falls back to its placeholder";
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// The placeholder is a plain shape with a label letter: no source draws text or a lone shape, and
// each is outlined in ink save effects, backgrounds and beams (tinted overlays) and white masks.
TEST_F(GameArt, NoSourceLooksLikeThePlaceholder) {
  std::ifstream file(art.parent_path() / "sprites.json");
  const auto sprites = nlohmann::json::parse(file)["sprites"];
  const std::regex shape(R"(<(path|rect|circle|ellipse|polygon|polyline|line|use)\b)");
  const std::regex colour(R"((fill|stroke|stop-color)\s*[=:]\s*"?(#[0-9a-fA-F]{6}))");
  for (const auto& s : sources) {
    const std::string text = Read(art / (s + ".svg"));
    EXPECT_EQ(text.find("<text"), std::string::npos) << s << ".svg draws a letter";
    std::string drawn = text;  // clip paths and gradients in <defs> are not drawn themselves
    for (size_t at; (at = drawn.find("<defs>")) != std::string::npos;) {
      const size_t end = drawn.find("</defs>", at);
      drawn.erase(at, end == std::string::npos ? std::string::npos : end + 7 - at);
    }
    const auto shapes = std::distance(std::sregex_iterator(drawn.begin(), drawn.end(), shape), {});
    const std::string category = sprites.contains(s) ? sprites[s].value("category", "") : "";
    const bool overlay = category == "effect" || category == "background" || category == "projectile";
    if (!overlay) {
      EXPECT_GE(shapes, 2) << s << ".svg is one plain shape";
    }
    bool coloured = false;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), colour); m != std::sregex_iterator(); ++m) {
      coloured = coloured || Lowered((*m)[2]) != "#ffffff";
    }
    if (!overlay && coloured) {
      EXPECT_NE(Lowered(text).find("#1b1e28"), std::string::npos) << s << ".svg has no ink outline";
    }
  }
}

}  // namespace
