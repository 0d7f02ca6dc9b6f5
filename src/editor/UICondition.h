#pragma once
// The base of condition block views: a view that owns one condition of the
// program model and sits in a condition slot of another block.

#include "editor/UIExpression.h"
#include "puzzle/code/Condition.h"

namespace Client {

class UICondition : public UIExpression {
 public:
  // The model object as a condition; a model object of another class is an error.
  std::shared_ptr<Game::Code::Condition> condition() const { return ModelAs<Game::Code::Condition>(); }
};

}  // namespace Client
