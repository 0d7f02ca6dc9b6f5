#include "works/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "works/DIYClassinCreateWorksWindow.h"
#include "works/DIYClassinItem.h"
#include "works/DIYClassinRows.h"
#include "works/DIYClassinWorksPanel.h"
#include "works/DIYMyWorksPanel.h"
#include "works/DIYNoticePanel.h"
#include "works/DIYPayIntroPanel.h"
#include "works/DIYWorkReleaseSettingPanel.h"

namespace Client::Works {

void RegisterWorksTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Get();
  r.Add<DIYWorkReleaseSettingPanel, WWindow>("Client.DIYWorkReleaseSettingPanel");
  r.Add<DIYClassinCreateWorksWindow, WWindow>("Client.DIYClassinCreateWorksWindow");
  r.Add<DIYClassinWorksPanel, WObject>("Client.DIYClassinWorksPanel");
  r.Add<DIYCourseTitleItem, WObject>("Client.DIYCourseTitleItem");
  r.Add<DIYLessonTitleItem, WObject>("Client.DIYLessonTitleItem")
      .Field("StarBGList", &DIYLessonTitleItem::StarBGList)
      .Field("FinishStarList", &DIYLessonTitleItem::FinishStarList);
  r.Add<DIYClassinItem, WObject>("Client.DIYClassinItem");
  r.Add<DIYMyWorksPanel, WObject>("Client.DIYMyWorksPanel");
  r.Add<DIYMyWorksItem, WObject>("Client.DIYMyWorksItem")
      .Field("campImg", &DIYMyWorksItem::campImg)
      .Field("redBtnImg", &DIYMyWorksItem::redBtnImg)
      .Field("courseNameText", &DIYMyWorksItem::courseNameText)
      .Field("createBtnText", &DIYMyWorksItem::createBtnText)
      .Field("previewBtn", &DIYMyWorksItem::previewBtn)
      .Field("createBtn", &DIYMyWorksItem::createBtn)
      .Method("OnCreateClick", &DIYMyWorksItem::OnCreateClick)
      .Method("OnPreviewClick", &DIYMyWorksItem::OnPreviewClick);
  r.Add<DIYCourseItem, DIYMyWorksItem>("Client.DIYCourseItem");
  r.Add<DIYNoticePanel, WWindow>("Client.DIYNoticePanel");
  r.Add<DIYPayIntroPanel, WWindow>("Client.DIYPayIntroPanel");
}

}  // namespace Client::Works
