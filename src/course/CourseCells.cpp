/*
 * Fills the cells of the course hub and the lesson video window from course records and passes
 * their clicks on. Each cell's Init stores its record and callback and sets the labels, and a
 * later click calls that callback with what Init stored, so Init has to come first. A station also
 * settles at Init whether it is locked, and on a click packs its lesson into a new
 * SingleLessonCallBackData. The not-started alert has no Init step of its own and reads its text
 * from the window parameter when it is shown.
 */
#include "course/CourseCells.h"

#include <algorithm>

#include "config/Global.h"
#include "base/LogManager.h"
#include "core/utils/FormatError.h"
#include "core/utils/LocalDateTime.h"
#include "core/utils/StringUtils.h"
#include "course/CourseNumbers.h"
#include "resource/RTexture.h"

namespace Client {

namespace {

engine::Text* TextAt(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->sceneObject().GetComponent<engine::Text>() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->set_text(text);
}

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

}  // namespace

// ---- course tab ----

void SingleCourseObj::Init(std::shared_ptr<CourseStruct> course, CallBack callBack, int32_t number) {
  WObject::Init();
  engine::Transform* root = cachedTransform();
  _lightStage = TextAt(root, "txtL");
  _lightName = TextAt(root, "txtL/txtName");
  _darkStage = TextAt(root, "txtLUnselect");
  _darkName = TextAt(root, "txtLUnselect/txtName");
  _courseStruct = std::move(course);
  _callBack = std::move(callBack);
  _index = number;
  // The qualified name is needed: inside the class the member SetText() hides the free function of
  // the same name.
  if (_courseStruct) ::Client::SetText(Name, _courseStruct->courseName);
  SetText();
}

void SingleCourseObj::SetText() {
  if (!_courseStruct) return;
  ::Client::SetText(_lightStage, _courseStruct->stage);
  ::Client::SetText(_darkStage, _courseStruct->stage);
  ::Client::SetText(_lightName, _courseStruct->courseName);
  ::Client::SetText(_darkName, _courseStruct->courseName);
}

void SingleCourseObj::ChangeToDark() {
  // The name label is a child of the stage label (txtL/txtName), so switching the stage object
  // switches both.
  if (_lightStage) _lightStage->sceneObject().SetActive(false);
  if (_darkStage) _darkStage->sceneObject().SetActive(true);
}

void SingleCourseObj::ChangeToLight() {
  if (_lightStage) _lightStage->sceneObject().SetActive(true);
  if (_darkStage) _darkStage->sceneObject().SetActive(false);
}

void SingleCourseObj::OnClickBtn() {
  if (_callBack && _courseStruct) _callBack(_courseStruct->courseId, _index);
}

// ---- lesson station ----

bool SingleLessonObj::HasStarted(const std::string& startTime) {
  try {
    // Both sides are local time, and the exact start moment already counts as started.
    return LocalTime::Now().localMillis >= LocalTime::Parse(startTime).localMillis;
  } catch (const FormatError&) {
    LogManager::LogWarning("lesson start time \"" + startTime + "\" is no date; the lesson stays locked");
    return false;
  }
}

void SingleLessonObj::Init(std::shared_ptr<LessonStruct> lesson, CallBack callBack, int32_t currentLessonId,
                           int32_t number, int32_t isBuy, const std::string& stage, int32_t courseId) {
  WObject::Init();
  _courseID = courseId;
  _lessonStruct = std::move(lesson);
  _callBack = std::move(callBack);
  _isAnnualCourse = stage != "L1";
  _locked = false;
  if (!_lessonStruct) return;
  const LessonStruct& l = *_lessonStruct;
  SetText(Name, l.lessonName);
  SetText(Number, std::to_string(number));
  _isBuy = isBuy;
  // Only carried along for the click record; the lock below is decided from startTime.
  _isStart = l.isStart;
  _startDate = l.startTime;

  // All backgrounds go off first, so filling the station again with a shorter lesson leaves none
  // over. A challenge section keeps its place in the list but shows no background.
  for (auto& bg : StarBGList) SetShown(bg, false);
  const auto& sections = Items(l.sections);
  for (size_t s = 0; s < sections.size() && s < StarBGList.size(); ++s) {
    SetShown(StarBGList[s], true);
    if (sections[s] && sections[s]->isChallenge != 0) SetShown(StarBGList[s], false);
  }
  // With "1,3" the indexes are 0 and 2; if the third section is a challenge, only the first star
  // is lit. The bounds checks drop numbers beyond the sections' stars.
  for (int n : course::SectionIndexes(l.starSectionNumList)) {
    const size_t i = static_cast<size_t>(n);
    const bool challenge = i < sections.size() && sections[i] && sections[i]->isChallenge != 0;
    if (!challenge && i < FinishStarList.size()) SetShown(FinishStarList[i], true);
  }

  // The current lesson returns before the lock test, so it stays open whatever isBuy and the start
  // time say.
  if (l.lessonId == currentLessonId) {
    SetShown(CurrentLessonObj, true);
    return;
  }
  // Both conditions must hold to stay open. isBuy is tested first, so the start text of a lesson
  // not bought is not parsed here.
  if (isBuy == 1 && HasStarted(l.startTime)) return;
  LockLesson(l);
}

void SingleLessonObj::LockLesson(const LessonStruct& lesson) {
  _locked = true;
  SetShown(CurrentLessonObj, false);
  SetShown(StarObj, false);
  // A lesson with finished sections keeps its own picture even when locked.
  if (lesson.starSectionNumList.empty() && LessonImage)
    if (engine::Sprite* lock = RTexture::LoadSprite(kLockSprite)) LessonImage->set_sprite(lock);
}

// Does not test _locked: a locked station calls back too, and the record carries IsBuy, IsStart
// and StartDate for the receiver to judge by.
void SingleLessonObj::OnClickBtn() {
  if (!_lessonStruct || !_callBack) return;
  auto data = std::make_shared<SingleLessonCallBackData>();
  data->Sections = Items(_lessonStruct->sections);
  data->IsBuy = _isBuy;
  data->IsAnnualCourse = _isAnnualCourse;
  data->IsStart = _isStart;
  data->StartDate = _startDate;
  data->StarNum = _lessonStruct->starSectionNumList;
  data->LessonName = _lessonStruct->lessonName;
  data->LESSONVIDEOTYPE = LESSONVIDEOTYPE::NORMAL;
  data->CourseID = _courseID;
  _callBack(data);
}

// ---- section cell ----

void VideoPartObj::Init(std::shared_ptr<::Client::LessonSectionData> section, CallBack callBack, int32_t index) {
  WObject::Init();
  _section = std::move(section);
  _callBack = std::move(callBack);
  _index = index;
  if (!_section) return;
  SetText(NameText, _section->sectionName);
  if (Tips) {
    engine::Transform* parent = Tips->transform().parent();
    if (parent) parent->sceneObject().SetActive(_section->isChallenge == 0);
  }
  // Drops a load still waiting from an earlier Init, which would otherwise put the old section's
  // picture into this cell.
  CancelInvoke("picture");
  const std::string url = _section->sectionImage;
  // The random delay spreads the downloads of cells that are filled together.
  Invoke(Global::Srand.NextDouble() * 0.5, [this, url] {
    RTexture::LoadFromUrl(url, Pic.get(), this, nullptr, nullptr);
  }, "picture");
}

void VideoPartObj::SetMask(bool masked) { SetShown(Mask, masked); }

void VideoPartObj::VideoPartOnClick() {
  if (_callBack) _callBack(_section, _index);
}

void VideoPartObj::LoadPicCallBack(engine::Object* sprite) {
  if (Pic) Pic->set_sprite(sprite);
}

// ---- not-started alert ----

void CourseNotStart::OnShow() {
  // The pointer form gives null for another type instead of throwing. The parameter must hold a
  // std::string; a plain character pointer would be ignored.
  const std::string* text = std::any_cast<std::string>(&m_Param_);
  if (!text || text->empty()) return;
  // "yyyy-MM-dd HH:mm:ss": the month and day, the hour and minute; a text
  // without both parts leaves the labels.
  const std::vector<std::string> parts = StringUtils::StringSplit(*text, " ");
  if (parts.size() < 2) return;
  const std::vector<std::string> date = StringUtils::StringSplit(parts[0], "-");
  const std::vector<std::string> time = StringUtils::StringSplit(parts[1], ":");
  if (date.size() < 3 || time.size() < 2) return;
  // A date part ending in "03-05" with the time "19:30:00" shows "03-05" and "19:30".
  SetText(TimeDate, date[1] + "-" + date[2]);
  SetText(TimeSeconds, time[0] + ":" + time[1]);
}

}  // namespace Client
