/*
 * Averages the frame rate over an interval and draws it with the allocator's figures. OnFrame
 * feeds Measure, which gathers a sum and a frame count and updates fps when the interval runs out;
 * OnGui shows the last finished value.
 */
#include "config/debug/WFPS.h"

#include <malloc.h>

#include <cstdio>

#include "engine/device/Screen.h"
#include "engine/imgui/ImGuiControls.h"
#include "engine/scene/Time.h"

namespace Client {

std::string WFPS::GetMemoryInfo() {
  const struct mallinfo2 info = mallinfo2();
  // Blocks mapped directly (hblkhd) are counted in neither arena nor uordblks, so they are added
  // to both totals.
  const double reserved = static_cast<double>(info.arena + info.hblkhd);
  const double allocated = static_cast<double>(info.uordblks + info.hblkhd);
  const double unused = static_cast<double>(info.fordblks);
  char text[128];
  std::snprintf(text, sizeof text, "Reserved:%.1fMB, Allocated:%.1fMB, Unused:%.1fMB", reserved / 1048576.0,
                allocated / 1048576.0, unused / 1048576.0);
  return text;
}

engine::Color WFPS::RateColor(float rate) {
  // The bounds are exclusive: exactly 28 is yellow and exactly 20 is blue.
  if (rate > 28) return engine::Color::red();
  if (rate > 20) return engine::Color(1, 0.92f, 0.016f, 1);  // yellow
  return engine::Color::blue();
}

std::string WFPS::RateText() const {
  char text[48];
  std::snprintf(text, sizeof text, "FPS:%.2f", static_cast<double>(fps));
  return text;
}

void WFPS::OnStart() { timeleft = updateInterval; }

void WFPS::OnFrame() { Measure(engine::Time::deltaTime(), engine::Time::timeScale()); }

void WFPS::Measure(float frameSeconds, float timeScale) {
  timeleft -= frameSeconds;
  // A frame of no duration (the game paused) tells nothing about the rate.
  if (frameSeconds > 0) {
    // Frames of 0.02 and 0.04 seconds at scale 1 add 50 and 25, a mean of 37.5.
    accum += timeScale / frameSeconds;
    ++frames;
  }
  if (timeleft <= 0) {
    // With no counted frame the last rate stays, which also avoids dividing by zero.
    if (frames > 0) fps = accum / static_cast<float>(frames);
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
  }
}

void WFPS::OnGui() {
  using engine::ImGuiControls;
  const float line = ImGuiControls::LineHeight();
  // Two line heights up from the bottom, one for each label.
  ImGuiControls::BeginArea("WFPS", {0, static_cast<float>(engine::Screen::height()) - 2 * line});
  ImGuiControls::SetColor(RateColor(fps));
  ImGuiControls::Label(RateText());
  ImGuiControls::Label(GetMemoryInfo());
  ImGuiControls::SetColor(engine::Color::white());
  ImGuiControls::EndArea();
}

}  // namespace Client
