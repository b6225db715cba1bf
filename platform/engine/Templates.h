#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Engine {

class GameObject;
class Transform;

// Object trees from JSON templates under assets/templates/. A node has "name", optional "tag",
// "layer" (name), "active", "position", "rotation" (degrees), "scale", "components" (each
// {"type": registered name, field: value...}, "enabled": false to start disabled) and
// "children"; a node with "template" uses another template by key, renamed to the node's name,
// with "overrides" {"Path/In/It": {"Type": {field: value}}} and extra children. References
// {"ref": "Path"} name objects of the same template. The whole tree is built and every field set
// before any Awake runs.
class Templates {
 public:
  // Null (and log lines) when the template is missing or unreadable; unknown types or fields and
  // dangling references are logged and skipped.
  static GameObject* Instantiate(std::string_view key, Transform* parent = nullptr);
  static GameObject* Instantiate(std::string_view key, Transform* parent, Vector3 worldPosition,
                                 float worldRotationZ);
  // Builds the template in the current runtime, collects every problem, destroys the result.
  [[nodiscard]] static std::vector<std::string> Validate(std::string_view key);
  // Every template key under assets/templates/.
  [[nodiscard]] static std::vector<std::string> All();
  // Parsed templates are kept per runtime; this forgets those of the current one.
  static void ClearCache();
};

}  // namespace Engine
