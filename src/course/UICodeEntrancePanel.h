#pragma once
// The course hub: the child's formal courses as tabs, the lessons of the
// chosen course as stations on a horizontally scrolling course map, the star
// missions with their progress bar and prizes, the holiday lesson button, the
// entry to free creation in the programming page and to the child's works.
//
// A bought, started lesson opens the lesson video window; a lesson of a course
// not bought leads to the purchase alert (a course of stage "L1", outside iOS
// delivery) or a toast; a lesson not started to the not-started alert. A
// mission opens the star prize window. Other windows reach the open hub by
// its path and call Refresh (after a purchase or a binding; also by the
// named method "Refresh"), GetCourseData or UpdateStarListState.

#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "course/CourseCells.h"
#include "engine/assets/AssetKinds.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "ui/WWindow.h"

namespace Client {

class UICodeEntrancePanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UICodeEntrancePanel";
  static constexpr const char* kMainHud = "Kelmarks/UI/Main/UIMainHudWindow";
  static constexpr const char* kVideoPanel = "Kelmarks/UI/Main/UIVideoPanel";
  static constexpr const char* kPurchaseAlert = "Kelmarks/UI/Main/Alert/PurchaseCourse/AlertPurchaseCourse";
  static constexpr const char* kGiftPanel = "Kelmarks/UI/Main/UIShowGiftPanel";
  static constexpr const char* kTrainPanel = "Kelmarks/UI/Main/UITrainPanel";
  static constexpr const char* kMyWorks = "Kelmarks/UI/Main/DIYClass/DIYClassinCreateWorksWindow";
  static constexpr const char* kNotOpenedToast = "您还未开通此课程，请联系班主任开通";
  static constexpr int kMaxPlaces = 20;

  void Init() override;
  void OnShow() override;
  void ToBack() override;

  void Refresh();
  void GetCourseData(bool isFromRefresh);
  void UpdateStarListState(int prizeId, int index);

  // ---- template handlers ----
  void CourseTitleBtnOnClick();
  void MissionObjOnClick(int index);
  void TipsOnClick();
  void CloseTips();
  void Exit();
  void FreeStyleClick();
  void FreeStyleNew();
  void FreeStyleOld();
  void CloseContinueObj();
  void MyWorkBtn();
  void SpecialBtn();

  // ---- callbacks ----
  void CourseOnClickCallBack(int courseId, int number);
  void SingleLessonCallBack(const std::shared_ptr<SingleLessonCallBackData>& data);
  void CloseMissionObj(engine::SceneObject* obj);
  void HideMethod(int index);
  void InitFreeStyleData();

  // The mission bar: hidden for no prizes; the handle at have / total to one decimal.
  void InitMission(int have, int total, const RecordList<StarPrizeData>& list);
  static float HandleSize(int have, int total);

  // ---- template fields ----
  engine::Ref<engine::Image> TitleImage;
  std::vector<engine::Ref<engine::SceneObject>> ObjPosList;
  std::vector<engine::Ref<engine::SceneObject>> LessonObjPos;
  engine::Ref<engine::SceneObject> SingleCourseData;
  engine::Ref<engine::SceneObject> SingleLessonData;
  engine::Ref<engine::SceneObject> CourseObj;
  engine::Ref<engine::SceneObject> CourseBG;
  engine::Ref<engine::SceneObject> LessonObj;
  engine::Ref<engine::Image> DownUpImage;
  engine::Ref<engine::SceneObject> MissionObj;
  engine::Ref<engine::Scrollbar> ScrollBar;
  std::vector<engine::Ref<engine::SceneObject>> MissonList;
  engine::Ref<engine::Sprite> DoneSprite;
  engine::Ref<engine::Sprite> NotDoneSprite;
  engine::Ref<engine::SceneObject> QuestionTipsObj;
  engine::Ref<engine::SceneObject> _specialBtnObj;
  engine::Ref<engine::ScrollRect> MapScrollRect;
  std::vector<engine::Ref<engine::SceneObject>> MapList;
  std::map<int, std::vector<engine::Ref<engine::SceneObject>>> _singleMapContainsDic;
  std::vector<engine::Ref<SingleCourseObj>> _singleCourseList;
  std::vector<engine::Ref<SingleLessonObj>> _singleLessonList;
  RecordList<CourseStruct> _courseList;
  int _currentCourse = -1;
  int _currentCourseID = 0;
  int _nextCourseID = -1;
  RecordList<StarPrizeData> _starList;
  int _haveStar = 0;
  int _totalStar = 0;
  engine::Ref<engine::SceneObject> ContinueObj;

 private:
  void BuildTabs(int currentCourseId);
  // The map's scroll position for its current lesson; none without one.
  std::optional<float> BuildMap(int mapIndex, const LessonData& lessons, int isBuy, const std::string& stage,
                                int courseId);
  void ShowLessonView();
  void ShowHolidayButton(const std::string& lessonName);
  void OpenFreeStyle(bool draft);
  void PlaceMissionObj(const engine::Ref<engine::SceneObject>& beside, bool before);
  engine::SceneObject* MissionSibling(int index, const char* name) const;
};

}  // namespace Client
