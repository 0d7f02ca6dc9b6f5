/*
 * Enters the works windows' component classes into the engine's type registry, pairing a C++ class
 * and its base with a name string and, for a few classes, the members reachable by name.
 * RegisterWorksTypes is the single entry point, and the rest of the program needs no more than its
 * declaration. A guard at the top makes a repeated call return before it touches the registry. The
 * names are data that must agree with whatever refers to them, so renaming a C++ class here does
 * not call for changing its string.
 */
#include "works/RegisterTypes.h"

#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "works/DIYClassinCreateWorksWindow.h"
#include "works/DIYClassinItem.h"
#include "works/DIYClassinRows.h"
#include "works/DIYClassinSectionItem.h"
#include "works/DIYClassinWorksPanel.h"
#include "works/DIYCreateWorksManageAllItem.h"
#include "works/DIYCreateWorksManageItem.h"
#include "works/DIYCreateWorksPanel.h"
#include "works/DIYDialogBox.h"
#include "works/DIYMyWorkManageEmptyItem.h"
#include "works/DIYMyWorksManageItem.h"
#include "works/DIYMyWorksManagePanel.h"
#include "works/DIYMyWorksPanel.h"
#include "works/DIYNoticePanel.h"
#include "works/DIYPayIntroPanel.h"
#include "works/DIYWorkReleaseSettingPanel.h"

namespace Client::Works {

void RegisterWorksTypes() {
  // The function's own address is the key, so this group is told apart from other groups without a
  // separate name or flag.
  if (!engine::TypeGroups::FirstRegistration(&RegisterWorksTypes)) return;  // once until the registry is cleared
  engine::TypeRegistry& r = engine::TypeRegistry::Get();
  r.Add<DIYWorkReleaseSettingPanel, WWindow>("Client.DIYWorkReleaseSettingPanel");
  r.Add<DIYClassinCreateWorksWindow, WWindow>("Client.DIYClassinCreateWorksWindow");
  r.Add<DIYClassinWorksPanel, WObject>("Client.DIYClassinWorksPanel");
  r.Add<DIYCourseTitleItem, WObject>("Client.DIYCourseTitleItem");
  // Fields are bound as name and member pointer; the string has to stay the same even if the
  // member is renamed.
  r.Add<DIYLessonTitleItem, WObject>("Client.DIYLessonTitleItem")
      .Field("StarBGList", &DIYLessonTitleItem::StarBGList)
      .Field("FinishStarList", &DIYLessonTitleItem::FinishStarList);
  r.Add<DIYClassinItem, WObject>("Client.DIYClassinItem");
  r.Add<DIYClassinSectionItem, WObject>("Client.DIYClassinSectionItem");
  r.Add<DIYMyWorksPanel, WObject>("Client.DIYMyWorksPanel");
  // Besides its fields this type exposes two click handlers by name, so they can be reached
  // without a C++ reference to them.
  r.Add<DIYMyWorksItem, WObject>("Client.DIYMyWorksItem")
      .Field("campImg", &DIYMyWorksItem::campImg)
      .Field("redBtnImg", &DIYMyWorksItem::redBtnImg)
      .Field("courseNameText", &DIYMyWorksItem::courseNameText)
      .Field("createBtnText", &DIYMyWorksItem::createBtnText)
      .Field("previewBtn", &DIYMyWorksItem::previewBtn)
      .Field("createBtn", &DIYMyWorksItem::createBtn)
      .Method("OnCreateClick", &DIYMyWorksItem::OnCreateClick)
      .Method("OnPreviewClick", &DIYMyWorksItem::OnPreviewClick);
  // The base given here is DIYMyWorksItem, not WObject, and it is added just before the type that
  // derives from it.
  r.Add<DIYCourseItem, DIYMyWorksItem>("Client.DIYCourseItem");
  r.Add<DIYNoticePanel, WWindow>("Client.DIYNoticePanel");
  r.Add<DIYPayIntroPanel, WWindow>("Client.DIYPayIntroPanel");
  r.Add<DIYCreateWorksPanel, WObject>("Client.DIYCreateWorksPanel");
  r.Add<DIYCreateWorksManageAllItem, WObject>("Client.DIYCreateWorksManageAllItem");
  r.Add<DIYCreateWorksManageItem, WObject>("Client.DIYCreateWorksManageItem");
  r.Add<DIYMyWorkManageEmptyItem, WObject>("Client.DIYMyWorkManageEmptyItem")
      .Method("OnFreeBtnClick", &DIYMyWorkManageEmptyItem::OnFreeBtnClick)
      .Method("OnBuyBtnClick", &DIYMyWorkManageEmptyItem::OnBuyBtnClick);
  r.Add<DIYDialogBox, WWindow>("Client.DIYDialogBox");
  r.Add<DIYMyWorksManagePanel, WObject>("Client.DIYMyWorksManagePanel");
  r.Add<DIYMyWorksManageAllItem, WObject>("Client.DIYMyWorksManageAllItem");
  r.Add<DIYMyWorksManageItem, WObject>("Client.DIYMyWorksManageItem").Field("isWork", &DIYMyWorksManageItem::isWork);
  r.Add<DIYMyWorkManageSelfItem, WObject>("Client.DIYMyWorkManageSelfItem");
}

}  // namespace Client::Works
