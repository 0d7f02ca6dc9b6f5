#pragma once
// Scenery components of level maps and windows: a shark that swims across the
// background, looping skeletal animations started at different moments so that
// equal objects do not move in step, and a user-interface component that plays
// a list of skeletal animations one after another.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/SceneBehaviour.h"

namespace Client::Game {

class SharkSwim : public engine::SceneBehaviour {
 public:
  float sharkSize = 2.0f;  // the shark's width in world units
  float maxX = 0.0f;
  float minX = 0.0f;
  static constexpr float DELTA_Y = 0.002f;  // not used
  float SPD_X = 0.001f;  // the step per frame, as a part of the visible width (then in world units)
  static constexpr float DURATION = 1.0f;  // not used

  void OnStart() override;
  void OnLateFrame() override;
  void SetLimitY() {}
};

class SkeletonRandomStart : public engine::SceneBehaviour {
 public:
  // The start times already used, shared by every instance.
  static std::vector<float> startSecList;
  static void ClearList() { startSecList.clear(); }
  void OnStart() override;
  // The start time chosen for a clip of `duration` seconds and a random percent.
  static float PickStart(float duration, int percent);
};

}  // namespace Client::Game

class CommonPlaySkeltonAnim : public engine::SceneBehaviour {
 public:
  std::vector<std::string> PlayList;

  void OnCreate() override;
  void OnComplete() {}
  void OnFrame() override {}
};
