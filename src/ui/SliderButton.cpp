/*
 * Drives the handle from value, its position along the travel from 0 at the left end to 1 at the
 * right. A click only sets isMove; OnFrame then steps value and, at an end, Arrive stops the
 * travel, stores the state and raises OnChange. OnStart measures the travel width that every
 * frame's placement uses.
 */
#include "ui/SliderButton.h"

namespace Client {

namespace {
// Sums of float steps miss the ends by a rounding error; within this they count as there.
constexpr float kEndTolerance = 1e-4f;
}  // namespace

void SliderButton::OnStart() {
  isMove = false;
  if (handleParent) {
    float own = 0;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform())) own = rt->sizeDelta().x;
    handleParentWidth = own + handleParent->sizeDelta().x;
  }
  if (handle) {
    handlePosX = handle->sizeDelta().x;
    handlePosY = handle->sizeDelta().y;
  }
}

// The direction comes from nowState, which a click leaves alone, so a second click during the
// travel does not turn the handle back.
void SliderButton::StartMove() { value += nowState == handlerState::left ? moveSpeed : -moveSpeed; }

void SliderButton::OnFrame() {
  if (isMove) StartMove();
  if (isMove) {
    // Tested after the step: from the left end value is already 0.1 here, so the starting end does
    // not count as an arrival.
    if (value <= kEndTolerance) Arrive(handlerState::left);
    else if (value >= 1 - kEndTolerance) Arrive(handlerState::right);
  }
  if (handle) handle->set_anchoredPosition({handleParentWidth * value, 0});
}

void SliderButton::Arrive(handlerState s) {
  isMove = false;
  // The state is stored before OnChange, so listeners read the new one, and value snaps to exactly
  // 0 or 1.
  set_state(s);
  OnChange.Invoke();
}

void SliderButton::set_state(handlerState s) {
  nowState = s;
  const bool left = s == handlerState::left;
  if (BgImg) BgImg->set_sprite(left ? BgHighlightedSprite.get() : BgPressedSprite.get());
  if (handleImg) handleImg->set_sprite(left ? handleHighlightedSprite.get() : handlePressedSprite.get());
  value = left ? 0.0f : 1.0f;
}

void SliderButton::OnPointerClick(engine::PointerEventData&) { OnClick(); }

void SliderButton::Tint(float bgAlpha, float handleAlpha) {
  if (BgImg) BgImg->set_color({color.r, color.g, color.b, bgAlpha});
  if (handleImg) handleImg->set_color({color.r, color.g, color.b, handleAlpha});
}

void SliderButton::OnPointerDown(engine::PointerEventData&) {
  if (lucency) Tint(0.9f, 0.95f);
}

void SliderButton::OnPointerUp(engine::PointerEventData&) {
  if (lucency) Tint(1, 1);
}

}  // namespace Client
