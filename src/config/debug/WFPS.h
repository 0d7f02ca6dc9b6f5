#pragma once
// The frame-rate and memory display (debug builds): the frame rate measured
// over each second, as the mean of (time scale / frame duration) over the
// second's frames, and the allocator's memory, drawn at the screen's
// lower-left corner in red above 28 frames a second, yellow above 20, else blue.

#include <string>

#include "engine/scene/SceneBehaviour.h"

namespace Client {

class WFPS : public engine::SceneBehaviour {
 public:
  float fps = 0;
  float updateInterval = 1;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  static constexpr double m_KBSize = 1048576.0;  // not used

  // "Reserved:{0}MB, Allocated:{1}MB, Unused:{2}MB", one decimal each.
  static std::string GetMemoryInfo();
  // The label's colour at a frame rate.
  static engine::Color RateColor(float fps);
  // The frame-rate label's text.
  std::string RateText() const;

  void OnStart() override;
  void OnFrame() override;
  void OnGui() override;

  // One frame of the given duration at the given time scale (OnFrame's step).
  void Measure(float frameSeconds, float timeScale);
};

}  // namespace Client
