#pragma once
// The drag handler of a number view (a variable or an arithmetic block) that
// can move between number slots.

#include "editor/DragValue.h"
#include "editor/DropNumber.h"
#include "editor/UIIntVal.h"
#include "engine/scene/Engine.h"

namespace Client {

class DragNumber : public DragValue<UIIntVal, DropNumber, IDropNumber> {
 public:
  DropNumber* dropNumber() const { return dropSlot(); }
};

}  // namespace Client
