/*
 * Keeps three input flags and an interactable setting, from which the current state is computed on
 * demand instead of being stored. Changes to the flags or the look lead to a protected transition
 * step that derived controls can override. Controls that extend a handler should call the base
 * version, or the flags stop following the input.
 */
#pragma once
// The base of controls: interactable, the visual state (normal, highlighted,
// pressed, selected, disabled) from the pointer and the selection, and the
// colour-tint or sprite-swap transition to it. The pointer and selection
// handlers are virtual so controls can extend them.

#include "engine/base/Math.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Image;

// One tint per state; the chosen one is multiplied by colorMultiplier before it reaches the
// graphic.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
  float colorMultiplier = 1;
  // Used for ordinary state changes; instant transitions pass 0 instead.
  float fadeDuration = 0.1f;
  static ColorBlock defaultColorBlock() { return {}; }
};

// There is no entry for the normal state, which shows the image without an override.
struct SpriteState {
  Ref<Object> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
};

class Selectable : public SceneBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  // Order here is not priority; currentSelectionState decides which state wins when several apply.
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  // The control's own setting alone; IsInteractable is the one to ask before acting on input.
  bool interactable() const { return m_Interactable; }
  void set_interactable(bool v);
  Transition transition() const { return m_Transition; }
  // Applied instantly, so the current state shows in the new manner without a fade.
  void set_transition(Transition t) { m_Transition = t; EvaluateAndTransitionToSelectionState(true); }
  const ColorBlock& colors() const { return m_Colors; }
  void set_colors(const ColorBlock& c) { m_Colors = c; EvaluateAndTransitionToSelectionState(true); }
  const SpriteState& spriteState() const { return m_SpriteState; }
  // Only stores the sprites; they are picked up at the next transition.
  void set_spriteState(const SpriteState& s) { m_SpriteState = s; }
  Navigation navigation() const { return m_Navigation; }
  void set_navigation(Navigation n) { m_Navigation = n; }
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void set_targetGraphic(Graphic* g);
  // Null when the target graphic is missing or is not an Image, in which case a sprite swap has no
  // effect.
  Image* image() const;

  // Interactable, and allowed by the canvas groups above.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return m_IsPointerInside; }
  bool isPointerDown() const { return m_IsPointerDown; }
  bool hasSelection() const { return m_HasSelection; }
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

  bool m_Interactable = true;
  Transition m_Transition = Transition::ColorTint;
  ColorBlock m_Colors;
  SpriteState m_SpriteState;
  Navigation m_Navigation;

 protected:
  // Receives a state already decided; an override changes how it is shown, not which one is
  // chosen.
  virtual void DoStateTransition(SelectionState state, bool instant);
  // Has no effect while the control is inactive; OnEnabled brings the look up to date later.
  void EvaluateAndTransitionToSelectionState(bool instant = false);
  void InstantClearState();

  // These are raw input facts, kept even while the control is not interactable, so the right state
  // appears once it is again.
  bool m_IsPointerInside = false;
  bool m_IsPointerDown = false;
  bool m_HasSelection = false;

 private:
  Ref<Graphic> targetGraphic_;
};

}  // namespace engine
