#pragma once
#include <memory>

#include "platform/audio/Clip.h"

namespace Audio {

class Mixer;

// A player of one clip on the clip's channel, with its own volume, mute and loop flag; its output
// volume is the channel's volume times its own (0 when either is muted), applied at every start
// and whenever either changes.
//
// On the effects channel Play() (re)starts the source's own voice and PlayOneShot() adds an
// overlapping voice that leaves earlier ones playing. On the music channel there is one stream
// for the whole mixer: Play() takes it over (stopping another source's music) and PlayOneShot()
// is Play() without looping. Pause, Resume and Stop act on every voice the source started.
//
// Made by Mixer::CreateSource; destroying it stops its sounds. Every call on a source whose mixer
// is gone does nothing. Main thread only.
class Source {
 public:
  ~Source();
  Source(const Source&) = delete;  // the mixer tracks sources by address
  Source& operator=(const Source&) = delete;

  void Play();
  void PlayOneShot();
  void Pause();
  void Resume();
  void Stop();

  [[nodiscard]] bool Loop() const noexcept { return _loop; }
  void SetLoop(bool loop) noexcept { _loop = loop; }  // takes effect at the next Play
  [[nodiscard]] float Volume() const noexcept { return _volume; }
  void SetVolume(float volume);  // clamped to 0..1
  [[nodiscard]] bool Muted() const noexcept { return _muted; }
  void SetMuted(bool muted);

  // Playing and not paused.
  [[nodiscard]] bool IsPlaying() const;
  [[nodiscard]] bool IsPaused() const noexcept { return _paused; }
  [[nodiscard]] float OutputVolume() const;
  [[nodiscard]] const Clip& GetClip() const noexcept { return *_clip; }
  [[nodiscard]] Channel GetChannel() const noexcept { return _clip->GetChannel(); }

 private:
  friend class Mixer;
  Source(Mixer& mixer, std::shared_ptr<Clip> clip) : _mixer(&mixer), _clip(std::move(clip)) {}

  Mixer* _mixer;
  std::shared_ptr<Clip> _clip;
  float _volume = 1;
  bool _muted = false;
  bool _loop = false;
  bool _paused = false;
};

}  // namespace Audio
