/*
 * Fills one homework cell from a shared work record and decides what a tap on it opens.
 * SetItemData stores the record and, while the cell is active, draws it at once; the tap handler
 * reads whatever record is stored when the tap comes. workId doubles as a marker: three named
 * values stand for a reason without a page, and of the other values those from zero up are works
 * that can be opened.
 */
#include "works/DIYClassinItem.h"

#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "core/session/LoginSession.h"
#include "core/utils/LocalDateTime.h"
#include "ui/Toast.h"
#include "ui/UITools.h"
#include "works/HomeworkGrid.h"
#include "works/community/ControlLookup.h"
#include "works/community/WorkCardTexts.h"

namespace Client::Works {

void DIYClassinItem::Init() {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  image_courseBg = FindUnder<engine::Image>(root, "courseBg");
  uibuttonextension_image_levelBg = FindUnder<UIButtonExtension>(root, "selfImageBg");
  image_draftBg = FindUnder<engine::Image>(root, "draft");
  text_courseNameText = FindUnder<engine::Text>(root, "courseNameText");
  text_timeText = FindUnder<engine::Text>(root, "dateText");
  if (m_bound) return;  // a refilled cell keeps its one tap handler
  m_bound = true;
  engine::Ref<DIYClassinItem> self(this);
  UITools::AddListenerAndVoice(uibuttonextension_image_levelBg.get(), [self] {
    if (self) self->OnItemClick();
  });
}

void DIYClassinItem::SetItemData(std::shared_ptr<WorkListData> data, int index) {
  m_worksInfoData = std::move(data);
  m_index = index;
  if (m_worksInfoData && activeInHierarchy()) UpdateUI();
}

void DIYClassinItem::UpdateUI() {
  if (!m_worksInfoData) return;
  const WorkListData& work = *m_worksInfoData;
  if (text_courseNameText) text_courseNameText->set_text(work.sectionName);
  if (image_draftBg) image_draftBg->sceneObject().SetActive(work.workStatus == 0);
  if (text_timeText) text_timeText->set_text(work.updateTime);
  // For this marker updateTime carries the start time. If Parse or Format throws, the text is
  // logged as unreadable and the startTime label keeps what it had. The pattern writes month and
  // day without a leading zero.
  if (work.workId == kNotBegun) {
    text_startTime = FindUnder<engine::Text>(cachedTransform(), "startTime");
    if (!work.updateTime.empty() && text_startTime) {
      try {
        text_startTime->set_text(LocalTime::Format(LocalTime::Parse(work.updateTime), "yyyy/M/d HH:mm"));
      } catch (const std::exception& e) {
        LogManager::LogWarning(std::string("homework cell: the start time cannot be read: ") + e.what());
      }
    }
  }
  if (work.workId >= 0 && !work.workImage.empty())
    UITools::SetHeadImgByURL(WithoutThumbnailSuffix(work.workImage), image_courseBg.get(), this, nullptr, "ui_head_icon");
}

void DIYClassinItem::OnItemClick() {
  if (!m_worksInfoData) return;
  const WorkListData& work = *m_worksInfoData;
  switch (work.workId) {
    case kNotBought:
      Toast::Show("尚未获得此课程，请购买课程！");
      return;
    case kNotDone:
      Toast::Show("作业还未完成呦，快去完成作业吧！");
      return;
    case kNotBegun:
      Toast::Show("开课时间未到，请耐心等待！");
      return;
    default:
      break;
  }
  // A negative id that the switch does not name opens nothing, so neither page is ever asked for
  // with one.
  if (work.workId < 0) return;
  auto page = std::make_shared<WebUrlParam>();
  page->isProtrait = false;
  page->isNeedNav = false;
  const std::string& token = LoginSession::Current().Token();
  const auto& config = GameData::ConfigData();
  // The parameter list starts with the page address, followed by names and values in turn. A
  // finished work is identified by its workId, an unfinished one by its sectionId.
  if (work.workStatus != 0) {
    page->m_params = {config.BianChengApiH5WorkPreviewUrl(), "workId", std::to_string(work.workId), "worksType", "1",
                      "token", token};
  } else {
    page->m_params = {config.BianChengApiH5IdeUrl(), "sectionId", std::to_string(work.sectionId), "worksType", "1",
                      "token", token};
  }
  OpenH5Page(page);
}

}  // namespace Client::Works
