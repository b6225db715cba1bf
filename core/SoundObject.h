#pragma once
#include <cstdint>
#include <memory>

#include "data/Sound.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Component.h"

namespace Ostrelvane {

class ISoundManager;

// One sound of the sound table, loaded once and played on its own audio source. Its output
// volume is its row's volume times its channel's (the manager's music volume for a music row,
// the effect volume otherwise), applied at each start and at each mute. Every playing operation
// does nothing until Load succeeded. The manager must outlive it (it is the manager's child).
class SoundObject : public Engine::Component {
 public:
  // Takes the row and loads its clip through the mixer; false when the clip is missing or does
  // not load (logged), and the object stays silent.
  bool Load(ISoundManager* soundManager, const Data::Sound::SoundInfo& data, Audio::Mixer& mixer);

  void Play();
  void Play(bool loop);
  // Plays the clip once more, overlapping any earlier one-shot.
  void PlayOneShot();
  void Pause();
  void Resume();
  void Stop();
  void Mute(bool mute);
  void UpdateVolume();

  [[nodiscard]] float volume() const noexcept { return _volume; }
  void SetVolume(float volume);
  [[nodiscard]] bool Verify() const noexcept { return _audioClip != nullptr && _audioSource != nullptr; }
  // Playing or paused: started and neither stopped nor ended.
  [[nodiscard]] bool IsActive() const;
  [[nodiscard]] SoundType type() const noexcept { return _type; }
  [[nodiscard]] int32_t idx() const noexcept { return _idx; }
  [[nodiscard]] bool loop() const noexcept { return _loop; }

 private:
  float _volume = 1;
  SoundType _type = SoundType::Bgm;
  int32_t _idx = 0;
  bool _loop = false;
  std::shared_ptr<Audio::Clip> _audioClip;
  std::unique_ptr<Audio::Source> _audioSource;
  ISoundManager* _soundManager = nullptr;
};

}  // namespace Ostrelvane
