/*
 * Turns drawables and the queued UI commands into SDL draw calls, and measures text with or
 * without a window. BeginFrame decides whether the frame is drawn at all, clears it and draws the
 * world; EndFrame follows that decision through _drawing, replays the UI list, takes screenshots
 * and presents. Sprite and text line textures come from the texture cache, line breaks from a
 * layout cache kept here, and rounded or free shapes become triangle lists. Several functions
 * share static or member scratch buffers, so drawing has to stay on one thread.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Window.h"

namespace Render {
namespace {

constexpr size_t LAYOUT_BUDGET = 4096;  // cached layouts, counted by lines

// Clamping comes first, so a colour above 1 saturates instead of wrapping round in the 8-bit cast:
// 1.2 gives 255, 0.5 gives 127.5 and rounds to 128.
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The largest rectangle of a w x h picture's aspect centred in box.
Engine::Rect FitInside(const Engine::Rect& box, int32_t w, int32_t h) {
  // A picture without a size has no aspect to keep, and would divide by zero below.
  if (w <= 0 || h <= 0) return box;
  // The smaller of the two ratios wins, so the picture touches the box on one axis and is centred
  // on the other: 100 x 50 in a 200 x 200 box at the origin gives k = 2, a 200 x 100 rectangle at
  // y = 50.
  const float k = std::min(box.width / static_cast<float>(w), box.height / static_cast<float>(h));
  const float fw = static_cast<float>(w) * k, fh = static_cast<float>(h) * k;
  return {box.x + (box.width - fw) * 0.5f, box.y + (box.height - fh) * 0.5f, fw, fh};
}

SDL_Color ToSdl(Engine::Color c) {
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Corner arcs of a rounded rectangle, clockwise from the top-left corner's start, with the same
// number of points for any radius so that two of them can be stitched into a ring.
void RoundedOutline(const Engine::Rect& r, float radius, int32_t perCorner,
                    std::vector<Engine::Vector2>& out) {
  out.clear();
  // Half the shorter side is the largest radius at which neighbouring arcs still meet without
  // crossing.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  const Engine::Vector2 centres[4] = {{r.x + radius, r.y + radius},
                                      {r.XMax() - radius, r.y + radius},
                                      {r.XMax() - radius, r.YMax() - radius},
                                      {r.x + radius, r.YMax() - radius}};
  for (int32_t corner = 0; corner < 4; ++corner) {
    // Both ends of the arc are included, so the outline has 4 * (perCorner + 1) points. With a
    // radius of 0 the points of a corner coincide but are still emitted, which keeps the count the
    // same.
    for (int32_t i = 0; i <= perCorner; ++i) {
      // With y pointing down, 180 degrees is the left side and 270 the top, so growing angles run
      // clockwise on screen. Corner 0 sweeps 180 to 270, corner 1 sweeps 270 to 360, and so on.
      float a = (180.0f + 90.0f * (static_cast<float>(corner) +
                                   static_cast<float>(i) / static_cast<float>(perCorner))) *
                Engine::Mathf::DEG2RAD;
      out.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
    }
  }
}

// One segment for every 2 pixels of radius, within 2 to 12: radius 3 gives 2, radius 10 gives 5,
// radius 40 gives 12.
int32_t CornerSegments(float radius) {
  return std::clamp(static_cast<int32_t>(radius / 2.0f), 2, 12);
}

// A PNG of the surface, encoded in memory: the file is then written as every file is (SDL's
// own open would block on a pipe at the path, and a half-written picture would be left).
std::optional<std::vector<uint8_t>> EncodePng(SDL_Surface* s) {
  std::vector<uint8_t> bytes;
  // A custom SDL stream whose callbacks append to the local vector through data1. The vector must
  // outlive the stream, which holds because IMG_SavePNG_RW closes the stream before this function
  // returns.
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return std::nullopt;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // Only the position is asked for (the encoder writes straight through).
    const auto size =
        static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    return whence == RW_SEEK_CUR && offset == 0 ? size : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // SDL expects the number of objects written, not bytes; returning less than count would be taken
  // as a failed write.
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    out->insert(out->end(), from, from + size * count);
    return count;
  };
  // Frees just the stream structure; the bytes belong to EncodePng.
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  // The last argument hands the stream over to be closed, on failure too, so neither path frees it
  // here.
  if (IMG_SavePNG_RW(s, rw, 1) != 0) return std::nullopt;
  return bytes;
}

}  // namespace

// The renderer a runtime's render system installed, and the runtime's stand-in until then.
struct Renderer::Installed {
  Renderer* renderer = nullptr;
  std::unique_ptr<Renderer> fallback;
  Installed() = default;
  Installed(const Installed&) = delete;  // the renderer points back at it
  Installed& operator=(const Installed&) = delete;
  ~Installed() {
    if (renderer != nullptr) renderer->_installedIn = nullptr;
  }
};

// The fallback is made on the first call that finds nothing installed, then kept, so a reference
// to it stays valid as long as this service does, even after a real renderer is installed.
Renderer& Renderer::Get() {
  Installed& in = Engine::RuntimeService<Installed>::GetOrDetached();
  if (in.renderer != nullptr) return *in.renderer;
  if (in.fallback == nullptr) in.fallback = std::make_unique<Renderer>(nullptr, RenderSettings{});
  return *in.fallback;
}

// A null renderer uninstalls. The previous renderer loses its back pointer before the new one is
// stored; otherwise its destructor would later reach into a slot that is no longer its own.
// Installing the same renderer again also ends up correctly linked.
void Renderer::SetInstalled(Engine::Runtime& runtime, Renderer* renderer) {
  Installed& in = runtime.Service<Installed>();
  if (in.renderer != nullptr) in.renderer->_installedIn = nullptr;
  in.renderer = renderer;
  if (renderer != nullptr) renderer->_installedIn = &in;
}

Renderer::Renderer(Window* window, const RenderSettings& settings)
    : _window(window), _settings(settings), _sortByY(settings.sortByY), _layouts(LAYOUT_BUDGET) {
  // Every layout the budget holds made now (a line costs 2), so that texts first shown in a
  // battle, its numbers among them, are laid out without allocating.
  _layouts.Reserve(LAYOUT_BUDGET / 2, [](TextLayout& l) { l.lines.reserve(1); });
  // Without a window there is no SDL renderer to create textures on, so _textures stays null; the
  // drawing methods test _window before they use it.
  if (_window != nullptr) {
    // The shift turns megabytes into bytes: 64 becomes 67108864. The cast to size_t comes first so
    // that the shift is not done in the setting's own type.
    _textures = std::make_unique<TextureCache>(_window->SdlRenderer(), _settings.assetsDir / "sprites", _font,
                                               static_cast<size_t>(_settings.textureBudgetMB) << 20);
    if (!_settings.artIndex.empty())
      if (auto bad = _textures->LoadAtlas(_settings.artIndex))
        Engine::Log::Error("Render", "{}; sprites fall back to PNGs and placeholders", *bad);
  }
  _ui.SetAccepting(_window != nullptr);
}

Renderer::~Renderer() {
  _textures.reset();  // before the window's renderer goes
  // The slot may already hold another renderer, so it is cleared only if it still names this one.
  if (_installedIn != nullptr && _installedIn->renderer == this) _installedIn->renderer = nullptr;
}

Engine::Vector2 Renderer::ScreenSize() const {
  if (_window != nullptr) return _window->Size();
  if (const Engine::Driver* d = Engine::Driver::Current()) return d->ScreenSize();
  return {static_cast<float>(_settings.width), static_cast<float>(_settings.height)};
}

// Finds or makes the line breaks for a text. The result refers to an entry of the cache, which a
// later call may clear or replace, so use it before asking for another layout.
const TextLayout& Renderer::LayoutFor(std::string_view text, int32_t px, float maxWidth) {
  if (_layoutGeneration != _font.Generation()) {
    _layouts.Clear();  // laid out with another font
    _layoutGeneration = _font.Generation();
  }
  // Normalized before the key is built, so that sizes the font treats as the same share one entry.
  px = Font::NormalizeSize(px);
  // Widths are cut to whole pixels so that small changes of a box reuse the layout: 200.2 and
  // 200.9 both become 200. The layout is made with this same cut width, so an entry always matches
  // its key. 0 stands for no wrapping.
  auto widthKey = maxWidth > 0 ? static_cast<int64_t>(std::floor(maxWidth)) : 0;
  // The text goes last: the two numbers before it cannot contain a colon, so a text with colons
  // cannot be confused with another key. "Hi" at size 18, unwrapped, gives "18:0:Hi". The member
  // string keeps its buffer between calls.
  _layoutKey.assign(std::to_string(px)).append(":").append(std::to_string(widthKey)).append(":").append(text);
  if (const TextLayout* l = _layouts.Find(_layoutKey)) return *l;
  _font.Layout(text, px, static_cast<float>(widthKey), _newLayout);
  // The cost is the lines plus one, so a one-line text takes 2 of the 4096 and a three-line text
  // 4.
  TextLayout& cached = _layouts.Place(_layoutKey, 1 + _newLayout.lines.size());
  cached = _newLayout;  // a copy, into the buffers the cache's entry already has
  return cached;
}

Engine::Vector2 Renderer::MeasureText(std::string_view text, int32_t px, float maxWidth) {
  const TextLayout& l = LayoutFor(text, px, maxWidth);
  return {l.width, l.height};
}

void Renderer::RequestScreenshot(std::string path, ScreenshotDone done) {
  _shots.push_back({std::move(path), std::move(done)});
}

// Each key is read once up front, not again in every comparison. Pointers in items must not be
// null. std::sort does not keep the order of equal elements, so two drawables that DrawsBefore
// does not tell apart may come out either way round.
void Renderer::SortBackToFront(std::vector<Drawable*>& items, bool sortByY) {
  // Scratch, emptied at each use: it holds nothing between calls, so one serves every world.
  static std::vector<std::pair<SortKey, Drawable*>> keyed;
  keyed.clear();
  for (Drawable* d : items) keyed.emplace_back(d->GetSortKey(), d);
  std::sort(keyed.begin(), keyed.end(),
            [sortByY](const auto& a, const auto& b) { return DrawsBefore(a.first, b.first, sortByY); });
  for (size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[i].second;
}

// Call it once a frame, since it counts down. With drawEvery 3, a drawn frame sets the counter to
// 2, the next two frames are skipped and the one after is drawn. A waiting screenshot forces a
// drawn frame and restarts the count; a drawEvery of 0 or less draws every frame.
bool Renderer::DrawsThisFrame() {
  if (_shots.empty() && _undrawnLeft > 0) {
    --_undrawnLeft;
    return false;
  }
  _undrawnLeft = std::max(_settings.drawEvery, 1) - 1;
  return true;
}

void Renderer::BeginFrame() {
  if (_window == nullptr) return;
  // Kept for EndFrame, which must make the same choice even if a screenshot is requested in
  // between; otherwise it would present a frame whose world was not drawn.
  _drawing = DrawsThisFrame();
  if (!_drawing) return;
  SDL_Renderer* sdl = _window->SdlRenderer();
  // The clear and the world must cover the whole window, whatever clip was last set.
  SDL_RenderSetClipRect(sdl, nullptr);
  DrawWorld();
}

void Renderer::DrawWorld() {
  SDL_Renderer* sdl = _window->SdlRenderer();
  Camera* cam = Camera::Main();
  SDL_Color bg = ToSdl(cam != nullptr ? cam->BackgroundColor() : _settings.background);
  SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(sdl);
  // Emptied before the early return, so without a main camera LastDrawOrder reports nothing, not
  // the drawables of an earlier frame.
  _drawOrder.clear();
  if (cam == nullptr) return;
  Engine::Rect view = cam->ViewRect(ScreenSize());
  for (Drawable* d : Drawable::All()) {
    // Inactive, dying or empty drawables are dropped before their bounds are asked for.
    if (!d->IsActiveAndEnabled() || d->IsDestroying() || !d->HasContent()) continue;
    Engine::Bounds b = d->WorldBounds();
    // Bounds are a centre and half sizes, while the view test takes a corner and full sizes:
    // centre 5 with extent 2 becomes x = 3, width 4.
    Engine::Rect box{b.center.x - b.extents.x, b.center.y - b.extents.y, b.extents.x * 2, b.extents.y * 2};
    if (view.Overlaps(box)) _drawOrder.push_back(d);
  }
  SortBackToFront(_drawOrder, _sortByY);
  for (Drawable* d : _drawOrder) d->Draw(*this, *cam);
}

void Renderer::EndFrame() {
  if (_window == nullptr) {
    _ui.Clear();
    // The requests are moved out before any callback runs, so a callback may ask for a new
    // screenshot without changing the list being walked; that one waits for the next frame. The
    // clear makes the moved-from vector surely empty.
    auto shots = std::move(_shots);
    _shots.clear();
    for (auto& s : shots)
      if (s.done) s.done(false, "no window: screenshots need a display");
    return;
  }
  if (!_drawing) {
    _ui.Clear();  // a screenshot asked for since BeginFrame waits for the next frame, drawn
    return;
  }
  DrawUiList();
  _ui.Clear();
  // After the UI, so that the picture includes it, and before the present, since SDL does not
  // promise the back buffer's contents afterwards.
  TakeScreenshots();
  SDL_RenderPresent(_window->SdlRenderer());
}

// Hands the innermost clip to SDL in whole pixels, rounded outwards so that partly covered pixels
// still show: a span from 10.4 to 20.2 becomes 10 to 21, 11 pixels wide.
void Renderer::ApplyClip() {
  SDL_Renderer* sdl = _window->SdlRenderer();
  if (_clips.empty()) {
    SDL_RenderSetClipRect(sdl, nullptr);
    return;
  }
  const Engine::Rect& c = _clips.back();
  SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
             std::max(0, static_cast<int>(std::ceil(c.XMax())) - static_cast<int>(std::floor(c.x))),
             std::max(0, static_cast<int>(std::ceil(c.YMax())) - static_cast<int>(std::floor(c.y)))};
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // SDL reads an empty clip as none; clip to nothing instead
  SDL_RenderSetClipRect(sdl, &r);
}

// Replays the commands in the order they were submitted, so later ones cover earlier ones. Clips
// nest through _clips, whose top is the area in force.
void Renderer::DrawUiList() {
  using Kind = UiDrawList::Command::Kind;
  _clips.clear();
  for (const auto& cmd : _ui.Commands()) {
    switch (cmd.kind) {
      case Kind::FillRect:
        FillRect(cmd.rect, cmd.color);
        break;
      case Kind::FillRoundedRect:
        FillRoundedRect(cmd.rect, cmd.radius, cmd.color);
        break;
      case Kind::Frame:
        DrawOutline(cmd.rect, cmd.thickness, cmd.color, cmd.radius);
        break;
      case Kind::Sprite:
        // For a sprite command the stored text is the sprite's name.
        DrawSprite(_ui.TextOf(cmd), cmd.rect, cmd.color, 0, false, false, cmd.fill, cmd.fillAmount,
                   cmd.keepAspect);
        break;
      case Kind::Text:
        DrawText(_ui.TextOf(cmd), cmd.rect, cmd.px, cmd.color, cmd.align, cmd.wrap);
        break;
      case Kind::PushClip: {
        Engine::Rect r = cmd.rect;
        // Stored already cut to the enclosing clip, so the top entry alone accounts for all outer
        // ones: 0 to 100 with 50 to 150 inside it leaves 50 to 100. Clips that do not meet get a
        // size of 0, which ApplyClip turns into drawing nothing.
        if (!_clips.empty()) {
          const Engine::Rect& o = _clips.back();
          float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
          float x1 = std::min(r.XMax(), o.XMax()), y1 = std::min(r.YMax(), o.YMax());
          r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        _clips.push_back(r);
        ApplyClip();
        break;
      }
      case Kind::PopClip:
        // A pop without a matching push is ignored.
        if (!_clips.empty()) _clips.pop_back();
        ApplyClip();
        break;
    }
  }
  // A push left without its pop must not clip what is drawn after the list.
  _clips.clear();
  ApplyClip();
}

void Renderer::TakeScreenshots() {
  if (_shots.empty()) return;
  // Moved out first, so that a callback asking for another screenshot adds it to the next batch
  // and does not disturb this loop.
  auto shots = std::move(_shots);
  _shots.clear();
  SDL_Renderer* sdl = _window->SdlRenderer();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl, &w, &h);
  // One read of the frame serves all waiting requests. The format has no alpha channel, so what
  // the blending left in the frame's alpha does not reach the picture.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB888);
  std::string error;
  if (s == nullptr)
    error = std::string("no memory for the picture: ") + SDL_GetError();
  else if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) != 0)
    error = std::string("the frame cannot be read back: ") + SDL_GetError();
  for (auto& shot : shots) {
    // An allocation or read failure is shared by all the requests, while encoding and writing can
    // fail for one and succeed for the next. Each callback is told its own outcome, with an empty
    // reason on success.
    std::string why = error;
    if (why.empty()) {
      if (auto png = EncodePng(s); !png) {
        why = std::string("cannot encode: ") + IMG_GetError();
      } else if (auto written = Base::WriteAtomic(Base::RealFileSystem(), shot.path, *png); !written.Ok()) {
        why = fmt::format("cannot write ({} failed): {}", written.StepName(), written.error.message());
      }
    }
    if (!why.empty()) Engine::Log::Error("Render", "screenshot {}: {}", shot.path, why);
    if (shot.done) shot.done(why.empty(), why);
  }
  if (s != nullptr) SDL_FreeSurface(s);
}

// Two passes: the plain sprite, then its silhouette in the added colour with additive blending.
// Alpha scales both passes, so a fading sprite loses its glow at the same rate.
void Renderer::DrawSpriteAdditive(std::string_view name, const Engine::Rect& r, Engine::Color add,
                                  float angleDeg, bool flipX, bool flipY) {
  DrawSprite(name, r, {1, 1, 1, add.a}, angleDeg, flipX, flipY);
  if (_window == nullptr || name.empty() || r.width <= 0 || r.height <= 0) return;
  // With nothing to add, the first pass is already the whole result and the silhouette need not be
  // fetched.
  if (add.r <= 0 && add.g <= 0 && add.b <= 0) return;
  const CachedTexture* tex = _textures->Silhouette(name, r.width, r.height);
  if (tex == nullptr) return;
  SDL_Texture* t = tex->Sdl();
  SDL_Color c = ToSdl(add);
  // Additive blending multiplies the source by its alpha and adds it to what is there, so the
  // sprite's own shading stays visible under the colour.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  auto flip =
      static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
  SDL_FRect dst{r.x, r.y, r.width, r.height};
  const SDL_Rect src{tex->x, tex->y, tex->width, tex->height};
  SDL_RenderCopyExF(_window->SdlRenderer(), t, &src, &dst, angleDeg, nullptr, flip);
}

// Rotation, flips and 9-slicing belong to FillMethod::None; the partial fills draw the picture
// upright and unflipped. The cache gets the box's size, before any aspect fitting, as the size
// wanted.
void Renderer::DrawSprite(std::string_view name, const Engine::Rect& box, Engine::Color tint, float angleDeg,
                          bool flipX, bool flipY, FillMethod fill, float fillAmount, bool keepAspect) {
  if (_window == nullptr || name.empty() || box.width <= 0 || box.height <= 0) return;
  const CachedTexture* tex = _textures->Sprite(name, box.width, box.height);
  if (tex == nullptr) return;
  const Engine::Rect r = keepAspect ? FitInside(box, tex->width, tex->height) : box;
  SDL_Renderer* sdl = _window->SdlRenderer();
  SDL_Texture* t = tex->Sdl();
  SDL_Color c = ToSdl(tint);
  // Colour and alpha modulation stay on the texture after a draw, so they are set before each use;
  // DrawSliced relies on the values set here.
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  fillAmount = Engine::Mathf::Clamp01(fillAmount);
  auto flip =
      static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
  SDL_FRect dst{r.x, r.y, r.width, r.height};
  // Packed art is a part of a larger page, so copies must name this rectangle; a null source would
  // draw the whole page.
  const SDL_Rect whole{tex->x, tex->y, tex->width, tex->height};
  switch (fill) {
    case FillMethod::None:
      // Slicing needs an upright, unflipped picture, because DrawSliced places its nine parts by
      // plain coordinates. A sliced sprite that is turned or flipped is stretched as a whole.
      if (tex->atlas != nullptr && tex->atlas->Sliced() && angleDeg == 0 && !flipX && !flipY)
        DrawSliced(*tex, r);
      else
        SDL_RenderCopyExF(sdl, t, &whole, &dst, angleDeg, nullptr, flip);
      return;
    case FillMethod::Horizontal: {
      // Source and target are cut by the same share, so the picture is revealed from the left and
      // not squeezed: at 0.25, a 64 pixel wide source gives its first 16 pixels to a quarter of
      // the target.
      SDL_Rect src{tex->x, tex->y, static_cast<int>(std::lround(static_cast<float>(tex->width) * fillAmount)),
                   tex->height};
      dst.w *= fillAmount;
      if (src.w > 0) SDL_RenderCopyF(sdl, t, &src, &dst);
      return;
    }
    case FillMethod::Vertical: {
      // Fills from the bottom up: at 0.3, a source 100 high gives its last 30 rows, starting at
      // row 70, and the target starts 70% of the way down.
      int shown = static_cast<int>(std::lround(static_cast<float>(tex->height) * fillAmount));
      SDL_Rect src{tex->x, tex->y + tex->height - shown, tex->width, shown};
      dst.y += dst.h * (1 - fillAmount);
      dst.h *= fillAmount;
      if (shown > 0) SDL_RenderCopyF(sdl, t, &src, &dst);
      return;
    }
    case FillMethod::Radial360: {
      if (fillAmount <= 0) return;
      // A fan from the centre, clockwise from the top; the rectangle's corners are fan points
      // too, so every edge of the fan lies on one side of the rectangle.
      const float hw = r.width * 0.5f, hh = r.height * 0.5f, end = fillAmount * 2 * Engine::Mathf::PI;
      // The angle from straight up to the top right corner, 45 degrees for a square and more for a
      // wide rectangle. The other three corners follow by symmetry.
      const float corner = std::atan2(hw, hh);
      float angles[12];
      int n = 0;
      angles[n++] = 0;
      // Corners are listed in growing angle and kept only before the end, so the fan stays in
      // clockwise order. Half of a square gives 0, 45, 135 and 180 degrees: four rim points and
      // three triangles. At most six angles are stored.
      for (float a :
           {corner, Engine::Mathf::PI - corner, Engine::Mathf::PI + corner, 2 * Engine::Mathf::PI - corner})
        if (a < end) angles[n++] = a;
      angles[n++] = end;
      // Scratch, emptied at each use: it holds nothing between calls, so one serves every world.
      static std::vector<SDL_Vertex> v;
      static std::vector<int> idx;
      v.clear();
      idx.clear();
      // Texture coordinates of the picture's own rectangle (a part of its page for packed art).
      const float u0 = static_cast<float>(tex->x) / static_cast<float>(tex->TextureWidth());
      const float v0 = static_cast<float>(tex->y) / static_cast<float>(tex->TextureHeight());
      const float du = static_cast<float>(tex->width) / static_cast<float>(tex->TextureWidth());
      const float dv = static_cast<float>(tex->height) / static_cast<float>(tex->TextureHeight());
      auto vertex = [&](float x, float y) {
        v.push_back({{x, y}, c, {u0 + (x - r.x) / r.width * du, v0 + (y - r.y) / r.height * dv}});
      };
      Engine::Vector2 mid = r.Center();
      vertex(mid.x, mid.y);
      for (int i = 0; i < n; ++i) {
        float dx = std::sin(angles[i]), dy = -std::cos(angles[i]);
        // Walks from the centre along the direction until the nearer edge is hit. A direction
        // parallel to a pair of edges never meets them, so its distance is made huge and the other
        // pair decides, without a division by almost zero.
        float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        vertex(mid.x + dx * k, mid.y + dy * k);
      }
      // Vertex 0 is the centre and the rim points are 1 to n, so n points make n - 1 triangles.
      for (int i = 1; i < n; ++i) idx.insert(idx.end(), {0, i, i + 1});
      // The tint is carried by the vertices, so the texture's own modulation is put back to
      // neutral.
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      SDL_RenderGeometry(sdl, t, v.data(), static_cast<int>(v.size()), idx.data(),
                         static_cast<int>(idx.size()));
      return;
    }
  }
}

// Cuts source and target at four positions on each axis and copies the nine cells between them.
// The slice values are left, top, right and bottom, in texture pixels; the scale, which must not
// be 0, converts them to screen pixels.
void Renderer::DrawSliced(const CachedTexture& tex, const Engine::Rect& dst) {
  // Borders keep one screen pixel per unit of the source drawing; a rectangle too small for them
  // shrinks them in proportion, so corners never overlap.
  const AtlasEntry& e = *tex.atlas;
  float l = static_cast<float>(e.slice[0]) / e.scale, t = static_cast<float>(e.slice[1]) / e.scale;
  float r = static_cast<float>(e.slice[2]) / e.scale, b = static_cast<float>(e.slice[3]) / e.scale;
  // Left and right borders of 10 in a width of 12 give k = 0.6 and become 6 each, leaving no
  // middle. Only the target shrinks; the source cells keep their full borders.
  if (l + r > dst.width) {
    const float k = dst.width / (l + r);
    l *= k;
    r *= k;
  }
  if (t + b > dst.height) {
    const float k = dst.height / (t + b);
    t *= k;
    b *= k;
  }
  const int sx[4] = {tex.x, tex.x + e.slice[0], tex.x + tex.width - e.slice[2], tex.x + tex.width};
  const int sy[4] = {tex.y, tex.y + e.slice[1], tex.y + tex.height - e.slice[3], tex.y + tex.height};
  const float dx[4] = {dst.x, dst.x + l, dst.XMax() - r, dst.XMax()};
  const float dy[4] = {dst.y, dst.y + t, dst.YMax() - b, dst.YMax()};
  SDL_Renderer* sdl = _window->SdlRenderer();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      SDL_FRect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // A border of 0, or a middle squeezed away, makes an empty cell, which is skipped.
      if (src.w > 0 && src.h > 0 && to.w > 0 && to.h > 0) SDL_RenderCopyF(sdl, tex.Sdl(), &src, &to);
    }
}

void Renderer::DrawText(std::string_view text, const Engine::Rect& r, int32_t px, Engine::Color c,
                        TextAlign align, bool wrap) {
  if (_window == nullptr || text.empty() || !_font.IsOpen()) return;
  // The cached layout holds offsets, not text. They fit this text because the text itself is part
  // of the cache key.
  const TextLayout& layout = LayoutFor(text, px, wrap ? r.width : 0);
  auto a = static_cast<int32_t>(align);
  // The alignment values must run row by row, three columns to a row: 5 gives column 2 and row 1,
  // which is right and middle.
  int32_t col = a % 3, row = a / 3;
  // A layout taller than the box gets a negative offset here when centred or bottom aligned, so it
  // sticks out of the box; clipping is left to the clip commands.
  float y = r.y + (row == 0 ? 0 : row == 1 ? (r.height - layout.height) * 0.5f : r.height - layout.height);
  SDL_Renderer* sdl = _window->SdlRenderer();
  SDL_Color sc = ToSdl(c);
  for (const TextLine& line : layout.lines) {
    const CachedTexture* tex = _textures->TextLine(text.substr(line.offset, line.length), px);
    if (tex != nullptr) {
      float x = r.x + (col == 0 ? 0 : col == 1 ? (r.width - line.width) * 0.5f : r.width - line.width);
      // Whole pixel positions and the texture's own size keep the glyphs from being resampled and
      // blurred.
      SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(tex->width),
                    static_cast<float>(tex->height)};
      SDL_SetTextureColorMod(tex->texture.get(), sc.r, sc.g, sc.b);
      SDL_SetTextureAlphaMod(tex->texture.get(), sc.a);
      SDL_RenderCopyF(sdl, tex->texture.get(), nullptr, &dst);
    }
    // Advances even when a line has no texture, so such a line still takes up its height.
    y += layout.lineHeight;
  }
}

void Renderer::FillRect(const Engine::Rect& r, Engine::Color c) {
  if (_window == nullptr) return;
  SDL_Renderer* sdl = _window->SdlRenderer();
  SDL_Color sc = ToSdl(c);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl, sc.r, sc.g, sc.b, sc.a);
  SDL_FRect f{r.x, r.y, r.width, r.height};
  SDL_RenderFillRectF(sdl, &f);
}

// The caller must have checked for a window. Five points give the triangles 0-1-2, 0-2-3 and
// 0-3-4; fewer than three points draw nothing.
void Renderer::FillPolygon(const std::vector<Engine::Vector2>& outline, Engine::Color c) {
  // Convex outlines only: a fan from the first point.
  if (outline.size() < 3) return;
  SDL_Color sc = ToSdl(c);
  // Scratch, emptied at each use: it holds nothing between calls, so one serves every world.
  static std::vector<SDL_Vertex> v;
  static std::vector<int> idx;
  v.clear();
  idx.clear();
  for (auto p : outline) v.push_back({{p.x, p.y}, sc, {0, 0}});
  for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  SDL_RenderGeometry(_window->SdlRenderer(), nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void Renderer::FillRoundedRect(const Engine::Rect& r, float radius, Engine::Color c) {
  if (_window == nullptr || r.width <= 0 || r.height <= 0) return;
  // A radius of half a pixel or less would not show, so the plain rectangle is drawn instead of a
  // polygon.
  if (radius <= 0.5f) return FillRect(r, c);
  RoundedOutline(r, radius, CornerSegments(radius), _polygon);
  FillPolygon(_polygon, c);
}

void Renderer::DrawOutline(const Engine::Rect& r, float thickness, Engine::Color c, float radius) {
  if (_window == nullptr || r.width <= 0 || r.height <= 0 || thickness <= 0) return;
  // At half the shorter side the border already fills the whole rectangle; anything thicker would
  // give the inner outline a negative size.
  thickness = std::min(thickness, std::min(r.width, r.height) * 0.5f);
  if (radius <= 0.5f) {
    FillRect({r.x, r.y, r.width, thickness}, c);
    FillRect({r.x, r.YMax() - thickness, r.width, thickness}, c);
    // The side bars stop short of the top and bottom ones, so a translucent colour is not blended
    // twice at the corners. For 100 x 40 with thickness 4, the sides are 4 x 32.
    FillRect({r.x, r.y + thickness, thickness, r.height - 2 * thickness}, c);
    FillRect({r.XMax() - thickness, r.y + thickness, thickness, r.height - 2 * thickness}, c);
    return;
  }
  // A ring: the outer rounded outline stitched to the inner one, point by point.
  int32_t seg = CornerSegments(radius);
  // Scratch, emptied at each use: it holds nothing between calls, so one serves every world.
  static std::vector<Engine::Vector2> inner;
  RoundedOutline(r, radius, seg, _polygon);
  // Taking the thickness off the radius keeps both arcs on the same centre, so the ring is equally
  // wide round the corner. Using the same seg gives both outlines the same number of points, which
  // the stitching below needs.
  RoundedOutline({r.x + thickness, r.y + thickness, r.width - 2 * thickness, r.height - 2 * thickness},
                 std::max(0.0f, radius - thickness), seg, inner);
  SDL_Color sc = ToSdl(c);
  static std::vector<SDL_Vertex> v;
  static std::vector<int> idx;
  v.clear();
  idx.clear();
  const int n = static_cast<int>(_polygon.size());
  for (int i = 0; i < n; ++i) {
    v.push_back({{_polygon[static_cast<size_t>(i)].x, _polygon[static_cast<size_t>(i)].y}, sc, {0, 0}});
    v.push_back({{inner[static_cast<size_t>(i)].x, inner[static_cast<size_t>(i)].y}, sc, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    // Outer points have even numbers and inner ones odd. Each step joins pair i to the next with
    // two triangles, and the modulo joins the last pair to the first. Radius 10 gives 5 segments,
    // 24 pairs and 144 indices.
    int a = 2 * i, b = 2 * ((i + 1) % n);
    idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
  }
  SDL_RenderGeometry(_window->SdlRenderer(), nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void Renderer::FillTriangles(std::span<const ScreenVertex> vertices, std::span<const int32_t> indices) {
  static_assert(sizeof(int32_t) == sizeof(int), "SDL takes int indices");
  if (_window == nullptr || indices.size() < 3) return;
  const auto n = static_cast<int32_t>(vertices.size());
  // All indices are checked before anything is drawn, because they are used to look up vertices;
  // an empty vertex list fails here too.
  for (int32_t i : indices)
    if (i < 0 || i >= n) return;
  // Scratch, emptied at each use: it holds nothing between calls, so one serves every world.
  static std::vector<SDL_Vertex> v;
  v.clear();
  for (const ScreenVertex& p : vertices) v.push_back({{p.position.x, p.position.y}, ToSdl(p.color), {0, 0}});
  SDL_Renderer* sdl = _window->SdlRenderer();
  // Untextured geometry is blended by the renderer's draw mode, which an earlier call may have
  // changed.
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(sdl, nullptr, v.data(), n, reinterpret_cast<const int*>(indices.data()),
                     static_cast<int>(indices.size() / 3 * 3));
}

}  // namespace Render
