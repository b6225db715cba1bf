/*
 * Keeps the local file objects, the store for keyed values and the queue of deferred writes in one
 * shared state. Configure sets up the store, Initialize then makes the file objects, and later
 * calls find them by type. A deferred write waits in the queue until OnUpdate takes one entry or
 * WriteDataAll takes them all. Keyed values use neither the file objects nor the queue but go
 * straight to the store.
 */
#include "core/IOProcessManager.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/IOPGame.h"
#include "core/IOPLogin.h"
#include "core/IOPOption.h"
#include "data/IDataManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"

namespace Ostrelvane {
namespace {

constexpr std::string_view LOG = "LocalFiles";

struct State {
  std::unique_ptr<SaveFile::Store> store;
  std::map<IOProcessType, std::unique_ptr<IOProcessAbstract>> datas;
  std::vector<IOProcessType> made;  // the order the file objects were made in
  IOProcessManager::DictionaryQueue<IOProcessType, IOProcessManager::WaitingData> waitingQueue;
  bool isInitialize = false;
};

// Each world has its own store and queue.
State& S() {
  return Engine::RuntimeService<State>::GetOrDetached();
}

}  // namespace

bool IOProcessManager::Configure(const std::filesystem::path& dataFolder, SaveFile::FileSystem* fileSystem) {
  auto config = Engine::Assets::LoadJson("config/savefile");
  // Points into config, so config has to stay alive until the secret has been handed on.
  const nlohmann::json* secret = nullptr;
  if (config && config->is_object()) {
    if (auto it = config->find("cipherSecret"); it != config->end() && it->is_string()) secret = &*it;
  }
  if (secret == nullptr) {
    S().store.reset();
    Engine::Log::Error(LOG, "config/savefile has no cipher secret; local files are neither read nor written");
    return false;
  }
  return Configure(dataFolder, secret->get_ref<const std::string&>(), fileSystem);
}

bool IOProcessManager::Configure(const std::filesystem::path& dataFolder, std::string_view cipherSecret,
                                 SaveFile::FileSystem* fileSystem) {
  // The old store goes first, so a failed call leaves none instead of one with the earlier folder
  // and key. Pointers taken from Store() before this call are dead after it.
  S().store.reset();
  auto key = SaveFile::CipherKey::FromSecret(cipherSecret);
  if (!key) {
    Engine::Log::Error(LOG, "the save-file cipher secret is empty; local files are neither read nor written");
    return false;
  }
  S().store = std::make_unique<SaveFile::Store>(dataFolder, *key, fileSystem);
  return true;
}

void IOProcessManager::Initialize() {
  State& s = S();
  if (s.isInitialize) return;
  // Set before the loop, so a type that cannot be made now is not tried again until Reset clears
  // the flag.
  s.isInitialize = true;
  // End is exclusive: the loop runs over 1, 2 and 3, which fixes the order in made.
  for (int32_t t = static_cast<int32_t>(IOProcessType::Login); t < static_cast<int32_t>(IOProcessType::End);
       ++t) {
    const auto type = static_cast<IOProcessType>(t);
    if (s.datas.count(type) != 0) continue;
    if (auto made = CreateIOProcess(type)) {
      s.datas.emplace(type, std::move(made));
      s.made.push_back(type);
    }
  }
}

void IOProcessManager::Reset() {
  S() = State{};
}

std::unique_ptr<IOProcessAbstract> IOProcessManager::CreateIOProcess(IOProcessType type) {
  // Only Game and Option need the owner; Login is made without one.
  Network::IDataManager* owner = Network::IDataManager::Current();
  switch (type) {
    case IOProcessType::Login:
      return std::make_unique<IOPLogin>();
    case IOProcessType::Game:
    case IOProcessType::Option:
      if (owner == nullptr) {
        Engine::Log::Error(LOG, "no data objects to bind the local file {} to", static_cast<int32_t>(type));
        return nullptr;
      }
      if (type == IOProcessType::Game) return std::make_unique<IOPGame>(owner->stage(), owner->notice());
      return std::make_unique<IOPOption>(owner->option());
    default:
      return nullptr;
  }
}

std::string IOProcessManager::GetPath(std::string_view name) {
  std::string path(Constants::SavePath);
  path += name;
  return path;
}

// The state keeps ownership; the pointer is good until Reset.
IOProcessAbstract* IOProcessManager::GetIOProcess(IOProcessType type) {
  auto it = S().datas.find(type);
  return it != S().datas.end() ? it->second.get() : nullptr;
}

void IOProcessManager::Read(IOProcessType type) {
  if (IOProcessAbstract* file = GetIOProcess(type)) file->Read();
}

void IOProcessManager::ReadDataAll() {
  // Loops over a copy, so a Read that changes made cannot invalidate the iteration.
  for (IOProcessType type : std::vector<IOProcessType>(S().made)) Read(type);
}

// A type without a file object is neither written nor queued. The queue holds just the type, so a
// deferred write saves what the file object writes when its turn comes. Queueing Option, Game,
// Option gives two writes: Option, then Game.
void IOProcessManager::Write(IOProcessType type, bool immediately) {
  IOProcessAbstract* file = GetIOProcess(type);
  if (file == nullptr) return;
  if (immediately) {
    (void)file->Write();
    return;
  }
  (void)S().waitingQueue.Enqueue(type, WaitingData{type});
}

void IOProcessManager::OnUpdate() {
  if (auto waiting = S().waitingQueue.Dequeue()) Write(waiting->type, true);
}

void IOProcessManager::WriteDataAll() {
  // Remembers what the queue covered. With Game queued and all three files made, Game is written
  // first, then Login and Option, each once.
  std::vector<IOProcessType> written;
  while (auto waiting = S().waitingQueue.Dequeue()) {
    Write(waiting->type, true);
    written.push_back(waiting->type);
  }
  for (IOProcessType type : std::vector<IOProcessType>(S().made)) {
    if (std::find(written.begin(), written.end(), type) == written.end()) Write(type, true);
  }
}

// Queued writes are left alone, so a type deleted here while queued is written again when its
// entry is taken out.
void IOProcessManager::DeleteAll(const std::vector<IOProcessType>& excludeTypes) {
  for (auto& [type, file] : S().datas) {
    if (std::find(excludeTypes.begin(), excludeTypes.end(), type) == excludeTypes.end()) file->Delete();
  }
}

bool IOProcessManager::Write(const std::string& key, SaveFile::Value value) {
  SaveFile::Store* store = Store();
  if (store == nullptr) {
    Engine::Log::Error(LOG, "value '{}' not written: the local files are not set up", key);
    return false;
  }
  return store->Save(GetPath(key), key, std::move(value)) == SaveFile::Status::Ok;
}

SaveFile::Store* IOProcessManager::Store() {
  return S().store.get();
}

bool IOProcessManager::IsQueued(IOProcessType type) {
  return S().waitingQueue.GetValue(type) != nullptr;
}

}  // namespace Ostrelvane
