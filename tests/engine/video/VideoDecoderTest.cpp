// The video decoder over FFmpeg behind the engine's player, on the test host
// in lockstep: the sample lesson video plays by the game clock, its pictures
// move, seeks land where asked, pause holds the picture, the end and a loop;
// its sound goes to the mixer; files that are not videos, cut short or too
// large give the player's error and nothing else.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/assets/Texture2D.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/kits/MediaPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/video/AudioRing.h"
#include "engine/video/FfmpegVideo.h"
#include "BuildPaths.h"

namespace engine::video {
namespace {

namespace fs = std::filesystem;

const std::string kLesson = std::string(MIRVEX_DATA_DIR) + "/Peer/files/video/lesson-a.mp4";

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class VideoDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FfmpegVideoOptions options;
    options.lockstep = true;
    VideoDecoder::Install(std::make_shared<FfmpegVideoDecoder>(options));
    auto& obj = SceneObject::Create("Player");
    player = &obj.AddComponent<MediaPlayer>();
    player->Events().AddListener([this](MediaPlayer*, MediaPlayerEventType t, MediaErrorCode c) {
      events.push_back(t);
      if (t == MediaPlayerEventType::Error) errors.push_back(c);
    });
  }
  int Count(MediaPlayerEventType t) const { return static_cast<int>(std::count(events.begin(), events.end(), t)); }
  std::vector<uint8_t> Pixels() const {
    return player->texture() ? player->texture()->pixels() : std::vector<uint8_t>{};
  }
  int64_t Now() const { return player->Control()->GetCurrentTimeMs(); }
  std::string WriteTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path path = fs::temp_directory_path() / ("mirvex-video-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    temps.push_back(path);
    return path.string();
  }
  void TearDown() override {
    for (const auto& p : temps) fs::remove(p);
  }

  TestHost host;
  MediaPlayer* player = nullptr;
  std::vector<MediaPlayerEventType> events;
  std::vector<MediaErrorCode> errors;
  std::vector<fs::path> temps;
};

TEST_F(VideoDecoderTest, TheSampleLessonPlaysByTheGameClock) {
  ASSERT_TRUE(player->OpenMedia(MediaPathType::AbsolutePathOrURL, kLesson, true));
  host.Step(1);
  ASSERT_EQ(Count(MediaPlayerEventType::FirstFrameReady), 1) << host.log().Dump();
  EXPECT_EQ(Count(MediaPlayerEventType::Started), 1);
  ASSERT_NE(player->Info(), nullptr);
  EXPECT_NEAR(player->Info()->GetDurationMs(), 20000, 100);
  ASSERT_NE(player->texture(), nullptr);
  EXPECT_EQ(player->texture()->width(), 160);
  EXPECT_EQ(player->texture()->height(), 90);
  const std::vector<uint8_t> first = Pixels();

  // One second of game time: one second of video, and the picture moved.
  host.Advance(1.0);
  EXPECT_NEAR(Now(), 1000, 30);
  const std::vector<uint8_t> second = Pixels();
  EXPECT_NE(first, second);
  EXPECT_GE(player->picturesShown(), 10) << "ten pictures a second";

  // A jump of 15 s lands there and shows the picture of that time.
  player->Control()->Seek(Now() + 15000);
  EXPECT_NEAR(Now(), 16000, 30);
  host.Step(1);
  const std::vector<uint8_t> later = Pixels();
  EXPECT_NE(later, second);

  // Paused, the position and the picture hold.
  player->Control()->Pause();
  const int64_t held = Now();
  host.Advance(1.0);
  EXPECT_EQ(Now(), held);
  EXPECT_EQ(Pixels(), later);

  // Played on, it ends at its length.
  player->Control()->Play();
  host.Advance(5.0);
  EXPECT_EQ(Now(), player->Info()->GetDurationMs());
  EXPECT_FALSE(player->Control()->IsPlaying());
  EXPECT_TRUE(player->Control()->IsFinished());
  EXPECT_EQ(Count(MediaPlayerEventType::FinishedPlaying), 1);
  EXPECT_TRUE(errors.empty()) << host.log().Dump();
}

TEST_F(VideoDecoderTest, SeeksBackAndLoops) {
  ASSERT_TRUE(player->OpenMedia(MediaPathType::AbsolutePathOrURL, kLesson, true));
  host.Step(1);
  player->Control()->Seek(2000);
  host.Step(1);
  const std::vector<uint8_t> atTwo = Pixels();
  host.Advance(3.0);
  EXPECT_NE(Pixels(), atTwo);
  player->Control()->Seek(2000);
  host.Step(1);
  EXPECT_EQ(Pixels(), atTwo) << "the same time shows the same picture, forwards or back";

  player->Control()->SetLooping(true);
  player->Control()->Seek(19500);
  host.Advance(1.0);
  EXPECT_TRUE(player->Control()->IsPlaying());
  EXPECT_LT(Now(), 1500) << "it went on from the start";
  EXPECT_EQ(Count(MediaPlayerEventType::FinishedPlaying), 0);
}

TEST_F(VideoDecoderTest, TheSoundGoesToTheMixerWhileTheItemIsOpen) {
  auto* mixer = dynamic_cast<VirtualMixer*>(&Audio::backend());
  ASSERT_NE(mixer, nullptr);
  const size_t before = mixer->feedCount();
  ASSERT_TRUE(player->OpenMedia(MediaPathType::AbsolutePathOrURL, kLesson, true));
  EXPECT_EQ(mixer->feedCount(), before + 1);
  player->CloseMedia();
  EXPECT_EQ(mixer->feedCount(), before);
}

// As in a window: the decoder runs ahead on its own and the position follows
// the sound the mixer has pulled (the virtual mixer pulls by the frames'
// seconds), holding while nothing is decoded yet.
TEST_F(VideoDecoderTest, WithoutLockstepThePositionFollowsTheSoundHeard) {
  VideoDecoder::Install(std::make_shared<FfmpegVideoDecoder>(FfmpegVideoOptions{}));
  ASSERT_TRUE(player->OpenMedia(MediaPathType::AbsolutePathOrURL, kLesson, true));
  for (int i = 0; i < 600 && Now() < 1500; ++i) {
    host.Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(Now(), 1500) << host.log().Dump();
  EXPECT_GE(player->picturesShown(), 10);
  EXPECT_EQ(Count(MediaPlayerEventType::FirstFrameReady), 1);
  player->Control()->Pause();
  const int64_t held = Now();
  host.Step(20);
  EXPECT_EQ(Now(), held);
  EXPECT_TRUE(errors.empty());
}

// The sound's clock: what the mixer has pulled, from the time of the first
// frame pushed after a reset; frames of an older seek are dropped.
TEST(AudioRingTest, ItsClockIsWhatTheMixerPulled) {
  AudioRing ring({1000, 2}, 1.0);
  std::vector<int16_t> samples(2 * 500, 7), out(2 * 800);
  EXPECT_FALSE(ring.clockMs());
  ring.Push(samples.data(), 500, 3000, 0);
  EXPECT_EQ(ring.Pull(out.data(), 100), 0) << "paused: nothing is heard";
  ring.SetPlaying(true);
  EXPECT_EQ(ring.Pull(out.data(), 200), 200);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(*ring.clockMs(), 3200);
  EXPECT_EQ(ring.Pull(out.data(), 800), 300) << "an underrun gives what there is";
  EXPECT_EQ(*ring.clockMs(), 3500);
  ring.Reset(10000, 1);
  ring.Push(samples.data(), 500, 5000, 0);  // decoded before the seek
  EXPECT_FALSE(ring.clockMs());
  ring.Push(samples.data(), 500, 10040, 1);
  ring.Push(samples.data(), 500, 10540, 1);
  ring.Push(samples.data(), 500, 11040, 1);  // past the cap of one second: the oldest half goes
  EXPECT_EQ(*ring.clockMs(), 10540);
}

TEST_F(VideoDecoderTest, BrokenAndOversizedFilesGiveThePlayersError) {
  const std::vector<uint8_t> lesson = ReadFile(kLesson);
  ASSERT_GT(lesson.size(), 10000u);
  std::vector<uint8_t> noise(20000);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>((i * 7919u) >> 3);
  std::vector<uint8_t> scrambled = lesson;
  for (size_t i = 7000; i < scrambled.size(); i += 7) scrambled[i] ^= 0x5a;
  struct Case {
    const char* name;
    std::string path;
    MediaErrorCode code;
    double seconds;  // played before the error
  } cases[] = {
      {"not a video", WriteTemp("noise.mp4", noise), MediaErrorCode::LoadFailed, 0.1},
      {"empty", WriteTemp("empty.mp4", {}), MediaErrorCode::LoadFailed, 0.1},
      {"head only", WriteTemp("head.mp4", {lesson.begin(), lesson.begin() + 600}), MediaErrorCode::LoadFailed, 0.1},
      {"cut short", WriteTemp("half.mp4", {lesson.begin(), lesson.begin() + static_cast<long>(lesson.size() / 2)}),
       MediaErrorCode::DecodeFailed, 20},
      {"scrambled pictures", WriteTemp("scrambled.mp4", scrambled), MediaErrorCode::DecodeFailed, 20},
      {"too large", std::string(MIRVEX_TEST_DIR) + "/data/oversized.mp4", MediaErrorCode::LoadFailed, 0.1},
      {"missing", "/no/such/video.mp4", MediaErrorCode::LoadFailed, 0.1},
      {"another scheme", "rtmp://127.0.0.1/live", MediaErrorCode::LoadFailed, 0.1},
  };
  for (const Case& c : cases) {
    events.clear();
    errors.clear();
    host.log().Clear();
    player->OpenMedia(MediaPathType::AbsolutePathOrURL, c.path, true);
    for (int i = 0; i < static_cast<int>(c.seconds * 45) + 2 && errors.empty(); ++i) host.Step(1);
    ASSERT_EQ(errors.size(), 1u) << c.name << "\n" << host.log().Dump();
    EXPECT_EQ(errors[0], c.code) << c.name << "\n" << host.log().Dump();
    EXPECT_FALSE(player->Control()->IsPlaying()) << c.name;
    EXPECT_EQ(Count(MediaPlayerEventType::FinishedPlaying), 0) << c.name;
    host.Advance(0.5);
    EXPECT_EQ(errors.size(), 1u) << c.name << ": one error";
  }
  EXPECT_TRUE(host.log().Contains("cannot")) << host.log().Dump();
}

}  // namespace
}  // namespace engine::video
