#pragma once
// The drag handler of a condition view that can move between condition slots.

#include "editor/DragValue.h"
#include "editor/DropCondition.h"
#include "editor/UICondition.h"
#include "engine/scene/Engine.h"

namespace Client {

class DragCondition : public DragValue<UICondition, DropCondition, IDropCondition> {
 public:
  DropCondition* dropCondition() const { return dropSlot(); }
};

}  // namespace Client
