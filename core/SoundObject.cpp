/*
 * Ties one clip to one audio source and passes playback calls on to the source once both exist.
 * Starting a sound recomputes its volume first, so a channel volume changed in the manager takes
 * effect at the next start even without an explicit update.
 */
#include "core/SoundObject.h"

#include "core/ISoundManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace Ostrelvane {
namespace {
// Clips are found by their key under this folder of the assets ("Sound/bgm_lobby" is
// assets/sounds/Sound/bgm_lobby.wav), or by the key alone.
constexpr std::string_view CLIP_FOLDER = "sounds";
}  // namespace

bool SoundObject::Load(ISoundManager* soundManager, const Data::Sound::SoundInfo& data, Audio::Mixer& mixer) {
  // The row's values are taken before the clip is looked up, so idx(), type() and loop() describe
  // the row even when loading fails.
  _soundManager = soundManager;
  _volume = data.volume;
  _loop = data.loop;
  _type = data.type;
  _idx = data.idx;
  auto path = Engine::Assets::Resolve(data.path, {".wav", ".ogg"}, CLIP_FOLDER);
  if (!path) {
    Engine::Log::Warning("Sound", "no audio clip '{}' for sound {}", data.path, data.idx);
    return false;
  }
  // Only music rows go to the music channel; this is the same split UpdateVolume uses to choose
  // the channel volume.
  _audioClip = mixer.Load(path->string(),
                          data.type == SoundType::Bgm ? Audio::Channel::Music : Audio::Channel::Effects);
  if (!_audioClip) return false;
  _audioSource = mixer.CreateSource(_audioClip);
  return _audioSource != nullptr;
}

void SoundObject::Play() {
  Play(_loop);
}

void SoundObject::Play(bool loop) {
  if (!Verify()) return;
  UpdateVolume();
  _audioSource->SetLoop(loop);
  _audioSource->Play();
}

void SoundObject::PlayOneShot() {
  if (!Verify()) return;
  UpdateVolume();
  _audioSource->PlayOneShot();
}

void SoundObject::Pause() {
  if (Verify()) _audioSource->Pause();
}

void SoundObject::Resume() {
  if (Verify()) _audioSource->Resume();
}

void SoundObject::Stop() {
  if (Verify()) _audioSource->Stop();
}

void SoundObject::Mute(bool mute) {
  // Uses the source's own mute switch, leaving the row volume and the manager's channel volume
  // untouched.
  if (Verify()) _audioSource->SetMuted(mute);
}

void SoundObject::UpdateVolume() {
  if (!Verify()) return;
  float channel = 1;
  if (_soundManager != nullptr)
    channel = _type == SoundType::Bgm ? _soundManager->bgmVolume() : _soundManager->sfxVolume();
  // A row volume of 0.5 gives 0.5 on a channel at 1 and 0 on a muted channel.
  _audioSource->SetVolume(channel * _volume);
}

void SoundObject::SetVolume(float volume) {
  // Kept even before a successful Load, but Load replaces it with the row's volume.
  _volume = volume;
  UpdateVolume();
}

bool SoundObject::IsActive() const {
  return Verify() && (_audioSource->IsPlaying() || _audioSource->IsPaused());
}

}  // namespace Ostrelvane
