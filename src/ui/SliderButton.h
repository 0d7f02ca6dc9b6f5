#pragma once
// A two-state slide switch: a click sends the handle gliding to the other end,
// moveSpeed of the travel per frame; on arrival the state flips, the pictures
// follow the state and OnChange is raised.

#include "engine/assets/AssetKinds.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace Client {

class SliderButton : public engine::SceneBehaviour,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IDragHandler {
 public:
  enum class handlerState { left = 0, right = 1 };

  // Starts the travel, as a click does.
  void OnClick() { isMove = true; }
  // One step of the travel towards the other end, without starting it.
  void StartMove();
  handlerState state() const { return nowState; }
  // Shows the state's pictures and puts value at the state's end.
  void set_state(handlerState s);

  void OnStart() override;
  void OnFrame() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData&) override {}

  engine::Ref<engine::Image> BgImg;
  engine::Ref<engine::Image> handleImg;
  engine::Ref<engine::Sprite> BgHighlightedSprite;
  engine::Ref<engine::Sprite> BgPressedSprite;
  engine::Ref<engine::Sprite> handleHighlightedSprite;
  engine::Ref<engine::Sprite> handlePressedSprite;
  engine::Ref<engine::RectTransform> handleParent;
  engine::Ref<engine::RectTransform> handle;
  float handleParentWidth = 0;
  bool isMove = false;
  float handlePosX = 0;
  float handlePosY = 0;
  engine::Color color{1, 1, 1, 1};
  float moveSpeed = 0.1f;
  float value = 0;
  bool lucency = false;
  handlerState nowState = handlerState::left;
  engine::UIEvent<> OnChange;

 private:
  void Arrive(handlerState s);
  void Tint(float bgAlpha, float handleAlpha);
};

}  // namespace Client
