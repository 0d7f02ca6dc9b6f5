/*
 * Fills a section card from one work entry and ties the home music to the preview page.
 * SetItemData stores the entry and redraws, while the base class calls BeforeOpen on a tap, just
 * before the page opens.
 */
#include "works/community/WCNewWorksBaseItem.h"

#include "ui/UITools.h"
#include "works/community/HomeMusic.h"
#include "works/community/WebPage.h"
#include "works/community/WorkCardTexts.h"

namespace Client::Works {

void WCNewWorksBaseItem::SetItemData(std::shared_ptr<WorkInfoData> data) {
  m_worksInfoData = std::move(data);
  if (m_worksInfoData) UpdateUI();
}

void WCNewWorksBaseItem::UpdateUI() {
  const WorkInfoData& work = *m_worksInfoData;
  if (courseNameText) courseNameText->set_text(NameLine(work.workName));
  if (autherText) autherText->set_text(AuthorLine(work.authorName));
  if (goodText) goodText->set_text(SectionPraiseLine(work.praiseCount));
  UITools::SetCircleHeadImgByURL(work.headPhoto, header.get(), this, "ui_head_icon");
  // Without a picture address the call is skipped and the card keeps the image it already has.
  if (!work.workImage.empty())
    UITools::SetHeadImgByURL(WithoutThumbnailSuffix(work.workImage), courseBg.get(), this, nullptr, "ui_head_icon");
  // The author text has changed, so its row is laid out again.
  Rebuild("AnameHor");
}

void WCNewWorksBaseItem::BeforeOpen(WebUrlParam& page) {
  SetCloseCallBack(page, [] { PlayHomeMusic(); });
  StopAllMusic();
}

void WCNewWorksBaseItem::OnItemClickCallBack() { PlayHomeMusic(); }

}  // namespace Client::Works
