#pragma once
// A number slot of a block (move, wait, repeat, variables, arithmetic). It
// keeps the default number view of its template: hidden while another number
// fills the slot, back when the slot is emptied. It sizes itself to its
// number, and its owning block widens by what the slot adds.

#include "editor/BlockParams.h"
#include "editor/DropObject.h"
#include "engine/ui/Image.h"

namespace Client {

class DropNumber : public DropObject, public IParamNumber {
 public:
  void Initialize() override;
  void OnDrop(engine::PointerEventData& e) override;

  UIIntVal* number() const override;
  // Stores the view; a view becomes the slot's content (keeping its world
  // position, scale 1) and the slot its holder; the background shows exactly
  // while the default number is in the slot.
  void set_number(UIIntVal* number) override;
  // The owning block's category and command id; writing does nothing.
  CmdType cmdType() const override;
  void set_cmdType(CmdType) override {}
  int id() const;
  UIIntVal* defaultNumber() const;

  // Turns the highlight (the background's outline) on or off.
  void set_selected(bool selected);
  void ActiveBackground(bool active);
  // The default number is only hidden; any other number is destroyed. The slot is then empty.
  void DestoryCondition(UIIntVal* number);
  // Places the content from its pivot and size.
  void SetPosition(engine::RectTransform& rect);

 protected:
  // Fits the slot to its value (or to its empty size, with the default value back).
  void Recompute() override;

 private:
  engine::Ref<engine::Image> m_BackGround;
  engine::Ref<UIIntVal> m_DefaultNumber;
  engine::Ref<UIIntVal> m_Number;
  engine::Ref<engine::Outline> m_OutLine;
};

}  // namespace Client
