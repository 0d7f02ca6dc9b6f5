// The sound player: ends and callbacks, stop-same, several plays of one clip,
// pauses, group stops and volumes, on the headless mixer.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "config/data/DataManager.h"
#include "core/SingletonComponentBase.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "resource/AudioManager.h"

namespace {

using Client::AudioManager;

// Plays sounds through the audio manager on a virtual mixer and checks which ones still have a
// record, which callbacks ran and in what order. Each fixture test starts from fresh singletons,
// with the mixer installed before the manager is created. Clip makes named sounds and Note makes
// end callbacks that append to one shared list, so the list shows both count and order. Time moves
// only when a test steps or advances the host, and an ended clip is noticed only by a Tick, which
// the tests call themselves or through Run.
struct AudioManagerTest : ::testing::Test {
  engine::TestHost host;
  engine::VirtualMixer* mixer = nullptr;
  AudioManager* audio = nullptr;
  // Owns the clips for the whole test. Holding them by pointer keeps the addresses handed out by
  // Clip valid when the vector grows.
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  std::vector<std::string> calls;

  void SetUp() override {
    SingletonComponentBase::ResetAllSingletons();
    auto m = std::make_unique<engine::VirtualMixer>();
    // The raw pointer has to be taken here, because the move into SetBackend leaves m empty.
    mixer = m.get();
    engine::Audio::SetBackend(std::move(m));
    engine::Audio::EnsureUpdating();
    audio = AudioManager::Singleton();
    ASSERT_NE(audio, nullptr);
  }
  // One test installs a switch reader and another sets the time scale to 0. Both are put back
  // here, which also happens when a test leaves early at a failed ASSERT.
  void TearDown() override {
    AudioManager::set_switchReader(nullptr);
    host.SetTimeScale(1);
  }

  // The name matters as much as the length: records, Stop, Pause and IsPlay find a sound by it.
  engine::AudioClip* Clip(const std::string& name, float length) {
    auto c = std::make_unique<engine::AudioClip>();
    c->set_name(name);
    c->length = length;
    clips.push_back(std::move(c));
    return clips.back().get();
  }
  AudioManager::Action Note(const std::string& what) {
    return [this, what] { calls.push_back(what); };
  }
  // Frames for `seconds`, with the main loop's Tick after each.
  void Run(double seconds) {
    // The unscaled clock keeps running while the time scale is 0. With the scaled clock, the loop
    // in the paused-game test would never reach its end.
    double end = engine::Time::unscaledTimeAsDouble() + seconds;
    while (engine::Time::unscaledTimeAsDouble() < end) {
      host.Step();
      audio->Tick(22);
    }
  }
  // Counts instead of answering yes or no, so two plays of one clip can be told from one.
  size_t Records(const std::string& name) const {
    size_t n = 0;
    for (auto& i : audio->m_AudioList())
      if (i.clipName == name) ++n;
    return n;
  }
};

TEST_F(AudioManagerTest, EffectEndsAtTheFirstTickAfterItsClipAndCallsBackOnce) {
  // The arguments after the clip are loop, stop-same, the end callback, effect (true) or music
  // (false), and the start delay in seconds.
  engine::AudioSource* src = audio->Play(Clip("click", 0.5f), false, false, Note("end"), true, 0);
  ASSERT_NE(src, nullptr);
  // This reference turns false once the object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::SceneObject> obj(&src->sceneObject());
  EXPECT_EQ(obj->parentObject(), &audio->sceneObject());
  // rfind with position 0 looks only at the start of the name, so 0 means the name begins with
  // "audio".
  EXPECT_EQ(obj->name().rfind("audio", 0), 0u);
  EXPECT_TRUE(audio->IsPlay("click"));

  host.Advance(0.6);  // ended, but no Tick yet
  EXPECT_TRUE(calls.empty());
  // 0.6 s is past the 0.5 s clip, yet the record stays until a Tick looks at it.
  EXPECT_EQ(Records("click"), 1u);
  audio->Tick(16);
  EXPECT_EQ(calls, std::vector<std::string>{"end"});
  EXPECT_EQ(Records("click"), 0u);
  host.Step();
  EXPECT_FALSE(obj);  // destroyed at the end of the frame
  // A further Tick must not run the same callback again.
  audio->Tick(16);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AudioManagerTest, StopSameRestartsOnTheSameObject) {
  engine::AudioClip* bgm = Clip("bgm", 10);
  engine::AudioSource* first = audio->Play(bgm, true, true, Note("first"), false, 0);
  Run(1.0);
  engine::AudioSource* again = audio->Play(bgm, true, true, Note("second"), false, 0);
  EXPECT_EQ(first, again);
  EXPECT_EQ(Records("bgm"), 1u);
  // After Run(1.0) an undisturbed voice would be about one second in, so a position below 0.1
  // shows that the clip began again.
  EXPECT_LT(again->time(), 0.1f);
  EXPECT_EQ(mixer->voice(again->voice())->plays, 2);
  audio->Stop("bgm", true);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});  // the recorded callback stays the first one's
}

TEST_F(AudioManagerTest, TwoPlaysOfOneClipAreStoppedIndependently) {
  engine::AudioClip* clip = Clip("walk", 0.5f);
  engine::AudioSource* looping = audio->Play(clip, true, false, Note("loop"), true, 0);
  engine::AudioSource* once = audio->Play(clip, false, false, Note("once"), true, 0);
  ASSERT_NE(looping, once);
  // Stop-same is false for both plays, so each gets its own source and its own record.
  EXPECT_EQ(Records("walk"), 2u);

  Run(1.0);  // the short one ended: its record goes, the looping one's stays
  EXPECT_EQ(calls, std::vector<std::string>{"once"});
  EXPECT_EQ(Records("walk"), 1u);
  EXPECT_TRUE(looping->isPlaying());
  audio->Stop("walk", true);
  EXPECT_FALSE(looping->isPlaying());
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "loop"}));

  // Stop(name) takes the oldest; Stop(source) the given one.
  engine::AudioSource* a = audio->Play(clip, true, false, nullptr, true, 0);
  engine::AudioSource* b = audio->Play(clip, true, false, nullptr, true, 0);
  engine::AudioSource* c = audio->Play(clip, true, false, nullptr, true, 0);
  // b is the middle one of three, so stopping it cannot be confused with taking the oldest or the
  // newest.
  audio->Stop(b);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  audio->Stop("walk", false);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(c->isPlaying());
  EXPECT_EQ(Records("walk"), 1u);
}

TEST_F(AudioManagerTest, PausedGameStartsSoundsPausedAndPauseAllHoldsEnds) {
  host.SetTimeScale(0);
  engine::AudioSource* src = audio->Play(Clip("star", 0.3f), false, false, Note("star"), true, 0);
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->isPaused());
  // Run lasts more than three times the clip's 0.3 s, so an end that ignored the pause would show
  // up here.
  Run(1.0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Records("star"), 1u);

  audio->PauseAll(false);
  host.SetTimeScale(1);
  Run(0.5);
  EXPECT_EQ(calls, std::vector<std::string>{"star"});

  engine::AudioSource* music = audio->Play(Clip("bg", 0.3f), false, false, Note("bg"), false, 0);
  audio->Play(Clip("fx", 0.3f), false, false, Note("fx"), true, 0);
  // This time the clock keeps running and only the sources are paused. One second later both 0.3 s
  // clips still have their records, and the list still holds just "star".
  audio->PauseAll(true);
  Run(1.0);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(audio->m_AudioList().size(), 2u);
  EXPECT_TRUE(music->isPaused());
  // Both clips are equally long and began together, so they end together and the order of the
  // callbacks is the manager's own.
  audio->PauseAll(false);
  Run(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"star", "fx", "bg"}));  // ends are run from the last entry down
}

TEST_F(AudioManagerTest, PauseByNameAndIsPlay) {
  engine::AudioSource* src = audio->Play(Clip("fx", 0.3f), false, false, Note("fx"), true, 0);
  // An empty name and an unknown name pause nothing, so "fx" goes on playing.
  audio->Pause("", true);
  audio->Pause("other", true);
  EXPECT_TRUE(audio->IsPlay("fx"));
  audio->Pause("fx", true);
  // A paused sound counts as not playing, but its end action is kept: it runs after the sound is
  // resumed and finishes.
  EXPECT_FALSE(audio->IsPlay("fx"));
  EXPECT_FALSE(audio->IsPlay("missing"));
  Run(1.0);
  EXPECT_TRUE(calls.empty());
  audio->Pause("fx", false);
  EXPECT_TRUE(src->isPlaying());
  Run(0.5);
  EXPECT_EQ(calls, std::vector<std::string>{"fx"});
}

TEST_F(AudioManagerTest, GroupStopsLeaveTheOtherGroupWithItsEndActions) {
  audio->Play(Clip("music", 0.5f), false, false, Note("music"), false, 0);
  audio->Play(Clip("loopmusic", 1.0f), true, false, Note("loopmusic"), false, 0);
  engine::AudioSource* fx = audio->Play(Clip("fx", 0.5f), false, false, Note("fx"), true, 0);
  engine::Ref<engine::SceneObject> fxObj(&fx->sceneObject());

  audio->StopAllBgm(true);
  // A group stop calls back in the order the sounds were played, unlike ends found by Tick, which
  // run from the last entry down.
  EXPECT_EQ(calls, (std::vector<std::string>{"music", "loopmusic"}));
  ASSERT_EQ(audio->m_AudioList().size(), 1u);
  EXPECT_TRUE(fx->isPlaying());
  ASSERT_EQ(audio->delayList().size(), 1u);  // the effect's end action is kept

  Run(1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"music", "loopmusic", "fx"}));
  EXPECT_FALSE(fxObj);
  EXPECT_TRUE(audio->m_AudioList().empty());

  calls.clear();
  engine::AudioSource* bg = audio->Play(Clip("bg", 0.5f), false, false, Note("bg"), false, 0);
  audio->Play(Clip("fx2", 0.5f), false, false, Note("fx2"), true, 0);
  // With false the effect is dropped without its callback. The Run below shows that "fx2" does not
  // call back later either.
  audio->StopAllEffect(false);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(bg->isPlaying());
  Run(1.0);
  EXPECT_EQ(calls, std::vector<std::string>{"bg"});

  calls.clear();
  // Five-second clips cannot end by themselves here, so both callbacks must come from StopAll.
  audio->Play(Clip("x", 5), false, false, Note("x"), false, 0);
  audio->Play(Clip("y", 5), true, false, Note("y"), true, 0);
  audio->StopAll(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(audio->m_AudioList().empty());
  EXPECT_TRUE(audio->delayList().empty());
  // A second StopAll finds empty lists and must not repeat the callbacks.
  audio->StopAll(true);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AudioManagerTest, StopByNameCallsBackOnlyWhenAsked) {
  audio->Play(Clip("a", 5), false, false, Note("a"), true, 0);
  audio->Play(Clip("b", 5), false, false, Note("b"), true, 0);
  audio->Stop("a", false);
  audio->Stop("b", true);
  // An unknown name and a null source are accepted and change nothing.
  audio->Stop("none", true);
  audio->Stop(static_cast<engine::AudioSource*>(nullptr));
  EXPECT_EQ(calls, std::vector<std::string>{"b"});
  // Stopping removes the pending end action as well, even for "a", whose callback was not wanted.
  // Otherwise it could still run during the frames below.
  EXPECT_TRUE(audio->delayList().empty());
  Run(0.2);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AudioManagerTest, VolumesFollowTheGroups) {
  engine::AudioSource* music = audio->Play(Clip("m", 5), true, false, nullptr, false, 0);
  engine::AudioSource* fx = audio->Play(Clip("f", 5), true, false, nullptr, true, 0);
  audio->SetBackgroundVolume(0);
  EXPECT_EQ(music->volume(), 0);
  EXPECT_EQ(fx->volume(), 1);
  // The group volume is remembered: a music clip started after the change gets it too, while
  // effects stay at 1.
  EXPECT_EQ(audio->Play(Clip("m2", 5), true, false, nullptr, false, 0)->volume(), 0);
  audio->SetEffectVolume(0.5f);
  EXPECT_EQ(fx->volume(), 0.5f);
  EXPECT_EQ(audio->Play(Clip("f2", 5), true, false, nullptr, true, 0)->volume(), 0.5f);
  // A volume set by name applies to that source even though its group is at 0.
  audio->SetVolume("m", 0.25f);
  EXPECT_EQ(music->volume(), 0.25f);
  // The cast selects the clip overload. The call only has to return without doing harm.
  audio->SetVolume(static_cast<const engine::AudioClip*>(nullptr), 1);
}

TEST_F(AudioManagerTest, DelayedSoundWaitsThenPlaysItsClip) {
  engine::AudioSource* src = audio->Play(Clip("later", 0.3f), false, false, Note("later"), true, 0.5f);
  EXPECT_TRUE(src->isPlaying());  // waiting counts as playing
  // The clip is due to end at 0.5 + 0.3 = 0.8 s, so nothing has been called after 0.6 s and the
  // callback has come after 1.0 s.
  Run(0.6);
  EXPECT_TRUE(calls.empty());
  Run(0.4);
  EXPECT_EQ(calls, std::vector<std::string>{"later"});
}

TEST_F(AudioManagerTest, StartVolumesComeFromTheStoredSwitches) {
  SingletonComponentBase::ResetAllSingletons();
  // The fixture's manager has to be gone before a new one is made, and the Step lets the
  // destruction finish. From here on only fresh may be used.
  audio->ForceDestroy();
  host.Step();
  // The pair is music first, then effects. The reader must be in place before Singleton() creates
  // the manager, because the start volumes are taken then.
  AudioManager::set_switchReader([] { return std::pair<int, int>{0, 1}; });
  AudioManager* fresh = AudioManager::Singleton();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->MusicVolume, 0);
  EXPECT_EQ(fresh->AudioVolume, 1);
  EXPECT_NE(fresh->GetComponent<engine::AudioListener>(), nullptr);
}

TEST_F(AudioManagerTest, MissingThingsPlayNothing) {
  // Each cast picks one overload, and each of these calls must answer null instead of creating a
  // source.
  EXPECT_EQ(audio->Play(static_cast<engine::AudioClip*>(nullptr), false, false, nullptr, true, 0), nullptr);
  EXPECT_EQ(audio->Play("Sound/Effect/no_such_clip", false, true), nullptr);
  EXPECT_EQ(audio->Play(static_cast<const Client::AudioData*>(nullptr), Note("x")), nullptr);
  EXPECT_EQ(audio->Play(424242, Note("x")), nullptr);
  EXPECT_EQ(audio->Play(Client::AUDIO_TYPE::NONE, Note("x")), nullptr);  // its row has no path
  EXPECT_TRUE(audio->m_AudioList().empty());
  EXPECT_TRUE(calls.empty());
}

}  // namespace

// Uses no fixture: with the reader cleared, the manager takes its start volumes from the game
// settings.
TEST(AudioManagerSwitches, InitReadsTheStoredMusicAndSoundSwitches) {
  engine::TestHost host;
  Client::DataManager::Singleton().Init();
  auto setting = Client::DataManager::Singleton().gameSetting();
  ASSERT_TRUE(setting);
  // The settings object is shared through the data manager, so the old values are kept and written
  // back at the end.
  const int savedMusic = setting->MusicOn, savedAudio = setting->AudioOn;
  // Different values for the two switches make a mix-up of music and sound visible.
  setting->MusicOn = 0;
  setting->AudioOn = 1;
  SingletonComponentBase::ResetAllSingletons();
  AudioManager::set_switchReader(nullptr);
  AudioManager* audio = AudioManager::Singleton();
  ASSERT_NE(audio, nullptr);
  EXPECT_FLOAT_EQ(audio->MusicVolume, 0.0f);
  EXPECT_FLOAT_EQ(audio->AudioVolume, 1.0f);
  setting->MusicOn = savedMusic;
  setting->AudioOn = savedAudio;
}
