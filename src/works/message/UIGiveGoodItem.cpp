#include "works/message/UIGiveGoodItem.h"

#include "base/LogManager.h"
#include "core/utils/SystemTime.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"

namespace Client::Works {

void UIGiveGoodItem::InitUI() {
  engine::Transform* root = cachedTransform();
  mWordkImage = FindUnder<engine::Image>(root, "WordkImage");
  mHeadImg = FindUnder<engine::Image>(root, "headImg");
  mNameText = FindUnder<engine::Text>(root, "nameText");
  mTimeTxet = FindUnder<engine::Text>(root, "timeTxet");
}

void UIGiveGoodItem::SetConten(const std::shared_ptr<PraiseListData>& data, int) {
  mData = data;
  // A null entry is remembered, but the row keeps its old pictures and texts.
  if (!data) return;
  UITools::SetCircleHeadImgByURL(data->HeadPhoto, mHeadImg.get(), this, "ui_head_icon");
  UITools::SetHeadImgByURL(data->WorkImg, mWordkImage.get(), this, nullptr, "ui_head_icon");
  if (mTimeTxet) {
    // A time that fails to convert is only logged: the row keeps its previous time text, and the
    // name below is still written.
    try {
      mTimeTxet->set_text(SystemTime::Singleton().GetStrByFormat(std::to_string(data->AddTime), "yyyy/MM/dd HH:mm:ss"));
    } catch (const std::exception& e) {
      LogManager::LogWarning(std::string("a praise time that cannot be shown: ") + e.what());
    }
  }
  if (mNameText) mNameText->set_text(data->StudentName);
}

}  // namespace Client::Works
