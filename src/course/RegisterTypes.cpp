/*
 * Makes the course classes known to the engine's type registry and installs the course road that
 * feeds the prompt queue. RegisterTypes does both; RegisterTypesOnly does the registry part alone
 * and guards itself against running twice. Each class is entered under a string name with its base
 * class, followed by the fields and methods reachable by name. Members that the code finds or sets
 * for itself are largely left out, so a missing entry is often intended.
 */
#include "course/RegisterTypes.h"

#include "course/CommonPopups.h"
#include "course/CourseCells.h"
#include "course/CourseOfferPopups.h"
#include "course/CoursePromptsRoad.h"
#include "course/UICodeEntrancePanel.h"
#include "course/UIPlayVideoPanel.h"
#include "course/UIShowGiftPanel.h"
#include "course/UIVideoPanel.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"
#include "engine/kits/MediaPlayer.h"
#include "net/messages/CommonNetRequest.h"

namespace Client::Course {

namespace {

// The strings are separate from the C++ identifiers: renaming a member makes the compiler point at
// the pointer beside it, but nothing checks the string, and whatever looks the member up by name
// depends on it.
void RegisterCells(engine::TypeRegistry& r) {
  // The four light and dark labels are not entered, because Init finds them by their paths under
  // the root.
  r.Add<SingleCourseObj, WObject>("Client.SingleCourseObj")
      .Field("Name", &SingleCourseObj::Name)
      .Field("Pic", &SingleCourseObj::Pic)
      .Method("OnClickBtn", &SingleCourseObj::OnClickBtn);
  // FinishStarList and StarBGList are both indexed by section position in Init, so the two lists
  // must be filled in section order.
  r.Add<SingleLessonObj, WObject>("Client.SingleLessonObj")
      .Field("Name", &SingleLessonObj::Name)
      .Field("Number", &SingleLessonObj::Number)
      .Field("StarObj", &SingleLessonObj::StarObj)
      .Field("FinishStarList", &SingleLessonObj::FinishStarList)
      .Field("CurrentLessonObj", &SingleLessonObj::CurrentLessonObj)
      .Field("LessonImage", &SingleLessonObj::LessonImage)
      .Field("StarBGList", &SingleLessonObj::StarBGList)
      .Method("OnClickBtn", &SingleLessonObj::OnClickBtn);
  // Only the click is entered as a method; SetMask and LoadPicCallBack can be called from C++
  // alone.
  r.Add<VideoPartObj, WObject>("Client.VideoPartObj")
      .Field("NameText", &VideoPartObj::NameText)
      .Field("Pic", &VideoPartObj::Pic)
      .Field("Tips", &VideoPartObj::Tips)
      .Field("Mask", &VideoPartObj::Mask)
      .Method("VideoPartOnClick", &VideoPartObj::VideoPartOnClick);
  r.Add<CourseNotStart, WWindow>("Client.CourseNotStart")
      .Field("TimeDate", &CourseNotStart::TimeDate)
      .Field("TimeSeconds", &CourseNotStart::TimeSeconds)
      .Method("Exit", &CourseNotStart::Exit);
  // The class adds no members of its own, so the name and the base are all there is to enter.
  r.Add<QuestionPanel, WObject>("Client.QuestionPanel");
}

// Covers the course hub window and the gift window.
void RegisterHub(engine::TypeRegistry& r) {
  using P = UICodeEntrancePanel;
  // The names follow the members' spelling letter for letter, as in MissonList next to MissionObj;
  // a corrected spelling in the string alone would be a different name.
  r.Add<P, WWindow>("Client.UICodeEntrancePanel")
      .Field("TitleImage", &P::TitleImage)
      .Field("ObjPosList", &P::ObjPosList)
      .Field("LessonObjPos", &P::LessonObjPos)
      .Field("SingleCourseData", &P::SingleCourseData)
      .Field("SingleLessonData", &P::SingleLessonData)
      .Field("CourseObj", &P::CourseObj)
      .Field("CourseBG", &P::CourseBG)
      .Field("LessonObj", &P::LessonObj)
      .Field("DownUpImage", &P::DownUpImage)
      .Field("MissionObj", &P::MissionObj)
      .Field("ScrollBar", &P::ScrollBar)
      .Field("MissonList", &P::MissonList)
      .Field("DoneSprite", &P::DoneSprite)
      .Field("NotDoneSprite", &P::NotDoneSprite)
      .Field("QuestionTipsObj", &P::QuestionTipsObj)
      .Field("MapScrollRect", &P::MapScrollRect)
      .Field("MapList", &P::MapList)
      .Field("ContinueObj", &P::ContinueObj)
      .Method("Refresh", &P::Refresh)
      .Method("CourseTitleBtnOnClick", &P::CourseTitleBtnOnClick)
      .Method("MissionObjOnClick", &P::MissionObjOnClick)
      .Method("TipsOnClick", &P::TipsOnClick)
      .Method("CloseTips", &P::CloseTips)
      .Method("Exit", &P::Exit)
      .Method("FreeStyleClick", &P::FreeStyleClick)
      .Method("FreeStyleNew", &P::FreeStyleNew)
      .Method("FreeStyleOld", &P::FreeStyleOld)
      .Method("CloseContinueObj", &P::CloseContinueObj)
      .Method("MyWorkBtn", &P::MyWorkBtn)
      .Method("SpecialBtn", &P::SpecialBtn);
  r.Add<UIShowGiftPanel, WWindow>("Client.UIShowGiftPanel")
      .Field("CoinAnim", &UIShowGiftPanel::CoinAnim)
      .Field("BG", &UIShowGiftPanel::BG)
      .Field("Context", &UIShowGiftPanel::Context)
      .Field("TitleObj", &UIShowGiftPanel::TitleObj)
      .Field("CloseObj", &UIShowGiftPanel::CloseObj)
      .Field("NoCoinBG", &UIShowGiftPanel::NoCoinBG)
      .Field("ConfirmObj", &UIShowGiftPanel::ConfirmObj)
      .Field("TipsText", &UIShowGiftPanel::TipsText)
      .Field("ShowImage", &UIShowGiftPanel::ShowImage)
      .Method("ConfirmBtnOnClick", &UIShowGiftPanel::ConfirmBtnOnClick)
      .Method("Exit", &UIShowGiftPanel::Exit)
      .Method("GetNextChapterGiftData", &UIShowGiftPanel::GetNextChapterGiftData);
}

// Covers both video windows and the two engine media classes they build on.
void RegisterVideo(engine::TypeRegistry& r) {
  // The media classes are engine types, so they take their names from the engine's own kTypeName
  // constants and derive from SceneBehaviour, not from a Client window.
  r.Add<engine::MediaPlayer, engine::SceneBehaviour>(engine::MediaPlayer::kTypeName);
  r.Add<engine::MediaDisplay, engine::SceneBehaviour>(engine::MediaDisplay::kTypeName)
      .Field("player", &engine::MediaDisplay::player);
  using V = UIVideoPanel;
  // The string "MediaPlayer" here is a field of the window, apart from the engine class of that
  // name entered above under its own type name.
  r.Add<V, WWindow>("Client.UIVideoPanel")
      .Field("LoopListObj", &V::LoopListObj)
      .Field("MediaPlayer", &V::MediaPlayer)
      .Field("MediaRenderTexture", &V::MediaRenderTexture)
      .Field("VideoSeekSlider", &V::VideoSeekSlider)
      .Field("RightObj", &V::RightObj)
      .Field("BackUpObj", &V::BackUpObj)
      .Field("PlayBtn", &V::PlayBtn)
      .Field("CurrentTime", &V::CurrentTime)
      .Field("EndTime", &V::EndTime)
      .Field("ShareObj", &V::ShareObj)
      .Field("ShareImage", &V::ShareImage)
      .Field("VideoBottom", &V::VideoBottom)
      .Field("VideoObj", &V::VideoObj)
      .Field("ControlObj", &V::ControlObj)
      .Field("HomeWork", &V::HomeWork)
      .Field("Share", &V::Share)
      .Field("LeftBtn", &V::LeftBtn)
      .Field("BackBtn", &V::BackBtn)
      .Field("VideoKuang", &V::VideoKuang)
      .Field("ControlMoveTo", &V::ControlMoveTo)
      .Field("BigBtn", &V::BigBtn)
      .Field("TitleName", &V::TitleName)
      .Field("TipsObj", &V::TipsObj)
      .Field("GoToWorkFull", &V::GoToWorkFull)
      .Field("IsNeedRefresh", &V::IsNeedRefresh)
      .Field("IsLearnNext", &V::IsLearnNext)
      .Method("ExitAll", &V::ExitAll)
      .Method("Exit", &V::Exit)
      .Method("GoToWork", &V::GoToWork)
      .Method("ShareBtn", &V::ShareBtn)
      .Method("CloseShareObj", &V::CloseShareObj)
      .Method("Close", &V::Close)
      .Method("OnPlayButton", &V::OnPlayButton)
      .Method("OnPauseButton", &V::OnPauseButton)
      .Method("OnPlayBack15", &V::OnPlayBack15)
      .Method("OnPlayForward15", &V::OnPlayForward15)
      .Method("OnVideoSeekSlider", &V::OnVideoSeekSlider)
      .Method("OnVideoSliderDown", &V::OnVideoSliderDown)
      .Method("OnVideoSliderUp", &V::OnVideoSliderUp)
      .Method("OpenBackBtn", &V::OpenBackBtn)
      .Method("FullScreen", &V::FullScreen)
      .Method("ShowUI", &V::ShowUI);
  using PV = UIPlayVideoPanel;
  // Every name entered for this window is also entered for UIVideoPanel, but bound to this class's
  // own members. The two share no entry, so a change to a common control has to be made in both
  // lists.
  r.Add<PV, WWindow>("Client.UIPlayVideoPanel")
      .Field("MediaPlayer", &PV::MediaPlayer)
      .Field("MediaRenderTexture", &PV::MediaRenderTexture)
      .Field("VideoSeekSlider", &PV::VideoSeekSlider)
      .Field("PlayBtn", &PV::PlayBtn)
      .Field("CurrentTime", &PV::CurrentTime)
      .Method("OnPlayButton", &PV::OnPlayButton)
      .Method("OnPauseButton", &PV::OnPauseButton)
      .Method("OnPlayBack15", &PV::OnPlayBack15)
      .Method("OnPlayForward15", &PV::OnPlayForward15)
      .Method("OnVideoSeekSlider", &PV::OnVideoSeekSlider)
      .Method("OnVideoSliderDown", &PV::OnVideoSliderDown)
      .Method("OnVideoSliderUp", &PV::OnVideoSliderUp)
      .Method("Exit", &PV::Exit);
}

// Covers the daily popups and the purchase popups of the prompt queue.
void RegisterPopups(engine::TypeRegistry& r) {
  // The base is given as WWindow, although the class derives from it through CommonPopupBase,
  // which has no entry of its own. The shared widgets are not listed either, as the popups find
  // them under their root.
  r.Add<UICommonHolidayPanel, WWindow>("Client.UICommonHolidayPanel");
  r.Add<UICommonRemindPanel, WWindow>("Client.UICommonRemindPanel")
      .Method("OnItemClickCallBack", &UICommonRemindPanel::OnItemClickCallBack);
  // vector3Btn is left out because Init copies it from Global::hudBtnV3.
  r.Add<UICoursePanel, WWindow>("Client.UICoursePanel")
      .Field("rawImage", &UICoursePanel::rawImage)
      .Field("bgImage", &UICoursePanel::bgImage)
      .Field("parent", &UICoursePanel::parent)
      .Method("OnBindBtnClick", &UICoursePanel::OnBindBtnClick)
      .Method("OnBuyCourseClick", &UICoursePanel::OnBuyCourseClick);
  // OnJionClick and OnOKClick need no entry: Show attaches one of them to okBtn in code, depending
  // on the prompt type.
  r.Add<UICoursePromptPanel, WWindow>("Client.UICoursePromptPanel")
      .Field("okBtn", &UICoursePromptPanel::okBtn)
      .Field("desText", &UICoursePromptPanel::desText)
      .Method("EnterLive", &UICoursePromptPanel::EnterLive);
  // OpenWXMini has no entry, since Init attaches it to the click on bgImage.
  r.Add<UIZoreCoursePanel, WWindow>("Client.UIZoreCoursePanel")
      .Field("rawImage", &UIZoreCoursePanel::rawImage)
      .Field("bgImage", &UIZoreCoursePanel::bgImage)
      .Field("text", &UIZoreCoursePanel::text);
}

}  // namespace

// The road part has no guard: each call hands over a new road, while the type part takes effect
// only the first time.
void RegisterTypes() {
  InstallRoad();
  RegisterTypesOnly();
}

// Ownership of the road passes to CommonNetRequest. Kept separate so that types can be registered
// without touching the request singleton.
void InstallRoad() { CommonNetRequest::Singleton().Install(std::make_unique<CoursePromptsRoad>()); }

void RegisterTypesOnly() {
  // The function's own address serves as the key of this group, so a repeated call returns before
  // any class is added twice.
  if (!engine::TypeGroups::FirstRegistration(&RegisterTypesOnly)) return;
  auto& r = engine::TypeRegistry::Get();
  RegisterCells(r);
  RegisterHub(r);
  RegisterVideo(r);
  RegisterPopups(r);
}

}  // namespace Client::Course
