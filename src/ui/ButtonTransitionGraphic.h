#pragma once
// Recolours several graphics of one button together: pressed, released, and
// usable or not usable. Colours left unset (alpha exactly 0) come from the
// button's own colour set; the cross-fades run in real time over the button's
// colour fade duration.

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Client {

class ButtonTransitionGraphic : public engine::SceneBehaviour,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
 public:
  struct TransGraphic {
    engine::Ref<engine::Graphic> targetGraphics;
    engine::Color pressColor{0, 0, 0, 0};
    engine::Color defaultColor{0, 0, 0, 0};
    engine::Color disableColor{0, 0, 0, 0};
  };

  bool interactable() const { return mInteractable; }
  void set_interactable(bool v);

  void OnCreate() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  engine::Ref<engine::Selectable> button;
  std::vector<TransGraphic> targetGraphics;
  bool mInteractable = true;
  float mDuration = 0;

 private:
  void FadeAll(engine::Color TransGraphic::*which);
  // The button gets the event from the event system itself when it sits on
  // this object; only a button elsewhere is handed the event.
  engine::Selectable* ForwardTarget() const;
};

}  // namespace Client
