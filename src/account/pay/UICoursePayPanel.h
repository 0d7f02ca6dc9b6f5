#pragma once
// The price card of the course offer held in the player-info holder: the
// course and its stage, the lesson length, the old and the current price and
// the start time. Its button asks for confirmation and pays the offer's
// product through the payment page; a paid course goes on to the window that
// takes the parent's mobile number. The card is filled once, when the window
// is built, and only when an offer is present.

#include <any>
#include <memory>

#include "account/pay/PayStatus.h"
#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client {

struct BuyCourseData;

class UICoursePayPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/Course/UICoursePayPanel";
  static constexpr const char* kPaySuccPanel = "Kelmarks/UI/Main/Course/UICoursePaySuccPanel";

  void Init() override;
  using WWindow::Show;
  void Show(std::any param) override;
  // Detaches the button and lets the next queued prompt show.
  void ToBack() override;
  void OnBuyClick();
  void OnPayResult(PayStatus resultCode);

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> desText;
  engine::Ref<engine::Text> oldPriceText;
  engine::Ref<engine::Text> PriceText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<UIButtonExtension> btn;

 private:
  void FillPriceCard(const BuyCourseData& offer);
};

}  // namespace Client
