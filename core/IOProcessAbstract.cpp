/*
 * Does the shared work of reading, writing and deleting one local file, while subclasses supply
 * the payload through GetData and LoadData. Write encodes it under the identifier; Read looks up
 * that same key and lets the subclass decode it. The class tag set by NewPayload is what PayloadOf
 * checks on the way back.
 */
#include "core/IOProcessAbstract.h"

#include "core/IOProcessManager.h"
#include "platform/engine/Log.h"

namespace Ostrelvane {
namespace {
constexpr std::string_view LOG = "LocalFiles";
// Part of the file format: with another key, existing payloads would no longer be recognised and
// reads would report false.
constexpr std::string_view CLASS_KEY = "$class";
}  // namespace

IOProcessAbstract::IOProcessAbstract(std::string_view name) : _identifier(IOProcessManager::GetPath(name)) {}

bool IOProcessAbstract::Write() {
  const Data* data = GetData();
  if (data == nullptr) return false;
  SaveFile::Store* store = IOProcessManager::Store();
  if (store == nullptr) {
    Engine::Log::Error(LOG, "local file '{}' not written: the local files are not set up", _identifier);
    return false;
  }
  return store->Save(_identifier, _identifier, data->Encode()) == SaveFile::Status::Ok;
}

void IOProcessAbstract::Read(const std::function<void(bool)>& callback) {
  bool loaded = false;
  SaveFile::Store* store = IOProcessManager::Store();
  if (store != nullptr && store->Exists(_identifier)) {
    if (auto entries = store->ReadAll(_identifier)) {
      auto it = entries->find(_identifier);
      // LoadData runs only when the key was found, and its refusal counts as not loaded.
      loaded = it != entries->end() && LoadData(it->second);
      if (!loaded)
        Engine::Log::Warning(LOG, "local file '{}' holds no payload of its own; using defaults", _identifier);
    }
  }
  // Called before Read returns and after LoadData, so the callback can already use the loaded
  // data.
  if (callback) callback(loaded);
}

void IOProcessAbstract::Delete() {
  if (SaveFile::Store* store = IOProcessManager::Store()) (void)store->Delete(_identifier);
}

const SaveFile::Object* IOProcessAbstract::PayloadOf(const SaveFile::Value& stored,
                                                     std::string_view className) {
  const auto* payload = stored.Get<SaveFile::Object>();
  if (payload == nullptr) return nullptr;
  const SaveFile::Value* tag = stored.Find(CLASS_KEY);
  const std::string* name = tag != nullptr ? tag->Get<std::string>() : nullptr;
  // A missing or non-text tag is refused like a wrong one: a payload tagged "GameData" gives null
  // when "OptionData" is asked for.
  return name != nullptr && *name == className ? payload : nullptr;
}

SaveFile::Object IOProcessAbstract::NewPayload(std::string_view className) {
  SaveFile::Object payload;
  payload.emplace(std::string(CLASS_KEY), SaveFile::Value(className));
  return payload;
}

}  // namespace Ostrelvane
