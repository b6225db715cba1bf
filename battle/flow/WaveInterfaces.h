#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Enemy.h"
#include "data/Wave.h"

// The faces through which the wave schedule reads its mode's waves and reports back to it. The
// game mode implements both; the wave manager holds them for the battle and never owns them.
namespace Ostrelvane {

class IWaveData {
 public:
  virtual ~IWaveData() = default;
  // The battle's schedule, in row order; the wave manager copies it once at its set-up.
  [[nodiscard]] virtual std::vector<Data::Wave::WaveInfo> GetWaveInfo() = 0;
  // The enemy row of that id, or null when the mode's enemy list has none.
  [[nodiscard]] virtual const Data::Enemy::EnemyInfo* GetEnemyInfo(int32_t idx) = 0;
};

// Called from the wave manager's routines, inside the scheduler's per-frame pass: a handler may
// pause or stop the schedule from here, and the calling step then runs to its end.
class IWaveHandler {
 public:
  // Receives the screen size (half extents of the view) once a zoom has settled.
  using ZoomCallback = std::function<void(float, float)>;

  virtual ~IWaveHandler() = default;
  [[nodiscard]] virtual bool CheckPlayerDead() = 0;
  // A scale of 0 or below asks for nothing (and the callback never comes).
  virtual void SetCameraZoomScale(float scale, float zoomSpeed, ZoomCallback callback) = 0;
  virtual void ShowBombEffect(bool force) = 0;
  [[nodiscard]] virtual bool GetEndGame() = 0;
  [[nodiscard]] virtual bool GetTakeVehicle() = 0;
  // The alert's text key ("battle_001" before a wave, "battle_002" before the last boss).
  virtual void ShowBattleAlert(const std::string& alertText) = 0;
  virtual void UpdateWaveTime(float time) = 0;
  virtual void SetWaveCount(int32_t wave) = 0;
  // The schedule's verdict; play time is the wave clock in whole seconds.
  virtual void Result(bool win, float playTime) = 0;
};

}  // namespace Ostrelvane
