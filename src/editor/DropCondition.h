#pragma once
// A condition slot of a block (wait until, if, if-else, repeat until, and, or,
// not). It holds at most one condition view, sizes itself to it, and its
// owning block widens by what the slot adds.

#include "editor/BlockParams.h"
#include "editor/DropObject.h"
#include "engine/ui/Image.h"

namespace Client {

class DropCondition : public DropObject, public IParamCondition {
 public:
  void Initialize() override;
  void OnDrop(engine::PointerEventData& e) override;

  UICondition* condition() const override;
  // Stores the view and makes it the slot's content; the background shows exactly while the slot is empty.
  void set_condition(UICondition* condition) override;
  CmdType cmdType() const override;
  void set_cmdType(CmdType) override {}

  void set_selected(bool selected);
  void ActiveBackground(bool active);
  void DestoryCondition(UICondition* condition);
  void SetPosition(engine::RectTransform& rect);

 protected:
  // Fits the slot to its condition, or to its empty size.
  void Recompute() override;

 private:
  engine::Ref<engine::Image> m_BackGround;
  engine::Ref<UICondition> m_Condition;
  engine::Ref<engine::Outline> m_OutLine;
};

}  // namespace Client
