// Sound sources on the virtual mixer: real-time playback, delays, pause, loops.

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetKinds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

class AudioTest : public ::testing::TestWithParam<float> {
 protected:
  TestHost host;
  AudioClip clip;
  // Declared after host, so the host already exists when the scene object is created.
  AudioSource& source = SceneObject::Create("sound").AddComponent<AudioSource>();

  AudioTest() {
    clip.length = 1.5f;
    source.set_clip(&clip);
  }
  // Steps first and asks afterwards, so the result includes the step in which the source stopped;
  // -1 means it still played after limit steps.
  int FramesWhilePlaying(int limit = 300) {
    for (int i = 1; i <= limit; ++i) {
      host.Step();
      if (!source.isPlaying()) return i;
    }
    return -1;
  }
};

TEST_P(AudioTest, AClipStopsAfterItsLengthOfRealTimeAtAnyTimeScale) {
  host.SetTimeScale(GetParam());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // Step 67 reaches 1.489 s, inside the clip; step 68 reaches 1.511 s and ends it.
  EXPECT_EQ(FramesWhilePlaying(), 68);  // 1.5 s = 67.5 frames of 1/45 s
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

// At scale 0 a clip that followed scaled time would never end.
INSTANTIATE_TEST_SUITE_P(TimeScales, AudioTest, ::testing::Values(0.0f, 1.0f, 2.0f));

TEST_F(AudioTest, DelayedPlayCountsAsPlayingAndEndsLater) {
  source.PlayDelayed(0.5f);
  EXPECT_TRUE(source.isPlaying());
  host.Step(9);  // 0.2 s: still waiting
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
  // 0.5 s of delay and 1.5 s of clip are 90 frames; the 9 already stepped leave 81.
  EXPECT_EQ(FramesWhilePlaying(), 90 - 9);  // 2.0 s in all
}

TEST_F(AudioTest, PauseHoldsTheTimeAndLoopsNeverEnd) {
  source.set_loop(true);
  source.Play();
  host.Step(45);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  const float t = source.time();
  host.Step(100);
  EXPECT_FLOAT_EQ(source.time(), t);
  source.UnPause();
  // 200 frames are 4.4 s, nearly three clip lengths, so a source that did not loop would have
  // stopped.
  host.Step(200);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, WithoutAClipNothingPlays) {
  source.set_clip(nullptr);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

// A feed is pulled by the frames' real seconds, at the feed format's rate, and
// not while everything is paused or after its removal.
TEST(VirtualMixerFeeds, ArePulledByTheFramesSeconds) {
  struct Counting final : IAudioFeed {
    int Pull(int16_t*, int frames) override {
      pulled += frames;
      return frames;
    }
    int64_t pulled = 0;
  };
  VirtualMixer mixer;
  auto feed = std::make_shared<Counting>();
  mixer.AddFeed(feed);
  for (int i = 0; i < 45; ++i) mixer.Update(1.0 / 45);
  // 45 updates of 1/45 s make one second, so the total is the rate itself, within one frame of
  // rounding.
  EXPECT_NEAR(static_cast<double>(feed->pulled), mixer.feedFormat().rate, 1.0);
  mixer.SetPausedAll(true);
  mixer.Update(1.0);
  mixer.SetPausedAll(false);
  mixer.RemoveFeed(feed.get());
  mixer.Update(1.0);
  // Had the paused second or the one after removal been pulled, the total would be about twice the
  // rate.
  EXPECT_NEAR(static_cast<double>(feed->pulled), mixer.feedFormat().rate, 1.0);
}

}  // namespace
}  // namespace engine
