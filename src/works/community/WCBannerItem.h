#pragma once
// One page of the community banner: the banner's picture in the raw image of
// "icon", whose button opens the banner's page with the login token (the
// music stops; the home music starts again when the page closes).

#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "net/messages/WorksMessages.h"
#include "ui/UIButtonExtension.h"
#include "ui/WObject.h"

namespace Client::Works {

class WCBannerItem : public WObject {
 public:
  void Init() override;
  // Only while the page is active in the hierarchy; an inactive page keeps its previous entry.
  void SetItemData(std::shared_ptr<WCBannerListData> data);
  void OnItemClick();
  // Plays the home music; bound by nothing (the page's close does it).
  void OnItemClickCallBack();

  const std::shared_ptr<WCBannerListData>& bannerData() const { return m_bannerData; }

  engine::Ref<UIButtonExtension> uIButton;
  engine::Ref<engine::RawImage> mRawImage;

 private:
  std::shared_ptr<WCBannerListData> m_bannerData;
};

}  // namespace Client::Works
