#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "base/Singleton.h"
#include "core/ISoundManager.h"
#include "core/SoundObject.h"
#include "platform/audio/Mixer.h"
#include "tables/ConfigEnums.h"

namespace Ostrelvane {

// The game's music and sound effects, named by channel and sound-table index. A sound is loaded
// on its first Play and kept for the rest of the process; there is at most one current music
// track. Muting a channel sets its volume to 0; the scenes apply the player's options through
// Mute and start music only when the music option is on. Survives scene changes.
class SoundManager : public Core::PersistentSingleton<SoundManager>, public ISoundManager {
 public:
  // The output every manager made afterwards plays through (the app opens the device one). A
  // manager made without one plays through a silent mixer of its own.
  static void SetMixer(std::shared_ptr<Audio::Mixer> mixer);
  [[nodiscard]] Audio::Mixer& Mixer() const noexcept { return *_mixer; }

  // Effects: a looping one is (re)started, any other plays once more over earlier ones. Music:
  // the current track's index again keeps it playing; another index stops it and starts this
  // one; a current track that was stopped (or ended) starts again. Nothing happens without the
  // data model's sound list, a row of that index, or a clip that loads (a later Play tries the
  // clip again).
  void Play(SoundType type, int32_t idx);
  void Pause(SoundType type, int32_t idx);
  void Resume(SoundType type, int32_t idx);
  void Stop(SoundType type, int32_t idx);
  void StopAll();
  void StopAll(SoundType type);
  // Sets the channel's volume to 0 or 1 and applies it to every sound of the channel made so far.
  void Mute(SoundType type, bool mute);

  [[nodiscard]] float bgmVolume() const override { return _bgmVolume; }
  void SetBgmVolume(float volume) override { _bgmVolume = volume; }
  [[nodiscard]] float sfxVolume() const override { return _sfxVolume; }
  void SetSfxVolume(float volume) override { _sfxVolume = volume; }

  // The sound object of (type, idx), or null before its first successful Play.
  [[nodiscard]] SoundObject* Find(SoundType type, int32_t idx) const;

 protected:
  void Awake() override;

 private:
  [[nodiscard]] SoundObject* CreateSoundObject(SoundType type, int32_t idx);

  float _bgmVolume = 1;
  float _sfxVolume = 1;
  Engine::Ref<SoundObject> _bgm;
  std::map<SoundType, std::map<int32_t, Engine::Ref<SoundObject>>> _sounds;
  std::shared_ptr<Audio::Mixer> _mixer;
};

}  // namespace Ostrelvane
