#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/render/Font.h"
#include "platform/render/LruCache.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiDrawList.h"

namespace Engine {
class Runtime;
}

namespace Render {

class Camera;
class Drawable;
class TextureCache;
struct CachedTexture;
class Window;

// A corner of an untextured triangle, in screen pixels, with its own colour.
struct ScreenVertex {
  Engine::Vector2 position;
  Engine::Color color;
};

// Draws the world and the UI list into the window each frame, and answers the questions that do
// not need a window (screen size, text measures) in headless runs too. Main thread only.
//
// Frame: BeginFrame (Render phase, order RenderSystem::DRAW_WORLD_ORDER) clears to the main
// camera's background and draws every visible drawable back to front; anything may then submit
// to Ui(); EndFrame (order RenderSystem::PRESENT_ORDER) draws the UI list in submission order,
// writes requested screenshots, presents and empties the list. A frame left undrawn (see
// RenderSettings::drawEvery) only empties the list.
class Renderer {
 public:
  // Told whether a screenshot was written, and if not, why. Called during the Render phase.
  using ScreenshotDone = std::function<void(bool ok, const std::string& error)>;

  // The renderer installed on the current runtime, else the runtime's windowless, fontless one
  // that accepts every call and draws nothing; never dangling.
  [[nodiscard]] static Renderer& Get();

  // window may be null (headless).
  Renderer(Window* window, const RenderSettings& settings);
  ~Renderer();
  Renderer(const Renderer&) = delete;  // owns the textures of its window
  Renderer& operator=(const Renderer&) = delete;

  [[nodiscard]] bool IsHeadless() const noexcept { return _window == nullptr; }
  // The window's drawable size; headless, the driver's screen size (else the settings' size).
  [[nodiscard]] Engine::Vector2 ScreenSize() const;
  [[nodiscard]] UiDrawList& Ui() noexcept { return _ui; }
  [[nodiscard]] Font& GetFont() noexcept { return _font; }
  [[nodiscard]] bool SortByY() const noexcept { return _sortByY; }
  void SetSortByY(bool on) noexcept { _sortByY = on; }
  // Pixels taken by text at px, wrapped at maxWidth when > 0 (the UI's preferred sizes).
  [[nodiscard]] Engine::Vector2 MeasureText(std::string_view text, int32_t px, float maxWidth = 0);

  // Writes the next presented frame to a PNG at path (its folder must exist). Headless, done is
  // told false at the next Render phase.
  void RequestScreenshot(std::string path, ScreenshotDone done = {});

  void BeginFrame();
  void EndFrame();

  // Drawing in screen pixels (origin top left, y down, rectangles by their top-left corner), for
  // drawables and the UI list. Without a window they do nothing.
  void DrawSprite(std::string_view name, const Engine::Rect& r, Engine::Color tint, float angleDeg = 0,
                  bool flipX = false, bool flipY = false, FillMethod fill = FillMethod::None,
                  float fillAmount = 1, bool keepAspect = false);
  // The sprite as it is, with the colour's rgb added on top (alpha still multiplies): opaque
  // black leaves it unchanged, white turns its shape white.
  void DrawSpriteAdditive(std::string_view name, const Engine::Rect& r, Engine::Color add, float angleDeg,
                          bool flipX, bool flipY);
  void DrawText(std::string_view text, const Engine::Rect& r, int32_t px, Engine::Color c, TextAlign align,
                bool wrap);
  void FillRect(const Engine::Rect& r, Engine::Color c);
  void FillRoundedRect(const Engine::Rect& r, float radius, Engine::Color c);
  void DrawOutline(const Engine::Rect& r, float thickness, Engine::Color c, float radius = 0);
  // Triangles, three indices into vertices each, colours blended across each triangle and over
  // what is drawn (ribbons, particle shapes). Indices outside vertices drop the call.
  void FillTriangles(std::span<const ScreenVertex> vertices, std::span<const int32_t> indices);

  // Orders drawables back to front by their sort keys (see DrawsBefore).
  static void SortBackToFront(std::vector<Drawable*>& items, bool sortByY);

  // Null when headless.
  [[nodiscard]] TextureCache* Textures() noexcept { return _textures.get(); }
  // Drawables drawn in the last frame, back to front.
  [[nodiscard]] const std::vector<Drawable*>& LastDrawOrder() const noexcept { return _drawOrder; }

 private:
  friend class RenderSystem;
  struct Installed;
  static void SetInstalled(Engine::Runtime& runtime, Renderer* renderer);

  const TextLayout& LayoutFor(std::string_view text, int32_t px, float maxWidth);
  void DrawWorld();
  void DrawUiList();
  void ApplyClip();
  void TakeScreenshots();
  // Whether the frame now starting is drawn: one in drawEvery, and any a screenshot waits for.
  bool DrawsThisFrame();
  void FillPolygon(const std::vector<Engine::Vector2>& outline, Engine::Color c);
  // A 9-slice picture over dst: corners kept, edges and middle stretched.
  void DrawSliced(const CachedTexture& tex, const Engine::Rect& dst);

  Installed* _installedIn = nullptr;  // where it is installed, while it is
  Window* _window;
  RenderSettings _settings;
  Font _font;
  std::unique_ptr<TextureCache> _textures;
  UiDrawList _ui;
  bool _sortByY = false;
  LruCache<TextLayout> _layouts;
  TextLayout _newLayout;  // the layout of a text not in the cache, before it goes in
  std::string _layoutKey;
  uint64_t _layoutGeneration = 0;
  std::vector<Drawable*> _drawOrder;
  bool _drawing = true;      // this frame's BeginFrame drew
  int32_t _undrawnLeft = 0;  // frames to leave undrawn before the next drawn one
  std::vector<Engine::Rect> _clips;
  std::vector<Engine::Vector2> _polygon;
  struct Shot {
    std::string path;
    ScreenshotDone done;
  };
  std::vector<Shot> _shots;
};

}  // namespace Render
