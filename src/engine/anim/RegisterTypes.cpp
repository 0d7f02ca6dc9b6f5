/*
 * Enters the animation enums and components into the shared type registry under fixed names, all
 * from one function that does its work on the first registration only. Enums go in ahead of the
 * components, and the skeleton base ahead of the two types that name it as their base. Plain data
 * members are given as fields, while values whose change has to do more work are given as getter
 * and setter pairs.
 */
#include "engine/anim/RegisterTypes.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/assets/AssetKinds.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"

namespace engine::anim {

void RegisterTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  // The function's own address serves as the key for this group of types. Leaving here, before the
  // first entry, means a repeated call adds nothing.
  if (!TypeGroups::FirstRegistration(reinterpret_cast<const void*>(&RegisterTypes))) return;  // the host has registered them
  // The table is written by hand and covers all 31 curves of Ease. A curve added to the enum needs
  // its own pair here, as the compiler does not report one left out.
  r.Enum<Ease>("Ease", {{"Linear", Ease::Linear},       {"InSine", Ease::InSine},
                        {"OutSine", Ease::OutSine},     {"InOutSine", Ease::InOutSine},
                        {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
                        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},
                        {"OutCubic", Ease::OutCubic},   {"InOutCubic", Ease::InOutCubic},
                        {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
                        {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},
                        {"OutQuint", Ease::OutQuint},   {"InOutQuint", Ease::InOutQuint},
                        {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
                        {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc},
                        {"OutCirc", Ease::OutCirc},     {"InOutCirc", Ease::InOutCirc},
                        {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
                        {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},
                        {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                        {"InBounce", Ease::InBounce},   {"OutBounce", Ease::OutBounce},
                        {"InOutBounce", Ease::InOutBounce}});
  r.Enum<TweenAnimationType>("TweenAnimationType", {{"LocalMove", TweenAnimationType::LocalMove},
                                                    {"Move", TweenAnimationType::Move},
                                                    {"AnchorPos", TweenAnimationType::AnchorPos},
                                                    {"Scale", TweenAnimationType::Scale},
                                                    {"LocalRotate", TweenAnimationType::LocalRotate},
                                                    {"Fade", TweenAnimationType::Fade},
                                                    {"Color", TweenAnimationType::Color}});

  // The strings are separate from the member pointers, so renaming a member in code does not
  // change the name it is registered under.
  r.Add<TweenAnimation, SceneBehaviour>("TweenAnimation")
      .Field("m_Type", &TweenAnimation::m_Type)
      .Field("m_From", &TweenAnimation::m_From)
      .Field("m_To", &TweenAnimation::m_To)
      .Field("m_Delay", &TweenAnimation::m_Delay)
      .Field("m_Duration", &TweenAnimation::m_Duration)
      .Field("m_Ease", &TweenAnimation::m_Ease)
      .Field("m_IgnoreTimeScale", &TweenAnimation::m_IgnoreTimeScale);
  // The controller goes through its setter because assigning the asset must also build the state
  // machine, fill in parameter defaults and enter the default state. Parameters and the current
  // state are not registered.
  r.Add<Animator, SceneBehaviour>("Animator")
      .Property("controller", &Animator::controllerAsset, &Animator::set_controllerAsset)
      .Property("speed", &Animator::speed, &Animator::set_speed);
  r.Add<SkeletonComponent, SceneBehaviour>("SkeletonComponent")
      .Property("skeletonDataAsset", &SkeletonComponent::skeletonDataAsset, &SkeletonComponent::set_skeletonDataAsset)
      .Property("color", &SkeletonComponent::color, &SkeletonComponent::set_color)
      .Property("timeScale", &SkeletonComponent::timeScale, &SkeletonComponent::set_timeScale)
      .Field("m_StartingAnimation", &SkeletonComponent::m_StartingAnimation)
      .Field("m_StartingLoop", &SkeletonComponent::m_StartingLoop);
  // These two add no entries of their own and name SkeletonComponent, not SceneBehaviour, as their
  // base.
  r.Add<SkeletonAnimation, SkeletonComponent>("SkeletonAnimation");
  r.Add<SkeletonGraphic, SkeletonComponent>("SkeletonGraphic");
}

}  // namespace engine::anim
