#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace Bench {

// The crowd scenario shared by crowd_scene and the navigation benchmark: a 120 x 120 field with
// rocks of several shapes, a target circling through it, and agents that set their destination
// to the target every frame, as the battle's enemies chase the player. Built in the current
// runtime from its seed.
class CrowdScene {
 public:
  struct Options {
    int32_t agents = 1000;
    int32_t rocks = 48;
    float fieldSize = 120;
    float targetSpeed = 4;
    float targetOrbit = 30;
    // Obstacle avoidance of every agent (the crowd gives it only to agents with neighbours).
    Navigation::ObstacleAvoidanceType avoidance = Navigation::ObstacleAvoidanceType::LowQuality;
  };
  struct Rock {
    Engine::Vector2 centre;
    Engine::Vector2 half;  // a box, or a circle of radius half.x when round
    float angle = 0;
    bool round = false;
    [[nodiscard]] bool Contains(Engine::Vector2 p) const;
  };
  struct Stats {
    int32_t agents = 0;
    int32_t onMesh = 0;
    int32_t insideRocks = 0;
    float meanDistance = 0;
    int32_t near5 = 0;    // within 5 units of the target
    int32_t onField = 0;  // walking the shared field, not a path of their own
  };

  explicit CrowdScene(const Options& options);
  [[nodiscard]] bool Built() const noexcept { return _built; }
  [[nodiscard]] double BuildMilliseconds() const noexcept { return _buildMs; }
  [[nodiscard]] const std::vector<Rock>& Rocks() const noexcept { return _rocks; }
  [[nodiscard]] Engine::GameObject& Target() const noexcept { return *_target; }
  [[nodiscard]] const std::vector<Navigation::NavMeshAgent*>& Agents() const noexcept { return _agents; }
  [[nodiscard]] Stats Measure() const;

 private:
  Options _options;
  std::vector<Rock> _rocks;
  std::vector<Navigation::NavMeshAgent*> _agents;
  Engine::GameObject* _target = nullptr;
  bool _built = false;
  double _buildMs = 0;
};

}  // namespace Bench
