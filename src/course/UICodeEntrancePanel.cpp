/*
 * Runs the course hub as a chain of server answers: the course list builds the tabs, one tab is
 * then clicked in code, and CourseOnClickCallBack fetches that course's lessons, which fill the
 * map and the star missions. Tabs, course records and maps are tied together by position, with tab
 * numbers counted from 1 and list indexes from 0. Init must run first, because it collects the
 * places on which BuildMap puts the stations. The star counts and prizes of the last answer are
 * kept, so that a mission click or a taken prize can be handled without asking again.
 */
#include "course/UICodeEntrancePanel.h"

#include <cmath>
#include <cstdio>

#include "config/Global.h"
#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "core/session/LoginSession.h"
#include "course/UIShowGiftPanel.h"
#include "engine/assets/Blueprint.h"
#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "platform/Platform.h"
#include "resource/RTexture.h"
#include "ui/AutoHide.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

constexpr const char* kUpSprite = "Kelmarks/Textures/CodeEntrance/CodeEntrance_Up";
constexpr const char* kDownSprite = "Kelmarks/Textures/CodeEntrance/CodeEntrance_Down";

// Calls SetActive only on a real change of state, and lets a template field that was left empty
// pass without effect.
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

// The same for raw pointers, which may be null when a lookup such as MissionSibling finds nothing.
void SetShown(engine::SceneObject* obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

// The path may have several steps, as in "txtL/txtName". Null comes back for a missing root, a
// missing child or a child without a Text, so callers test the result before use.
engine::Text* LabelAt(engine::SceneObject* root, const char* path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform().Find(path);
  return t ? t->sceneObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// ---- creation and showing ----

void UICodeEntrancePanel::Init() {
  WWindow::Init();
  // The holiday button starts hidden; ShowHolidayButton is the one place here that shows it, once
  // a lesson name is known.
  if (engine::Transform* special = cachedTransform()->Find("parents/Layout/SpecialBtn")) {
    _specialBtnObj = &special->sceneObject();
    _specialBtnObj->SetActive(false);
  }
  _singleMapContainsDic.clear();
  for (size_t i = 0; i < MapList.size(); ++i) {
    // The entry is made before the null check, so an empty map slot still has a list, with no
    // places in it.
    auto& places = _singleMapContainsDic[static_cast<int>(i)];
    if (!MapList[i]) continue;
    // Places are packed in the order of their numbers. If a map has Obj0, Obj1 and Obj3 but no
    // Obj2, then Obj3 lands at index 2 and takes the third lesson.
    for (int k = 0; k < kMaxPlaces; ++k)
      if (engine::Transform* place = MapList[i]->transform().Find("Obj" + std::to_string(k)))
        places.emplace_back(&place->sceneObject());
  }
  // The cast to float matters, since an integer division would drop the fraction. A 1024 x 768
  // screen gives 1.333 and the height 651; a 1920 x 1080 screen gives 1.78 and the height 510.
  const float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  if (MapScrollRect)
    if (engine::Transform* parent = MapScrollRect->transform().parent())
      if (auto* rect = dynamic_cast<engine::RectTransform*>(parent))
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, ratio <= 1.34f ? 651.0f : 510.0f);
}

void UICodeEntrancePanel::OnShow() {
  // Forgets the tab of the last showing, so that BuildTabs falls back to the first tab if the
  // answer's current course is not among the tabs. Refresh does not pass here and so keeps the
  // selection as its fallback.
  _currentCourse = -1;
  GetCourseData(false);
  CommonNetRequest::Singleton().ReqFreeStyleWorkID();
  const auto& sections = GameData::GetSectionListData();
  // A section list that is already held names the holiday button at once. Only without one is it
  // requested, and then the button appears when the answer arrives.
  if (sections && sections->lessonId != 0) {
    ShowHolidayButton(sections->lessonName);
  } else if (const auto& conf = GameData::GetConfData()) {
    engine::Ref<UICodeEntrancePanel> self(this);
    CommonNetRequest::Singleton().ReqGetSectionList(conf->lessonId, [self](const std::shared_ptr<GetSectionListData>& d) {
      if (self && d) self->ShowHolidayButton(d->lessonName);
    });
  }
}

void UICodeEntrancePanel::ShowHolidayButton(const std::string& lessonName) {
  // An empty name leaves the button as it is, so no button without a caption is brought up.
  if (!_specialBtnObj || lessonName.empty()) return;
  _specialBtnObj->SetActive(true);
  if (engine::Text* label = LabelAt(_specialBtnObj.get(), "Text")) label->set_text(lessonName);
}

// Leaving the hub by this road also brings up the main window; Exit ends here too.
void UICodeEntrancePanel::ToBack() {
  WWindow::ToBack();
  UIManager::ShowWindow(kMainHud);
}

// ---- courses ----

void UICodeEntrancePanel::Refresh() { GetCourseData(true); }

// Old tabs stay on screen until the answer arrives, and an answer without data changes nothing.
// The callback holds a reference to the panel because it runs after this method has returned.
void UICodeEntrancePanel::GetCourseData(bool) {
  engine::Ref<UICodeEntrancePanel> self(this);
  catalogue::Send<GetCourseListReq>(
      [self](GetCourseListRsp& rsp) {
        if (!self || !rsp.data) return;
        self->_courseList = Items(rsp.data->formalCourseList);
        self->BuildTabs(rsp.data->currentCourseId);
        // The lesson view is hidden while the chosen course's lessons are on their way;
        // ShowLessonView brings it back when they arrive.
        SetShown(self->LessonObj, false);
      },
      2);
}

// Rebuilds the row from nothing. The old tab objects are destroyed before the list is cleared,
// because the list is what leads to them.
void UICodeEntrancePanel::BuildTabs(int currentCourseId) {
  for (auto& tab : _singleCourseList)
    if (tab) engine::Destroy(&tab->sceneObject());
  _singleCourseList.clear();
  // Each tab needs a course and a place, so the shorter list decides: six courses with four places
  // give four tabs.
  const size_t n = std::min(_courseList.size(), ObjPosList.size());
  for (size_t i = 0; i < n; ++i) {
    if (!_courseList[i] || !ObjPosList[i] || !SingleCourseData) continue;
    engine::SceneObject* copy = engine::Instantiate(SingleCourseData.get(), &ObjPosList[i]->transform(), false);
    if (!copy) continue;
    copy->SetActive(true);
    auto* tab = copy->GetComponent<SingleCourseObj>();
    if (!tab) tab = &copy->AddComponent<SingleCourseObj>();
    // The number handed to the tab is its index plus 1, and CourseOnClickCallBack takes the 1 off
    // again. Both sides have to change together.
    tab->Init(_courseList[i], [this](int id, int number) { CourseOnClickCallBack(id, number); },
              static_cast<int>(i) + 1);
    _singleCourseList.emplace_back(tab);
    if (_courseList[i]->courseId == currentCourseId) _currentCourse = static_cast<int>(i);
  }
  if (_singleCourseList.empty()) return;
  // The range check covers an index kept from an earlier, longer list. With -1 or an index past
  // the end, the first tab is chosen, so some course is opened whenever there are tabs.
  const size_t chosen = _currentCourse >= 0 && static_cast<size_t>(_currentCourse) < _singleCourseList.size()
                            ? static_cast<size_t>(_currentCourse)
                            : 0;
  if (_singleCourseList[chosen]) _singleCourseList[chosen]->OnClickBtn();
}

void UICodeEntrancePanel::CourseOnClickCallBack(int courseId, int number) {
  // Since the number is one ahead of the index, it is also the index of the next course. For
  // number 2, the clicked course is _courseList[1] and the next one _courseList[2]; after the last
  // course the next id is -1.
  const int i = number - 1;
  if (i < 0 || static_cast<size_t>(i) >= _courseList.size() || !_courseList[static_cast<size_t>(i)]) return;
  const CourseStruct& course = *_courseList[static_cast<size_t>(i)];
  _currentCourseID = courseId;
  _nextCourseID = static_cast<size_t>(number) < _courseList.size() && _courseList[static_cast<size_t>(number)]
                      ? _courseList[static_cast<size_t>(number)]->courseId
                      : -1;
  // Copied out for the callback, because course refers into _courseList and a later course list
  // answer may replace that list before the lessons arrive.
  const int isBuy = course.isBuy;
  const std::string stage = course.stage;
  engine::Ref<UICodeEntrancePanel> self(this);
  catalogue::Send<GetLessonListReq>(
      [self, isBuy, stage, i, courseId](GetLessonListRsp& rsp) {
        if (!self || !rsp.data) return;
        // The map index is the course index, so the first course uses the first map. The scroll
        // position is kept aside here and applied after ShowLessonView.
        const std::optional<float> scroll = self->BuildMap(i, *rsp.data, isBuy, stage, courseId);
        self->ShowLessonView();
        // Set once the view is shown, so that the scroll view has its bounds.
        if (scroll && self->MapScrollRect) self->MapScrollRect->set_horizontalNormalizedPosition(*scroll);
        self->InitMission(rsp.data->havenStarNum, rsp.data->totalStarNum, Items(rsp.data->starPrizeList));
      },
      std::to_string(courseId), 2, 1, 1);
  if (TitleImage)
    if (engine::Transform* parent = TitleImage->transform().parent()) {
      if (engine::Text* stageLabel = LabelAt(&parent->sceneObject(), "txtL")) stageLabel->set_text(course.stage);
      if (engine::Text* nameLabel = LabelAt(&parent->sceneObject(), "txtL/txtName")) nameLabel->set_text(course.courseName);
    }
  // All tabs are darkened first and the clicked one lit afterwards; the other order would darken
  // it again.
  for (auto& tab : _singleCourseList)
    if (tab) tab->ChangeToDark();
  if (static_cast<size_t>(i) < _singleCourseList.size() && _singleCourseList[static_cast<size_t>(i)])
    _singleCourseList[static_cast<size_t>(i)]->ChangeToLight();
  _currentCourse = i;
}

std::optional<float> UICodeEntrancePanel::BuildMap(int mapIndex, const LessonData& lessons, int isBuy,
                                                   const std::string& stage, int courseId) {
  // Stations of the previous course are removed and all maps hidden before the index is checked,
  // so a course without a map of its own shows no map at all rather than the previous one.
  for (auto& station : _singleLessonList)
    if (station) engine::Destroy(&station->sceneObject());
  _singleLessonList.clear();
  for (auto& map : MapList) SetShown(map, false);
  if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= MapList.size()) return std::nullopt;
  SetShown(MapList[static_cast<size_t>(mapIndex)], true);
  const auto& places = _singleMapContainsDic[mapIndex];
  const auto& list = Items(lessons.lessons);
  // Lessons beyond the number of places found on this map get no station.
  const size_t n = std::min(list.size(), places.size());
  if (n == 0) return std::nullopt;
  int current = -1;
  for (size_t j = 0; j < n; ++j) {
    if (!list[j] || !places[j] || !SingleLessonData) continue;
    engine::SceneObject* copy = engine::Instantiate(SingleLessonData.get(), &places[j]->transform(), false);
    if (!copy) continue;
    copy->SetActive(true);
    auto* station = copy->GetComponent<SingleLessonObj>();
    if (!station) station = &copy->AddComponent<SingleLessonObj>();
    station->Init(list[j], [this](const std::shared_ptr<SingleLessonCallBackData>& d) { SingleLessonCallBack(d); },
                  lessons.currentLessonId, static_cast<int>(j) + 1, isBuy, stage, courseId);
    _singleLessonList.emplace_back(station);
    // Remembers where the current lesson sits on the map. It stays -1 if that lesson has no
    // station, and then no scroll position is returned and the view is left where it is.
    if (list[j]->lessonId == lessons.currentLessonId) current = static_cast<int>(j);
  }
  if (current < 0 || !places[0] || !places[static_cast<size_t>(current)]) return std::nullopt;
  const engine::Vec3 a = places[0]->transform().position();
  const engine::Vec3 b = places[static_cast<size_t>(current)]->transform().position();
  // Straight-line distance from the first place to the current one. The map goes to one end or the
  // other, never between: 8.0 gives 1, while 7.8 or less gives 0. A current lesson on the first
  // place gives 0.
  const float distance = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  return distance > 7.8f ? 1.0f : 0.0f;
}

void UICodeEntrancePanel::SingleLessonCallBack(const std::shared_ptr<SingleLessonCallBackData>& data) {
  if (!data) return;
  // Purchase is tested before the start state, so an unbought lesson never reaches the video or
  // the not-started alert. The toast replaces the purchase alert in iOS delivery and for annual
  // courses.
  if (data->IsBuy == 0) {
    if (Global::IsDeliverIOS() || data->IsAnnualCourse) Toast::Show(kNotOpenedToast);
    else UIManager::ShowWindow(kPurchaseAlert);
    return;
  }
  if (data->IsBuy == 1 && data->IsStart == 1) {
    UIManager::ShowWindow(kVideoPanel, data);
    return;
  }
  // Reached by lessons that are not unbought and not ready to play. Only a start state of 0 opens
  // the alert with the date; other values do nothing.
  if (data->IsStart != 0) return;
  UIManager::ShowWindow(CourseNotStart::kPath, data->StartDate);
}

// ---- star missions ----

float UICodeEntrancePanel::HandleSize(int have, int total) {
  // Guards the division for a course without stars.
  if (total <= 0) return 0;
  // "#0.0": to one decimal place, halves away from zero.
  char text[32];
  // Rounding comes before printing because printf may round an exact half to the even digit. For 1
  // of 4 stars, 0.25 becomes 2.5, then 3, then "0.3".
  std::snprintf(text, sizeof text, "%.1f", std::round(static_cast<double>(have) / total * 10.0) / 10.0);
  return std::stof(text);
}

// Looks beside the button, not below it: the tick and overlay images are children of the button's
// parent. That way they can be shown while the button itself is hidden.
engine::SceneObject* UICodeEntrancePanel::MissionSibling(int index, const char* name) const {
  if (index < 0 || static_cast<size_t>(index) >= MissonList.size() || !MissonList[static_cast<size_t>(index)])
    return nullptr;
  engine::Transform* parent = MissonList[static_cast<size_t>(index)]->transform().parent();
  engine::Transform* t = parent ? parent->Find(name) : nullptr;
  return t ? &t->sceneObject() : nullptr;
}

void UICodeEntrancePanel::InitMission(int have, int total, const RecordList<StarPrizeData>& list) {
  // Stored before the empty check, so MissionObjOnClick and UpdateStarListState work from the same
  // numbers that were drawn, also when there are no prizes.
  _haveStar = have;
  _totalStar = total;
  _starList = list;
  if (list.empty()) {
    SetShown(MissionObj, false);
    return;
  }
  SetShown(MissionObj, true);
  if (ScrollBar) ScrollBar->set_size(HandleSize(have, total));
  for (size_t i = 0; i < list.size() && i < MissonList.size(); ++i) {
    const auto& prize = list[i];
    const engine::Ref<engine::SceneObject>& button = MissonList[i];
    if (!prize || !button) continue;
    const int index = static_cast<int>(i);
    // Set from the star count alone at first; the branch for an accepted prize hides it again.
    // With 12 stars and a condition of 10 it shows until the prize is taken.
    SetShown(MissionSibling(index, "Image"), have >= prize->starCondition);
    engine::Text* label = LabelAt(button.get(), "Text");
    if (prize->isAccept) {
      if (label) label->set_text("");
      SetShown(button, false);
      SetShown(MissionSibling(index, "imgOver"), true);
      SetShown(MissionSibling(index, "Image"), false);
    } else {
      SetShown(button, true);
      SetShown(MissionSibling(index, "imgOver"), false);
      if (label) label->set_text(std::to_string(prize->starCondition));
      if (auto* image = button->GetComponent<engine::Image>(); image && NotDoneSprite) image->set_sprite(NotDoneSprite.get());
    }
  }
}

// A button without a prize does nothing.
void UICodeEntrancePanel::MissionObjOnClick(int index) {
  if (index < 0 || static_cast<size_t>(index) >= _starList.size() || !_starList[static_cast<size_t>(index)]) return;
  const std::shared_ptr<StarPrizeData>& prize = _starList[static_cast<size_t>(index)];
  if (prize->isAccept) return;
  auto gift = std::make_shared<ShowGiftData>();
  gift->StarPrizeData = prize;
  gift->CurrentCourseID = _currentCourseID;
  // The third mission opens the prize window even before it is reached, with CanAccept telling the
  // window which state to draw. The others show a short hint on the button instead.
  if (index == 2) {
    gift->CanAccept = _haveStar >= prize->starCondition;
    UIManager::ShowWindow(kGiftPanel, gift);
    return;
  }
  if (_haveStar < prize->starCondition) {
    if (static_cast<size_t>(index) >= MissonList.size() || !MissonList[static_cast<size_t>(index)]) return;
    engine::SceneObject* button = MissonList[static_cast<size_t>(index)].get();
    auto* image = button->GetComponent<engine::Image>();
    // A disabled image means the hint is already up, so a second click does not start it again.
    if (!image || !image->enabled()) return;
    engine::Transform* hint = button->transform().Find("ClickObj");
    if (!hint) return;
    hint->sceneObject().SetActive(true);
    if (engine::Text* label = LabelAt(&hint->sceneObject(), "Text (1)"))
      label->set_text("×" + std::to_string(prize->prizeNum));
    image->set_enabled(false);
    if (engine::Transform* text = button->transform().Find("Text")) text->sceneObject().SetActive(false);
    auto* autoHide = hint->sceneObject().GetComponent<AutoHide>();
    if (!autoHide) autoHide = &hint->sceneObject().AddComponent<AutoHide>();
    autoHide->Init(2, [this](engine::SceneObject* obj) { CloseMissionObj(obj); });
    // AutoHide puts the hint away, while this call gives the button its image and text back after
    // the same two seconds. The index in the name keeps the buttons' calls apart.
    Invoke(2.0, [this, index] { HideMethod(index); }, "missionHint" + std::to_string(index));
    return;
  }
  gift->CanAccept = true;
  gift->NextCourseID = _nextCourseID;
  UIManager::ShowWindow(kGiftPanel, gift);
}

void UICodeEntrancePanel::CloseMissionObj(engine::SceneObject* obj) { SetShown(obj, false); }

// Undoes what the hint changed on the button. The bounds are checked again because this runs later
// than the click.
void UICodeEntrancePanel::HideMethod(int index) {
  if (index < 0 || static_cast<size_t>(index) >= MissonList.size() || !MissonList[static_cast<size_t>(index)]) return;
  engine::SceneObject* button = MissonList[static_cast<size_t>(index)].get();
  if (auto* image = button->GetComponent<engine::Image>()) image->set_enabled(true);
  if (engine::Transform* text = button->transform().Find("Text")) text->sceneObject().SetActive(true);
  if (engine::Transform* hint = button->transform().Find("ClickObj")) hint->sceneObject().SetActive(false);
}

// Both id and index must match. The bar is then redrawn from the kept star counts, without a
// request to the server.
void UICodeEntrancePanel::UpdateStarListState(int prizeId, int index) {
  for (auto& prize : _starList)
    if (prize && prize->coursePrizeId == prizeId && prize->index == index) prize->isAccept = true;
  InitMission(_haveStar, _totalStar, _starList);
}

// ---- course list and lesson view ----

void UICodeEntrancePanel::PlaceMissionObj(const engine::Ref<engine::SceneObject>& beside, bool before) {
  if (!MissionObj || !beside) return;
  engine::Transform& mission = MissionObj->transform();
  engine::Transform& other = beside->transform();
  // Sibling indexes can be compared only under one parent.
  if (mission.parent() != other.parent()) return;
  const int from = mission.GetSiblingIndex();
  int at = other.GetSiblingIndex();
  // Taking the mission bar out first moves the later siblings one place up.
  if (from < at) --at;
  // With the mission bar at 1 and the other object at 3, the target drops to 2: the bar goes to 2
  // to stand before it, or to 3 to stand after it.
  mission.SetSiblingIndex(before ? at : at + 1);
}

void UICodeEntrancePanel::CourseTitleBtnOnClick() {
  // The background's active state is the switch: if the course list is open, the click closes it.
  if (CourseBG && CourseBG->activeSelf()) {
    ShowLessonView();
    return;
  }
  SetShown(LessonObj, false);
  SetShown(CourseObj, true);
  SetShown(CourseBG, true);
  PlaceMissionObj(CourseBG, true);
  if (DownUpImage)
    if (engine::Sprite* up = RTexture::LoadSprite(kUpSprite)) DownUpImage->set_sprite(up);
}

void UICodeEntrancePanel::ShowLessonView() {
  SetShown(CourseObj, false);
  SetShown(CourseBG, false);
  SetShown(LessonObj, true);
  PlaceMissionObj(CourseBG, false);
  if (DownUpImage)
    if (engine::Sprite* down = RTexture::LoadSprite(kDownSprite)) DownUpImage->set_sprite(down);
}

// ---- free creation, works, holiday, tips ----

void UICodeEntrancePanel::FreeStyleClick() {
  if (!Platform::IsPad()) {
    UIManager::ShowWindow(kTrainPanel);
    return;
  }
  // A work id other than 0 means there is a draft, so the child is asked whether to continue it or
  // start anew.
  if (Global::FreeStyleWorkID != 0) {
    SetShown(ContinueObj, true);
    PlaceMissionObj(ContinueObj, true);
    return;
  }
  OpenFreeStyle(false);
}

void UICodeEntrancePanel::OpenFreeStyle(bool draft) {
  auto param = std::make_shared<WebUrlParam>();
  // The address comes first, followed by names and values in turn. Further parameters must be
  // added in pairs to keep that order.
  param->m_params = {GameData::ConfigData().BianChengApiH5IdeUrl(), "worksType", "2"};
  if (draft) {
    param->m_params.push_back("workId");
    param->m_params.push_back(std::to_string(Global::FreeStyleWorkID));
  }
  param->m_params.push_back("token");
  param->m_params.push_back(LoginSession::Current().Token());
  param->isProtrait = false;
  param->isCombinParams = true;
  param->isNeedNav = false;
  engine::Ref<UICodeEntrancePanel> self(this);
  // Asks for the work id again when the page closes, as OnShow does.
  param->CloseCallBack = [self] { if (self) self->InitFreeStyleData(); };
  OpenH5Page(param);
}

void UICodeEntrancePanel::FreeStyleNew() {
  OpenFreeStyle(false);
  SetShown(ContinueObj, false);
  PlaceMissionObj(ContinueObj, false);
}

void UICodeEntrancePanel::FreeStyleOld() {
  OpenFreeStyle(true);
  SetShown(ContinueObj, false);
  PlaceMissionObj(ContinueObj, false);
}

void UICodeEntrancePanel::CloseContinueObj() { SetShown(ContinueObj, false); }

void UICodeEntrancePanel::InitFreeStyleData() { CommonNetRequest::Singleton().ReqFreeStyleWorkID(); }

void UICodeEntrancePanel::MyWorkBtn() { UIManager::ShowWindow(kMyWorks); }

void UICodeEntrancePanel::SpecialBtn() {
  const auto& conf = GameData::GetConfData();
  CommonNetRequest::Singleton().ReqGetSectionList(conf ? conf->lessonId : 0,
                                                  [](const std::shared_ptr<GetSectionListData>& d) {
    if (!d) return;
    auto lesson = std::make_shared<SingleLessonCallBackData>();
    lesson->LessonSectionDatas = Items(d->sections);
    lesson->LessonName = d->lessonName;
    lesson->LESSONVIDEOTYPE = LESSONVIDEOTYPE::HOLIDAY;
    UIManager::ShowWindow(kVideoPanel, lesson);
  });
}

void UICodeEntrancePanel::TipsOnClick() {
  // A click while the tip is visible is ignored and does not extend its two seconds.
  if (!QuestionTipsObj || QuestionTipsObj->activeSelf()) return;
  QuestionTipsObj->SetActive(true);
  auto* autoHide = QuestionTipsObj->GetComponent<AutoHide>();
  if (!autoHide) autoHide = &QuestionTipsObj->AddComponent<AutoHide>();
  autoHide->Init(2);
}

void UICodeEntrancePanel::CloseTips() {
  if (!QuestionTipsObj) return;
  QuestionTipsObj->SetActive(false);
  // Stops the countdown as well, since the tip it was to hide is already gone.
  if (auto* autoHide = QuestionTipsObj->GetComponent<AutoHide>()) autoHide->Stop();
}

void UICodeEntrancePanel::Exit() {
  // Folds the course list away before leaving, so that it is not left open for the next showing.
  SetShown(CourseObj, false);
  SetShown(CourseBG, false);
  PlaceMissionObj(CourseBG, false);
  ToBack();
}

}  // namespace Client
