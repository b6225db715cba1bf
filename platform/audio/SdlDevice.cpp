#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Device.h"
#include "platform/base/OpenFile.h"

namespace Audio {
namespace {

constexpr int32_t VOICES = 32;

int ToSdl(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
float FromSdl(int volume) {
  return static_cast<float>(volume) / MIX_MAX_VOLUME;
}

constexpr size_t MAX_CLIP_BYTES = size_t{256} << 20;

class MusicClip : public ClipData {
 public:
  // The music streams from its bytes while it plays, so it keeps them.
  explicit MusicClip(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    music = rw == nullptr ? nullptr : Mix_LoadMUS_RW(rw, 1);
  }
  ~MusicClip() override {
    if (music != nullptr) Mix_FreeMusic(music);  // halts it first when it is playing
  }
  Mix_Music* music = nullptr;

 private:
  std::vector<uint8_t> _bytes;
};

class EffectClip : public ClipData {
 public:
  explicit EffectClip(Mix_Chunk* c) : chunk(c) {}
  ~EffectClip() override { Mix_FreeChunk(chunk); }  // halts the voices playing it first
  Mix_Chunk* chunk;
};

// SDL_mixer is one global output for the process, so at most one of these lives at a time, whatever
// the number of worlds: the device is the process's, the mixers above it are their owners'.
bool g_open = false;

class SdlDevice : public Device {
 public:
  ~SdlDevice() override {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
  }

  [[nodiscard]] bool IsSilent() const noexcept override { return false; }
  [[nodiscard]] int32_t VoiceCount() const noexcept override { return VOICES; }

  std::unique_ptr<ClipData> Load(const std::string& path, Channel channel, std::string& error) override {
    // Read through the one file open: SDL's own would block on a pipe at the path.
    std::vector<uint8_t> bytes;
    if (auto bad = Base::ReadWholeFile(path, MAX_CLIP_BYTES, bytes)) {
      error = bad.message();
      return nullptr;
    }
    if (channel == Channel::Music) {
      auto clip = std::make_unique<MusicClip>(std::move(bytes));
      if (clip->music != nullptr) return clip;
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
      if (Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1)) return std::make_unique<EffectClip>(c);
    }
    error = Mix_GetError();
    return nullptr;
  }

  bool PlayMusic(ClipData& clip, bool loop, float volume, std::string& error) override {
    Mix_HaltMusic();  // never wait on a fade of the previous track
    Mix_VolumeMusic(ToSdl(volume));
    if (Mix_PlayMusic(static_cast<MusicClip&>(clip).music, loop ? -1 : 1) == 0) return true;
    error = Mix_GetError();
    return false;
  }
  void PauseMusic() override { Mix_PauseMusic(); }
  void ResumeMusic() override { Mix_ResumeMusic(); }
  void StopMusic() override { Mix_HaltMusic(); }
  void SetMusicVolume(float volume) override { Mix_VolumeMusic(ToSdl(volume)); }
  [[nodiscard]] float MusicVolume() override { return FromSdl(Mix_VolumeMusic(-1)); }
  [[nodiscard]] bool MusicActive() override { return Mix_PlayingMusic() != 0; }

  bool PlayVoice(int32_t voice, ClipData& clip, bool loop, float volume, std::string& error) override {
    Mix_HaltChannel(voice);
    Mix_Volume(voice, ToSdl(volume));
    if (Mix_PlayChannel(voice, static_cast<EffectClip&>(clip).chunk, loop ? -1 : 0) >= 0) return true;
    error = Mix_GetError();
    return false;
  }
  void PauseVoice(int32_t voice) override { Mix_Pause(voice); }
  void ResumeVoice(int32_t voice) override { Mix_Resume(voice); }
  void StopVoice(int32_t voice) override { Mix_HaltChannel(voice); }
  void SetVoiceVolume(int32_t voice, float volume) override { Mix_Volume(voice, ToSdl(volume)); }
  [[nodiscard]] float VoiceVolume(int32_t voice) override { return FromSdl(Mix_Volume(voice, -1)); }
  [[nodiscard]] bool VoiceActive(int32_t voice) override { return Mix_Playing(voice) != 0; }
};

}  // namespace

std::shared_ptr<Device> OpenSdlDevice(std::string& error) {
  if (g_open) {
    error = "the audio output is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; a missing OGG one shows when such a clip loads
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(VOICES);
  g_open = true;
  return std::make_shared<SdlDevice>();
}

}  // namespace Audio
