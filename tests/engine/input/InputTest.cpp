/*
 * Feeds Input a script of queued key and touch events and reads the result one poll at a time. The
 * fixture installs its scripted source before a test and removes it afterwards, because Input is
 * static and would carry the source into the next test. Queued events stay unseen until
 * Input::Poll.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::SetSource(script_); }
  void TearDown() override { Input::SetSource(nullptr); }
  std::shared_ptr<ScriptedInput> script_ = std::make_shared<ScriptedInput>();
};

// Press and release are queued together, yet the first poll shows the press and the second the
// release, so a quick tap is not lost.
TEST_F(InputTest, KeyEdgesLastOneFrame) {
  script_->KeyDown(KeyCode::Escape);
  script_->KeyUp(KeyCode::Escape);
  Input::Poll();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKey());
  Input::Poll();
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  Input::Poll();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, TouchPhasesAndHold) {
  script_->TouchBegin(0, {10, 20});
  script_->TouchMove(0, {15, 20});
  script_->TouchEnd(0, {15, 25});
  Input::Poll();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::Poll();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Delta is taken from the previous poll's position: (15, 20) minus (10, 20).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 0));
  Input::Poll();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::Poll();
  EXPECT_EQ(Input::touchCount(), 0);

  // With nothing queued a pressed finger stays down, stationary.
  script_->TouchBegin(1, {1, 1});
  Input::Poll();
  Input::Poll();
  Input::Poll();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range gives an empty touch
}

TEST_F(InputTest, DisabledInputReadsIdle) {
  script_->KeyDown(KeyCode::A);
  script_->Type("x");
  Input::Poll();
  Input::set_enabled(false);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::inputString().empty());
  Input::set_enabled(true);
  // Disabling masks the reads but keeps the held state, so A is down again without another poll.
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

}  // namespace
}  // namespace engine
