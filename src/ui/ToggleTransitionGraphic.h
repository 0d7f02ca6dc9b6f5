#pragma once
// Colours one graphic or text of a toggle with an "on" and an "off" colour and
// fades between them over the toggle's colour fade time when the toggle
// changes. It removes itself from a toggle whose transition is not a colour
// tint. Unset colours (alpha 0) come from the toggle: off from its check
// graphic, on from its target graphic.

#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Client {

class ToggleTransitionGraphic : public engine::SceneBehaviour {
 public:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Graphic> targetGraphic;
  engine::Color offColor{0, 0, 0, 0};
  engine::Color onColor{0, 0, 0, 0};
  engine::Ref<engine::Text> mTextComp;
  float mDuration = 0;

 private:
  void OnValueChanged(bool on);

  bool mRemoved = false;
  engine::TweenHandle mFade;
};

}  // namespace Client
