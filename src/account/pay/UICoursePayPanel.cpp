/*
 * Presents the course offer held in the player data and takes it through confirmation and payment.
 * Init fills the labels once, Show and ToBack attach and detach the buy button, and OnBuyClick
 * leads through the dialog and PayIntegration to OnPayResult. The offer is not kept in the window
 * but read from the holder each time it is needed.
 */
#include "account/pay/UICoursePayPanel.h"

#include <string>

#include "account/pay/PayIntegration.h"
#include "account/pay/PayLabels.h"
#include "base/LogManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "core/utils/FormatError.h"
#include "core/utils/LocalDateTime.h"
#include "core/utils/TextForm.h"
#include "net/messages/RewardMessages.h"
#include "ui/DialogBox.h"
#include "ui/PromptManager.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

// Null both when no answer has arrived and when the answer has no data, so callers need a single
// test.
std::shared_ptr<BuyCourseData> Offer() {
  const auto answer = GameData::playerInfoData().buyCourseRsp();
  return answer ? answer->data : nullptr;
}

}  // namespace

void UICoursePayPanel::Init() {
  WWindow::Init();
  if (const auto offer = Offer()) FillPriceCard(*offer);
}

void UICoursePayPanel::FillPriceCard(const BuyCourseData& offer) {
  try {
    // The difference is in milliseconds and 60000 make a minute: 10:00 to 10:45 is 2700000, which
    // gives 45. A time that cannot be parsed leaves desText as it was, and the labels below are
    // still filled.
    const int64_t lesson = LocalTime::Parse(offer.EndTime).localMillis - LocalTime::Parse(offer.StartTime).localMillis;
    PayLabels::Set(desText, "1课时/" + ToText(static_cast<double>(lesson) / 60000.0) + "分钟");
  } catch (const FormatError& e) {
    LogManager::LogError(std::string("course offer times unreadable: ") + e.what());
  }
  PayLabels::Set(oldPriceText, "￥" + std::to_string(offer.OriginalPrice));
  PayLabels::Set(titleText, offer.CourseName + offer.Stage);
  PayLabels::Set(PriceText, "价格:￥" + ToText(offer.Price));
  PayLabels::Set(timeText, offer.StartTime + "开课");
}

void UICoursePayPanel::Show(std::any param) {
  WWindow::Show(std::move(param));
  // Removing first keeps a second Show without a ToBack in between from attaching the handler
  // twice, which would open two dialogs per press.
  RemoveUIClickListener(btn.get(), Delegate<>(this, &UICoursePayPanel::OnBuyClick));
  AddUIClickListener(btn.get(), Delegate<>(this, &UICoursePayPanel::OnBuyClick));
}

void UICoursePayPanel::ToBack() {
  RemoveUIClickListener(btn.get(), Delegate<>(this, &UICoursePayPanel::OnBuyClick));
  PromptManager::Singleton().DoNext();
  WWindow::ToBack();
}

void UICoursePayPanel::OnBuyClick() {
  engine::Ref<UICoursePayPanel> self(this);
  DialogBox::ShowWith(DIALOG_TYPE::BUYTIPS, [self](DIALOG_BOTTON_TYPE button, const ToastData::Values&) {
    if (button != DIALOG_BOTTON_TYPE::CONFIRM) return;
    // Read again on confirmation, because the held answer may have changed while the dialog was
    // open. Without an offer no payment starts.
    const auto offer = Offer();
    if (!offer) return;
    UserBuyData buyData;
    buyData.productId = offer->MallProductid;
    PayIntegration::Singleton().StartH5Pay(buyData, [self](PayStatus result) {
      if (self) self->OnPayResult(result);
    });
  });
}

void UICoursePayPanel::OnPayResult(PayStatus resultCode) {
  switch (resultCode) {
    case PayStatus::Fail:
      LogManager::Log("resultCode : H5PayCallBackType.Fail");
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_PAY_H5_CANCEL_CLICK);
      break;
    case PayStatus::Success:
      // ToBack is not called on this path; the prompt queue moves on when the success window runs
      // its own ToBack.
      Hide();
      UIManager::ShowWindow(kPaySuccPanel);
      LogManager::Log("resultCode : H5PayCallBackType.Success");
      break;
    case PayStatus::Cancel:
      LogManager::Log("resultCode : H5PayCallBackType.Cancel");
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_PAYSURE_CANCEL_CLICK);
      break;
    // Also takes numbers that match none of the named results; the window stays open.
    default:
      LogManager::Log("resultCode : H5PayCallBackType.Error");
      break;
  }
}

}  // namespace Client
