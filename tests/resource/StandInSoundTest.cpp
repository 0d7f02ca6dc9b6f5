// The client's own sounds: every sound of the audio table is a clip with a
// real, unclipped waveform, found as the client finds it (through the resource
// packages), and a sound played by the sound player reaches the device as
// sound, on SDL's dummy audio driver.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "ResourceTestSupport.h"
#include "config/AudioConfig.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/window/WindowAudio.h"
#include "resource/AudioManager.h"
#include "resource/BundleType.h"
#include "resource/RAudio.h"
#include "resource/ResourceLoader.h"
#include "resource/standin/Sounds.h"

namespace {

struct StandInSoundTest : ::testing::Test {
  engine::TestHost host;
  void SetUp() override {
    restest::FreshSingletons();
    Client::RBundle::Singleton().Init();
    BundleTypeSet all;
    for (int v = 0; v <= static_cast<int>(BundleType::MAX); ++v) all.Add(BundleTypeOf(v));
    bool done = false;
    Client::ResourceLoader::Singleton()->LoadStaticBundles(all, [&] { done = true; });
    ASSERT_TRUE(host.RunUntil([&] { return done; }, 30));
  }
  void TearDown() override { restest::FreshSingletons(); }
};

TEST_F(StandInSoundTest, EverySoundOfTheTableIsAnAudibleClip) {
  int sounds = 0;
  for (const auto& row : Client::AudioConfig::Singleton().table()) {
    if (row->path.empty()) continue;
    SCOPED_TRACE(row->path);
    ++sounds;
    engine::AudioClip* clip = Client::RAudio::Load(row->path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->frequency, Client::StandIn::kSoundRate);
    ASSERT_GT(clip->length, 0.05f);
    ASSERT_EQ(clip->samples().size(), static_cast<size_t>(std::lround(clip->length * clip->frequency)));
    double energy = 0;
    int peak = 0;
    for (int16_t s : clip->samples()) {
      energy += static_cast<double>(s) * s;
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // Loud enough to hear, never at full scale (no clipping).
    EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->samples().size())), 1000.0);
    EXPECT_GT(peak, 16000);
    EXPECT_LT(peak, 32000);
    // A looping sound ends where it starts: no click at the seam.
    if (row->loop) {
      EXPECT_LT(std::abs(clip->samples().back() - clip->samples().front()), 2000);
    }
  }
  EXPECT_EQ(sounds, 35);
  // The shipped files are what the generator makes (lengths; the waves are checked above).
  for (const auto& recipe : Client::StandIn::SoundRecipes()) {
    engine::AudioClip* clip = Client::RAudio::Load(recipe.path);
    ASSERT_NE(clip, nullptr) << recipe.path;
    EXPECT_EQ(clip->samples().size(), Client::StandIn::Synthesize(recipe.kind).size()) << recipe.path;
  }
}

TEST_F(StandInSoundTest, APlayedSoundReachesTheDeviceAsSound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = std::make_unique<engine::WindowAudio>();
  engine::WindowAudio* audio = device.get();
  if (!audio->deviceOpen()) GTEST_SKIP() << "no sound device, not even SDL's dummy one";
  engine::Audio::SetBackend(std::move(device));
  engine::Audio::EnsureUpdating();
  auto waitMixed = [&](int64_t frames) {
    const int64_t until = audio->mixedFrames() + frames;
    for (int i = 0; i < 500 && audio->mixedFrames() < until; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return audio->mixedFrames() >= until;
  };
  ASSERT_TRUE(waitMixed(2048));
  EXPECT_EQ(audio->audibleFrames(), 0);
  ASSERT_NE(Client::AudioManager::Singleton()->Play(Client::AUDIO_TYPE::GAME_SUCC, nullptr), nullptr);
  host.Step(1);
  ASSERT_TRUE(waitMixed(8192));
  EXPECT_GT(audio->audibleFrames(), 2048);
  Client::AudioManager::Singleton()->StopAll(false);
  engine::Audio::SetBackend(std::make_unique<engine::VirtualMixer>());
}

}  // namespace
