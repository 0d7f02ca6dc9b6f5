#pragma once
// What the GUI frame and the drawing wrapper share: the items recorded in the
// open frame and the last completed one, and the wrapper's styles.

#include <vector>

#include "engine/base/Math.h"
#include "engine/imgui/ImGuiControls.h"

namespace engine::imgui_detail {

struct FrameState {
  std::vector<ImGuiItem> drawing;   // the open frame's
  std::vector<ImGuiItem> finished;  // the last completed frame's
  float fontSize = 24.0f;
  Color color = Color::white();
  Color background{0.16f, 0.29f, 0.48f, 1.0f};
  bool inRow = false;
  bool rowStarted = false;
  std::vector<Vec2*> scrolls;  // the open scroll views' positions
  struct Saved {
    bool inRow, rowStarted;
  };
  std::vector<Saved> containers;  // the row state of the containers around the open one
};

FrameState& State();
// The styles a new frame starts with; the open frame's items cleared.
void StartFrame();
// The open frame's items become the completed frame's.
void FinishFrame();

}  // namespace engine::imgui_detail
