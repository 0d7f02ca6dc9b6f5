#pragma once
// After a course is paid: the parent's mobile number (the stored one filled
// in), a clear picture that empties it and a button that reports the
// purchase with the number. An accepted report marks the offer bought,
// refreshes the course purchase state and sends the window back; a refused
// one leaves it open.

#include <any>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client {

class UICoursePaySuccPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/Course/UICoursePaySuccPanel";

  using WWindow::Show;
  void Show(std::any param) override;
  // Detaches the buttons and lets the next queued prompt show.
  void ToBack() override;
  void OnClearClick();
  void OnSubmitClick();

  engine::Ref<engine::InputField> input;
  engine::Ref<UIButtonExtension> uIButton;
  engine::Ref<engine::Image> clearImage;
};

}  // namespace Client
