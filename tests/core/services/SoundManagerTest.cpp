// Music and effects of the sound table, played through a recording mixer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/SoundManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Log.h"
#include "platform/tabledb/Database.h"
#include "tables/Sound.h"
#include "tests/common/TempDir.h"
#include "tests/core/services/ServicesFixture.h"

using namespace Ostrelvane;
using Action = Audio::PlayRecord::Action;
namespace fs = std::filesystem;

namespace {

// Runs while static objects are set up, before main and so before a test can open an audio device.
// setenv answers 0 on success, so the constant is true only when the variable is in place; the 1
// overwrites a value already set.
const bool DUMMY_AUDIO_DRIVER = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

// One mixer record cut down to what the tests compare. The defaulted equality compares volume
// exactly, so expected values must be float literals such as 0.7f.
struct Heard {
  Action action;
  std::string clip;  // the clip's file name without extension
  float volume;
  bool operator==(const Heard&) const = default;
};
// GoogleTest prints a failed comparison through this operator; the action shows as its number.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << static_cast<int>(h.action) << ' ' << h.clip << ' ' << h.volume;
}

class Sounds : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows must be in the database before Initialize builds the sound infos from them.
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    data.soundData.Initialize();
    SoundManager::SetMixer(mixer);
    manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  // The mixer is set through a static call and not on the fixture's own object, so it is taken out
  // again here instead of staying for the next test.
  void TearDown() override { SoundManager::SetMixer(nullptr); }

  // What the mixer was told since the last call.
  std::vector<Heard> Take() {
    std::vector<Heard> out;
    for (const auto& r : mixer->Records())
      out.push_back({r.action, fs::path(r.clip).stem().string(), r.volume});
    // Without the clear, records would pile up: the second Take of the music test would still hold
    // the first Play and could not be empty.
    mixer->ClearRecords();
    return out;
  }

  ServicesTest::DataObjects data;
  std::shared_ptr<Audio::Mixer> mixer = std::make_shared<Audio::Mixer>(Audio::Mixer::Mode::Silent);
  Engine::Driver driver;
  SoundManager* manager = nullptr;
};

TEST_F(Sounds, MusicKeepsPlayingSwitchesAndPlaysAgainAfterAStop) {
  manager->Play(SoundType::Bgm, 1);
  EXPECT_EQ(Take(), (std::vector<Heard>{{Action::Play, "bgm_lobby", 0.7f}}));
  manager->Play(SoundType::Bgm, 1);
  EXPECT_TRUE(Take().empty()) << "the current track is not restarted";
  // Changing tracks stops the old one first, and the records must come in that order.
  manager->Play(SoundType::Bgm, 2);
  EXPECT_EQ(Take(),
            (std::vector<Heard>{{Action::Stop, "bgm_lobby", 0.7f}, {Action::Play, "bgm_battle", 0.7f}}));

  // Stop also makes the manager forget the track. If index 2 still counted as current, the Play
  // below would be ignored like the repeated Play of index 1 above.
  manager->Stop(SoundType::Bgm, 2);
  EXPECT_EQ(mixer->CurrentMusic(), std::nullopt);
  manager->Play(SoundType::Bgm, 2);
  EXPECT_EQ(Take(),
            (std::vector<Heard>{{Action::Stop, "bgm_battle", 0.7f}, {Action::Play, "bgm_battle", 0.7f}}));
  ASSERT_TRUE(mixer->CurrentMusic().has_value());
  EXPECT_EQ(fs::path(*mixer->CurrentMusic()).stem(), "bgm_battle");

  manager->StopAll();
  manager->Play(SoundType::Bgm, 2);
  // Only the last record is compared, so what StopAll itself reports is left open here.
  EXPECT_EQ(Take().back(), (Heard{Action::Play, "bgm_battle", 0.7f}));

  // Paused, the track is still the current one: playing it again leaves it as it is.
  manager->Pause(SoundType::Bgm, 2);
  // This Play must leave no record: the list below goes straight from Pause to Resume.
  manager->Play(SoundType::Bgm, 2);
  manager->Resume(SoundType::Bgm, 2);
  EXPECT_EQ(Take(),
            (std::vector<Heard>{{Action::Pause, "bgm_battle", 0.7f}, {Action::Resume, "bgm_battle", 0.7f}}));
}

TEST_F(Sounds, EffectsOverlapAndFollowTheirChannelVolume) {
  // Effects have no current track, so the same index played twice gives two one-shots that sound
  // together.
  manager->Play(SoundType::Sfx, 13);
  manager->Play(SoundType::Sfx, 13);
  EXPECT_EQ(Take(), (std::vector<Heard>{{Action::PlayOneShot, "sfx_button", 0.8f},
                                        {Action::PlayOneShot, "sfx_button", 0.8f}}));
  EXPECT_EQ(mixer->Playing().size(), 2u);

  // Mute works in both directions of time: the two effects already playing drop to 0, and a later
  // one is still sent to the mixer, but at volume 0. Unmuting brings back the row's 0.8 for the
  // next play.
  manager->Mute(SoundType::Sfx, true);
  for (const auto& s : mixer->Playing()) EXPECT_FLOAT_EQ(s.volume, 0.0f) << "effects already made are muted";
  manager->Play(SoundType::Sfx, 19);
  EXPECT_EQ(Take(), (std::vector<Heard>{{Action::PlayOneShot, "sfx_popup_open", 0.0f}}));
  manager->Mute(SoundType::Sfx, false);
  manager->Play(SoundType::Sfx, 19);
  EXPECT_EQ(Take(), (std::vector<Heard>{{Action::PlayOneShot, "sfx_popup_open", 0.8f}}));
  ASSERT_NE(manager->Find(SoundType::Sfx, 13), nullptr);
  EXPECT_TRUE(manager->Find(SoundType::Sfx, 13)->IsActive());

  // Mute is kept per channel. The effects are audible again by now, yet the music starts at 0.
  manager->Mute(SoundType::Bgm, true);
  manager->Play(SoundType::Bgm, 3);
  EXPECT_EQ(Take(), (std::vector<Heard>{{Action::Play, "bgm_title", 0.0f}}));

  manager->StopAll(SoundType::Sfx);
  // A stopped object stays findable and only turns inactive, so Find does not tell whether
  // something is playing.
  EXPECT_FALSE(manager->Find(SoundType::Sfx, 13)->IsActive());
  EXPECT_TRUE(manager->Find(SoundType::Bgm, 3)->IsActive()) << "stopping the effects leaves the music";
}

// Objects are looked up by the requested channel together with the index. Row 11 is an effect, so
// the object found under Bgm still reports Sfx: its type cannot be used to work out which channel
// it was asked for on.
TEST_F(Sounds, OneIndexOnTwoChannelsMakesTwoObjects) {
  manager->Play(SoundType::Bgm, 11);
  manager->Play(SoundType::Sfx, 11);
  SoundObject* asMusic = manager->Find(SoundType::Bgm, 11);
  SoundObject* asEffect = manager->Find(SoundType::Sfx, 11);
  ASSERT_NE(asMusic, nullptr);
  ASSERT_NE(asEffect, nullptr);
  EXPECT_NE(asMusic, asEffect);
  EXPECT_EQ(asMusic->type(), SoundType::Sfx) << "the object keeps its row's channel";
}

TEST_F(Sounds, UnknownRowsAndMissingClipsPlayNothingAndAClipIsTriedAgain) {
  manager->Play(SoundType::Sfx, 999);
  manager->Stop(SoundType::Sfx, 999);
  manager->Pause(SoundType::Bgm, 999);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(manager->Find(SoundType::Sfx, 999), nullptr);

  // A row whose clip is not there yet.
  TestCommon::TempDir assets;
  // An empty asset root makes the load of the new row's clip fail at first.
  Engine::Assets::SetRoot(assets.Path());
  BGData::Sound* row = BGData::Sound::NewEntity();
  ASSERT_NE(row, nullptr);
  row->set_idx(500);
  row->set_type(SoundType::Sfx);
  row->set_path("Sound/late_clip");
  row->set_volume(0.5f);
  // The sound infos were built in SetUp, before row 500 existed, so they are built again to take
  // it in.
  data.soundData.Initialize();
  Engine::LogCapture log;
  manager->Play(SoundType::Sfx, 500);
  EXPECT_EQ(log.Count("Sound/late_clip"), 1);
  // A failed load must leave no object behind; the next Play then loads afresh instead of meeting
  // a dead one.
  EXPECT_EQ(manager->Find(SoundType::Sfx, 500), nullptr);

  fs::create_directories(assets / "sounds/Sound");
  fs::copy_file(TestCommon::AssetsDir() / "sounds/Sound/sfx_hit.wav", assets / "sounds/Sound/late_clip.wav");
  manager->Play(SoundType::Sfx, 500);
  // The root is shared by later tests, so it goes back before the temporary folder is removed.
  Engine::Assets::SetRoot(TestCommon::AssetsDir());
  EXPECT_EQ(Take(), (std::vector<Heard>{{Action::PlayOneShot, "late_clip", 0.5f}}));

  // Without the data model there is nothing to play.
  data.SetCurrent(nullptr);
  manager->Play(SoundType::Sfx, 12);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Sounds, EveryRowOfTheTableHasAClipThatDecodes) {
  // Stops the test before it opens a device if the dummy output could not be chosen.
  ASSERT_TRUE(DUMMY_AUDIO_DRIVER);
  Audio::Mixer device(Audio::Mixer::Mode::Device);  // SDL_mixer's decoder, on the dummy output
  ASSERT_FALSE(device.IsSilent());
  // With no infos the loop below would pass without checking a clip.
  ASSERT_FALSE(data.soundData.SoundInfos().empty());
  for (const auto& info : data.soundData.SoundInfos()) {
    SCOPED_TRACE(info.path);
    // Each row gets a fresh object and loads directly into it, without going through the manager.
    SoundObject* sound = Engine::GameObject::Create("Probe")->AddComponent<SoundObject>();
    EXPECT_TRUE(sound->Load(nullptr, info, device));
    const auto file = TestCommon::AssetsDir() / "sounds" / (info.path + ".wav");
    EXPECT_LT(fs::file_size(file), 16u * 1024u) << "clips stay small";
  }
}

}  // namespace
