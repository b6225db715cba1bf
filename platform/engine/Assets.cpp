/*
 * Turns asset keys into files under one root folder and reads them as text, JSON or typed objects.
 * Every load by key goes through Resolve, which tries direct paths first and falls back to a
 * lazily built index of file names for bare keys. Typed loads look up a loader registered for the
 * type, so registration has to come before the first load of that type. Asynchronous loads are
 * only queued; ProcessPending later runs them through the same blocking path.
 */
#include "platform/engine/Assets.h"

#include <cstdlib>
#include <unordered_map>

#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

// What LoadErased needs for one type: where Resolve should look, and a function whose result is
// held as shared_ptr<void>. The typed templates cast it back, which is valid because both sides
// use the same type_index.
struct LoaderEntry {
  std::vector<std::string> extensions;
  std::string folderHint;
  std::function<std::shared_ptr<void>(const fs::path&)> load;
};

// One for the process: the files on disk and the loaders (code) are the same for every world.
struct AssetState {
  fs::path root;
  // While false, the next bare-name look-up rebuilds byStem. SetRoot and Rescan only clear this
  // flag, so neither walks the disk itself.
  bool indexed = false;
  std::unordered_multimap<std::string, fs::path> byStem;  // "name.ext" -> paths
  std::unordered_map<std::type_index, LoaderEntry> loaders;
};

// The loads a runtime asked for, completed in its own frames.
struct PendingLoads {
  struct Pending {
    std::type_index type;
    std::string key;
    std::function<void(std::shared_ptr<void>)> callback;
  };
  std::vector<Pending> pending;
};

AssetState& S() {
  // Runs once, on first use: a later change of OSTR_ASSETS has no effect, and only SetRoot moves
  // the root after that.
  static AssetState state = [] {
    AssetState s;
    if (const char* env = std::getenv("OSTR_ASSETS"))
      s.root = env;
    else
      s.root = fs::current_path() / "assets";
    return s;
  }();
  return state;
}

void Index() {
  auto& s = S();
  if (s.indexed) return;
  // Set before the walk, so a root that is not a directory also counts as indexed: the index stays
  // empty until SetRoot or Rescan clears the flag.
  s.indexed = true;
  s.byStem.clear();
  std::error_code ec;
  if (!fs::is_directory(s.root, ec)) return;
  // The error_code forms make a file system error end the walk instead of throwing; files found up
  // to then stay in the index.
  for (auto it = fs::recursive_directory_iterator(s.root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) s.byStem.emplace(it->path().filename().string(), it->path());
  }
}

// Keys never leave the assets root.
bool SafeKey(std::string_view key) {
  if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes key.size() so that a trailing slash is seen as an empty last part: for "a/"
  // start becomes 2, equal to the size, and the key is refused.
  while (start <= key.size()) {
    size_t slash = key.find('/', start);
    std::string_view part =
        key.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == ".." || part == "." || part.empty()) return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

void Assets::SetRoot(fs::path root) {
  S().root = std::move(root);
  S().indexed = false;
}

const fs::path& Assets::Root() {
  return S().root;
}

void Assets::Rescan() {
  S().indexed = false;
}

std::optional<fs::path> Assets::Resolve(std::string_view key, const std::vector<std::string>& extensions,
                                        std::string_view folderHint) {
  if (!SafeKey(key)) return std::nullopt;
  auto& s = S();
  // Something else than a file at an asset's path (a pipe, a folder, a dangling link) is passed
  // over, and said, rather than read.
  auto regular = [](const fs::path& p) {
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return true;
    if (auto bad = Base::CheckFileOrNothing(p)) Log::Warning("Assets", "asset {}", Base::Describe(p, bad));
    return false;
  };
  // The order of extensions outranks the folder: the first extension is tried under folderHint and
  // then under the root before the second is tried at all.
  for (const auto& ext : extensions) {
    if (!folderHint.empty()) {
      fs::path p = s.root / folderHint / (std::string(key) + ext);
      if (regular(p)) return p;
    }
    fs::path p = s.root / (std::string(key) + ext);
    if (regular(p)) return p;
  }
  // A key with a slash is a path, which has just been tried; the index holds bare file names and
  // could not match it.
  if (key.find('/') != std::string_view::npos) return std::nullopt;
  Index();
  for (const auto& ext : extensions) {
    auto [a, b] = s.byStem.equal_range(std::string(key) + ext);
    if (a == b) continue;
    // Two files of the same name in different folders make the key ambiguous. It is refused
    // outright, without trying the remaining extensions, because the order within the multimap
    // says nothing about which was meant.
    if (std::next(a) != b) {
      Log::Warning("Assets", "key '{}' names several files; use its path", key);
      return std::nullopt;
    }
    return a->second;
  }
  return std::nullopt;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> keys;
  std::error_code ec;
  fs::path dir = S().root / folder;
  if (!fs::is_directory(dir, ec)) return keys;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != extension) continue;
    // Relative to the root and not to folder, so each result can be passed back as a key: listing
    // "config" gives "config/input/PlayerControls".
    fs::path rel = fs::relative(it->path(), S().root, ec);
    rel.replace_extension();
    keys.push_back(rel.generic_string());
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::optional<std::string> Assets::LoadText(std::string_view key, std::string_view extension,
                                            std::string_view folderHint) {
  auto path = Resolve(key, {std::string(extension)}, folderHint);
  if (!path) {
    Log::Warning("Assets", "no asset '{}{}'", key, extension);
    return std::nullopt;
  }
  std::string text;
  if (auto bad = Base::ReadWholeFile(*path, Base::MAX_TEXT_FILE_BYTES, text)) {
    Log::Warning("Assets", "cannot read asset {}", Base::Describe(*path, bad));
    return std::nullopt;
  }
  return text;
}

std::optional<nlohmann::json> Assets::LoadJson(std::string_view key, std::string_view folderHint) {
  auto text = LoadText(key, ".json", folderHint);
  if (!text) return std::nullopt;
  // With exceptions turned off, a syntax error comes back as a discarded value, which must be
  // tested before use.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    Log::Error("Assets", "asset '{}' is not valid JSON", key);
    return std::nullopt;
  }
  return doc;
}

std::optional<nlohmann::json> Assets::ReadJsonFile(const std::filesystem::path& path, std::string& error) {
  std::string text;
  if (auto bad = Base::ReadWholeFile(path, Base::MAX_TEXT_FILE_BYTES, text)) {
    error = "cannot read " + Base::Describe(path, bad);
    return std::nullopt;
  }
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = path.string() + " is not JSON";
    return std::nullopt;
  }
  return doc;
}

void Assets::RegisterErased(std::type_index type, std::vector<std::string> extensions, std::string folderHint,
                            ErasedLoader loader) {
  // Registering a type again replaces its earlier loader.
  S().loaders.insert_or_assign(type,
                               LoaderEntry{std::move(extensions), std::move(folderHint), std::move(loader)});
}

std::shared_ptr<void> Assets::LoadErased(std::type_index type, std::string_view key) {
  auto& s = S();
  auto it = s.loaders.find(type);
  if (it == s.loaders.end()) {
    Log::Error("Assets", "no loader for the type of asset '{}'", key);
    return nullptr;
  }
  auto path = Resolve(key, it->second.extensions, it->second.folderHint);
  if (!path) {
    Log::Warning("Assets", "no asset '{}'", key);
    return nullptr;
  }
  auto loaded = it->second.load(*path);
  if (!loaded) Log::Warning("Assets", "asset '{}' failed to load", key);
  return loaded;
}

void Assets::LoadAsyncErased(std::type_index type, std::string_view key,
                             std::function<void(std::shared_ptr<void>)> callback) {
  // Nothing is resolved or read here, so even a bad key is reported only when ProcessPending runs.
  // The key is copied because the caller's view may not live that long.
  RuntimeService<PendingLoads>::GetOrDetached().pending.push_back(
      {type, std::string(key), std::move(callback)});
}

void Assets::ProcessPending() {
  PendingLoads* s = RuntimeService<PendingLoads>::Existing();
  if (s == nullptr || s->pending.empty()) return;
  // The batch is taken out first because a callback may call LoadAsync, which appends to pending
  // and could reallocate it during the loop. Such new requests wait for the next call.
  auto batch = std::move(s->pending);
  s->pending.clear();
  for (auto& p : batch) p.callback(LoadErased(p.type, p.key));
}

}  // namespace Engine
