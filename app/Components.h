#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Ostrelvane::App {

// Every template type of the game, of every library, registered once: the game calls it at start
// and the test that loads every template calls the same. Calling again is harmless.
void RegisterAllComponents();

// The layer names of the config asset's "layers" object ({"8": "Player", ...}); entries that are
// not an index with a name are logged and skipped.
void ApplyLayerNames(const nlohmann::json& layers);
// The layer names of config/app; false when the asset is missing or malformed.
bool LoadLayerNames();

}  // namespace Ostrelvane::App
