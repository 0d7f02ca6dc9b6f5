#pragma once
// The small views of the course side and the record a lesson hands to the
// lesson video window: the course tab and the lesson station of the course
// hub (with the stations' lock rules), the show parameter of the lesson video
// window, its section cell, and the alert for a lesson that has not started.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/CourseMessages.h"
#include "ui/WWindow.h"

namespace Client {

enum class LESSONVIDEOTYPE : int { NORMAL = 0, HOLIDAY = 1 };

// NORMAL: a lesson of a course, its sections fetched by id; HOLIDAY: the
// holiday lesson, its sections given whole.
class SingleLessonCallBackData {
 public:
  RecordList<LessonSection> Sections;
  int32_t IsBuy = 0;
  // The course's stage is not "L1".
  bool IsAnnualCourse = false;
  int32_t IsStart = 0;
  std::string StartDate;
  // The finished sections' numbers (from 1) joined by ",".
  std::string StarNum;
  std::string LessonName;
  RecordList<LessonSectionData> LessonSectionDatas;
  ::Client::LESSONVIDEOTYPE LESSONVIDEOTYPE = ::Client::LESSONVIDEOTYPE::NORMAL;
  int32_t CourseID = 0;
  // Leaving the video window plays the home music.
  bool IsNeedPlayAudio = false;
};

// One course tab of the course hub.
class SingleCourseObj : public WObject {
 public:
  using CallBack = std::function<void(int32_t courseId, int32_t number)>;

  using WObject::Init;
  void Init(std::shared_ptr<CourseStruct> course, CallBack callBack, int32_t number);
  void SetText();
  void ChangeToDark();
  void ChangeToLight();
  void OnClickBtn();

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> Pic;
  std::shared_ptr<CourseStruct> _courseStruct;
  CallBack _callBack;
  int32_t _index = 0;
  engine::Ref<engine::Text> _lightStage;
  engine::Ref<engine::Text> _lightName;
  engine::Ref<engine::Text> _darkStage;
  engine::Ref<engine::Text> _darkName;
};

// One lesson station of a course map.
class SingleLessonObj : public WObject {
 public:
  static constexpr const char* kLockSprite = "Kelmarks/Textures/CodeEntrance/CodeEntrance_LockLesson";
  using CallBack = std::function<void(const std::shared_ptr<SingleLessonCallBackData>&)>;

  using WObject::Init;
  void Init(std::shared_ptr<LessonStruct> lesson, CallBack callBack, int32_t currentLessonId, int32_t number,
            int32_t isBuy, const std::string& stage, int32_t courseId);
  void LockLesson(const LessonStruct& lesson);
  void OnClickBtn();
  bool locked() const { return _locked; }

  // Whether the start time text has come, read as a local date and time; a
  // text that is no date has not (logged).
  static bool HasStarted(const std::string& startTime);

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Number;
  engine::Ref<engine::SceneObject> StarObj;
  std::vector<engine::Ref<engine::SceneObject>> FinishStarList;
  engine::Ref<engine::SceneObject> CurrentLessonObj;
  engine::Ref<engine::Image> LessonImage;
  std::vector<engine::Ref<engine::SceneObject>> StarBGList;
  std::shared_ptr<LessonStruct> _lessonStruct;
  CallBack _callBack;
  int32_t _isBuy = 0;
  int32_t _isStart = 0;
  std::string _startDate;
  int32_t _courseID = 0;
  bool _isAnnualCourse = false;

 private:
  bool _locked = false;
};

// One section cell of the lesson video window's side panel.
class VideoPartObj : public WObject {
 public:
  using CallBack = std::function<void(const std::shared_ptr<::Client::LessonSectionData>&, int32_t index)>;

  using WObject::Init;
  void Init(std::shared_ptr<::Client::LessonSectionData> section, CallBack callBack, int32_t index);
  void SetMask(bool masked);
  void VideoPartOnClick();
  void LoadPicCallBack(engine::Object* sprite);
  const std::shared_ptr<::Client::LessonSectionData>& LessonSectionData() const { return _section; }
  int32_t index() const { return _index; }

  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Image> Pic;
  engine::Ref<engine::Text> Tips;
  engine::Ref<engine::SceneObject> Mask;
  std::shared_ptr<::Client::LessonSectionData> _section;
  CallBack _callBack;
  int32_t _index = 0;
};

// The alert for a lesson that has not started; its parameter is the lesson's
// start time text ("yyyy-MM-dd HH:mm:ss").
class CourseNotStart : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/Alert/CourseNotStart/CourseNotStart";
  void OnShow() override;
  void Exit() { ToBack(); }

  engine::Ref<engine::Text> TimeDate;
  engine::Ref<engine::Text> TimeSeconds;
};

class QuestionPanel : public WObject {};

}  // namespace Client
