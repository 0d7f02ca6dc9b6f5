#pragma once
// The line number beside one statement in its function panel; white while
// its statement runs.

#include "engine/base/Math.h"
#include "engine/ui/Text.h"
#include "ui/WObject.h"

namespace Client {

class CodeLineNum : public WObject {
 public:
  static constexpr const char* kName = "Game/CodeLineNum";

  // Shows the number in the colour of a line that is not running.
  void UpdateLineNum(int num);
  // White while selected, else the colour of a line that is not running.
  void UpdateSelectedStatus(bool selected);
  engine::Text* text();

  engine::Color unSlectedColor{0.6f, 0.6f, 0.6f, 1};

 private:
  engine::Ref<engine::Text> m_Text;
};

// A marker the panel template may carry; it has no behaviour.
class CodeLine : public WObject {};

}  // namespace Client
