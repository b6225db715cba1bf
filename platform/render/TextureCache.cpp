/*
 * Turns sprite names and lines of text into SDL textures for one renderer. Sprite looks from the
 * cheapest source to the last resort: cached texture, picture bytes, PNG, atlas rectangle, painted
 * placeholder. Silhouette starts from what Sprite chose and rebuilds its pixels in white, while
 * TextLine goes straight to the font. Textures of their own pass through Insert into the budgeted
 * cache; atlas pages and the views onto them sit outside it until LoadAtlas replaces them or the
 * object dies. Cache keys share one scratch string, so a key must be used before the next one is
 * built.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Atlas.h"
#include "platform/render/Font.h"
#include "platform/render/Pictures.h"
#include "platform/render/Placeholder.h"
#include "platform/render/SpriteList.h"

namespace Render {
namespace {

// Far above any sprite picture the game ships.
constexpr size_t MAX_PNG_BYTES = size_t{64} << 20;

// The picture of a PNG file, read through the one file open (SDL's own would block on a pipe);
// null and the reason otherwise.
SDL_Surface* LoadPicture(const std::filesystem::path& path, std::string& why) {
  std::vector<uint8_t> bytes;
  if (auto bad = Base::ReadWholeFile(path, MAX_PNG_BYTES, bytes)) {
    why = bad.message();
    return nullptr;
  }
  // The stream reads from bytes without copying, so the vector must live until decoding ends; the
  // size cap keeps the int cast in range. The 1 makes IMG_Load_RW close the stream, on failure
  // too.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = rw == nullptr ? nullptr : IMG_Load_RW(rw, 1);
  if (s == nullptr) why = IMG_GetError();
  return s;
}

}  // namespace

void TextureDeleter::operator()(SDL_Texture* t) const noexcept {
  if (t != nullptr) SDL_DestroyTexture(t);
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, Font& font,
                           size_t budgetBytes)
    : _renderer(renderer),
      _spritesDir(std::move(spritesDir)),
      _font(font),
      _cache(budgetBytes),
      _atlas(std::make_unique<AtlasIndex>()) {}

// A future's own destructor would wait for its worker but leak the decoded surface, so the
// surfaces are collected here.
TextureCache::~TextureCache() {
  DropDecoding();
}

void TextureCache::DropDecoding() noexcept {
  // get() blocks until the worker is done. Futures that Page already took are no longer valid and
  // are skipped; a failed decode holds null, which SDL_FreeSurface ignores.
  for (auto& f : _decoding)
    if (f.valid()) SDL_FreeSurface(f.get().picture);
  _decoding.clear();
}

int32_t TextureCache::Bucket(float px) noexcept {
  // Rounds up in steps that grow with size: 8 up to 64, 16 up to 256, then 32. For example 70.2
  // becomes 71, then (71 + 15) / 16 * 16 = 80, and 300 becomes 320. Anything under 8 gives 8.
  auto v = static_cast<int32_t>(std::ceil(std::clamp(px, 8.0f, 512.0f)));
  int32_t step = v <= 64 ? 8 : v <= 256 ? 16 : 32;
  return std::min(512, (v + step - 1) / step * step);
}

// Negative numbers are left out: "hero" gives "f:hero" as a file and "p80x64:hero" as a
// placeholder. The size stands before the first colon, so a colon inside the text cannot be
// confused with it. The returned view points into _key and the next call overwrites it.
std::string_view TextureCache::Key(char kind, std::string_view text, int32_t a, int32_t b) {
  _key.clear();
  _key.push_back(kind);
  if (a >= 0) _key.append(std::to_string(a));
  if (b >= 0) _key.append("x").append(std::to_string(b));
  _key.append(":").append(text);
  return _key;
}

// Takes ownership of the surface and frees it whether or not the texture is made. A null surface
// gives null, so callers can pass a painter's result straight in.
const CachedTexture* TextureCache::Insert(std::string_view key, SDL_Surface* surface, bool fromFile) {
  if (surface == nullptr) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, surface);
  // The size is copied out because the surface is gone by the time it is logged and stored.
  int32_t w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (t == nullptr) {
    Engine::Log::Error("Render", "texture of {}x{} cannot be made: {}", w, h, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  CachedTexture value{TexturePtr(t), w, h, fromFile};
  // The cost counts four bytes a pixel: an 80x64 placeholder weighs 20480 bytes against the
  // budget.
  return &_cache.Insert(key, std::move(value), static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
}

const CachedTexture* TextureCache::LoadPng(std::string_view name) {
  if (!SpriteList::IsSafeFileName(name))
    return nullptr;  // a name that would leave the folder is never a file
  std::filesystem::path path = _spritesDir / (std::string(name) + ".png");
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // With the file gone there is nothing to retry; dropping the entry lets Sprite go to the atlas
    // again.
    if (auto it = _retryAt.find(name); it != _retryAt.end()) _retryAt.erase(it);
    return nullptr;
  }
  std::string why;
  SDL_Surface* s = LoadPicture(path, why);
  if (s == nullptr) {
    if (_logged.emplace(name).second)
      Engine::Log::Error("Render", "sprite {} cannot be loaded: {}; its placeholder stands in", path.string(),
                         why);
    // A failure at 10.0 s sets the next attempt to 12.0 s, and each further failure moves it on
    // again.
    _retryAt.insert_or_assign(std::string(name), Engine::Time::RealtimeAsDouble() + RETRY_SECONDS);
    return nullptr;
  }
  if (auto it = _retryAt.find(name); it != _retryAt.end()) _retryAt.erase(it);
  // Forgetting the logged failure means a file that breaks again later is reported again.
  if (auto it = _logged.find(name); it != _logged.end()) _logged.erase(it);
  return Insert(Key('f', name), s, true);
}

std::optional<std::string> TextureCache::LoadAtlas(const std::filesystem::path& index) {
  // The views go first because they hold raw pointers to the page textures and atlas entries
  // replaced below. Sprite pointers handed out earlier for atlas art end here too.
  _atlasViews.clear();
  _pages.clear();
  _pageFailed.clear();
  _pageBytes = 0;
  DropDecoding();
  // The page lists are sized from the index even when loading reports an error, so they stay in
  // step with Pages().
  auto bad = _atlas->Load(index);
  _pages.resize(_atlas->Pages().size());
  _pageFailed.assign(_atlas->Pages().size(), false);
  // The menus' pages decode while the start-up runs; only the texture upload waits for first use.
  _decoding.resize(_atlas->Pages().size());
  for (size_t i = 0; i < _decoding.size(); ++i)
    if (_atlas->Pages()[i].preload)
      _decoding[i] = std::async(std::launch::async, [file = _atlas->Pages()[i].file] {
        Decoded d;
        d.picture = LoadPicture(file, d.why);
        return d;
      });
  return bad;
}

SDL_Texture* TextureCache::Page(int32_t index) {
  // A negative index turns into a huge unsigned value, so the one range check below rejects it as
  // well.
  const auto i = static_cast<size_t>(index);
  if (i >= _pages.size()) return nullptr;
  // A failed page returns its null pointer here, without touching the disk again until LoadAtlas
  // resets the flags.
  if (_pages[i] != nullptr || _pageFailed[i]) return _pages[i].get();
  const AtlasPage& page = _atlas->Pages()[i];
  std::string why;
  SDL_Surface* s = nullptr;
  if (i < _decoding.size() && _decoding[i].valid()) {
    // Waits if the worker is still decoding. get() also hands over the surface and leaves the
    // future invalid, so DropDecoding will not free it a second time.
    Decoded d = _decoding[i].get();
    s = d.picture;
    why = std::move(d.why);
  } else {
    s = LoadPicture(page.file, why);
  }
  // Rectangles and page sizes come from the index, so a picture of another size would make sprites
  // sample the wrong area.
  if (s != nullptr && (s->w != page.width || s->h != page.height)) {
    why = fmt::format("it is {}x{}, the index says {}x{}", s->w, s->h, page.width, page.height);
    SDL_FreeSurface(s);
    s = nullptr;
  }
  SDL_Texture* t = s == nullptr ? nullptr : SDL_CreateTextureFromSurface(_renderer, s);
  if (s != nullptr) {
    if (t == nullptr) why = SDL_GetError();
    SDL_FreeSurface(s);
  }
  if (t == nullptr) {
    _pageFailed[i] = true;
    Engine::Log::Error("Render", "art page {} cannot be loaded: {}; its sprites fall back to placeholders",
                       page.file.string(), why);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  _pages[i].reset(t);
  // Pages are counted apart from the cache's cost and are not evicted by its budget.
  _pageBytes += static_cast<size_t>(page.width) * static_cast<size_t>(page.height) * 4u;
  return t;
}

const CachedTexture* TextureCache::FromAtlas(std::string_view name) {
  if (auto it = _atlasViews.find(name); it != _atlasViews.end()) return &it->second;
  const AtlasEntry* e = _atlas->Find(name);
  if (e == nullptr) return nullptr;
  // A PNG under the sprites folder still wins over the packed art.
  if (const CachedTexture* t = LoadPng(name)) return t;
  SDL_Texture* page = Page(e->page);
  if (page == nullptr) return nullptr;
  const AtlasPage& p = _atlas->Pages()[static_cast<size_t>(e->page)];
  // The view owns no texture: page is a raw pointer into _pages, so destroying a view leaves the
  // shared page alone.
  CachedTexture view{nullptr, e->w, e->h, true, page, e->x, e->y, p.width, p.height, e};
  // References into an unordered_map survive rehashing, so adding more views keeps this pointer
  // valid.
  return &_atlasViews.emplace(std::string(name), std::move(view)).first->second;
}

const CachedTexture* TextureCache::Sprite(std::string_view name, float widthPx, float heightPx) {
  if (const CachedTexture* t = _cache.Find(Key('f', name))) return t;
  if (Pictures::IsPicture(name)) {
    // Decoded once; bytes that are not a picture draw the placeholder like a missing sprite.
    if (auto bytes = Pictures::Find(name); bytes != nullptr && !bytes->empty()) {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      if (SDL_Surface* s = rw == nullptr ? nullptr : IMG_Load_RW(rw, 1))
        return Insert(Key('f', name), s, true);
    }
  }
  // An entry here means the PNG failed. Until its time comes, both the atlas and the PNG are
  // skipped and the placeholder is drawn.
  auto retry = _retryAt.find(name);
  if (retry != _retryAt.end() && Engine::Time::RealtimeAsDouble() >= retry->second) {
    if (const CachedTexture* t = LoadPng(name)) return t;
    // LoadPng may have erased or updated the entry, so the old iterator cannot be trusted.
    retry = _retryAt.find(name);
  }

  if (retry == _retryAt.end())
    if (const CachedTexture* t = FromAtlas(name)) return t;

  int32_t bw = Bucket(widthPx), bh = Bucket(heightPx);
  // This lookup precedes the PNG check so that drawing a known placeholder size costs no file
  // access.
  if (const CachedTexture* t = _cache.Find(Key('p', name, bw, bh))) return t;
  // First use at this size: a PNG dropped in since the last look replaces the placeholder.
  if (retry == _retryAt.end())
    if (const CachedTexture* t = LoadPng(name)) return t;

  if (_placeholderLogged.emplace(name).second)
    Engine::Log::Warning("Render", "sprite {} has no art; its placeholder stands in", name);
  SpriteEntry entry = SpriteList::Get().Resolve(name);
  return Insert(Key('p', name, bw, bh), PaintPlaceholder(entry, bw, bh, _font), false);
}

const CachedTexture* TextureCache::Silhouette(std::string_view name, float widthPx, float heightPx) {
  // The base may be evicted by the Insert at the end, so its fields are read before then.
  const CachedTexture* base = Sprite(name, widthPx, heightPx);
  if (base == nullptr) return nullptr;
  const bool file = base->fromFile;
  // File art has one silhouette whatever size is asked, keyed "s:name"; placeholders get one per
  // bucketed size, such as "s80x64:name".
  const int32_t bw = file ? -1 : Bucket(widthPx), bh = file ? -1 : Bucket(heightPx);
  if (const CachedTexture* t = _cache.Find(Key('s', name, bw, bh))) return t;
  SDL_Surface* picture = nullptr;
  std::string why;
  if (base->page != nullptr) {
    // Cut from the page file: the page texture cannot be read back.
    if (SDL_Surface* page = LoadPicture(_atlas->Pages()[static_cast<size_t>(base->atlas->page)].file, why)) {
      picture = SDL_CreateRGBSurfaceWithFormat(0, base->width, base->height, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_Rect src{base->x, base->y, base->width, base->height};
      // Without blending, the blit copies colour and alpha as they are instead of mixing them into
      // the empty surface.
      SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
      if (picture != nullptr) SDL_BlitSurface(page, &src, picture, nullptr);
      SDL_FreeSurface(page);
    }
  } else if (file) {
    picture = LoadPicture(_spritesDir / (std::string(name) + ".png"), why);
  } else {
    picture = PaintPlaceholder(SpriteList::Get().Resolve(name), bw, bh, _font);
  }
  if (picture == nullptr) return nullptr;
  // RGBA32 puts the bytes in R, G, B, A order on every platform, which the loop below relies on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(picture);
  if (s == nullptr) return nullptr;
  SDL_LockSurface(s);
  for (int32_t y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, since they may be padded beyond width * 4.
    auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    // The fourth byte is left alone: 30, 60, 90, 128 becomes 255, 255, 255, 128.
    for (int32_t x = 0; x < s->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
  }
  SDL_UnlockSurface(s);
  return Insert(Key('s', name, bw, bh), s, file);
}

const CachedTexture* TextureCache::TextLine(std::string_view line, int32_t px) {
  if (line.empty()) return nullptr;
  // Normalizing before the key is built lets sizes that normalize alike share one texture.
  px = Font::NormalizeSize(px);
  if (const CachedTexture* t = _cache.Find(Key('t', line, px))) return t;
  SDL_Surface* s = _font.RenderLine(line, px);
  if (s == nullptr) return nullptr;
  return Insert(Key('t', line, px), s, false);
}

}  // namespace Render
