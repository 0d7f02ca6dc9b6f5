// The window's sound against the headless mixer: one table of the mixer's
// cases (delays, loops, pauses, seeks, stops, the global pause) run on both,
// and the device, under SDL's dummy driver, mixing what plays and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/window/WindowAudio.h"

namespace engine::test {
namespace {

// A 440 Hz tone of `seconds` at 22050 Hz, mono (resampled by the device backend).
std::unique_ptr<AudioClip> Tone(double seconds) {
  auto clip = std::make_unique<AudioClip>();
  clip->channels = 1;
  clip->frequency = 22050;
  clip->length = static_cast<float>(seconds);
  // One sample per frame, as the clip is mono: Tone(1.0) holds 22050 samples, matching its stated
  // length.
  const auto n = static_cast<size_t>(seconds * clip->frequency);
  std::vector<int16_t> samples;
  // The product is already a double when it is divided by the frequency, so the phase keeps its
  // fraction; the peak of 12000 fits an int16_t.
  for (size_t i = 0; i < n; ++i)
    samples.push_back(static_cast<int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * i / clip->frequency)));
  clip->set_samples(std::move(samples));
  return clip;
}

// One action and the state expected right after it. The action takes the backend as a parameter,
// so the same step runs unchanged on either one.
struct Step {
  std::function<void(IAudioBackend&, int voice, const AudioClip&)> act;
  // A voice waiting for its delay or held by the global pause still counts as playing; one paused
  // by itself does not.
  bool playing;
  double time;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

auto Play(double delay) {
  return [delay](IAudioBackend& b, int v, const AudioClip& c) { b.Play(v, c, delay); };
}
// Moves the whole backend's clock, not one voice, hence the unused voice and clip.
auto Advance(double dt) {
  return [dt](IAudioBackend& b, int, const AudioClip&) { b.Update(dt); };
}
auto Do(std::function<void(IAudioBackend&, int)> f) {
  return [f](IAudioBackend& b, int v, const AudioClip&) { f(b, v); };
}

const std::vector<Case>& Cases() {
  // Steps build on each other within a case, and the times assume a clip of one second. In the
  // loop case 0.9 + 0.3 = 1.2 wraps to 0.2, and a further 1.0 is a full lap back to 0.2. In the
  // delay case 0.3 of the 0.5 passes, then 0.4 uses up the remaining 0.2 and plays 0.2.
  static const std::vector<Case> cases = {
      {"plays to its end, then stops at 0",
       {{Play(0), true, 0}, {Advance(0.4), true, 0.4}, {Advance(0.4), true, 0.8}, {Advance(0.3), false, 0}}},
      {"waits for its delay first",
       {{Play(0.5), true, 0}, {Advance(0.3), true, 0}, {Advance(0.4), true, 0.2}}},
      {"loops back to the start",
       {{Do([](IAudioBackend& b, int v) { b.SetLoop(v, true); }), false, 0}, {Play(0), true, 0},
        {Advance(0.9), true, 0.9}, {Advance(0.3), true, 0.2}, {Advance(1.0), true, 0.2}}},
      {"a pause holds the time until it is lifted",
       {{Play(0), true, 0}, {Advance(0.3), true, 0.3},
        {Do([](IAudioBackend& b, int v) { b.Pause(v); }), false, 0.3}, {Advance(0.5), false, 0.3},
        {Do([](IAudioBackend& b, int v) { b.UnPause(v); }), true, 0.3}, {Advance(0.2), true, 0.5}}},
      {"a seek moves the time, a stop ends it",
       {{Play(0), true, 0}, {Do([](IAudioBackend& b, int v) { b.SetTime(v, 0.7); }), true, 0.7},
        {Advance(0.1), true, 0.8}, {Do([](IAudioBackend& b, int v) { b.Stop(v); }), false, 0},
        {Advance(0.5), false, 0}}},
      {"the global pause stops every clock",
       {{Play(0), true, 0}, {Do([](IAudioBackend& b, int) { b.SetPausedAll(true); }), true, 0},
        {Advance(0.5), true, 0}, {Do([](IAudioBackend& b, int) { b.SetPausedAll(false); }), true, 0},
        {Advance(0.5), true, 0.5}}},
      {"playing again starts over",
       {{Play(0), true, 0}, {Advance(0.6), true, 0.6}, {Play(0), true, 0}, {Advance(0.1), true, 0.1}}},
  };
  return cases;
}

class WindowAudioTest : public ::testing::Test {
 protected:
  // SDL reads the variable when its audio starts, so it must be set before a test constructs its
  // WindowAudio. The final 1 replaces a value already in the environment.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(WindowAudioTest, TheMixersCasesGoAlikeOnBothBackends) {
  const auto clip = Tone(1.0);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Fresh backends for each case, so that no pause, loop or clock carries over to the next.
    VirtualMixer headless;
    WindowAudio window;
    EXPECT_TRUE(window.deviceOpen()) << "the dummy driver opens no device";
    IAudioBackend* backends[] = {&headless, &window};
    for (IAudioBackend* b : backends) {
      const int voice = b->OpenVoice();
      for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        s.act(*b, voice, *clip);
        EXPECT_EQ(b->IsPlaying(voice), s.playing) << (b == &headless ? "headless" : "window") << ", step " << i;
        // So tight a tolerance holds only if the time moves by Update alone and not by the
        // device's own pace.
        EXPECT_NEAR(b->Time(voice), s.time, 1e-6) << (b == &headless ? "headless" : "window") << ", step " << i;
      }
      b->CloseVoice(voice);
    }
  }
}

// Waits (up to 5 s) until the device has mixed `frames` more frames.
bool MixMore(const WindowAudio& audio, int64_t frames) {
  // The target counts from the moment of the call, so frames mixed earlier don't shorten the wait.
  // On a timeout the result is false, which callers assert on.
  const int64_t until = audio.mixedFrames() + frames;
  for (int i = 0; i < 500 && audio.mixedFrames() < until; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return audio.mixedFrames() >= until;
}

TEST_F(WindowAudioTest, TheDeviceMixesWhatPlaysAndIsSilentOtherwise) {
  WindowAudio audio;
  ASSERT_TRUE(audio.deviceOpen());
  EXPECT_EQ(audio.driverName(), "dummy");
  const auto clip = Tone(5.0);
  const int voice = audio.OpenVoice();
  ASSERT_TRUE(MixMore(audio, 2048));
  // An open voice that was never played adds nothing; this zero is the baseline for the checks
  // below.
  EXPECT_EQ(audio.audibleFrames(), 0);

  audio.Play(voice, *clip, 0);
  ASSERT_TRUE(MixMore(audio, 4096));
  EXPECT_GT(audio.audibleFrames(), 0);

  audio.Pause(voice);
  ASSERT_TRUE(MixMore(audio, 4096));  // what was mixed before the pause has been played
  int64_t before = audio.audibleFrames();
  ASSERT_TRUE(MixMore(audio, 4096));
  EXPECT_EQ(audio.audibleFrames(), before);

  // The pause is lifted first so that only the volume can explain the silence. Frames heard
  // between the two calls fall into the first wait, before the count is taken.
  audio.UnPause(voice);
  audio.SetVolume(voice, 0);
  ASSERT_TRUE(MixMore(audio, 4096));
  before = audio.audibleFrames();
  ASSERT_TRUE(MixMore(audio, 4096));
  EXPECT_EQ(audio.audibleFrames(), before) << "a voice at volume 0 is silent";

  // Full volume again, so that the silence that follows comes from the stop.
  audio.SetVolume(voice, 1);
  audio.Stop(voice);
  ASSERT_TRUE(MixMore(audio, 4096));
  before = audio.audibleFrames();
  ASSERT_TRUE(MixMore(audio, 4096));
  EXPECT_EQ(audio.audibleFrames(), before);
  audio.CloseVoice(voice);
}

TEST_F(WindowAudioTest, PlaceholdersAndImpossibleFormatsKeepTimeInSilence) {
  WindowAudio audio;
  AudioClip placeholder;
  // It has a length but is given no samples, so its time has to run from the length alone.
  placeholder.length = 2;
  // A header's claims: 1 Hz (a ten-thousandfold conversion), and 300 channels.
  auto slow = Tone(1.0), wide = Tone(1.0);
  // Changed after Tone has filled the clip: the samples and the length of one second stay as they
  // were.
  slow->frequency = 1;
  wide->channels = 300;
  for (const AudioClip* clip : {&placeholder, slow.get(), wide.get()}) {
    const int voice = audio.OpenVoice();
    audio.Play(voice, *clip, 0);
    // Half a second is within even the shorter clips' length, so each voice must still be playing.
    audio.Update(0.5);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_NEAR(audio.Time(voice), 0.5, 1e-9);
    ASSERT_TRUE(MixMore(audio, 4096));
    audio.CloseVoice(voice);
  }
  // The count is cumulative, so one check after the loop covers all three clips.
  EXPECT_EQ(audio.audibleFrames(), 0);
}

// A feed (a video's sound) of a constant level, counting what it gave.
class LevelFeed final : public IAudioFeed {
 public:
  int Pull(int16_t* out, int frames) override {
    // Two interleaved samples per frame, which is why the test first asserts a stereo feed format.
    std::fill(out, out + static_cast<size_t>(frames) * 2, int16_t{9000});
    given += frames;
    return frames;
  }
  // Atomic because the device's thread adds to it while the test reads it.
  std::atomic<int64_t> given{0};
};

TEST_F(WindowAudioTest, FeedsAreMixedByTheDeviceUntilRemoved) {
  WindowAudio audio;
  ASSERT_TRUE(audio.deviceOpen());
  ASSERT_EQ(audio.feedFormat().channels, 2);
  ASSERT_TRUE(MixMore(audio, 2048));
  EXPECT_EQ(audio.audibleFrames(), 0);
  auto feed = std::make_shared<LevelFeed>();
  audio.AddFeed(feed);
  ASSERT_TRUE(MixMore(audio, 4096));
  EXPECT_GT(audio.audibleFrames(), 0);
  EXPECT_GT(feed->given.load(), 0);
  audio.Update(10.0);  // the device's thread pulls it, not the frame
  audio.RemoveFeed(feed.get());
  // Read only after the removal, so the later comparison would reveal a pull that came after
  // RemoveFeed returned.
  const int64_t given = feed->given.load();
  ASSERT_TRUE(MixMore(audio, 4096));
  EXPECT_EQ(feed->given.load(), given) << "no pull after the removal";
  // Had Update(10.0) pulled the feed, ten seconds' worth of frames would have been given at once.
  EXPECT_LT(given, 10 * audio.deviceRate());
}

}  // namespace
}  // namespace engine::test
