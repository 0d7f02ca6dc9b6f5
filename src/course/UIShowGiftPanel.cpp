/*
 * Shows one star prize and lets the child take it. OnShow unpacks the window's parameter, and Draw
 * chooses between a coin view and a picture view, the picture arriving later by download.
 * Confirming sends the request and, on its answer, either asks for an address or marks the prize
 * as taken in the hub and closes the window. Callbacks hold references, because they run after the
 * method that started them.
 */
#include "course/UIShowGiftPanel.h"

#include "course/UICodeEntrancePanel.h"
#include "engine/ui/Selectable.h"
#include "net/messages/CatalogueSupport.h"
#include "resource/RTexture.h"
#include "resource/ResourceLoader.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

// Type and id must both be 1; other prizes are drawn with a picture.
bool IsCoin(const StarPrizeData& prize) { return prize.prizeType == 1 && prize.prizeId == 1; }

}  // namespace

// Puts the size before each ".png" and copies the rest unchanged: "a/cup.png?v=1" becomes
// "a/cup270x230.png?v=1". An address without ".png" comes back as it was.
std::string UIShowGiftPanel::PictureAddress(const std::string& prizeImage) {
  constexpr std::string_view kPng = ".png";
  std::string address;
  size_t from = 0;
  for (size_t at = prizeImage.find(kPng); at != std::string::npos; at = prizeImage.find(kPng, from)) {
    address.append(prizeImage, from, at - from).append("270x230.png");
    // The search goes on in the source text behind the match, so the ".png" just added to the
    // result is never found again.
    from = at + kPng.size();
  }
  return address.append(prizeImage, from, std::string::npos);
}

void UIShowGiftPanel::OnShow() {
  // The pointer form of any_cast gives null for another type instead of throwing. The caller must
  // pass exactly a shared_ptr<ShowGiftData>, as the hub does.
  const auto* data = std::any_cast<std::shared_ptr<ShowGiftData>>(&m_Param_);
  if (!data || !*data || !(*data)->StarPrizeData) return;
  _showGiftData = *data;
  _prizeData = _showGiftData->StarPrizeData;
  Draw();
}

// Needs both members set, which OnShow ensures before calling. The confirm button and the
// not-reached tip exclude each other.
void UIShowGiftPanel::Draw() {
  SetShown(ConfirmObj, _showGiftData->CanAccept);
  if (TipsText) {
    TipsText->sceneObject().SetActive(!_showGiftData->CanAccept);
    if (!_showGiftData->CanAccept) TipsText->set_text(kNotReached);
  }
  if (IsCoin(*_prizeData)) {
    ChangeVisibleMode(true);
    if (Context) Context->set_text("恭喜您获得" + std::to_string(_prizeData->prizeNum) + "Brinnel币");
  } else {
    ChangeVisibleMode(false);
    if (Context) Context->set_text("");
    DownloadPicture(_prizeData->prizeImage);
  }
}

// Switches the two views as a whole: the mask's Selectable and the coin animation are on for
// coins, the close button, title, backgrounds and picture for other prizes.
void UIShowGiftPanel::ChangeVisibleMode(bool isCoin) {
  if (engine::Transform* mask = cachedTransform()->Find("mask")) {
    if (auto* button = mask->sceneObject().GetComponent<engine::Selectable>()) button->set_enabled(isCoin);
  }
  SetShown(CloseObj, !isCoin);
  SetShown(TitleObj, !isCoin);
  SetShown(NoCoinBG, !isCoin);
  if (ShowImage) ShowImage->sceneObject().SetActive(!isCoin);
  if (BG) BG->set_enabled(!isCoin);
  SetShown(CoinAnim, isCoin);
}

void UIShowGiftPanel::DownloadPicture(const std::string& prizeImage) {
  engine::Ref<UIShowGiftPanel> self(this);
  StartRoutine(ResourceLoader::TextureWebRequest(PictureAddress(prizeImage),
                                                 [self](std::unique_ptr<engine::Sprite> sprite) {
                                                   if (self) self->SpriteDownLoadCallBack(std::move(sprite));
                                                 }));
}

void UIShowGiftPanel::SpriteDownLoadCallBack(std::unique_ptr<engine::Sprite> sprite) {
  // Without a sprite the image keeps what it shows. Otherwise ownership of the sprite is handed
  // on.
  if (ShowImage && sprite) RTexture::GiveSprite(*ShowImage, std::move(sprite));
}

void UIShowGiftPanel::ConfirmBtnOnClick() {
  if (!_showGiftData || !_prizeData || !_showGiftData->CanAccept) return;
  // Kept for the callback, since another OnShow may replace the members before the answer comes.
  const std::shared_ptr<ShowGiftData> gift = _showGiftData;
  const std::shared_ptr<StarPrizeData> prize = _prizeData;
  engine::Ref<UIShowGiftPanel> self(this);
  catalogue::Send<AcceptCoursePrizeReq>(
      [self, gift, prize](AcceptCoursePrizeRsp&) {
        Toast::Show(kTaken);
        // A prize to be sent leads on to the address window; the hub is not updated on this path
        // and this window is not closed here.
        if (prize->needAddress) {
          auto address = std::make_shared<UIAddAdddressPanelData>();
          address->courseId = gift->CurrentCourseID;
          address->coursePrizeId = prize->coursePrizeId;
          address->index = prize->index;
          UIManager::ShowWindow(kAddressPanel, address);
          return;
        }
        // The cast gives null if the hub is not there, and the update is skipped. Neither it nor
        // the toast needs this window, so only ToBack checks self.
        if (auto* hub = dynamic_cast<UICodeEntrancePanel*>(UIManager::GetWWindow(UICodeEntrancePanel::kPath)))
          hub->UpdateStarListState(prize->coursePrizeId, prize->index);
        if (self) self->ToBack();
      },
      gift->CurrentCourseID, prize->coursePrizeId, 2, prize->index);
}

void UIShowGiftPanel::GetNextChapterGiftData() {
  // Hidden before the request, so the prize cannot be confirmed while the answer is awaited.
  SetShown(ConfirmObj, false);
  if (!_showGiftData) return;
  engine::Ref<UIShowGiftPanel> self(this);
  catalogue::Send<GetLastCoursePrizeReq>(
      [self](GetLastCoursePrizeRsp& rsp) {
        if (!self) return;
        if (rsp.data && !rsp.data->prizeImage.empty()) {
          self->DownloadPicture(rsp.data->prizeImage);
          SetShown(self->ConfirmObj, false);
          if (self->TipsText) {
            self->TipsText->sceneObject().SetActive(true);
            self->TipsText->set_text(kNextCourseTip);
          }
        }
        // The hub is refreshed even if the answer brought no picture.
        if (auto* hub = dynamic_cast<UICodeEntrancePanel*>(UIManager::GetWWindow(UICodeEntrancePanel::kPath)))
          hub->Refresh();
      },
      _showGiftData->NextCourseID);
}

}  // namespace Client
