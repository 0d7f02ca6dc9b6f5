#pragma once
// The block editor's host with the scenes and the main loop's order each
// frame (frame timers, then the current scene): levels are entered through
// the Coding scene and played in its coding window.

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "editor/UICmdSelectPanel.h"
#include "editor/UICmdTypePanel.h"
#include "puzzle/code/ErrorCode.h"

namespace Client::test {

class CodingWindowTest : public EditorTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters the Coding scene for the level and runs until its game has started.
  UICodingWindow* EnterLevel(int section, int level);
  // The palette of the window, and its tab of that command type (null when there is none).
  UICmdTypePanel* Palette();
  UICmdTypeContent* Tab(int type);
  // The list item of the command id (the first when there are several).
  engine::SceneObject* Item(int commandId);
  // Taps the run toggle.
  void TapRun();
  // Runs frames until "coding_game_over" has been posted; its code.
  Game::Code::ErrorCode RunToGameOver(double timeoutSeconds = 120);
  // Whether the window was asked for.
  bool AskedForWindow(const std::string& path) const;

  // Whether EnterLevel leaves a guided level's tutorial guide open; otherwise
  // it is skipped (as by its skip control) before the test plays the level.
  bool keepGuide_ = false;
  UICodingWindow* window_ = nullptr;
  engine::Ref<UICodingWindow> lastWindow_;
  std::vector<Game::Code::ErrorCode> gameOvers_;
  std::shared_ptr<Messaging::Bus::MessageSubscription<Game::Code::ErrorCode>> gameOver_;
};

}  // namespace Client::test
