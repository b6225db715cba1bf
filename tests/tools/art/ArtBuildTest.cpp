// The art builder on a small assets folder of its own: rendering, packing, the cache, refusals.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/render/Atlas.h"
#include "tests/common/TempDir.h"
#include "tools/art/AtlasBuilder.h"
#include "tools/art/SvgSource.h"

namespace {

namespace fs = std::filesystem;
using Ostrelvane::Art::BuildArt;
using Ostrelvane::Art::BuildOptions;
using Ostrelvane::Art::BuildReport;

// Creates the parent folders and replaces a file that already exists, so a test can call it again
// to change one fixture file. The stream is a temporary that closes at the end of its statement,
// so the whole text is on disk before a build reads it.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Matches by substring, so a check names the telling part of a message and not the path or wording
// around it.
bool Mentions(const std::vector<std::string>& lines, const std::string& what) {
  for (const auto& l : lines)
    if (l.find(what) != std::string::npos) return true;
  return false;
}

// The two fixtures spell their colours differently on purpose of coverage: this one inside a style
// attribute, the coin as plain attributes.
constexpr const char* PANEL =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32" data-slice="8 4 8 4">)"
    R"(<rect width="64" height="32" style="fill:#f4f1e6;stroke:#1b1e28"/></svg>)";
// The stroke is upper case while the palette holds #1b1e28, so a build without errors also shows
// that case does not matter. The fill-opacity is there to show it is not taken for a colour.
constexpr const char* COIN =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><circle cx="32" cy="32" r="30" fill="#f2c230" )"
    R"(stroke="#1B1E28" fill-opacity="0.9"/></svg>)";

class ArtBuilder : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(dir / "assets/sprites.json",
          R"({"sprites": {"ui_panel": {"category": "panel"}, "coin": {"category": "pickup"}}})");
    // The table adds one name, icon_gold. The empty slot_icon and the plain name field add none,
    // which makes three names with the two above.
    Write(dir / "assets/tables/Currency.json", R"([{"icon": "icon_gold", "slot_icon": "", "name": "x"}])");
    Write(dir / "assets/art/palette.json",
          R"({"colors": {"ink": "#1b1e28", "paper": "#f4f1e6", "gold": "#f2c230"}})");
    Write(dir / "assets/art/ui_panel.svg", PANEL);
    Write(dir / "assets/art/coin.svg", COIN);
    o.assetsDir = dir / "assets";
    o.outDir = dir / "packed";
    o.cacheDir = dir / "cache";
  }
  TestCommon::TempDir dir;
  BuildOptions o;
};

TEST_F(ArtBuilder, RendersPacksAndRendersAgainOnlyWhatChanged) {
  BuildReport r = BuildArt(o);
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  EXPECT_EQ(r.rendered, 2);
  // With requireAll off, a name without a source goes to this list and to a warning, and the atlas
  // is still written.
  EXPECT_EQ(r.missing, std::vector<std::string>{"icon_gold"}) << "named by a table row, drawn by nobody";
  EXPECT_TRUE(Mentions(r.warnings, "1 of 3 sprite names have no source"));

  Render::AtlasIndex index;
  ASSERT_EQ(index.Load(o.outDir / "art.json"), std::nullopt);
  const Render::AtlasEntry* panel = index.Find("ui_panel");
  const Render::AtlasEntry* coin = index.Find("coin");
  ASSERT_TRUE(panel && coin);
  EXPECT_EQ(panel->w, 128);  // a panel at twice its drawn size, the viewBox's aspect kept
  EXPECT_EQ(panel->h, 64);
  // The source says 8 4 8 4 in viewBox units. At twice the size each border doubles too, giving 16
  // 8 16 8.
  EXPECT_EQ(panel->slice, (std::array<int32_t, 4>{16, 8, 16, 8})) << "borders in page pixels";
  EXPECT_EQ(coin->w, 64);
  EXPECT_FALSE(coin->Sliced());
  ASSERT_EQ(index.Pages().size(), 2u);
  EXPECT_NE(panel->page, coin->page) << "a pickup is battle art, on pages of its own";
  EXPECT_TRUE(index.Pages()[static_cast<size_t>(panel->page)].preload) << "the menus' page";
  EXPECT_FALSE(index.Pages()[static_cast<size_t>(coin->page)].preload);
  EXPECT_TRUE(fs::exists(o.outDir / "sprite_names.txt"));

  // Runs with the same options, so the cache folder filled by the first build answers for both
  // pictures.
  EXPECT_EQ(BuildArt(o).rendered, 0) << "nothing changed";
  // The coin is written back with identical text, so its newer time is the one thing that can
  // cause a render. Without the pause both writes could carry the same time on a coarse clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a later modification time
  Write(dir / "assets/art/coin.svg", COIN);
  // One and not two: the untouched panel still comes from the cache.
  EXPECT_EQ(BuildArt(o).rendered, 1);
}

// Two opaque panels side by side: the gap between them holds each one's edge colour, so a
// stretched or tiled sprite sampled at its edge shows no seam.
TEST_F(ArtBuilder, PicturesBleedTheirEdgesIntoTheGapBetweenThem) {
  Write(dir / "assets/sprites.json",
        R"({"sprites": {"ui_panel": {"category": "panel"}, "ui_panel_b": {"category": "panel"}}})");
  Write(dir / "assets/art/ui_panel_b.svg", PANEL);
  BuildReport r = BuildArt(o);
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  Render::AtlasIndex index;
  ASSERT_EQ(index.Load(o.outDir / "art.json"), std::nullopt);
  const Render::AtlasEntry* a = index.Find("ui_panel");
  const Render::AtlasEntry* b = index.Find("ui_panel_b");
  // The gap is measured along x, so the comparison holds only if both pictures share a page and a
  // top edge.
  ASSERT_TRUE(a && b && a->page == b->page && a->y == b->y);
  // The packer may place either one first, so they are ordered by x and not by name.
  const Render::AtlasEntry* left = a->x < b->x ? a : b;
  const Render::AtlasEntry* right = a->x < b->x ? b : a;
  ASSERT_EQ(right->x - (left->x + left->w), 2) << "the packer's gap";
  SDL_Surface* loaded = IMG_Load(index.Pages()[static_cast<size_t>(a->page)].file.c_str());
  ASSERT_NE(loaded, nullptr);
  // Converts to a fixed four-byte layout, so the pixel reads below do not depend on how the PNG
  // was stored. The loaded surface is freed before the check, so a failed conversion does not leak
  // it.
  SDL_Surface* page = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(page, nullptr);
  // The pitch counts bytes, so the row offset is added to a byte pointer. Only then does the cast
  // let x count whole pixels.
  auto pixel = [page](int32_t x, int32_t y) {
    return *(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(page->pixels) + y * page->pitch) +
             x);
  };
  // With left->x at 0 and a width of 128, edge is 128: column 127 is the last of the left panel,
  // 128 and 129 are the gap, and 130 is the first of the right panel. The middle row stays clear
  // of the corners.
  const int32_t row = left->y + left->h / 2, edge = left->x + left->w;
  EXPECT_EQ(pixel(edge, row), pixel(edge - 1, row)) << "the left panel's edge, carried out";
  EXPECT_EQ(pixel(edge + 1, row), pixel(edge + 2, row)) << "the right panel's edge, carried out";
  EXPECT_NE(pixel(edge, row) >> 24, 0u) << "not a transparent gap";
  SDL_FreeSurface(page);
}

TEST_F(ArtBuilder, RefusesForeignColoursBrokenSourcesAndMissingNamesWhenAskedTo) {
  // The named raw string delimiter is needed because url(#fade) followed by a quote would end a
  // plain one. The gem is named nowhere, so this also shows that a source is checked for being in
  // the folder.
  Write(dir / "assets/art/gem.svg",
        R"svg(<svg viewBox="0 0 64 64"><path fill="#123456" stroke="red"/>)svg"
        R"svg(<stop stop-color="#fff"/><use href="#fade" fill="url(#fade)"/></svg>)svg");
  BuildReport r = BuildArt(o);
  EXPECT_TRUE(Mentions(r.errors, "gem.svg: fill #123456 is not a palette colour"));
  EXPECT_TRUE(Mentions(r.errors, "gem.svg: stroke red"));
  EXPECT_TRUE(Mentions(r.errors, "gem.svg: stop-color #fff"));
  EXPECT_EQ(r.errors.size(), 3u) << "url() references and fill-opacity are not colours";
  EXPECT_FALSE(fs::exists(o.outDir / "art.json")) << "no atlas from a failed build";

  // This fill is in the palette, so the unclosed markup is the only thing left to refuse.
  Write(dir / "assets/art/gem.svg", R"(<svg viewBox="0 0 64 64"><rect fill="#f2c230")");
  r = BuildArt(o);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_TRUE(Mentions(r.errors, "art/gem.svg cannot be rendered")) << r.errors.front();

  // The broken source goes first, otherwise its error would join the single one expected below.
  // With requireAll on, the name that was a warning becomes an error that says which table uses
  // it.
  fs::remove(dir / "assets/art/gem.svg");
  o.requireAll = true;
  r = BuildArt(o);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_TRUE(Mentions(r.errors, "icon_gold  (named in Currency.json)")) << r.errors.front();
}

TEST(AtlasPack, FillsPagesWithoutOverlapAndLeavesOutWhatCannotFit) {
  // For pages of 64 with a gap of 2, the 64 by 64 entry fills a page alone, so the other pictures
  // need at least one more. The entry 100 wide fits nowhere and gets an empty place, kept at its
  // index so places still line up with sizes.
  const std::vector<std::array<int32_t, 2>> sizes = {{30, 30},  {30, 20}, {30, 30},
                                                     {100, 10}, {64, 64}, {10, 40}};
  auto r = Ostrelvane::Art::Pack(sizes, 64, 2);
  EXPECT_FALSE(r.places[3]) << "wider than a page";
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (!r.places[i]) continue;
    const auto& a = *r.places[i];
    const auto& page = r.pages[static_cast<size_t>(a.page)];
    EXPECT_LE(a.x + a.w, page[0]);
    EXPECT_LE(a.y + a.h, page[1]);
    // Starts after i, so each pair is compared once and no picture is compared with itself.
    for (size_t j = i + 1; j < sizes.size(); ++j) {
      if (!r.places[j] || r.places[j]->page != a.page) continue;
      const auto& b = *r.places[j];
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // A picture from 0 to 30 and one starting at 32 pass on x alone.
      EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y)
          << i << " overlaps " << j;
    }
  }
  EXPECT_GE(r.pages.size(), 2u);
}

TEST(AtlasIndex, RefusesADamagedIndexWhole) {
  const std::string page = R"("pages": [{"file": "art_0.png", "width": 64, "height": 64}])";
  // Each text breaks one thing, named by its label. The rect case runs from 60 to 68 on a page of
  // 64, the page case asks for page 1 when only page 0 exists, and the slice case spends 4 + 4 of
  // 8 pixels on borders and leaves no middle.
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "{"},
      {"version", R"({"version": 2, )" + page + R"(, "sprites": {}})"},
      {"page file",
       R"({"version": 1, "pages": [{"file": "../x.png", "width": 64, "height": 64}], "sprites": {}})"},
      {"page",
       R"({"version": 1, )" + page + R"(, "sprites": {"a": {"page": 1, "rect": [0, 0, 8, 8], "scale": 1}}})"},
      {"rect", R"({"version": 1, )" + page +
                   R"(, "sprites": {"a": {"page": 0, "rect": [60, 0, 8, 8], "scale": 1}}})"},
      {"scale",
       R"({"version": 1, )" + page + R"(, "sprites": {"a": {"page": 0, "rect": [0, 0, 8, 8], "scale": 0}}})"},
      {"slice",
       R"({"version": 1, )" + page +
           R"(, "sprites": {"a": {"page": 0, "rect": [0, 0, 8, 8], "scale": 1, "slice": [4, 0, 4, 0]}}})"},
  };
  for (const auto& [what, text] : cases) {
    // A new index for each case, so the empty counts below cannot be affected by an earlier one.
    Render::AtlasIndex index;
    EXPECT_TRUE(index.LoadFromString(text, "/tmp").has_value()) << what;
    EXPECT_EQ(index.Count(), 0u) << what;
    EXPECT_TRUE(index.Pages().empty()) << what;
  }
  // The same text with nothing broken must load. Otherwise the cases above could all be refused
  // for some fault they share.
  Render::AtlasIndex index;
  EXPECT_EQ(index.LoadFromString(R"({"version": 1, )" + page +
                                     R"(, "sprites": {"a": {"page": 0, "rect": [0, 0, 8, 8], "scale": 1}}})",
                                 "/tmp"),
            std::nullopt);
  EXPECT_EQ(index.Count(), 1u);
}

}  // namespace
