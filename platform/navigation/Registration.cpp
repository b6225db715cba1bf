/*
 * Binds the JSON keys of the three navigation components to the members that hold their values, so
 * template data can fill them in. A component's own members go through Field, while the surface's
 * build values sit one level deeper in _settings and need Custom readers. Renaming a key here cuts
 * off the templates that use it.
 */
#include "platform/navigation/Registration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshSurface.h"

namespace Navigation {

void RegisterComponents() {
  using Engine::ComponentRegistry;
  using Engine::FieldCodec;
  using Engine::FieldContext;
  // Makes a reader for one float of _settings. The inner lambda copies member, since it runs after
  // this call has returned.
  auto setting = [](float NavMeshBuildSettings::*member) {
    return [member](NavMeshSurface& s, const nlohmann::json& j, FieldContext& ctx) {
      return FieldCodec<float>::Read(j, s._settings.*member, ctx);
    };
  };
  ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface")
      .Field("walkableArea", &NavMeshSurface::_walkableArea)
      .Field("size", &NavMeshSurface::_size)
      .Custom("cellSize", setting(&NavMeshBuildSettings::cellSize))
      .Custom("agentRadius", setting(&NavMeshBuildSettings::agentRadius))
      .Custom("tileCells", [](NavMeshSurface& s, const nlohmann::json& j, FieldContext& ctx) {
        // Read comes first, so the check sees the new value: 16 passes, 15 makes the reader return
        // false.
        return FieldCodec<int32_t>::Read(j, s._settings.tileCells, ctx) && s._settings.tileCells >= 16;
      });
  ComponentRegistry::Register<NavMeshModifier>("NavMeshModifier").Field("area", &NavMeshModifier::_area);
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::_speed)
      .Field("acceleration", &NavMeshAgent::_acceleration)
      .Field("radius", &NavMeshAgent::_radius)
      .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance)
      .Field("avoidancePriority", &NavMeshAgent::_avoidancePriority)
      .Field("obstacleAvoidance", &NavMeshAgent::_obstacleAvoidance)
      .Field("areaMask", &NavMeshAgent::_areaMask)
      .Field("updatePosition", &NavMeshAgent::_updatePosition)
      .Field("updateRotation", &NavMeshAgent::_updateRotation)
      .Field("updateUpAxis", &NavMeshAgent::_updateUpAxis);
}

}  // namespace Navigation
