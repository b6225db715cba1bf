/*
 * Builds the spawn schedules of three game modes from their wave tables and answers lookups by
 * mode, group and wave number. Initialize fills one map per mode through a shared template, and
 * GetWaveInfo searches the list that GetWaveInfos finds. Both hand out pointers into the stored
 * maps, so a later Initialize invalidates them.
 */
#include "data/Wave.h"

#include "tables/ChallengeWaveInfo.h"
#include "tables/GoldMineWaveInfo.h"
#include "tables/StageWaveInfo.h"

namespace Ostrelvane::Data {
namespace {

// The three tables declare their columns in different orders; the names are the same.
template <typename Row>
Wave::Groups Schedules() {
  Wave::Groups groups;
  Row::ForEachEntity([&](Row& row) {
    // operator[] creates the group on its first row, so the rows of one group need not be adjacent
    // in the table.
    groups[row.wave_group()].push_back(
        {row.wave_group(), row.wave(), row.wave_type(), EnemyGrade::Normal, row.enemy_id(),
         row.spawn_start_time(), row.spawn_end_time(), row.spawn_type(), row.group_count(),
         row.group_distance(), row.spawn_count(), row.spawn_interval(), row.spawn_distance(),
         row.zoom_value(), row.fence_type(), row.fence_size(), row.drop_supply(), row.spawn_point()});
  });
  return groups;
}

}  // namespace

void Wave::Initialize() {
  // Assignment replaces a mode's groups whole, so a repeated call adds no duplicates.
  _waveInfos[GameModeType::Stage] = Schedules<BGData::StageWaveInfo>();
  _waveInfos[GameModeType::Challenge] = Schedules<BGData::ChallengeWaveInfo>();
  _waveInfos[GameModeType::GoldMine] = Schedules<BGData::GoldMineWaveInfo>();
}

const std::vector<Wave::WaveInfo>* Wave::GetWaveInfos(GameModeType gameMode,
                                                      int32_t waveGroup) const noexcept {
  auto mode = _waveInfos.find(gameMode);
  if (mode == _waveInfos.end()) return nullptr;
  auto group = mode->second.find(waveGroup);
  return group != mode->second.end() ? &group->second : nullptr;
}

const Wave::WaveInfo* Wave::GetWaveInfo(GameModeType gameMode, int32_t waveGroup,
                                        int32_t wave) const noexcept {
  if (const auto* list = GetWaveInfos(gameMode, waveGroup)) {
    for (const WaveInfo& info : *list) {
      if (info.wave == wave) return &info;
    }
  }
  return nullptr;
}

}  // namespace Ostrelvane::Data
