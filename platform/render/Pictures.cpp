#include "platform/render/Pictures.h"

#include <cstdint>
#include <map>

namespace Render {
namespace {

// One for the process: the names are numbered across worlds, so two worlds never share one.
struct Store {
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> pictures;
  uint64_t next = 0;
};
Store& S() {
  static Store store;
  return store;
}

}  // namespace

std::string Pictures::Add(std::shared_ptr<const std::string> bytes) {
  std::string name = std::string(PREFIX) + std::to_string(++S().next);
  S().pictures.emplace(name, std::move(bytes));
  return name;
}

void Pictures::Remove(std::string_view name) {
  if (auto it = S().pictures.find(name); it != S().pictures.end()) S().pictures.erase(it);
}

std::shared_ptr<const std::string> Pictures::Find(std::string_view name) {
  auto it = S().pictures.find(name);
  return it != S().pictures.end() ? it->second : nullptr;
}

}  // namespace Render
