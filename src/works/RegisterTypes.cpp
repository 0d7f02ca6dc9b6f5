#include "works/RegisterTypes.h"

#include "engine/base/TypeRegistry.h"
#include "works/DIYClassinCreateWorksWindow.h"
#include "works/DIYClassinItem.h"
#include "works/DIYClassinRows.h"
#include "works/DIYClassinWorksPanel.h"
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
}

}  // namespace Client::Works
