#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/audio/Mixer.h"
#include "platform/engine/Log.h"
#include "tests/common/TempDir.h"

using namespace Audio;
using Action = PlayRecord::Action;

namespace {

// The SDL cases use SDL's dummy output whatever the machine has (and whatever the test runner
// passes), so they need no sound card and make no sound.
const bool DUMMY_AUDIO_DRIVER = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

// A mono 16-bit PCM WAV of a quiet tone, long enough to still play when the test looks.
std::string WriteWav(const std::filesystem::path& path, float seconds) {
  const uint32_t rate = 22050;
  const auto samples = static_cast<uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(500 * std::sin(i * 0.05))));
  return path.string();
}

std::vector<Action> Actions(const Mixer& mixer) {
  std::vector<Action> out;
  for (const auto& r : mixer.Records()) out.push_back(r.action);
  return out;
}

// Every case runs on the silent device and on the SDL one (the dummy SDL audio driver in tests),
// so the recording the headless game relies on is checked against the real output.
class AudioMixer : public ::testing::TestWithParam<Mixer::Mode> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DUMMY_AUDIO_DRIVER);
    ASSERT_EQ(_mixer.IsSilent(), GetParam() == Mixer::Mode::Silent);
    _trackA = WriteWav(_tmp / "trackA.wav", 3);
    _trackB = WriteWav(_tmp / "trackB.wav", 3);
    _hit = WriteWav(_tmp / "hit.wav", 3);
  }

  // The device quantises volumes to 1/128.
  static void ExpectVolume(float actual, float expected) { EXPECT_NEAR(actual, expected, 1.0f / 128); }

  TestCommon::TempDir _tmp;
  Mixer _mixer{GetParam()};
  std::string _trackA, _trackB, _hit;
};

TEST_P(AudioMixer, MusicPlaysStopsAndPlaysAgain) {
  auto a = _mixer.CreateSource(_mixer.Load(_trackA, Channel::Music));
  auto b = _mixer.CreateSource(_mixer.Load(_trackB, Channel::Music));
  a->SetLoop(true);
  b->SetLoop(true);

  a->Play();
  EXPECT_EQ(_mixer.CurrentMusic(), _trackA);
  EXPECT_TRUE(a->IsPlaying());
  a->Stop();
  EXPECT_EQ(_mixer.CurrentMusic(), std::nullopt);
  EXPECT_FALSE(a->IsPlaying());
  a->Play();  // a stopped track plays again
  EXPECT_EQ(_mixer.CurrentMusic(), _trackA);
  EXPECT_TRUE(a->IsPlaying());

  a->Pause();
  EXPECT_FALSE(a->IsPlaying());
  ASSERT_EQ(_mixer.Playing().size(), 1u);
  EXPECT_TRUE(_mixer.Playing()[0].paused);
  a->Resume();
  EXPECT_TRUE(a->IsPlaying());

  b->Play();  // one music stream: the new track takes it over
  EXPECT_EQ(_mixer.CurrentMusic(), _trackB);
  EXPECT_FALSE(a->IsPlaying());
  a->Stop();  // no longer a's to stop
  EXPECT_EQ(_mixer.CurrentMusic(), _trackB);

  EXPECT_EQ(Actions(_mixer), (std::vector<Action>{Action::Play, Action::Stop, Action::Play, Action::Pause,
                                                  Action::Resume, Action::Play}));
  const auto& first = _mixer.Records().front();
  EXPECT_EQ(first, (PlayRecord{Action::Play, _trackA, Channel::Music, 1.0f, false, true}));
  EXPECT_EQ(_mixer.Records().back().clip, _trackB);
}

TEST_P(AudioMixer, ChannelVolumeAndMuteReachTheDeviceAndTheRecord) {
  auto music = _mixer.CreateSource(_mixer.Load(_trackA, Channel::Music));
  auto loop = _mixer.CreateSource(_mixer.Load(_hit, Channel::Effects));
  music->SetLoop(true);
  music->SetVolume(0.5f);
  loop->SetLoop(true);
  loop->SetVolume(0.75f);
  music->Play();
  loop->Play();

  _mixer.SetVolume(Channel::Music, 0.5f);
  _mixer.SetMuted(Channel::Effects, true);
  auto playing = _mixer.Playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0].channel, Channel::Music);
  ExpectVolume(playing[0].volume, 0.25f);
  EXPECT_EQ(playing[1].channel, Channel::Effects);
  ExpectVolume(playing[1].volume, 0.0f);

  loop->PlayOneShot();  // started while muted: recorded as such
  EXPECT_EQ(_mixer.Records().back(),
            (PlayRecord{Action::PlayOneShot, _hit, Channel::Effects, 0.0f, true, false}));

  _mixer.SetMuted(Channel::Effects, false);
  for (const auto& s : _mixer.Playing())
    if (s.channel == Channel::Effects) ExpectVolume(s.volume, 0.75f);
  EXPECT_FLOAT_EQ(loop->OutputVolume(), 0.75f);

  // A source's own mute is independent of its channel.
  music->SetMuted(true);
  ExpectVolume(_mixer.Playing()[0].volume, 0.0f);
  EXPECT_FALSE(_mixer.Muted(Channel::Effects));
  EXPECT_FLOAT_EQ(_mixer.Volume(Channel::Music), 0.5f);
}

TEST_P(AudioMixer, OneShotsOverlapAndStopEndsThemAll) {
  auto hit = _mixer.CreateSource(_mixer.Load(_hit, Channel::Effects));
  hit->PlayOneShot();
  hit->PlayOneShot();
  hit->Play();
  hit->Play();  // restarts its own voice, leaves the one-shots
  EXPECT_EQ(_mixer.Playing().size(), 3u);
  hit->Stop();
  EXPECT_TRUE(_mixer.Playing().empty());

  // More one-shots than voices: the oldest ones make room, nothing fails.
  for (int i = 0; i < 40; ++i) hit->PlayOneShot();
  EXPECT_EQ(_mixer.Playing().size(), 32u);
  _mixer.StopAll(Channel::Effects);
  EXPECT_TRUE(_mixer.Playing().empty());
}

TEST_P(AudioMixer, UnloadableClipIsNullWithOneLine) {
  Engine::LogCapture log;
  EXPECT_EQ(_mixer.Load((_tmp / "missing.ogg").string(), Channel::Music), nullptr);
  EXPECT_EQ(log.Count("could not be loaded"), 1);
}

TEST_P(AudioMixer, SourcesStopWhenDestroyedAndOutliveTheirMixer) {
  auto clip = _mixer.Load(_hit, Channel::Effects);
  {
    auto hit = _mixer.CreateSource(clip);
    hit->SetLoop(true);
    hit->Play();
    EXPECT_EQ(_mixer.Playing().size(), 1u);
  }
  EXPECT_TRUE(_mixer.Playing().empty());

  std::unique_ptr<Source> orphan;
  {
    Mixer other(Mixer::Mode::Silent);
    orphan = other.CreateSource(other.Load(_hit, Channel::Effects));
    orphan->Play();
  }
  orphan->Play();
  EXPECT_FALSE(orphan->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioMixer, ::testing::Values(Mixer::Mode::Silent, Mixer::Mode::Device),
                         [](const auto& info) {
                           return info.param == Mixer::Mode::Silent ? "Silent" : "Sdl";
                         });

TEST(AudioMixerSdl, FileThatIsNoAudioFailsToLoad) {
  TestCommon::TempDir tmp;
  { std::ofstream(tmp / "noise.wav") << "this is not a wave file"; }
  Mixer mixer(Mixer::Mode::Device);
  ASSERT_FALSE(mixer.IsSilent());
  EXPECT_EQ(mixer.Load((tmp / "noise.wav").string(), Channel::Effects), nullptr);
}

TEST(AudioMixerSdl, OutputThatCannotOpenFallsBackToSilentWithOneLine) {
  TestCommon::TempDir tmp;
  Mixer real(Mixer::Mode::Device);
  ASSERT_FALSE(real.IsSilent());
  Engine::LogCapture log;
  Mixer second(Mixer::Mode::Device);  // SDL has one output per process, already taken
  EXPECT_TRUE(second.IsSilent());
  EXPECT_EQ(log.Count("playing silently"), 1);
  auto music = second.CreateSource(second.Load(WriteWav(tmp / "a.wav", 1), Channel::Music));
  music->Play();
  EXPECT_EQ(second.CurrentMusic(), (tmp / "a.wav").string());
}

}  // namespace
