/*
 * Connects animation assets and components to the engine's registries. The loaders turn a path
 * into a shared asset, or log an error and return null. The template fields take an asset key from
 * JSON, fetch the asset through LoadForTemplate and hand it to the component's setter. Controllers
 * pass through a per-runtime cache on the way, while other assets go to Assets::Load each time.
 */
#include "platform/animation/Registration.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/JsonRead.h"
#include "platform/animation/SpriteLibrary.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"

namespace Animation {
namespace {

// Controllers named by templates, per runtime: read-only once loaded, so every instance of a
// template (a pool growing by hundreds) shares one instead of parsing the file again. A failed
// load is not kept.
struct TemplateControllers {
  std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> byKey;
};

template <typename Asset>
std::shared_ptr<Asset> LoadForTemplate(const std::string& key) {
  if constexpr (std::is_same_v<Asset, AnimatorController>) {
    // Must stay a reference: the emplace below has to reach the runtime's own map, not a copy.
    auto& loaded = Engine::RuntimeService<TemplateControllers>::GetOrDetached().byKey;
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    auto asset = Engine::Assets::Load<Asset>(key);
    if (asset) loaded.emplace(key, asset);
    return asset;
  } else {
    return Engine::Assets::Load<Asset>(key);
  }
}

// An asset key field: the asset, or an error for the template.
template <typename Asset, typename Set>
auto AssetField(Set set) {
  // Captures set by value because the returned function outlives this call. A null value clears
  // the asset, and a value that is neither null nor a string is refused with false, with no error
  // added here.
  return [set](auto& component, const nlohmann::json& j, Engine::FieldContext& ctx) {
    if (j.is_null()) {
      set(component, nullptr);
      return true;
    }
    if (!j.is_string()) return false;
    auto asset = LoadForTemplate<Asset>(j.get<std::string>());
    if (!asset) {
      ctx.Error("no asset '" + j.get<std::string>() + "'");
      return true;  // reported; the rest of the template still builds
    }
    set(component, std::move(asset));
    return true;
  };
}

}  // namespace

void RegisterComponents() {
  using Engine::Assets;
  Assets::RegisterLoader<AnimatorController>({".json"}, "animations", [](const std::filesystem::path& path) {
    auto result = AnimatorController::FromFile(path);
    if (!result.controller) Engine::Log::Error("Animation", "{}", result.error);
    return result.controller;
  });
  // Clips register the same folder and suffix as controllers, so the type asked of Load tells them
  // apart, not the path.
  Assets::RegisterLoader<AnimationClip>({".json"}, "animations", [](const std::filesystem::path& path) {
    std::string error;
    std::shared_ptr<AnimationClip> clip;
    if (auto text = JsonRead::ReadFile(path))
      clip = AnimationClip::FromJsonText(path.stem().string(), *text, error);
    // An empty error here means that the text was never parsed, since ReadFile failed; ReadFile
    // has then logged its own warning as well.
    if (!clip) Engine::Log::Error("Animation", "{}", error.empty() ? "cannot read " + path.string() : error);
    return clip;
  });
  Assets::RegisterLoader<SpriteLibraryAsset>(
      {".json"}, "spritelibraries", [](const std::filesystem::path& path) {
        std::shared_ptr<SpriteLibraryAsset> asset;
        // Assumes a failed read; once there is text, the parse result replaces it. The file's stem
        // names the asset, so looks/hero.json becomes "hero".
        std::string error = "cannot read " + path.string();
        if (auto text = JsonRead::ReadFile(path)) {
          auto result = SpriteLibraryAsset::FromJsonText(path.stem().string(), *text);
          asset = result.asset;
          error = result.error;
        }
        if (!asset) Engine::Log::Error("Animation", "{}", error);
        return asset;
      });

  using Engine::ComponentRegistry;
  ComponentRegistry::Register<Animator>("Animator")
      .Custom("controller",
              AssetField<AnimatorController>(
                  [](Animator& a, std::shared_ptr<AnimatorController> c) { a.SetController(std::move(c)); }))
      .Field("updateMode", &Animator::_updateMode)
      .Field("speed", &Animator::_speed);
  // A null asset key detaches the library, after which Resolve returns keys unchanged. Each set
  // raises the component's version, even with the same asset.
  ComponentRegistry::Register<SpriteLibrary>("SpriteLibrary")
      .Custom("spriteLibraryAsset",
              AssetField<SpriteLibraryAsset>([](SpriteLibrary& l, std::shared_ptr<SpriteLibraryAsset> a) {
                l.SetLibraryAsset(std::move(a));
              }));
}

}  // namespace Animation
