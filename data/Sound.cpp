/*
 * Copies the sound table into memory and finds a sound by scanning for its index; a returned
 * pointer stays good until Initialize runs again.
 */
#include "data/Sound.h"

#include "tables/Sound.h"

namespace Ostrelvane::Data {

void Sound::Initialize() {
  _soundInfos.clear();
  BGData::Sound::ForEachEntity([&](BGData::Sound& row) {
    _soundInfos.push_back({row.idx(), row.type(), row.path(), row.volume(), row.loop()});
  });
}

const Sound::SoundInfo* Sound::GetSoundInfo(int32_t idx) const noexcept {
  for (const SoundInfo& info : _soundInfos) {
    if (info.idx == idx) return &info;
  }
  return nullptr;
}

}  // namespace Ostrelvane::Data
