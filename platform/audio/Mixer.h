#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Clip.h"
#include "platform/audio/Device.h"
#include "platform/audio/Source.h"

namespace Audio {

// One entry of the mixer's record of what it was told to do, kept on every device so that tests
// of the silent device see what a player would have heard.
struct PlayRecord {
  enum class Action : int32_t { Play, PlayOneShot, Pause, Resume, Stop };
  Action action = Action::Play;
  std::string clip;
  Channel channel = Channel::Effects;
  float volume = 1;    // the output volume at that moment
  bool muted = false;  // the channel or the source was muted
  bool loop = false;
  bool operator==(const PlayRecord&) const = default;
};

// A sound now started and not stopped, as the device reports it.
struct Sounding {
  std::string clip;
  Channel channel = Channel::Effects;
  float volume = 1;  // read back from the device
  bool paused = false;
  bool oneShot = false;
};

// Music and effects over one output. Mode::Device opens SDL2_mixer and, when SDL audio cannot
// open, falls back to the silent device with one log line; Mode::Silent (headless runs) never
// touches SDL. Both run the same code: only the last call into the device differs.
//
// Sources and clips may outlive the mixer: its sources detach when it is destroyed and then do
// nothing, and clips keep their device open. Main thread only.
class Mixer {
 public:
  enum class Mode : int32_t { Device, Silent };

  explicit Mixer(Mode mode);
  ~Mixer();
  Mixer(const Mixer&) = delete;  // sources point at their mixer
  Mixer& operator=(const Mixer&) = delete;

  [[nodiscard]] bool IsSilent() const noexcept { return _device->IsSilent(); }

  // Loads a WAV or OGG file for the channel; null, with one log line, when it cannot be read or
  // decoded. Loading is blocking; the caller keeps the clip for as long as it plays it.
  [[nodiscard]] std::shared_ptr<Clip> Load(const std::string& path, Channel channel);
  // A new source for a loaded clip (not null).
  [[nodiscard]] std::unique_ptr<Source> CreateSource(std::shared_ptr<Clip> clip);

  void SetVolume(Channel channel, float volume);  // clamped to 0..1
  [[nodiscard]] float Volume(Channel channel) const noexcept { return _volume[Index(channel)]; }
  void SetMuted(Channel channel, bool muted);
  [[nodiscard]] bool Muted(Channel channel) const noexcept { return _muted[Index(channel)]; }
  // Stops every source of the channel.
  void StopAll(Channel channel);

  // The clip holding the music stream while it is active (playing or paused).
  [[nodiscard]] std::optional<std::string> CurrentMusic();
  [[nodiscard]] std::vector<Sounding> Playing();
  [[nodiscard]] const std::vector<PlayRecord>& Records() const noexcept { return _records; }
  void ClearRecords() { _records.clear(); }

 private:
  friend class Source;
  struct Voice {
    Source* owner = nullptr;
    bool oneShot = false;
    uint64_t order = 0;
  };

  static constexpr size_t Index(Channel c) { return c == Channel::Music ? 0 : 1; }

  void Play(Source& source, bool oneShot);
  void SetPaused(Source& source, bool paused);
  void Stop(Source& source);
  void Apply(Source& source);
  void Detach(Source& source);
  [[nodiscard]] bool IsPlaying(const Source& source);
  [[nodiscard]] float OutputVolume(const Source& source) const;
  [[nodiscard]] int32_t FreeVoice();
  void Record(PlayRecord::Action action, const Source& source, bool loop);
  // Releases voices whose sound ended by itself.
  void Reap();

  std::shared_ptr<Device> _device;
  std::vector<Voice> _voices;
  Source* _musicOwner = nullptr;
  std::vector<Source*> _sources;
  std::array<float, 2> _volume{1, 1};
  std::array<bool, 2> _muted{false, false};
  std::vector<PlayRecord> _records;
  uint64_t _order = 0;
};

}  // namespace Audio
