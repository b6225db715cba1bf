/*
 * Checks how text is measured and broken into lines, with a real system font and without one. A
 * failed open must leave a usable Font that reports its error and answers with estimates, both
 * alone and inside an installed render system. The layout tests open the font in their fixture and
 * compare lines cut from the source text by the layout's offsets. The last test covers the switch
 * from estimate to real measure when the font opens after a text was made.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "tests/common/TempDir.h"

using Render::Font;
using Render::TextLayout;

namespace {

// A collection file that holds several faces, hence the face index passed to each Open. The tests
// that open it need it installed at this path.
const char* const FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A layout keeps byte offsets and lengths, not the characters, so text must be the same string
// that was laid out.
std::string LineText(std::string_view text, const TextLayout& l, size_t i) {
  return std::string(text.substr(l.lines[i].offset, l.lines[i].length));
}

TEST(FontFile, MissingOrDamagedFontGivesAClearErrorAndEstimates) {
  // Capturing starts before the first Open, so that its one log line is counted.
  Engine::LogCapture log;
  Font font;
  auto err = font.Open("/no/such/dir/font.ttc", 0);
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find("/no/such/dir/font.ttc"), std::string::npos);
  EXPECT_NE(err->find("no such file"), std::string::npos);
  EXPECT_FALSE(font.IsOpen());
  EXPECT_EQ(font.Error(), *err);
  EXPECT_EQ(log.Count("/no/such/dir/font.ttc"), 1);
  // With no font open, Measure still gives a positive size, but RenderLine has nothing to draw
  // with and returns null.
  Engine::Vector2 size = font.Measure("Hello 안녕", 20);
  EXPECT_GT(size.x, 0);
  EXPECT_GT(size.y, 0);
  EXPECT_EQ(font.RenderLine("Hello", 20), nullptr);

  TestCommon::TempDir dir;
  // This file exists but holds no font, so opening fails at a later point than for the missing
  // path.
  std::ofstream(dir / "junk.ttf", std::ios::binary) << std::string(4096, '\x5a');
  err = font.Open(dir / "junk.ttf", 0);
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find("junk.ttf"), std::string::npos);
  EXPECT_FALSE(font.IsOpen());
  err = font.Open(FONT, 99);
  EXPECT_TRUE(err.has_value()) << "a face index the collection does not have";
}

TEST(FontFile, MissingFontInTheRenderSystemKeepsTheGameRunning) {
  Engine::Driver d;
  Engine::LogCapture log;
  Render::RenderSettings s;
  s.headless = true;
  s.assetsDir = TestCommon::AssetsDir();
  s.fontPath = "/no/such/font.ttc";
  Render::RenderSystem render(s);
  ASSERT_TRUE(render.Install(d.World())) << "text falls back to estimates";
  EXPECT_FALSE(Render::Renderer::Get().GetFont().IsOpen());
  auto* go = Engine::GameObject::Create("Label");
  // The camera shares the label's object, so the text lies in its view and can count as visible.
  go->AddComponent<Render::Camera>();
  auto* text = go->AddComponent<Render::TextRenderer>("안녕하세요");
  d.Step(3);
  EXPECT_TRUE(text->IsVisible());
  EXPECT_GT(text->BoxSize().x, 0);
  // One line in all: neither the three frames nor the measuring log the failure again.
  EXPECT_EQ(log.Count("/no/such/font.ttc"), 1);
}

class FontLayout : public ::testing::Test {
 protected:
  // Open returns no value on success. A failed assertion here also keeps the test body from
  // running.
  void SetUp() override { ASSERT_EQ(font.Open(FONT, 0), std::nullopt); }
  Font font;
  // Reused from case to case, so Layout has to replace the old lines rather than add to them.
  TextLayout layout;
};

TEST_F(FontLayout, EveryCharacterOfTheFourLanguagesHasAGlyph) {
  // The demo's lines and a few more of each script; a missing glyph would draw as a box.
  const char* const lines[] = {"안녕하세요, 세계", "Hello, world", "こんにちは、世界 カタカナ",
                               "你好，世界 繁體中文 體驗"};
  TTF_Font* probe = TTF_OpenFontIndex(FONT, 16, 0);
  ASSERT_NE(probe, nullptr);
  for (const char* line : lines) {
    std::u32string cps;
    std::string_view s = line;
    for (size_t i = 0; i < s.size();) {
      auto b = static_cast<unsigned char>(s[i]);
      // The lead byte gives the length of the UTF-8 sequence. There is no check for bad bytes, so
      // the lines above must be well formed.
      int n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
      // Keeps the lead byte's payload bits, then adds six from each following byte. For 안, bytes
      // EC 95 88: EC & 0x0F is 0xC, then 0x315, then U+C548.
      char32_t cp = n == 1 ? b : b & (0xff >> (n + 1));
      for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
      i += static_cast<size_t>(n);
      if (cp != ' ') {
        EXPECT_NE(TTF_GlyphIsProvided32(probe, cp), 0)
            << line << " U+" << std::hex << static_cast<uint32_t>(cp);
      }
    }
    EXPECT_GT(font.Measure(line, 24).x, 24) << line;
  }
  TTF_CloseFont(probe);
}

TEST_F(FontLayout, WrapsAtSpacesWhereALineHasThemElseBetweenWideCharacters) {
  const int32_t px = 20;
  struct Case {
    std::string text;
    float maxWidth;
    std::vector<std::string> lines;
  };
  // Limits come from measured widths, so the cases hold for the font's real sizes; the extra 1 or
  // half em absorbs rounding.
  float em = font.Measure("가", px).x;
  float widestWord =
      std::max({font.Measure("alpha", px).x, font.Measure("beta", px).x, font.Measure("gamma", px).x});
  // A limit of 0 means no wrapping, so only the newline breaks. At 4.5 em four wide characters fit
  // and the fifth starts a new line. At 3.5 em the five-character word after 가 starts on its own
  // line and is then cut after three. Spaces at a break belong to neither line, and empty text
  // still gives one empty line.
  const Case cases[] = {
      {"alpha beta\ngamma", 0, {"alpha beta", "gamma"}},
      {"alpha beta gamma", widestWord + 1, {"alpha", "beta", "gamma"}},
      {"가나다라마바", em * 4.5f, {"가나다라", "마바"}},
      {"0123456789", font.Measure("0000", px).x + 1, {"0123", "4567", "89"}},
      // A line with spaces breaks only at them, in any script; a word wider than the line
      // still breaks inside.
      {"보상은 사라집니다.", font.Measure("사라집니다.", px).x + 1, {"보상은", "사라집니다."}},
      {"ok 가나다", font.Measure("ok 가나", px).x + 1, {"ok", "가나다"}},
      {"가 나다라마바", em * 3.5f, {"가", "나다라", "마바"}},
      {"", 100, {""}},
  };
  for (const auto& c : cases) {
    font.Layout(c.text, px, c.maxWidth, layout);
    std::vector<std::string> got;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
      got.push_back(LineText(c.text, layout, i));
      if (c.maxWidth > 0) {
        EXPECT_LE(layout.lines[i].width, c.maxWidth) << c.text;
      }
    }
    EXPECT_EQ(got, c.lines) << c.text;
    EXPECT_FLOAT_EQ(layout.height, layout.lineHeight * static_cast<float>(c.lines.size())) << c.text;
  }
  font.Layout("x", px, 1, layout);  // narrower than one character: it still takes its own line
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_EQ(LineText("x", layout, 0), "x");
}

TEST_F(FontLayout, MalformedUtf8IsMeasuredWithoutFault) {
  // Two bytes that never occur in UTF-8, a three-byte sequence cut short by a space, and a
  // four-byte lead at the very end, whose missing bytes must not be read past the string.
  const std::string bad = "ab\xff\xfe\xe0\x80 cd\xf0";
  font.Layout(bad, 18, 30, layout);
  EXPECT_FALSE(layout.lines.empty());
  size_t covered = 0;
  for (const auto& l : layout.lines) {
    // Offsets must stay inside the text, or cutting a line out of it would fail.
    EXPECT_LE(l.offset + l.length, bad.size());
    covered += l.length;
  }
  EXPECT_GT(covered, 0u);
}

}  // namespace

namespace {

TEST(FontFile, WorldTextMadeBeforeTheFontOpensIsMeasuredAgainWithIt) {
  Engine::Driver d;
  auto* go = Engine::GameObject::Create("Label");
  auto* text = go->AddComponent<Render::TextRenderer>("iiiiiiiiii");  // narrow letters: far from the estimate
  text->SetFontSize(1);
  // Asking now makes the text work out a size without the font; the check below shows that this
  // size is not kept.
  Engine::Vector2 estimated = text->BoxSize();
  Render::RenderSettings s;
  s.headless = true;
  s.assetsDir = TestCommon::AssetsDir();
  Render::RenderSystem render(s);
  ASSERT_TRUE(render.Install(d.World()));
  ASSERT_TRUE(Render::Renderer::Get().GetFont().IsOpen());
  // Measured at 64 pixels and divided by 64, this is the size for a font size of 1 world unit.
  Engine::Vector2 measured = Render::Renderer::Get().MeasureText("iiiiiiiiii", 64) / 64.0f;
  EXPECT_NE(text->BoxSize().x, estimated.x);
  EXPECT_FLOAT_EQ(text->BoxSize().x, measured.x);
}

}  // namespace
