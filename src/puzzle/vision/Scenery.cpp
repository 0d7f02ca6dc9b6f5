/*
 * Moves background scenery and staggers skeletal animations. The shark derives its limits and step
 * from the camera once and then moves per frame, while the random starts compare themselves
 * through a static list that lasts until ClearList.
 */
#include "puzzle/vision/Scenery.h"

#include <cmath>

#include "config/Global.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonClips.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Client::Game {

// ---- the shark

void SharkSwim::OnStart() {
  float w = 0.0f;
  if (engine::Camera* cam = engine::Camera::main()) w = 2.0f * cam->orthographicSize() * cam->aspect();
  // With a visible width of 16 and a shark of 2, the limits are 10 and -10, and a step of 0.001
  // becomes 0.016 units per frame. Without a camera the width is 0, so the shark stands still.
  maxX = sharkSize * 0.5f + w * 0.5f + 1.0f;
  minX = -maxX;
  SPD_X = w * SPD_X;
}

void SharkSwim::OnLateFrame() {
  engine::Vec3 p = transform().position();
  float x = p.x + SPD_X;
  if (x > maxX) x = minX;
  transform().set_position({x, p.y, p.z});
}

// ---- random starts

std::vector<float> SkeletonRandomStart::startSecList;

// For a clip of 2 seconds and 50 percent, t is 1.0; a used start of 0.95 moves it to 1.05, and
// past the clip's end it wraps round.
float SkeletonRandomStart::PickStart(float duration, int percent) {
  float t = duration * static_cast<float>(percent) * 0.01f;
  for (float s : startSecList) {
    if (std::fabs(s - t) < 0.1f) {
      t = s + 0.1f;
      if (t > duration) t -= duration;
    }
  }
  return t;
}

void SkeletonRandomStart::OnStart() {
  auto* skeleton = GetComponent<engine::SkeletonComponent>();
  if (!skeleton || !skeleton->skeletonData() || skeleton->skeletonData()->animations().empty()) return;
  float d = skeleton->skeletonData()->animations().front().second;
  // The random part comes from the shared generator, so a seeded run starts its scenery alike.
  int p = Global::Srand.Next(0, 100);
  float t = PickStart(d, p);
  if (auto entry = skeleton->animationState().GetCurrent(0)) entry->set_trackTime(t);
  startSecList.push_back(t);
}

}  // namespace Client::Game

void CommonPlaySkeltonAnim::OnCreate() {
  auto* skeleton = GetComponent<engine::SkeletonGraphic>();
  if (!skeleton) return;
  // Only the last entry loops; the others play once and hand over to the next on track 1.
  for (size_t i = 0; i < PlayList.size(); ++i)
    skeleton->animationState().AddAnimation(1, PlayList[i], i + 1 == PlayList.size(), 0.0f);
}
