#include "platform/animation/StateMachineBehaviour.h"

#include <map>

#include <nlohmann/json.hpp>

namespace Animation {
namespace {
// One for the process: the behaviour classes are code.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
  static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
  return factories;
}
}  // namespace

void StateMachineBehaviour::Register(std::string typeName, Factory factory) {
  Factories()[std::move(typeName)] = std::move(factory);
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
  auto behaviour = it->second(fields, error);
  if (!behaviour && error.empty())
    error = "state behaviour '" + std::string(typeName) + "' refused its fields";
  return behaviour;
}

}  // namespace Animation
