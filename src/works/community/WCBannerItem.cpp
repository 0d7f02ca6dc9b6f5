/*
 * Shows one banner's picture and turns a tap on it into a web page. SetItemData keeps the entry
 * that OnItemClick later reads, so a tap before the first entry does nothing.
 */
#include "works/community/WCBannerItem.h"

#include "core/session/LoginSession.h"
#include "resource/RTexture.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"
#include "works/community/WebPage.h"
#include "works/community/HomeMusic.h"

namespace Client::Works {

void WCBannerItem::Init() {
  WObject::Init();
  // The button and the picture are two components looked up under the same name, "icon".
  uIButton = FindUnder<UIButtonExtension>(cachedTransform(), "icon");
  mRawImage = FindUnder<engine::RawImage>(cachedTransform(), "icon");
  engine::Ref<WCBannerItem> self(this);
  UITools::AddListenerAndVoice(uIButton.get(), [self] {
    if (self) self->OnItemClick();
  });
}

void WCBannerItem::SetItemData(std::shared_ptr<WCBannerListData> data) {
  if (!activeInHierarchy()) return;
  m_bannerData = std::move(data);
  // A null entry has already replaced the old one here, so taps stop working while the last
  // picture stays.
  if (!m_bannerData || !mRawImage) return;
  engine::RectTransform* rect = mRawImage->sceneObject().GetComponent<engine::RectTransform>();
  // Without a RectTransform the requested size is 0 by 0.
  const engine::Rect r = rect ? rect->rect() : engine::Rect{};
  RTexture::LoadFromUrl(m_bannerData->image, mRawImage.get(), r.width, r.height, this, [] {}, nullptr);
}

void WCBannerItem::OnItemClick() {
  if (!m_bannerData) return;
  auto page = std::make_shared<WebUrlParam>();
  // The address comes first, then a name and its value.
  page->m_params = {m_bannerData->url, "token", LoginSession::Current().Token()};
  SetPageLook(*page, false, true);
  SetHomeMusicOnExit(*page);
  StopAllMusic();
  OpenWebPage(*this, page);
}

void WCBannerItem::OnItemClickCallBack() { PlayHomeMusic(); }

}  // namespace Client::Works
