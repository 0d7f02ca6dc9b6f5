#pragma once
// The placeholder window shown where a page cannot be opened on the device
// (a web page that is no http address) and by the course entrance's free-style button.

#include "ui/WWindow.h"

namespace Client {

class UITrainPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UITrainPanel";
};

}  // namespace Client
