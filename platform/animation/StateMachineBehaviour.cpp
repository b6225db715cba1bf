/*
 * Keeps a process-wide table from behaviour type names to factories and numbers, and builds
 * behaviours from it. A type has to be registered before Create or KindOf can find it. Create runs
 * the factory, then stamps the new object with its type's number.
 */
#include "platform/animation/StateMachineBehaviour.h"

#include <map>

#include <nlohmann/json.hpp>

namespace Animation {
namespace {
struct Registered {
  StateMachineBehaviour::Factory factory;
  int32_t kind = -1;
};
// One for the process: the behaviour classes are code.
std::map<std::string, Registered, std::less<>>& Factories() {
  // Built on first use, so registration works from other static initialisers too.
  static std::map<std::string, Registered, std::less<>> factories;
  return factories;
}
}  // namespace

void StateMachineBehaviour::Register(std::string typeName, Factory factory) {
  auto& factories = Factories();
  // Taken before the insertion: the first type gets 0, the third 2. For a name already present it
  // goes unused.
  const auto kind = static_cast<int32_t>(factories.size());
  // Registered again, a type keeps its number: behaviours made before are still of its kind.
  Registered& r = factories.try_emplace(std::move(typeName), Registered{{}, kind}).first->second;
  r.factory = std::move(factory);
}

int32_t StateMachineBehaviour::KindOf(std::string_view typeName) {
  auto it = Factories().find(typeName);
  return it == Factories().end() ? -1 : it->second.kind;
}

size_t StateMachineBehaviour::KindCount() {
  return Factories().size();
}

bool StateMachineBehaviour::IsRegistered(std::string_view typeName) {
  return Factories().count(typeName) != 0;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName,
                                                                     const nlohmann::json& fields,
                                                                     std::string& error) {
  auto it = Factories().find(typeName);
  if (it == Factories().end()) {
    error = "unknown state behaviour '" + std::string(typeName) + "'";
    return nullptr;
  }
  auto behaviour = it->second.factory(fields, error);
  if (!behaviour) {
    // A reason given by the factory is kept; the general one only fills a gap.
    if (error.empty()) error = "state behaviour '" + std::string(typeName) + "' refused its fields";
    return nullptr;
  }
  // The field is private to the base class, so the factory cannot set it itself.
  behaviour->_kind = it->second.kind;
  return behaviour;
}

}  // namespace Animation
