// The engine's video player on the test host: the first frame one frame after
// an open, the position on the unscaled clock, the end of an item, seeks kept
// inside it, and the default without a decoder.

#include <gtest/gtest.h>

#include "engine/fakes/FakeVideo.h"
#include "engine/kits/MediaPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// Drives one player on a scripted decoder and judges it two ways: by the state read back through
// Info() and Control(), and by the event types a listener collects in Recorded. The TestHost comes
// first, then the addresses are registered with host.video(), because an open is answered from
// those entries. An open reports success or failure at once, while its events are expected in a
// later frame, so the host is stepped before the list is searched.
struct Recorded {
  std::vector<MediaPlayerEventType> events;
};

// The listener captures r by reference, so r has to be alive whenever the player raises an event.
MediaPlayer& MakePlayer(Recorded& r) {
  auto& obj = SceneObject::Create("Player");
  auto& player = obj.AddComponent<MediaPlayer>();
  player.Events().AddListener([&r](MediaPlayer*, MediaPlayerEventType t, MediaErrorCode) { r.events.push_back(t); });
  return player;
}

bool Has(const Recorded& r, MediaPlayerEventType t) {
  return std::find(r.events.begin(), r.events.end(), t) != r.events.end();
}

TEST(MediaPlayer, PlaysOnTheUnscaledClockAndStopsAtTheEnd) {
  TestHost host;
  host.video().Add("https://v/a.mp4", 2000);
  Recorded r;
  MediaPlayer& player = MakePlayer(r);
  host.Step(1);
  ASSERT_TRUE(player.OpenMedia(MediaPathType::AbsolutePathOrURL, "https://v/a.mp4", true));
  EXPECT_TRUE(r.events.empty()) << "events come from the player's frame step";
  ASSERT_NE(player.Info(), nullptr);
  EXPECT_EQ(player.Info()->GetDurationMs(), 2000);
  host.Step(1);
  EXPECT_TRUE(Has(r, MediaPlayerEventType::FirstFrameReady));
  EXPECT_EQ(player.Control()->GetCurrentTimeMs(), 0);
  host.SetTimeScale(0);
  host.Advance(1.0);
  EXPECT_NEAR(player.Control()->GetCurrentTimeMs(), 1000, 30) << "game time stands still, the video does not";
  host.SetTimeScale(1);
  // 1.0 s have played, and 1.5 s more would reach 2500 ms; the position has to stop at the 2000 ms
  // duration.
  host.Advance(1.5);
  EXPECT_EQ(player.Control()->GetCurrentTimeMs(), 2000);
  EXPECT_FALSE(player.Control()->IsPlaying());
  EXPECT_TRUE(Has(r, MediaPlayerEventType::FinishedPlaying));
  player.Control()->Play();
  EXPECT_FALSE(player.Control()->IsPlaying()) << "an ended item does not play on";
  player.Control()->Seek(-500);
  EXPECT_EQ(player.Control()->GetCurrentTimeMs(), 0);
  player.Control()->Seek(99999);
  EXPECT_EQ(player.Control()->GetCurrentTimeMs(), 2000);
  // The two out-of-range seeks reach the decoder unchanged; it is the reported position that is
  // clamped to 0 and 2000.
  ASSERT_EQ(host.video().seeks().size(), 2u);
  EXPECT_EQ(host.video().seeks()[0].timeMs, -500) << "recorded as asked";
  player.Control()->Stop();
  EXPECT_EQ(player.Control()->GetCurrentTimeMs(), 0);
}

TEST(MediaPlayer, AnItemWithoutMediaInformationOrAFailingOneOrNoDecoder) {
  TestHost host;
  host.video().AddWithoutInfo("https://v/live");
  host.video().Fail("https://v/bad.mp4", "broken");
  Recorded r;
  MediaPlayer& player = MakePlayer(r);
  ASSERT_TRUE(player.OpenMedia(MediaPathType::AbsolutePathOrURL, "https://v/live", true));
  EXPECT_EQ(player.Info(), nullptr);
  host.Advance(0.5);
  EXPECT_TRUE(player.Control()->IsPlaying());
  EXPECT_FALSE(player.OpenMedia(MediaPathType::AbsolutePathOrURL, "https://v/bad.mp4", true));
  host.Step(1);
  EXPECT_TRUE(Has(r, MediaPlayerEventType::Error));
  EXPECT_TRUE(host.log().Contains("broken"));
  VideoDecoder::Install(nullptr);
  // Drops the Error left by bad.mp4, so the one found below can only come from the open without a
  // decoder.
  r.events.clear();
  EXPECT_FALSE(player.OpenMedia(MediaPathType::AbsolutePathOrURL, "https://v/live", true));
  host.Step(1);
  EXPECT_TRUE(Has(r, MediaPlayerEventType::Error));
  EXPECT_TRUE(host.log().Contains("no video decoder"));
}

}  // namespace
}  // namespace engine
