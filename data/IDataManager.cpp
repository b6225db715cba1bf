#include "data/IDataManager.h"

namespace Ostrelvane::Network {
namespace {
IDataManager* current = nullptr;
}  // namespace

IDataManager* IDataManager::Current() noexcept {
  return current;
}
void IDataManager::SetCurrent(IDataManager* owner) noexcept {
  current = owner;
}

}  // namespace Ostrelvane::Network
