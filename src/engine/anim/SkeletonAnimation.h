#pragma once
// Skeletal animation components: SkeletonAnimation in the world and
// SkeletonGraphic in the user interface. Both hold an AnimationState over the
// animations of their skeleton (a ".skel.json" file), advanced every frame on
// game time after the tweens, and a colour that tints the whole skeleton.

#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonClips.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

class SkeletonData;

class SkeletonComponent : public SceneBehaviour {
 public:
  SkeletonComponent();
  ~SkeletonComponent() override;

  // The skeleton's animations; the state is rebuilt (tracks cleared) when they change.
  void set_skeletonData(std::shared_ptr<const SkeletonClips> clips);
  const std::shared_ptr<const SkeletonClips>& skeletonData() const { return state_.clips(); }
  bool valid() const { return state_.clips() != nullptr; }
  // The skeleton asset (a ".skel.json" file) the animations come from.
  Ref<SkeletonData> skeletonDataAsset() const { return asset_; }
  void set_skeletonDataAsset(Ref<SkeletonData> asset);

  engine::AnimationState& animationState() { return state_; }
  const engine::AnimationState& animationState() const { return state_; }

  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // Played automatically (looping) when the component is created, when set.
  std::string m_StartingAnimation;
  bool m_StartingLoop = true;
  float timeScale() const { return state_.timeScale(); }
  void set_timeScale(float s) { state_.set_timeScale(s); }

  void OnCreate() override;
  // Advances every enabled skeleton (the engine's per-frame hook).
  static void UpdateAll(float deltaTime);

 private:
  engine::AnimationState state_;
  Color color_ = Color::white();
  Ref<SkeletonData> asset_;
};

class SkeletonAnimation : public SkeletonComponent {};
class SkeletonGraphic : public SkeletonComponent {};

}  // namespace engine
