#pragma once
// One entry of the home hub's carousel: an animated picture made from its
// template. At the centre it plays "click" once and then "work" on a white
// picture over the selected background; away from the centre it plays "rest",
// greyed, with a half-transparent title over the other background. Its button
// plays "click" and hands the entry to the carousel.

#include <functional>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/WObject.h"

namespace Client {

class MainSkeletonItem : public WObject {
 public:
  enum class AnimationType { Reset = 0, Work = 1, Click = 2, ClockReset = 3, ClockWork = 4 };
  using ClickAction = std::function<void(MainSkeletonItem&)>;

  static constexpr engine::Color GrayColor{0.5f, 0.5f, 0.5f, 1};
  // An entry scaled above this is selected, below it not; exactly this keeps the state.
  static constexpr float kSelectScale = 0.9f;

  // (Re)builds the entry from the template at path, as entry `index`.
  void SetInitTemplate(const std::string& path, int index, ClickAction action);
  void ChangeAnimationType(AnimationType type);
  // Scales the entry and selects or unselects it (see kSelectScale).
  void SetAnimation(float scale);
  void OnObjBtnClick() { ChangeAnimationType(AnimationType::Click); }
  bool GetIsOpen(int index) const {
    (void)index;
    return true;
  }
  void ChangeAnimationclockType() {}
  // Fades the title background's effects in (active) or out over mTime.
  void LeanAlphaParticle(bool active);
  void HideParticle();

  int Index = -1;
  bool IsSelected = false;
  AnimationType animationType() const { return mAnimationType; }
  engine::SkeletonGraphic* skeleton() const { return mSkeletonAnimation.get(); }
  engine::SceneObject* node() const { return mSkeletonNode.get(); }
  engine::Button* button() const { return mObjBtn.get(); }

  engine::Ref<engine::SceneObject> mTitleBg;
  float mTime = 0.2f;

  void OnDestroyed() override;

 private:
  void OnAnimationComplete(engine::TrackEntry& entry);
  void Unhook();
  void ApplyColours();

  engine::Ref<engine::Button> mObjBtn;
  engine::Ref<engine::SceneObject> mSkeletonNode;
  engine::Ref<engine::SkeletonGraphic> mSkeletonAnimation;
  engine::Color mColor = engine::Color::white();
  engine::Ref<engine::SceneObject> mBg1;
  engine::Ref<engine::SceneObject> mBg2;
  engine::Ref<engine::Image> mTitle;
  ClickAction onClicked;
  AnimationType mAnimationType = AnimationType::Reset;
  // Whose listener the skeleton's Complete list holds (one per entry).
  std::shared_ptr<bool> mHookToken;
};

}  // namespace Client
