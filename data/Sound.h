#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tables/ConfigEnums.h"

namespace Ostrelvane::Data {

// The game's sounds, one per row of the sound table, in table order.
class Sound {
 public:
  class SoundInfo {
   public:
    int32_t idx = 0;  // the table index callers name
    SoundType type = SoundType::Bgm;
    std::string path;  // the asset key of the clip
    float volume = 1;  // the row's own volume, 0..1
    bool loop = false;
  };

  // Fills the list from the sound table (replacing what it held).
  void Initialize();
  // The first sound with that index; null when no row has it.
  [[nodiscard]] const SoundInfo* GetSoundInfo(int32_t idx) const noexcept;
  [[nodiscard]] const std::vector<SoundInfo>& SoundInfos() const noexcept { return _soundInfos; }

 private:
  std::vector<SoundInfo> _soundInfos;
};

}  // namespace Ostrelvane::Data
