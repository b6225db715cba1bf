#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/LruCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Render {

class Font;

struct TextureDeleter {
  void operator()(SDL_Texture* t) const noexcept;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct CachedTexture {
  TexturePtr texture;
  int32_t width = 0;
  int32_t height = 0;
  bool fromFile = false;  // a PNG, not a placeholder
};

// Textures of one window's renderer: sprites by name and rendered lines of text, kept within a
// byte budget (least recently used go first).
//
// A sprite is its PNG under spritesDir when one exists, else its placeholder painted from the
// sprite list at about the size asked for (sizes are bucketed, so a few textures serve every zoom).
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

  [[nodiscard]] size_t Count() const noexcept { return _cache.Size(); }
  [[nodiscard]] size_t Bytes() const noexcept { return _cache.Cost(); }

  // Placeholder sizes are rounded up to these steps and capped, so the cache holds few sizes.
  [[nodiscard]] static int32_t Bucket(float px) noexcept;

 private:
  // The cache key of a kind ('f' file, 'p' placeholder, 't' text) in the scratch string.
  std::string_view Key(char kind, std::string_view text, int32_t a = -1, int32_t b = -1);
  const CachedTexture* Insert(std::string_view key, SDL_Surface* surface, bool fromFile);
  const CachedTexture* LoadPng(std::string_view name);

  SDL_Renderer* _renderer;
  std::filesystem::path _spritesDir;
  Font& _font;
  LruCache<CachedTexture> _cache;
  std::unordered_map<std::string, double, StringHash, std::equal_to<>>
      _retryAt;  // sprite -> real time of the next PNG attempt
  std::unordered_set<std::string, StringHash, std::equal_to<>>
      _logged;       // sprites whose PNG failure was logged
  std::string _key;  // scratch, kept to avoid allocating per draw
};

}  // namespace Render
