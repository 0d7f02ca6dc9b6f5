#pragma once
// A push button: a click (or a submit while selected) raises onClick.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  using ButtonClickedEvent = UIEvent<>;

  ButtonClickedEvent& onClick() { return m_OnClick; }
  void set_onClick(ButtonClickedEvent e) { m_OnClick = std::move(e); }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

  ButtonClickedEvent m_OnClick;

 protected:
  void Press();

 private:
  Routine FinishSubmit();
};

}  // namespace engine
