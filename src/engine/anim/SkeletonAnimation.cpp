/*
 * Advances the animation states of enabled skeleton components through one shared hook on the
 * update stage. Constructors and destructors keep the list of components that UpdateAll walks, and
 * the first construction creates the hook.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <vector>

#include "engine/scene/StageHook.h"
#include "engine/assets/AssetKinds.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

std::vector<SkeletonComponent*>& All() {
  static std::vector<SkeletonComponent*> all;
  return all;
}

StageHook& Hook() {
  static StageHook hook(Stage::Update, [] { SkeletonComponent::UpdateAll(Time::deltaTime()); });
  return hook;
}

}  // namespace

SkeletonComponent::SkeletonComponent() {
  All().push_back(this);
  Hook().Ensure();
}

SkeletonComponent::~SkeletonComponent() { std::erase(All(), this); }

void SkeletonComponent::set_skeletonData(std::shared_ptr<const SkeletonClips> clips) {
  state_.ClearTracks();
  state_.set_clips(std::move(clips));
}

void SkeletonComponent::set_skeletonDataAsset(Ref<SkeletonData> asset) {
  asset_ = asset;
  set_skeletonData(asset ? SkeletonClips::FromAsset(*asset) : nullptr);
}

void SkeletonComponent::OnCreate() {
  if (!m_StartingAnimation.empty() && valid()) state_.SetAnimation(0, m_StartingAnimation, m_StartingLoop);
}

void SkeletonComponent::UpdateAll(float dt) {
  // Walks a copy, since an update may create or destroy components. The search of the live list
  // comes before s is used, so one destroyed earlier in the pass is skipped.
  const std::vector<SkeletonComponent*> list = All();
  for (SkeletonComponent* s : list)
    if (std::find(All().begin(), All().end(), s) != All().end() && s->alive() && s->isActiveAndEnabled())
      s->state_.Update(dt);
}

}  // namespace engine
