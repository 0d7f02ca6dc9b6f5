/*
 * Collects a mobile number after a paid course and reports the purchase with it. Show wires the
 * two controls and fills in the stored number, OnSubmitClick checks the text and sends the
 * request, and its answer closes the window and updates the held offer. ToBack undoes the wiring
 * and must stay paired with Show.
 */
#include "account/pay/UICoursePaySuccPanel.h"

#include <memory>
#include <string>

#include "config/TextConfig.h"
#include "config/ToolsFunctions.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/RewardMessages.h"
#include "ui/PromptManager.h"
#include "ui/Toast.h"

namespace Client {

void UICoursePaySuccPanel::Show(std::any param) {
  WWindow::Show(std::move(param));
  RemoveUIClickListener(uIButton.get(), Delegate<>(this, &UICoursePaySuccPanel::OnSubmitClick));
  AddUIClickListener(uIButton.get(), Delegate<>(this, &UICoursePaySuccPanel::OnSubmitClick));
  RemoveUIClickListener(clearImage.get(), Delegate<>(this, &UICoursePaySuccPanel::OnClearClick));
  AddUIClickListener(clearImage.get(), Delegate<>(this, &UICoursePaySuccPanel::OnClearClick));
  const auto player = DataManager::Singleton().playerData();
  // With no stored number the field keeps the text it already has.
  if (player && !player->Mobile.empty() && input) input->set_text(player->Mobile);
}

void UICoursePaySuccPanel::ToBack() {
  RemoveUIClickListener(uIButton.get(), Delegate<>(this, &UICoursePaySuccPanel::OnSubmitClick));
  RemoveUIClickListener(clearImage.get(), Delegate<>(this, &UICoursePaySuccPanel::OnClearClick));
  PromptManager::Singleton().DoNext();
  WWindow::ToBack();
}

void UICoursePaySuccPanel::OnClearClick() {
  if (input) input->set_text("");
}

void UICoursePaySuccPanel::OnSubmitClick() {
  const std::string mobile = input ? input->text() : "";
  if (!ToolsFunctions::IsPhoneNumberValid(mobile)) {
    Toast::Show(TextConfig::GetString(TEXT_TYPE::TEXT_INFO_INPUT_NOTE_RIGHT_PHONENUMBER));
    return;
  }
  const auto answer = GameData::playerInfoData().buyCourseRsp();
  // Course id 0 is sent when no offer is held; the report still goes out.
  const int32_t courseId = answer && answer->data ? answer->data->CourseId : 0;
  engine::Ref<UICoursePaySuccPanel> self(this);
  catalogue::SendRequest(std::make_shared<BuySuccessReq>(courseId, mobile), [self](Framework::NHReceiver&) {
    // Only the closing depends on the window still existing. Marking the answer and asking for the
    // course state happen either way, and the answer is fetched anew because it may have been
    // replaced since the request.
    if (self) self->ToBack();
    if (const auto offer = GameData::playerInfoData().buyCourseRsp()) offer->status = 1;
    CommonNetRequest::Singleton().REQCourseInfo(false, nullptr);
  });
}

}  // namespace Client
