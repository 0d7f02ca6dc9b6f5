/*
 * Fills a work card from a shared entry and sends the player's praise for it. The reply changes
 * the entry first and the card's text second, so the count is right even when the card has moved
 * on to other work.
 */
#include "works/community/WCWorksBaseItem.h"

#include "config/TextConfig.h"
#include "net/messages/CommonNetRequest.h"
#include "ui/Toast.h"
#include "ui/UITools.h"
#include "works/community/WorkCardTexts.h"

namespace Client::Works {

void WCWorksBaseItem::SetItemData(std::shared_ptr<WorkInfoData> data, int index) {
  m_worksInfoData = std::move(data);
  m_index = index;
  // A null entry leaves the old texts on the card, but praise then does nothing.
  if (m_worksInfoData) UpdateUI();
}

void WCWorksBaseItem::UpdateUI() {
  const WorkInfoData& work = *m_worksInfoData;
  if (courseNameText) courseNameText->set_text(NameLine(work.workName));
  if (autherText) autherText->set_text(AuthorLine(work.authorName));
  if (goodText && work.praiseCount <= 10000) goodText->set_text(PraiseLine(work.praiseCount));
  UITools::SetCircleHeadImgByURL(work.headPhoto, header.get(), this, "ui_head_icon");
  UITools::SetHeadImgByURL(work.workImage, courseBg.get(), this, nullptr, "ui_head_icon");
  // The rows are rebuilt after the texts are set, since new names can change their width.
  Rebuild("AnameHor");
  Rebuild("TNameHor");
}

void WCWorksBaseItem::OnPraiseClick() {
  if (!m_worksInfoData) return;
  engine::Ref<WCWorksBaseItem> self(this);
  // Holding the entry keeps it alive until the reply, whatever the card shows by then.
  std::shared_ptr<WorkInfoData> entry = m_worksInfoData;
  CommonNetRequest::Singleton().ReqWorkPraise(entry->workId, [self, entry](int32_t isPraised) {
    entry->isPraised = isPraised;
    if (isPraised == 1) {
      Toast::Show(TextConfig::GetString(TEXT_TYPE::TEXT_CONFIG_DIYGOODSCC));
      // Stops at INT32_MAX, as one more would overflow.
      if (entry->praiseCount < INT32_MAX) ++entry->praiseCount;
    } else {
      Toast::Show(TextConfig::GetString(TEXT_TYPE::TEXT_CONFIG_DIYGOODFAIL));
      // Any reply other than 1 lands here: a count of 5 becomes 4, and 0 stays 0.
      entry->praiseCount = entry->praiseCount > 0 ? entry->praiseCount - 1 : 0;
    }
    // A card refilled with another work meanwhile keeps that work's line.
    if (self && self->m_worksInfoData == entry && self->goodText) self->goodText->set_text(PraisedLine(entry->praiseCount));
  });
}

}  // namespace Client::Works
