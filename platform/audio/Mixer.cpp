/*
 * Shares one music stream and a fixed set of effect voices among the sources. The voice table and
 * the music owner mirror what the device plays, and Reap brings them up to date before decisions
 * that depend on them. Volume and mute changes are stored per channel, then pushed by Apply to
 * whatever its sources have sounding. Successful starts, pauses, resumes and stops are appended to
 * the records.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Audio {
namespace {
constexpr std::string_view LOG = "Audio";
}  // namespace

Mixer::Mixer(Mode mode) {
  if (mode == Mode::Device) {
    std::string error;
    _device = OpenSdlDevice(error);
    if (!_device) Engine::Log::Warning(LOG, "audio output could not open ({}); playing silently", error);
  }
  if (!_device) _device = OpenSilentDevice();
  // Table index and device voice number are the same throughout.
  _voices.resize(static_cast<size_t>(_device->VoiceCount()));
}

// Clearing each source's back pointer keeps a surviving source from calling into a destroyed
// mixer.
Mixer::~Mixer() {
  for (Source* s : _sources) {
    Stop(*s);
    s->_mixer = nullptr;
  }
}

std::shared_ptr<Clip> Mixer::Load(const std::string& path, Channel channel) {
  std::string error;
  auto data = _device->Load(path, channel, error);
  if (!data) {
    Engine::Log::Warning(LOG, "audio clip '{}' could not be loaded: {}", path, error);
    return nullptr;
  }
  return std::make_shared<Clip>(path, channel, _device, std::move(data));
}

std::unique_ptr<Source> Mixer::CreateSource(std::shared_ptr<Clip> clip) {
  std::unique_ptr<Source> source(new Source(*this, std::move(clip)));
  // A raw pointer: the caller owns the source, so Detach has to remove it before the source dies.
  _sources.push_back(source.get());
  return source;
}

// Channel volume 0.5 and source volume 0.8 give 0.4. Muting gives 0 but leaves both stored volumes
// alone, so unmuting restores them.
float Mixer::OutputVolume(const Source& source) const {
  const size_t c = Index(source.GetChannel());
  return _muted[c] || source._muted ? 0.0f : _volume[c] * source._volume;
}

void Mixer::Record(PlayRecord::Action action, const Source& source, bool loop) {
  _records.push_back({action, source._clip->Name(), source.GetChannel(), OutputVolume(source),
                      _muted[Index(source.GetChannel())] || source._muted, loop});
}

// A paused sound still counts as active to the device, so it keeps its voice or the music stream.
void Mixer::Reap() {
  for (size_t v = 0; v < _voices.size(); ++v)
    if (_voices[v].owner != nullptr && !_device->VoiceActive(static_cast<int32_t>(v))) _voices[v] = {};
  if (_musicOwner != nullptr && !_device->MusicActive()) {
    _musicOwner->_paused = false;
    _musicOwner = nullptr;
  }
}

// The returned voice may still have an owner, so the caller must stop it before reuse. One-shots
// go first whatever their age: a one-shot of order 7 is cut before a normal sound of order 2.
int32_t Mixer::FreeVoice() {
  Reap();
  auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.owner == nullptr; });
  if (free == _voices.end()) {
    // All voices busy: cut the oldest one-shot, else the oldest sound of all.
    auto oldest = [](const Voice& a, const Voice& b) {
      return a.oneShot != b.oneShot ? a.oneShot : a.order < b.order;
    };
    free = std::min_element(_voices.begin(), _voices.end(), oldest);
  }
  return static_cast<int32_t>(free - _voices.begin());
}

void Mixer::Play(Source& source, bool oneShot) {
  const bool loop = !oneShot && source._loop;
  std::string error;
  // Stop also silences the source's one-shots and clears the flag, which would otherwise mark the
  // new sound as paused.
  if (source._paused) Stop(source);  // a paused source starts over
  if (source.GetChannel() == Channel::Music) {
    // The displaced source loses the stream, so a pause left on it would refer to nothing.
    if (_musicOwner != nullptr && _musicOwner != &source) _musicOwner->_paused = false;
    // Cleared before the attempt, so a failed start leaves no owner.
    _musicOwner = nullptr;
    if (!_device->PlayMusic(source._clip->Data(), loop, OutputVolume(source), error)) {
      Engine::Log::Warning(LOG, "music '{}' could not play: {}", source._clip->Name(), error);
      return;
    }
    _musicOwner = &source;
  } else {
    // A normal play replaces the source's previous normal sound, freeing that voice before one is
    // sought. A one-shot skips this and overlaps what is already sounding.
    if (!oneShot) {
      for (size_t v = 0; v < _voices.size(); ++v) {
        if (_voices[v].owner == &source && !_voices[v].oneShot) {
          _device->StopVoice(static_cast<int32_t>(v));
          _voices[v] = {};
        }
      }
    }
    const int32_t v = FreeVoice();
    if (_voices[static_cast<size_t>(v)].owner != nullptr) {
      _device->StopVoice(v);
      // Emptied before the start, so that if PlayVoice fails the table does not credit the voice
      // to the source that was cut.
      _voices[static_cast<size_t>(v)] = {};
    }
    if (!_device->PlayVoice(v, source._clip->Data(), loop, OutputVolume(source), error)) {
      Engine::Log::Warning(LOG, "effect '{}' could not play: {}", source._clip->Name(), error);
      return;
    }
    _voices[static_cast<size_t>(v)] = {&source, oneShot, ++_order};
  }
  Record(oneShot ? PlayRecord::Action::PlayOneShot : PlayRecord::Action::Play, source, loop);
}

void Mixer::SetPaused(Source& source, bool paused) {
  // Pausing needs something audible; a source with no sound is left unpaused and nothing is
  // recorded.
  if (source._paused == paused || (paused && !IsPlaying(source))) return;
  // Pausing covers the source's one-shots as well as its normal sound.
  for (size_t v = 0; v < _voices.size(); ++v) {
    if (_voices[v].owner != &source) continue;
    if (paused)
      _device->PauseVoice(static_cast<int32_t>(v));
    else
      _device->ResumeVoice(static_cast<int32_t>(v));
  }
  if (_musicOwner == &source) {
    if (paused)
      _device->PauseMusic();
    else
      _device->ResumeMusic();
  }
  source._paused = paused;
  Record(paused ? PlayRecord::Action::Pause : PlayRecord::Action::Resume, source, source._loop);
}

void Mixer::Stop(Source& source) {
  // Sounds that ended by themselves are released first, so they do not produce a Stop record.
  // However many voices are then cut, one record is written.
  Reap();
  bool stopped = false;
  for (size_t v = 0; v < _voices.size(); ++v) {
    if (_voices[v].owner == &source) {
      _device->StopVoice(static_cast<int32_t>(v));
      _voices[v] = {};
      stopped = true;
    }
  }
  if (_musicOwner == &source) {
    _device->StopMusic();
    _musicOwner = nullptr;
    stopped = true;
  }
  source._paused = false;
  if (stopped) Record(PlayRecord::Action::Stop, source, source._loop);
}

void Mixer::Apply(Source& source) {
  const float volume = OutputVolume(source);
  for (size_t v = 0; v < _voices.size(); ++v)
    if (_voices[v].owner == &source) _device->SetVoiceVolume(static_cast<int32_t>(v), volume);
  if (_musicOwner == &source) _device->SetMusicVolume(volume);
}

void Mixer::Detach(Source& source) {
  Stop(source);
  // Changes _sources, so Detach must not be called from the loops over that list.
  std::erase(_sources, &source);
}

bool Mixer::IsPlaying(const Source& source) {
  // A paused source holds its voice yet does not count as playing.
  if (source._paused) return false;
  Reap();
  if (_musicOwner == &source) return true;
  return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.owner == &source; });
}

void Mixer::SetVolume(Channel channel, float volume) {
  // 1.5 is stored as 1. Sounding sources must be updated here because the device keeps the volume
  // it was last given.
  _volume[Index(channel)] = std::clamp(volume, 0.0f, 1.0f);
  for (Source* s : _sources)
    if (s->GetChannel() == channel) Apply(*s);
}

void Mixer::SetMuted(Channel channel, bool muted) {
  _muted[Index(channel)] = muted;
  for (Source* s : _sources)
    if (s->GetChannel() == channel) Apply(*s);
}

void Mixer::StopAll(Channel channel) {
  for (Source* s : _sources)
    if (s->GetChannel() == channel) Stop(*s);
}

std::optional<std::string> Mixer::CurrentMusic() {
  Reap();
  if (_musicOwner == nullptr) return std::nullopt;
  return _musicOwner->_clip->Name();
}

// Music comes first, then effects by voice number, not by starting order. A muted sound is still
// listed, with the volume the device reports.
std::vector<Sounding> Mixer::Playing() {
  Reap();
  std::vector<Sounding> out;
  if (_musicOwner != nullptr)
    out.push_back(
        {_musicOwner->_clip->Name(), Channel::Music, _device->MusicVolume(), _musicOwner->_paused, false});
  for (size_t v = 0; v < _voices.size(); ++v) {
    const Voice& voice = _voices[v];
    if (voice.owner == nullptr) continue;
    out.push_back({voice.owner->_clip->Name(), Channel::Effects,
                   _device->VoiceVolume(static_cast<int32_t>(v)), voice.owner->_paused, voice.oneShot});
  }
  return out;
}

}  // namespace Audio
