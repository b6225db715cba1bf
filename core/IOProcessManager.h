#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IOProcessAbstract.h"
#include "platform/savefile/FileSystem.h"
#include "platform/savefile/Store.h"

namespace Ostrelvane {

enum class IOProcessType : int32_t { None = 0, Login = 1, Game = 2, Option = 3, End = 4 };

// The game's local files ("SaveV1/Login", "SaveV1/Game", "SaveV1/Option") and its keyed values
// ("SaveV1/" + key, one file each), enciphered in the data folder. A file is written at once or
// queued; the lobby drains the queue one file per frame. Reading never fails loudly: a missing,
// damaged or tampered file reads as absent and the game goes on with its defaults. Main thread
// only.
class IOProcessManager {
 public:
  // A first-in first-out queue of keys with one value each.
  template <typename TKey, typename TValue>
  class DictionaryQueue {
   public:
    // False, dropping the value, when the key is already queued (it keeps its place).
    bool Enqueue(const TKey& key, TValue value) {
      if (!_dictionary.try_emplace(key, std::move(value)).second) return false;
      _queue.push_back(key);
      return true;
    }
    // The oldest key's value, taken out; nullopt when the queue is empty.
    std::optional<TValue> Dequeue() {
      if (_queue.empty()) return std::nullopt;
      TKey key = _queue.front();
      _queue.pop_front();
      auto it = _dictionary.find(key);
      if (it == _dictionary.end()) return std::nullopt;
      TValue value = std::move(it->second);
      _dictionary.erase(it);
      return value;
    }
    [[nodiscard]] const TValue* GetValue(const TKey& key) const {
      auto it = _dictionary.find(key);
      return it != _dictionary.end() ? &it->second : nullptr;
    }
    [[nodiscard]] bool IsEmpty() const noexcept { return _queue.empty(); }

   private:
    std::map<TKey, TValue> _dictionary;
    std::deque<TKey> _queue;
  };

  struct WaitingData {
    IOProcessType type = IOProcessType::None;
  };

  // Where the files live and their key: the data folder from the app's settings and the cipher
  // secret of the config asset "config/savefile" (its "cipherSecret"), or the secret given.
  // Called before Initialize; the file system, when given, must outlive the manager's use of it.
  // False (logged, never with the secret) when there is no usable secret: the files then read as
  // absent and writes fail with a log line.
  static bool Configure(const std::filesystem::path& dataFolder, SaveFile::FileSystem* fileSystem = nullptr);
  static bool Configure(const std::filesystem::path& dataFolder, std::string_view cipherSecret,
                        SaveFile::FileSystem* fileSystem = nullptr);

  // Once only: makes the file objects, binding "Game" and "Option" to the data objects of the
  // installed data owner (Network::IDataManager::Current()); without one those two are not made
  // (logged).
  static void Initialize();
  // Back to the state of a fresh process: no store, no file objects, nothing queued.
  static void Reset();

  [[nodiscard]] static std::unique_ptr<IOProcessAbstract> CreateIOProcess(IOProcessType type);
  [[nodiscard]] static std::string GetPath(std::string_view name);
  // The file object of that type, or null.
  [[nodiscard]] static IOProcessAbstract* GetIOProcess(IOProcessType type);
  template <typename T>
  [[nodiscard]] static T* GetIOProcess(IOProcessType type) {
    return dynamic_cast<T*>(GetIOProcess(type));
  }

  static void Read(IOProcessType type);
  // Login, Game, Option, in that order.
  static void ReadDataAll();
  // Immediately: written now. Otherwise queued, unless a write of that type is already queued.
  static void Write(IOProcessType type, bool immediately);
  // Writes the oldest queued file; the lobby calls it once a frame.
  static void OnUpdate();
  // Every queued write, oldest first, then every file object none of them wrote.
  static void WriteDataAll();
  static void DeleteAll(const std::vector<IOProcessType>& excludeTypes);

  // The value stored under key in the file "SaveV1/" + key, or T's default when the file is
  // missing, unreadable or holds no T there.
  template <typename T>
  [[nodiscard]] static T Read(const std::string& key) {
    SaveFile::Store* store = Store();
    if (store == nullptr) return T{};
    return store->Load<T>(GetPath(key), key).value_or(T{});
  }
  // Stores value under key in the file "SaveV1/" + key. False (logged) when it was not written.
  static bool Write(const std::string& key, SaveFile::Value value);

  // The store of the configured folder, or null before Configure succeeded.
  [[nodiscard]] static SaveFile::Store* Store();
  [[nodiscard]] static bool IsQueued(IOProcessType type);
};

}  // namespace Ostrelvane
