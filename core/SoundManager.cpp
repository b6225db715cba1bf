/*
 * Plays sounds by channel and index, building a child object for a sound on first demand and
 * keeping it for later calls. The channel volumes live here, and the sound objects read them back
 * through the ISoundManager interface, so a volume must be stored before the objects are told to
 * update.
 */
#include "core/SoundManager.h"

#include <string>

#include "data/IDataManager.h"
#include "data/Sound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Ostrelvane {
namespace {
// One per process: the mixer feeds the one audio device, which every world plays through.
std::shared_ptr<Audio::Mixer>& GivenMixer() {
  static std::shared_ptr<Audio::Mixer> mixer;
  return mixer;
}
}  // namespace

void SoundManager::SetMixer(std::shared_ptr<Audio::Mixer> mixer) {
  GivenMixer() = std::move(mixer);
}

void SoundManager::Awake() {
  PersistentSingleton::Awake();
  // The mixer is picked up once, here, so a later SetMixer does not reach a manager that is
  // already awake.
  _mixer = GivenMixer();
  if (!_mixer) {
    Engine::Log::Info("Sound", "no audio output was given; sounds play silently");
    _mixer = std::make_shared<Audio::Mixer>(Audio::Mixer::Mode::Silent);
  }
}

SoundObject* SoundManager::Find(SoundType type, int32_t idx) const {
  auto channel = _sounds.find(type);
  if (channel == _sounds.end()) return nullptr;
  auto it = channel->second.find(idx);
  return it != channel->second.end() ? it->second.Get() : nullptr;
}

SoundObject* SoundManager::CreateSoundObject(SoundType type, int32_t idx) {
  Network::IDataManager* owner = Network::IDataManager::Current();
  if (owner == nullptr) return nullptr;
  const Data::Sound::SoundInfo* info = owner->sound().GetSoundInfo(idx);
  if (info == nullptr) return nullptr;
  auto* go = Engine::GameObject::Create("Sound_" + std::to_string(idx), &GetGameObject().GetTransform());
  auto* sound = go->AddComponent<SoundObject>();
  // The sound enters the map only after its clip has loaded. A failed one is destroyed, so Find
  // keeps returning null and the next Play builds it afresh.
  if (!sound->Load(this, *info, *_mixer)) {
    Engine::Destroy(go);
    return nullptr;
  }
  _sounds[type][idx] = sound;
  return sound;
}

void SoundManager::Play(SoundType type, int32_t idx) {
  SoundObject* sound = Find(type, idx);
  if (sound == nullptr) sound = CreateSoundObject(type, idx);
  if (sound == nullptr) return;
  if (type == SoundType::Sfx) {
    if (sound->loop()) {
      sound->Play();
    } else {
      sound->PlayOneShot();
    }
  } else if (type == SoundType::Bgm) {
    SoundObject* current = _bgm.Get();
    // A stopped current track is played again rather than left silent.
    if (current != nullptr && current->idx() == sound->idx() && current->IsActive()) return;
    // With track 3 playing, Play(Bgm, 5) stops 3, starts 5 and makes 5 current. If track 3 has
    // ended and is asked for again, it is stopped and restarted through the same path.
    if (current != nullptr) current->Stop();
    sound->Play();
    _bgm = sound;
  }
}

void SoundManager::Pause(SoundType type, int32_t idx) {
  if (SoundObject* sound = Find(type, idx)) sound->Pause();
}

void SoundManager::Resume(SoundType type, int32_t idx) {
  if (SoundObject* sound = Find(type, idx)) sound->Resume();
}

void SoundManager::Stop(SoundType type, int32_t idx) {
  if (SoundObject* sound = Find(type, idx)) sound->Stop();
}

void SoundManager::StopAll() {
  // The per-channel overload only looks the channel up and leaves the map unchanged, which keeps
  // this iteration valid.
  for (const auto& [type, channel] : _sounds) StopAll(type);
}

void SoundManager::StopAll(SoundType type) {
  auto channel = _sounds.find(type);
  if (channel == _sounds.end()) return;
  for (const auto& [idx, sound] : channel->second) {
    if (SoundObject* s = sound.Get()) s->Stop();
  }
}

void SoundManager::Mute(SoundType type, bool mute) {
  const float volume = mute ? 0.0f : 1.0f;
  // Stored before the early return below, so a channel muted while it has no sounds yet still
  // applies to those created later.
  if (type == SoundType::Sfx) _sfxVolume = volume;
  if (type == SoundType::Bgm) _bgmVolume = volume;
  auto channel = _sounds.find(type);
  if (channel == _sounds.end()) return;
  for (const auto& [idx, sound] : channel->second) {
    if (SoundObject* s = sound.Get()) s->UpdateVolume();
  }
}

}  // namespace Ostrelvane
