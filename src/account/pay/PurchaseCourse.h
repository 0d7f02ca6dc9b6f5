#pragma once
// The alert the course entrance shows for a lesson that has not been bought:
// one button opens the course shop page (the pay page address with the
// player's token) in the web page window, the other refreshes the course
// entrance and goes back. Both are wired in the template.

#include "ui/WWindow.h"

namespace Client {

class PurchaseCourse : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/Alert/PurchaseCourse/AlertPurchaseCourse";
  static constexpr const char* kCodeEntrancePanel = "Kelmarks/UI/Main/UICodeEntrancePanel";

  void Init() override { WWindow::Init(); }
  void OnShow() override {}
  void OnClick();
  void Exit();
};

}  // namespace Client
