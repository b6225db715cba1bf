// The game's own art: every sprite name it uses has a source, a packed picture and no placeholder
// look (no label letter, no lone plain shape, an outline on all but effects and tint masks).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Atlas.h"
#include "platform/render/Font.h"
#include "platform/render/TextureCache.h"
#include "tests/common/TempDir.h"
#include "tools/art/SpriteNames.h"
#include "tools/art/SvgSource.h"

namespace {

namespace fs = std::filesystem;

// Blank lines are dropped, and a set ignores order and repeats, so the caller compares content
// only. A file that cannot be opened gives an empty set.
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

// tolower is undefined for negative values, which a plain char may hold, hence the cast to
// unsigned char first.
std::string Lowered(std::string s) {
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// The packed art as the game draws it, through a software renderer onto a 64 by 64 surface (no
// window needed).
struct SoftwareArt {
  static constexpr int SIZE = 64;
  // The target is declared before the renderer, so it is already set when the renderer's
  // initialiser reads it. Each step runs only if the one before it worked. After any failure
  // loaded stays false, which the tests check before they use the cache.
  SoftwareArt()
      : target(SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr) {
    if (renderer != nullptr) {
      cache = std::make_unique<Render::TextureCache>(renderer, noPngs.Path(), font, size_t{256} << 20);
      // LoadAtlas returns a value when something went wrong, so an empty result means success.
      loaded = !cache->LoadAtlas(OSTR_ART_INDEX).has_value();
    }
  }
  ~SoftwareArt() {
    // The cache goes first because its textures belong to the renderer. Left to the member
    // destructors, it would be released after the renderer was gone. The surface goes last, as the
    // renderer draws into it.
    cache.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (target != nullptr) SDL_FreeSurface(target);
  }
  // The struct owns raw SDL pointers, and a copy would free them a second time.
  SoftwareArt(const SoftwareArt&) = delete;
  SoftwareArt& operator=(const SoftwareArt&) = delete;

  SDL_Surface* target;
  SDL_Renderer* renderer;
  TestCommon::TempDir noPngs;
  Render::Font font;
  std::unique_ptr<Render::TextureCache> cache;
  bool loaded = false;
};

class GameArt : public ::testing::Test {
 protected:
  void SetUp() override {
    // Names are collected from the whole assets folder, one level above the art. A fatal failure
    // here keeps the test body from running on a partial set.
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
  // Gathers every lacking name before checking, so one run reports them all.
  for (const auto& n : names)
    if (sources.count(n) == 0) lacking += "\n  " + n;
  EXPECT_TRUE(lacking.empty()) << "sprite names without assets/art/<name>.svg:" << lacking;
  // Both sides are sets, so the list is stale with a name too many as well as with one too few.
  EXPECT_EQ(Lines(art / "NAMES.txt"), names)
      << "assets/art/NAMES.txt is stale: copy it from the build's packed/sprite_names.txt";
}

TEST_F(GameArt, EverySourceUsesThePaletteAndIsPackedWithoutAPlaceholder) {
  Ostrelvane::Art::Palette palette;
  ASSERT_EQ(Ostrelvane::Art::LoadPalette(art / "palette.json", palette), std::nullopt);
  // Goes by the files in the folder, so a drawing that no name uses must keep to the palette too.
  for (const auto& s : sources) {
    auto info = Ostrelvane::Art::InspectSvg(Read(art / (s + ".svg")), palette);
    EXPECT_TRUE(info.problems.empty()) << s << ".svg: " << info.problems.front();
  }

  SoftwareArt drawn;
  ASSERT_TRUE(drawn.loaded) << SDL_GetError();
  for (const auto& s : sources) EXPECT_NE(drawn.cache->Atlas().Find(s), nullptr) << s << " is not packed";
  for (const auto& n : names) {
    const Render::CachedTexture* t = drawn.cache->Sprite(n, 64, 64);
    // Fatal, unlike the check after it, because t is dereferenced on the next line.
    ASSERT_NE(t, nullptr) << n;
    EXPECT_TRUE(t->fromFile && t->page != nullptr) << n << " falls back to its placeholder";
  }
}

// The placeholder is a plain shape with a label letter: no source draws text or a lone shape, and
// each is outlined in ink save effects, backgrounds and beams (tinted overlays) and white masks.
TEST_F(GameArt, NoSourceLooksLikeThePlaceholder) {
  std::ifstream file(art.parent_path() / "sprites.json");
  const auto sprites = nlohmann::json::parse(file)["sprites"];
  // The word boundary keeps <line from matching <linearGradient, which would count a gradient as a
  // shape.
  const std::regex shape(R"(<(path|rect|circle|ellipse|polygon|polyline|line|use)\b)");
  // Accepts both the attribute form fill="#f2c230" and the style form fill:#f2c230. The second
  // group holds the colour.
  const std::regex colour(R"((fill|stroke|stop-color)\s*[=:]\s*"?(#[0-9a-fA-F]{6}))");
  for (const auto& s : sources) {
    const std::string text = Read(art / (s + ".svg"));
    EXPECT_EQ(text.find("<text"), std::string::npos) << s << ".svg draws a letter";
    std::string drawn = text;  // clip paths and gradients in <defs> are not drawn themselves
    // Each pass erases one block, and the 7 is the length of the closing tag. A block that is
    // never closed takes the rest of the text with it, so the loop still ends.
    for (size_t at; (at = drawn.find("<defs>")) != std::string::npos;) {
      const size_t end = drawn.find("</defs>", at);
      drawn.erase(at, end == std::string::npos ? std::string::npos : end + 7 - at);
    }
    const auto shapes = std::distance(std::sregex_iterator(drawn.begin(), drawn.end(), shape), {});
    // A source that sprites.json does not list gets an empty category and so has to meet the full
    // rules.
    const std::string category = sprites.contains(s) ? sprites[s].value("category", "") : "";
    const bool overlay = category == "effect" || category == "background" || category == "projectile";
    if (!overlay) {
      EXPECT_GE(shapes, 2) << s << ".svg is one plain shape";
    }
    // Stays false when white is the only colour found, which is how a tint mask is recognised and
    // let off the ink outline.
    bool coloured = false;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), colour); m != std::sregex_iterator(); ++m) {
      coloured = coloured || Lowered((*m)[2]) != "#ffffff";
    }
    if (!overlay && coloured) {
      EXPECT_NE(Lowered(text).find("#1b1e28"), std::string::npos) << s << ".svg has no ink outline";
    }
  }
}

// Look-alike pickups and currencies are told apart by their outline as well as their colour: the
// drawn masks of each pair differ on a good share of the pixels either covers.
TEST_F(GameArt, TheExperienceCrystalsDifferInShape) {
  constexpr int SIZE = SoftwareArt::SIZE;
  SoftwareArt drawn;
  ASSERT_TRUE(drawn.loaded) << SDL_GetError();
  // Gives one flag for each pixel, row by row, and all flags false when the name has no picture.
  // The picture is stretched over the full square, so pairs are compared by shape and not by
  // packed size.
  const auto mask = [&](const std::string& name) {
    std::vector<bool> covered(SIZE * SIZE);
    const Render::CachedTexture* t = drawn.cache->Sprite(name, SIZE, SIZE);
    if (t == nullptr || t->page == nullptr) return covered;
    // Clears to full transparency, or the picture drawn before would still show through and be
    // counted.
    SDL_SetRenderDrawColor(drawn.renderer, 0, 0, 0, 0);
    SDL_RenderClear(drawn.renderer);
    const SDL_Rect from{t->x, t->y, t->width, t->height};
    const SDL_Rect to{0, 0, SIZE, SIZE};
    SDL_RenderCopy(drawn.renderer, t->page, &from, &to);
    const auto* pixels = static_cast<const uint8_t*>(drawn.target->pixels);
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x)
        covered[y * SIZE + x] = pixels[y * drawn.target->pitch + x * 4 + 3] > 128;
    return covered;
  };
  for (const char* kind : {"icon_exp_", "drop_exp_"}) {
    const std::vector<std::string> names{std::string(kind) + "green", std::string(kind) + "blue",
                                         std::string(kind) + "yellow"};
    std::vector<std::vector<bool>> masks;
    masks.reserve(names.size());
    for (const auto& n : names) masks.push_back(mask(n));
    // Compares each pair once: green with blue, green with yellow, blue with yellow.
    for (size_t a = 0; a < names.size(); ++a)
      for (size_t b = a + 1; b < names.size(); ++b) {
        int both = 0, either = 0;
        for (int i = 0; i < SIZE * SIZE; ++i) {
          both += masks[a][i] && masks[b][i];
          either += masks[a][i] || masks[b][i];
        }
        // Also guards the division below against two empty masks.
        ASSERT_GT(either, 0) << names[a];
        // Equal outlines give 1.0. A pair covering 2000 pixels between them may share 1600, a
        // ratio of 0.8, but 1700 gives 0.85 and fails.
        EXPECT_LT(static_cast<double>(both) / either, 0.85)
            << names[a] << " and " << names[b] << " share an outline";
      }
  }
}

}  // namespace
