#pragma once
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/LruCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Render {

class Font;
class AtlasIndex;

struct TextureDeleter {
  void operator()(SDL_Texture* t) const noexcept;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct AtlasEntry;

// A picture to draw: a texture of its own, or a rectangle of an atlas page.
struct CachedTexture {
  TexturePtr texture;  // owned; null for an atlas rectangle
  int32_t width = 0;   // of the picture (the rectangle)
  int32_t height = 0;
  bool fromFile = false;        // a PNG or the packed art, not a placeholder
  SDL_Texture* page = nullptr;  // the atlas page, for an atlas rectangle
  int32_t x = 0, y = 0;         // the rectangle's corner in the page
  int32_t pageWidth = 0, pageHeight = 0;
  const AtlasEntry* atlas = nullptr;  // its entry (slice borders), for an atlas rectangle

  [[nodiscard]] SDL_Texture* Sdl() const noexcept { return page != nullptr ? page : texture.get(); }
  [[nodiscard]] int32_t TextureWidth() const noexcept { return page != nullptr ? pageWidth : width; }
  [[nodiscard]] int32_t TextureHeight() const noexcept { return page != nullptr ? pageHeight : height; }
};

// Textures of one window's renderer: sprites by name and rendered lines of text, kept within a
// byte budget (least recently used go first).
//
// A sprite is its PNG under spritesDir when one exists, else its rectangle in the packed art (see
// LoadAtlas), else its placeholder painted from the sprite list at about the size asked for (sizes
// are bucketed, so a few textures serve every zoom; a name that falls to its placeholder is logged
// once). Atlas pages are decoded at their first use and kept for the cache's life; a page that
// cannot be decoded is logged once and its sprites fall back to their placeholders.
// A PNG that fails to load is logged once, the placeholder stands in, and the file is tried again
// after RETRY_SECONDS of real time: a failure is never kept for the whole run.
class TextureCache {
 public:
  static constexpr double RETRY_SECONDS = 2.0;

  TextureCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, Font& font, size_t budgetBytes);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;  // owns textures of one renderer
  TextureCache& operator=(const TextureCache&) = delete;

  // Null only when the renderer cannot make a texture at all. Valid until the next call.
  const CachedTexture* Sprite(std::string_view name, float widthPx, float heightPx);
  // The sprite's shape in white, with its alpha (for colour added on top of it); null as Sprite.
  const CachedTexture* Silhouette(std::string_view name, float widthPx, float heightPx);
  // A white picture of one line of text at px (tint it with colour modulation); null for an
  // empty line or without a font.
  const CachedTexture* TextLine(std::string_view line, int32_t px);

  // Reads the packed art's index; on a damaged one the art stays empty and the reason is returned.
  std::optional<std::string> LoadAtlas(const std::filesystem::path& index);
  [[nodiscard]] const AtlasIndex& Atlas() const noexcept { return *_atlas; }

  [[nodiscard]] size_t Count() const noexcept { return _cache.Size(); }
  // Every texture's bytes: the cache's and the decoded atlas pages'.
  [[nodiscard]] size_t Bytes() const noexcept { return _cache.Cost() + _pageBytes; }
  [[nodiscard]] size_t PageBytes() const noexcept { return _pageBytes; }

  // Placeholder sizes are rounded up to these steps and capped, so the cache holds few sizes.
  [[nodiscard]] static int32_t Bucket(float px) noexcept;

 private:
  // The cache key of a kind ('f' file, 'p' placeholder, 't' text) in the scratch string.
  std::string_view Key(char kind, std::string_view text, int32_t a = -1, int32_t b = -1);
  const CachedTexture* Insert(std::string_view key, SDL_Surface* surface, bool fromFile);
  const CachedTexture* LoadPng(std::string_view name);
  // The sprite's atlas rectangle, its page decoded on first use; null when the art has none.
  const CachedTexture* FromAtlas(std::string_view name);
  SDL_Texture* Page(int32_t index);

  SDL_Renderer* _renderer;
  std::filesystem::path _spritesDir;
  Font& _font;
  LruCache<CachedTexture> _cache;
  std::unordered_map<std::string, double, StringHash, std::equal_to<>>
      _retryAt;  // sprite -> real time of the next PNG attempt
  std::unordered_set<std::string, StringHash, std::equal_to<>>
      _logged;       // sprites whose PNG failure was logged
  std::string _key;  // scratch, kept to avoid allocating per draw
  std::unique_ptr<AtlasIndex> _atlas;
  std::vector<TexturePtr> _pages;  // by page index; null until decoded
  std::vector<bool> _pageFailed;   // decoding failed once: not tried again
  // Pages being decoded ahead: the picture, or null and why. Taken (and waited for) at first use.
  struct Decoded {
    SDL_Surface* picture = nullptr;
    std::string why;
  };
  std::vector<std::future<Decoded>> _decoding;
  void DropDecoding() noexcept;
  size_t _pageBytes = 0;
  std::unordered_map<std::string, CachedTexture, StringHash, std::equal_to<>> _atlasViews;
  std::unordered_set<std::string, StringHash, std::equal_to<>> _placeholderLogged;
};

}  // namespace Render
