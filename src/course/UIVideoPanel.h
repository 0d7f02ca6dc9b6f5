#pragma once
// The lesson video window: plays the videos of one lesson section by section.
// A NORMAL lesson (of a bought course) fetches its sections one at a time from
// the server and starts at the first unfinished of its first three sections;
// a HOLIDAY lesson comes whole in the parameter and plays its first section at
// once. The side panel lists the sections (a recycling list of section
// cells); the homework button opens the section's homework in the programming
// page, after which the lesson's progress is read again, the newly finished
// sections' marks move and, when the page asked for the next section, that
// one plays. Video addresses come enciphered (AES, the cipher's key setting).
//
// The player controls (play/pause, 15 s jumps, the seek slider, the position
// and length labels), the end of a video, the sliding side panel, the video
// box's fit to the screen, the switch to full screen after 10 s without input
// and the hiding of the controls 2 s into full screen are in
// UIVideoPanelControls.cpp.
//
// The page commands "method/learnNext" (IsNeedRefresh and IsLearnNext set
// before the page's callbacks run) and "method/goHome" (ExitAll) act on the
// open window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "course/CourseCells.h"
#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/kits/MediaPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class UIVideoPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIVideoPanel";
  static constexpr const char* kEmptyAddressLog = "作业视频地址为空 请服务器配置";
  static constexpr const char* kLoadErrorToast = "加载错误，请关闭页面重新打开试试！";
  static constexpr const char* kHomeworkDone = "查看作业";
  static constexpr const char* kHomeworkToDo = "去做作业";
  static constexpr int kHomeMusic = 11004;

  // ---- life cycle ----
  void Init() override;
  using WWindow::Show;
  void Show() override;
  void ToBack() override;
  void OnFrame() override;

  // Leaves full screen, then leaves the window as Exit does.
  void ExitAll();
  void Exit();
  void GoToWork();
  void ShareBtn();
  void CloseShareObj();

  // ---- controls (UIVideoPanelControls.cpp) ----
  void OnPlayButton();
  void OnPauseButton();
  void OnPlayBack15();
  void OnPlayForward15();
  void OnVideoSeekSlider();
  void OnVideoSliderDown();
  void OnVideoSliderUp();
  void OpenBackBtn();
  void BackRightObj(int);
  void FullScreen();
  void ShowUI();
  void StopMedia();
  void Close() { StopMedia(); }
  void UpdateEndTime(int seconds);
  void OnMedioEvent(engine::MediaPlayer* player, engine::MediaPlayerEventType type, engine::MediaErrorCode code);

  // ---- callbacks ----
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& listView, int index);
  void VideoPartCallBack(const std::shared_ptr<LessonSectionData>& section, int index);
  void RefreshCodeEntrance();
  void RefreshVideoData();
  void CheckShowUI() { ShowUI(); }
  void HolidayRefreshVideoData();
  void StartAnimation(int);
  void HideVideoObj(int);

  // The "mm:ss" label texts: a playing position in seconds (minutes not
  // limited to two digits) and a length in whole seconds.
  static std::string PositionText(float seconds);
  static std::string LengthText(int seconds);
  // The section to start with from the finished sections' indexes: the first
  // unfinished of the first three, 0 when those are all finished.
  static int StartIndex(const std::vector<int>& finished, size_t sectionCount);

  // ---- template fields ----
  engine::Ref<engine::LoopListView> LoopListObj;
  engine::Ref<engine::MediaPlayer> MediaPlayer;
  engine::Ref<engine::SceneObject> MediaRenderTexture;
  engine::Ref<engine::Slider> VideoSeekSlider;
  engine::Ref<engine::SceneObject> RightObj;
  engine::Ref<engine::Image> BackUpObj;
  engine::Ref<engine::SceneObject> PlayBtn;
  engine::Ref<engine::Text> CurrentTime;
  engine::Ref<engine::Text> EndTime;
  engine::Ref<engine::SceneObject> ShareObj;
  engine::Ref<engine::Image> ShareImage;
  engine::Ref<engine::Image> VideoBottom;
  engine::Ref<engine::SceneObject> VideoObj;
  engine::Ref<engine::SceneObject> ControlObj;
  engine::Ref<engine::SceneObject> HomeWork;
  engine::Ref<engine::SceneObject> Share;
  engine::Ref<engine::SceneObject> LeftBtn;
  engine::Ref<engine::SceneObject> BackBtn;
  engine::Ref<engine::SceneObject> VideoKuang;
  engine::Ref<engine::SceneObject> ControlMoveTo;
  engine::Ref<engine::SceneObject> BigBtn;
  engine::Ref<engine::Text> TitleName;
  engine::Ref<engine::SceneObject> TipsObj;
  engine::Ref<engine::SceneObject> GoToWorkFull;

  // ---- state ----
  float _setVideoSeekSliderValue = 0;
  bool _wasPlayingOnScrub = false;
  std::shared_ptr<SingleLessonCallBackData> _callBackData;
  RecordList<LessonSection> _sectionList;
  RecordList<LessonSectionData> _sectionDataList;
  engine::TweenHandle _tweener;
  engine::Vec3 _rightObjLocalPosition{0, 0, 0};
  std::vector<int> _filter;
  std::vector<int> _loadSectionList;
  int _playIndex = 0;
  std::string _qcodeurl;
  int _backUpPlayIndex = -1;
  bool _startAnim = false;
  // Set by the homework page's "next section" command.
  bool IsNeedRefresh = false;
  bool IsLearnNext = false;
  engine::Vec2 _offsetMax{0, 0};
  engine::Vec2 _offsetMin{0, 0};
  bool _isFull = false;
  engine::Vec3 _controlObjPos{0, 0, 0};
  float total = 0;
  int preRes = 0;
  int afterRes = 0;
  std::string pre;
  std::string after;
  bool _startFullScreen = false;
  float _time = 10;
  bool _hideUI = false;
  float _uiTime = 2;
  bool _endStop = false;
  bool _isVideoVisible = true;
  std::vector<engine::Ref<VideoPartObj>> _videoPartList;

 private:
  // Counts lesson starts: an answer asked for before the last start is dropped.
  int _lessonSerial = 0;
  void InitData();
  void RequestNextSection();
  void OnSectionLoaded(const std::shared_ptr<LessonSectionData>& section);
  void PlayMedia(const std::string& address, const std::string& name);
  void CommonBtnMethod(const LessonSectionData& section);
  void NormalBtnMethod(const LessonSectionData& section, int index);
  void SetHomeworkLabels(bool done);
  bool Filtered(int index) const;
  std::shared_ptr<LessonSectionData> SectionAt(int index) const;
  void SetTips(const LessonSectionData& section);
  void MarkCells(int sectionId);
  void MoveMarks();
  void EnterFullScreen();
  void LeaveFullScreen();
  void LayoutForScreen();
  void StepIdle(float dt);
  void StepHideControls(float dt);
  void StepProgress();
  void SetSprite(engine::Image* image, const char* path);
  // The play button's look as the player stands: the pause look while it plays, else the play look.
  void UpdatePlayLook();
  void SetFrameImage(const char* child, engine::Color color);
  void EnableFrameImage(const char* child, bool enabled);
  void ShowFrameChild(const char* child, bool shown);
  engine::SceneObject* FrameChild(const char* child) const;
  engine::SceneObject* ShowUIBtnObj() const;
};

}  // namespace Client
