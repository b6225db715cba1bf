#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Authored assets by key. A key is a path under the assets root without its extension
// ("templates/ButtonActionPopup", "config/input/PlayerControls") or, when unique, a bare file name
// ("ButtonActionPopup"). Typed loaders register per type with the extensions they read. A missing
// key or a failed load yields none and one log line, and is never remembered as a failure, so a
// later call tries again. Main thread only; callbacks of LoadAsync run at the start of a later
// frame of the runtime that asked for the load, on the main thread.
class Assets {
 public:
  static void SetRoot(std::filesystem::path root);
  [[nodiscard]] static const std::filesystem::path& Root();

  // The file for key with one of the extensions, looking first under folderHint.
  [[nodiscard]] static std::optional<std::filesystem::path> Resolve(
      std::string_view key, const std::vector<std::string>& extensions, std::string_view folderHint = {});
  // Every key (path without extension) under a folder of the root with that extension.
  [[nodiscard]] static std::vector<std::string> List(std::string_view folder, std::string_view extension);

  [[nodiscard]] static std::optional<std::string> LoadText(std::string_view key,
                                                           std::string_view extension = ".json",
                                                           std::string_view folderHint = {});
  // Parses JSON; a syntax error is logged with the key and yields none.
  [[nodiscard]] static std::optional<nlohmann::json> LoadJson(std::string_view key,
                                                              std::string_view folderHint = {});
  // The JSON document of a file a loader was given; none and the reason when it cannot be read
  // (through the one file open) or is not JSON.
  [[nodiscard]] static std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                                                  std::string& error);

  template <typename T>
  using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path&)>;
  template <typename T>
  static void RegisterLoader(const std::vector<std::string>& extensions, const std::string& folderHint,
                             Loader<T> loader) {
    RegisterErased(
        typeid(T), extensions, folderHint,
        [l = std::move(loader)](const std::filesystem::path& p) -> std::shared_ptr<void> { return l(p); });
  }
  // Blocking load through T's loader; null on failure.
  template <typename T>
  [[nodiscard]] static std::shared_ptr<T> Load(std::string_view key) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), key));
  }
  // Load completing on a later frame; the callback gets null on failure.
  template <typename T>
  static void LoadAsync(std::string_view key, std::function<void(std::shared_ptr<T>)> callback) {
    LoadAsyncErased(typeid(T), key, [cb = std::move(callback)](std::shared_ptr<void> p) {
      cb(std::static_pointer_cast<T>(std::move(p)));
    });
  }

  // Runs the completions of asynchronous loads; the runtime calls it at each frame start.
  static void ProcessPending();
  // Forgets the file index (after assets were added on disk).
  static void Rescan();

 private:
  using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
  static void RegisterErased(std::type_index type, std::vector<std::string> extensions,
                             std::string folderHint, ErasedLoader loader);
  static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view key);
  static void LoadAsyncErased(std::type_index type, std::string_view key,
                              std::function<void(std::shared_ptr<void>)> callback);
};

}  // namespace Engine
