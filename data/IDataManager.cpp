#include "data/IDataManager.h"

#include "platform/engine/RuntimeService.h"

namespace Ostrelvane::Network {
namespace {
// Each world has its own owner of the account's data; one installed before any world exists (a
// tool's, a test's) serves each world made later.
struct Installed {
  Installed() = default;
  explicit Installed(Engine::Runtime&) : Installed(Engine::RuntimeService<Installed>::Detached()) {}
  IDataManager* owner = nullptr;
};
}  // namespace

IDataManager* IDataManager::Current() noexcept {
  return Engine::RuntimeService<Installed>::GetOrDetached().owner;
}
void IDataManager::SetCurrent(IDataManager* owner) noexcept {
  Engine::RuntimeService<Installed>::GetOrDetached().owner = owner;
}

}  // namespace Ostrelvane::Network
