/*
 * Forwards each action to the mixer, while the source itself holds its settings. A null mixer
 * pointer turns actions into no-ops and makes the queries answer false or zero.
 */
#include "platform/audio/Source.h"

#include <algorithm>

#include "platform/audio/Mixer.h"

namespace Audio {

Source::~Source() {
  if (_mixer != nullptr) _mixer->Detach(*this);
}

void Source::Play() {
  if (_mixer != nullptr) _mixer->Play(*this, false);
}
void Source::PlayOneShot() {
  if (_mixer != nullptr) _mixer->Play(*this, true);
}
void Source::Pause() {
  if (_mixer != nullptr) _mixer->SetPaused(*this, true);
}
void Source::Resume() {
  if (_mixer != nullptr) _mixer->SetPaused(*this, false);
}
void Source::Stop() {
  if (_mixer != nullptr) _mixer->Stop(*this);
}

void Source::SetVolume(float volume) {
  // Stored before Apply, which gets only the source and so has to find the new volume there.
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (_mixer != nullptr) _mixer->Apply(*this);
}

void Source::SetMuted(bool muted) {
  _muted = muted;
  if (_mixer != nullptr) _mixer->Apply(*this);
}

bool Source::IsPlaying() const {
  return _mixer != nullptr && _mixer->IsPlaying(*this);
}

float Source::OutputVolume() const {
  return _mixer != nullptr ? _mixer->OutputVolume(*this) : 0.0f;
}

}  // namespace Audio
