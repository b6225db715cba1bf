/*
 * Gathers the component registrations of the libraries into one call and passes the config's layer
 * names to the engine. ApplyLayerNames checks the entries and replaces the engine's names;
 * LoadLayerNames reads config/app itself and hands it the layers, without building any settings.
 */
#include "app/Components.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "battle/characters/Registration.h"
#include "battle/flow/Registration.h"
#include "battle/skills/Registration.h"
#include "platform/animation/Registration.h"
#include "platform/engine/Assets.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Log.h"
#include "platform/navigation/Registration.h"
#include "platform/physics/Registration.h"
#include "platform/render/Registration.h"
#include "tutorial/Registration.h"
#include "ui/battle/Registration.h"
#include "ui/lobby/Registration.h"
#include "ui/title/Registration.h"

namespace Ostrelvane::App {

void RegisterAllComponents() {
  Physics::RegisterComponents();
  Navigation::RegisterComponents();
  Animation::RegisterComponents();
  Render::RegisterComponents();
  UI::RegisterTitleComponents();
  UI::RegisterLobbyComponents();
  UI::RegisterBattleUIComponents();
  Tutorial::RegisterTutorialComponents();
  RegisterCharacterComponents();
  RegisterSkillComponents();
  RegisterFlowComponents();
}

void ApplyLayerNames(const nlohmann::json& layers) {
  if (!layers.is_object()) {
    Engine::Log::Error("App", "config layers are not an object");
    return;
  }
  // Names set earlier do not survive a new table. The clearing follows the type check, so a value
  // that is not an object leaves the old names standing.
  Engine::LayerNames::Clear();
  for (auto it = layers.begin(); it != layers.end(); ++it) {
    char* end = nullptr;
    const long index = std::strtol(it.key().c_str(), &end, 10);
    // "8" passes, "8a" leaves end at the a, and "-1" is below zero.
    if (end == nullptr || *end != '\0' || index < 0 || index >= Engine::LayerNames::COUNT ||
        !it->is_string()) {
      Engine::Log::Error("App", "config layer '{}' is not a layer index with a name", it.key());
      continue;
    }
    Engine::LayerNames::Set(static_cast<int32_t>(index), it->get<std::string>());
  }
}

bool LoadLayerNames() {
  auto config = Engine::Assets::LoadJson("config/app");
  // The result speaks only for the asset and its layers key; entries refused by ApplyLayerNames do
  // not turn it false.
  if (!config || !config->is_object() || !config->contains("layers")) return false;
  ApplyLayerNames((*config)["layers"]);
  return true;
}

}  // namespace Ostrelvane::App
