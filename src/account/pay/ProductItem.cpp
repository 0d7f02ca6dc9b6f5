/*
 * Shows one card pack and carries its purchase from the press through the confirm dialog and the
 * payment page to the reward window. The later steps run in callbacks that hold the pack itself
 * and not the row, so PayResultOf is static and works from the pack alone.
 */
#include "account/pay/ProductItem.h"

#include "account/pay/PayIntegration.h"
#include "account/pay/PayLabels.h"
#include "base/LogManager.h"
#include "config/data/DataRecord.h"
#include "config/data/GameData.h"
#include "net/messages/CommonNetRequest.h"
#include "ui/DialogBox.h"
#include "ui/RewardItemParam.h"
#include "ui/UIManager.h"

namespace Client {

void ProductItem::SetData(std::shared_ptr<UserBuyData> itemData) {
  m_userBuyData = std::move(itemData);
  // Without a pack the id is empty, and InitUI then leaves the labels as they were.
  m_ProductId = m_userBuyData ? std::to_string(m_userBuyData->productId) : std::string();
  InitUI();
}

void ProductItem::InitUI() {
  if (!m_userBuyData) return;
  const UserBuyData& pack = *m_userBuyData;
  PayLabels::Set(cardText, "x" + std::to_string(pack.card));
  PayLabels::Set(moneyText, "￥ " + std::to_string(pack.price));
  PayLabels::Set(dicText, PayLabels::Discount(pack.disCount));
  // The badge hides for figures from 100 to 199. 80 shows "8折", and 200 shows again, as "20折".
  PayLabels::ShowParent(dicText, pack.disCount < 100 || pack.disCount > 199);
}

void ProductItem::OnBuyClick() {
  if (!m_userBuyData) return;
  // This copy keeps the pack alive, and the purchase on the pack that was pressed, even if SetData
  // gives the row another one while the dialog or the page is open.
  std::shared_ptr<UserBuyData> pack = m_userBuyData;
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_PAY_CLICK);
  DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RECHARGE_BUY_CLICK, pack->price);
  // "确定要花费%1购买%2吗？": the price and the pack.
  const ToastData::Values values = {"￥" + std::to_string(pack->price), std::to_string(pack->card) + "张学习卡"};
  DialogBox::ShowWith(
      DIALOG_TYPE::BUYTIPS,
      [pack](DIALOG_BOTTON_TYPE button, const ToastData::Values&) {
        if (button != DIALOG_BOTTON_TYPE::CONFIRM) {
          DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RECHARGE_AFFIRM_CANCEL_CLICK, pack->price);
          return;
        }
        DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RECHARGE_AFFIRM_OK_CLICK, pack->price);
        PayIntegration::Singleton().StartH5Pay(*pack, [pack](PayStatus status) { PayResultOf(*pack, status); });
      },
      values);
}

void ProductItem::OnPayResult(PayStatus resultCode) {
  if (m_userBuyData) PayResultOf(*m_userBuyData, resultCode);
}

void ProductItem::PayResultOf(const UserBuyData& pack, PayStatus resultCode) {
  switch (resultCode) {
    case PayStatus::Fail:
      LogManager::Log("resultCode : H5PayCallBackType.Fail");
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_PAY_H5_CANCEL_CLICK);
      return;
    case PayStatus::Success: {
      LogManager::Log("resultCode : H5PayCallBackType.Success");
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_PAY_SUCC_CALLBACK);
      // Recorded before the numbers are asked for, so the payment record stands even when that
      // request fails.
      DataRecord::Pay(pack.price, kPaySource, pack.card);
      // The cards are the server's: its numbers are asked for again (which
      // sets the cards and posts "update_learningCard"); the reward shows
      // only once they came.
      const int card = pack.card;
      // Captures the count by value: pack is only a reference and may be gone when the answer
      // comes.
      CommonNetRequest::Singleton().REQOpenApp([card](bool success) {
        if (!success) {
          LogManager::LogWarning("The paid cards could not be read back; no reward shown");
          return;
        }
        UIManager::ShowWindow(RewardItemParam::kWindowPath,
                              RewardItemParam(REWARDITEMTYPE::LEARNCARD, card, nullptr, REWARDTYPE::PAYSUCC));
        DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_RECHARGE_SUCCESS_LOAD, card);
      });
      return;
    }
    case PayStatus::Cancel:
      LogManager::Log("resultCode : H5PayCallBackType.Cancel");
      DataRecord::RecordEvent(DATA_RECORD_TYPE::CODE_PAYSURE_CANCEL_CLICK);
      return;
    // Takes Error and any number outside the enum; it is logged, with no event recorded.
    default:
      LogManager::Log("resultCode : H5PayCallBackType.Error");
      return;
  }
}

}  // namespace Client
