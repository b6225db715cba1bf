#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Audio {

enum class Channel : int32_t { Music = 0, Effects = 1 };

// The device side of one loaded clip (decoded samples, or a stream for music).
class ClipData {
 public:
  virtual ~ClipData() = default;
};

// What the mixer asks of an output: one music stream and a fixed number of effect voices. The
// mixer owns every decision (which voice, which volume, who owns the music); a device only does
// what it is told and reports what it is doing, so the silent device and the SDL one share all
// the logic above them. Volumes are 0..1. "Active" is playing or paused, not stopped or finished.
// Main thread only.
class Device {
 public:
  virtual ~Device() = default;

  [[nodiscard]] virtual bool IsSilent() const noexcept = 0;
  [[nodiscard]] virtual int32_t VoiceCount() const noexcept = 0;
  // Null, with the reason in error, when the file cannot be read or decoded.
  virtual std::unique_ptr<ClipData> Load(const std::string& path, Channel channel, std::string& error) = 0;

  // Replaces whatever music was playing.
  virtual bool PlayMusic(ClipData& clip, bool loop, float volume, std::string& error) = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;
  [[nodiscard]] virtual float MusicVolume() = 0;
  [[nodiscard]] virtual bool MusicActive() = 0;

  // Replaces whatever the voice was playing.
  virtual bool PlayVoice(int32_t voice, ClipData& clip, bool loop, float volume, std::string& error) = 0;
  virtual void PauseVoice(int32_t voice) = 0;
  virtual void ResumeVoice(int32_t voice) = 0;
  virtual void StopVoice(int32_t voice) = 0;
  virtual void SetVoiceVolume(int32_t voice, float volume) = 0;
  [[nodiscard]] virtual float VoiceVolume(int32_t voice) = 0;
  [[nodiscard]] virtual bool VoiceActive(int32_t voice) = 0;
};

// Opens the SDL2_mixer output, or null (with the reason in error) when SDL audio cannot open or
// another SDL device of this process is still open.
std::shared_ptr<Device> OpenSdlDevice(std::string& error);
// An output that plays nothing and keeps the state it is told; sounds never end by themselves.
std::shared_ptr<Device> OpenSilentDevice();

}  // namespace Audio
