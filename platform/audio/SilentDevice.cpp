/*
 * Keeps only an active flag and a volume for the music and for each voice; nothing is decoded or
 * played. Loading still reads the whole file, so a bad path or an empty file fails, and then drops
 * the bytes. A start sets the flag and a stop clears it. No playback time passes here, so a sound
 * started without looping also stays active until it is stopped.
 */
#include <vector>

#include "platform/audio/Device.h"
#include "platform/base/OpenFile.h"

namespace Audio {
namespace {

constexpr size_t MAX_CLIP_BYTES = size_t{256} << 20;

class SilentClip : public ClipData {};

struct SilentVoice {
  bool active = false;
  float volume = 1;
};

class SilentDevice : public Device {
 public:
  static constexpr int32_t VOICES = 32;

  [[nodiscard]] bool IsSilent() const noexcept override { return true; }
  [[nodiscard]] int32_t VoiceCount() const noexcept override { return VOICES; }

  std::unique_ptr<ClipData> Load(const std::string& path, Channel, std::string& error) override {
    // Nothing decodes here, but a missing file must fail as it does on a real device.
    std::string bytes;
    if (auto bad = Base::ReadWholeFile(path, MAX_CLIP_BYTES, bytes)) {
      error = bad.message();
      return nullptr;
    }
    if (bytes.empty()) {
      error = "empty file";
      return nullptr;
    }
    return std::make_unique<SilentClip>();
  }

  bool PlayMusic(ClipData&, bool, float volume, std::string&) override {
    _music = {true, volume};
    return true;
  }
  // Pausing leaves the flag alone, so MusicActive stays true for paused music, just as
  // Mix_PlayingMusic does.
  void PauseMusic() override {}
  void ResumeMusic() override {}
  void StopMusic() override { _music.active = false; }
  void SetMusicVolume(float volume) override { _music.volume = volume; }
  [[nodiscard]] float MusicVolume() override { return _music.volume; }
  [[nodiscard]] bool MusicActive() override { return _music.active; }

  bool PlayVoice(int32_t voice, ClipData&, bool, float volume, std::string&) override {
    // The voice indexes the vector without a bounds check, so it must lie in 0..31.
    _voices[voice] = {true, volume};
    return true;
  }
  void PauseVoice(int32_t) override {}
  void ResumeVoice(int32_t) override {}
  void StopVoice(int32_t voice) override { _voices[voice].active = false; }
  void SetVoiceVolume(int32_t voice, float volume) override { _voices[voice].volume = volume; }
  [[nodiscard]] float VoiceVolume(int32_t voice) override { return _voices[voice].volume; }
  [[nodiscard]] bool VoiceActive(int32_t voice) override { return _voices[voice].active; }

 private:
  SilentVoice _music;
  std::vector<SilentVoice> _voices = std::vector<SilentVoice>(VOICES);
};

}  // namespace

std::shared_ptr<Device> OpenSilentDevice() {
  return std::make_shared<SilentDevice>();
}

}  // namespace Audio
