/*
 * Takes the lesson video window from its parameter to playback. InitData starts a lesson: a
 * holiday lesson has its sections at hand and plays at once, while a normal one requests them in a
 * chain in which each stored answer sends the next request. _playIndex ties together the section
 * list, the cell marks, the homework and share buttons and the player. The homework page gets
 * refresh callbacks that can lead back to InitData, which raises _lessonSerial so that section and
 * progress answers asked for before it are dropped. Playing and the full screen switch go through
 * methods defined in UIVideoPanelControls.cpp.
 */
#include "course/UIVideoPanel.h"

#include <algorithm>

#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "core/session/LoginSession.h"
#include "core/utils/AES.h"
#include "course/CourseNumbers.h"
#include "course/UICodeEntrancePanel.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/CommonNetRequest.h"
#include "resource/AudioManager.h"
#include "resource/RTexture.h"
#include "resource/ResourceLoader.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

// Calls SetActive only when the state changes and ignores an empty reference, so callers can ask
// for the same state repeatedly.
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

void SetFirstLabel(const engine::Ref<engine::SceneObject>& button, const char* text) {
  if (!button) return;
  if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->set_text(text);
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The indexes count from zero: {0, 2} gives 1, {0, 1} with four sections gives 2, and {0, 1} with
// two sections gives 0 because there is no third section to go on to.
int UIVideoPanel::StartIndex(const std::vector<int>& finished, size_t sectionCount) {
  if (!Contains(finished, 0)) return 0;
  if (!Contains(finished, 1)) return 1;
  if (Contains(finished, 2) || sectionCount < 3) return 0;
  return 2;
}

// ---- showing a lesson ----

void UIVideoPanel::Show() {
  WWindow::Show();
  if (MediaPlayer) {
    // A second Show would otherwise add a second listener, and one load error would then show its
    // toast twice.
    MediaPlayer->Events().RemoveAllListeners();
    engine::Ref<UIVideoPanel> self(this);
    MediaPlayer->Events().AddListener(
        [self](engine::MediaPlayer* player, engine::MediaPlayerEventType type, engine::MediaErrorCode code) {
          if (self) self->OnMedioEvent(player, type, code);
        });
  }
  // OpenBackBtn is a toggle, so it may run only while the panel is away. The panel is thus out
  // when the window opens, and the timer below slides it away after 1.5 s.
  if (!_isVideoVisible) OpenBackBtn();
  Invoke(1.5, [this] { BackRightObj(0); }, "sidePanel");
  // The pointer form of any_cast gives null for a parameter of another type instead of throwing.
  // InitData then empties the list and stops.
  const auto* data = std::any_cast<std::shared_ptr<SingleLessonCallBackData>>(&m_Param_);
  _callBackData = data ? *data : nullptr;
  InitData();
}

void UIVideoPanel::ToBack() { WWindow::ToBack(); }

void UIVideoPanel::InitData() {
  // Must come before any request of the new lesson: RequestNextSection and RefreshVideoData copy
  // this number and compare it when their answer arrives.
  ++_lessonSerial;
  _playIndex = 0;
  if (LoopListObj && LoopListObj->ListViewInited() && LoopListObj->ItemTotalCount() > 0)
    LoopListObj->SetListItemCount(0);
  if (!_callBackData) return;
  if (TitleName) TitleName->set_text("-");
  // The cells are gathered anew for each lesson, because OnGetItemByIndex compares their number
  // with the number of sections.
  _videoPartList.clear();

  // The list gets its item callback once, on first use; later lessons only change the count. Both
  // ways end with the list back at its first item.
  auto showCount = [this](int count) {
    if (!LoopListObj) return;
    if (!LoopListObj->ListViewInited()) {
      LoopListObj->InitListView(count, [this](engine::LoopListView& list, int index) {
        return OnGetItemByIndex(list, index);
      });
    } else {
      LoopListObj->SetListItemCount(count);
    }
    LoopListObj->MovePanelToItemIndex(0);
  };

  if (_callBackData->LESSONVIDEOTYPE == LESSONVIDEOTYPE::HOLIDAY) {
    _sectionDataList = _callBackData->LessonSectionDatas;
    showCount(static_cast<int>(_sectionDataList.size()));
    _playIndex = 0;
    if (std::shared_ptr<LessonSectionData> first = SectionAt(0)) {
      PlayMedia(first->videoUrl2, first->sectionName);
      if (TitleName) TitleName->set_text(first->sectionName);
      UpdateEndTime(first->videoTime);
      CommonBtnMethod(*first);
      SetTips(*first);
    } else {
      LogManager::LogWarning("holiday lesson " + _callBackData->LessonName + " has no section to play");
    }
  } else {
    _sectionList = _callBackData->Sections;
    _sectionDataList.clear();
    // A normal lesson begins with an empty list, which OnSectionLoaded lengthens by one item per
    // answer.
    showCount(0);
    _loadSectionList.clear();
    for (const auto& s : _sectionList)
      if (s) _loadSectionList.push_back(s->sectionId);
    RequestNextSection();
    if (!_callBackData->StarNum.empty()) {
      _filter = course::SectionIndexes(_callBackData->StarNum);
      _playIndex = StartIndex(_filter, _sectionList.size());
      if (IsLearnNext && Contains(_filter, _backUpPlayIndex + 1)) {
        _playIndex = _backUpPlayIndex + 1;
        IsLearnNext = false;
      }
    }
  }
  // Arms StepIdle: with the video playing and no input, full screen follows after 10 s.
  _time = 10;
  _startFullScreen = true;
}

// One section request at a time; an answer for a lesson shown before is dropped.
void UIVideoPanel::RequestNextSection() {
  if (_loadSectionList.empty()) return;
  const int sectionId = _loadSectionList.front();
  const int serial = _lessonSerial;
  engine::Ref<UIVideoPanel> self(this);
  // The next request leaves only after this answer is stored, so _sectionDataList keeps the order
  // of _sectionList and one index fits both. With parallel requests a quick answer could take
  // another section's place.
  catalogue::Send<GetLessonSectionReq>(
      [self, serial, sectionId](GetLessonSectionRsp& rsp) {
        if (!self || self->_lessonSerial != serial) return;
        if (!rsp.data) {
          LogManager::LogWarning("section " + std::to_string(sectionId) + ": the answer holds no section");
          return;
        }
        self->OnSectionLoaded(rsp.data);
        auto& left = self->_loadSectionList;
        if (auto it = std::find(left.begin(), left.end(), sectionId); it != left.end()) left.erase(it);
        self->RequestNextSection();
      },
      sectionId);
}

void UIVideoPanel::OnSectionLoaded(const std::shared_ptr<LessonSectionData>& section) {
  _sectionDataList.push_back(section);
  if (LoopListObj && LoopListObj->ListViewInited()) {
    LoopListObj->SetListItemCount(static_cast<int>(_sectionDataList.size()));
    LoopListObj->RefreshAllShownItem();
  }
  // Only the answer that brings the section to play starts it: a later answer
  // while it does not play (it failed to open, or it ended) leaves it alone.
  if (_sectionDataList.size() != static_cast<size_t>(_playIndex) + 1) return;
  if (!MediaPlayer || !MediaPlayer->Control() || MediaPlayer->Control()->IsPlaying()) return;
  const std::shared_ptr<LessonSectionData> current = SectionAt(_playIndex);
  if (!current) return;
  if (TitleName) TitleName->set_text(current->sectionName);
  PlayMedia(current->videoUrl2, current->sectionName);
  UpdateEndTime(current->videoTime);
  NormalBtnMethod(*current, _playIndex);
  SetTips(*current);
}

// Gives null for an index outside the sections loaded so far. In a normal lesson that is an
// ordinary case while answers are still due, so callers test the result.
std::shared_ptr<LessonSectionData> UIVideoPanel::SectionAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_sectionDataList.size())) return nullptr;
  return _sectionDataList[static_cast<size_t>(index)];
}

bool UIVideoPanel::Filtered(int index) const { return Contains(_filter, index); }

void UIVideoPanel::SetTips(const LessonSectionData& section) { SetShown(TipsObj, section.isChallenge == 0); }

// The title changes even when no video can be opened. An address that is empty or cannot be
// deciphered leaves url empty, and the method returns before it touches the player.
void UIVideoPanel::PlayMedia(const std::string& address, const std::string& name) {
  if (TitleName) TitleName->set_text(name);
  std::string url;
  if (!address.empty()) {
    try {
      url = AES::Decrypt(address);
    } catch (const std::exception& e) {
      LogManager::LogWarning(std::string("video address cannot be deciphered: ") + e.what());
    }
  }
  if (url.empty()) {
    LogManager::Log(kEmptyAddressLog);
    UpdatePlayLook();
    return;
  }
  if (!MediaPlayer) return;
  MediaPlayer->OpenMedia(engine::MediaPathType::AbsolutePathOrURL, url, true);
  // OnPlayButton toggles, so it is called only when opening has not already started the video;
  // otherwise it would pause it.
  if (!MediaPlayer->Control()->IsPlaying()) OnPlayButton();
  UpdatePlayLook();
  // Lets StepProgress handle the end of the newly opened video, which it does once per opening.
  _endStop = false;
}

// ---- section buttons ----

void UIVideoPanel::SetHomeworkLabels(bool done) {
  // Both homework buttons get the text, the one beside the video and the one of full screen, so
  // switching needs no update.
  const char* text = done ? kHomeworkDone : kHomeworkToDo;
  SetFirstLabel(HomeWork, text);
  SetFirstLabel(GoToWorkFull, text);
}

// For holiday lessons: the homework counts as done when the section carries a work id.
void UIVideoPanel::CommonBtnMethod(const LessonSectionData& section) {
  _qcodeurl.clear();
  if (section.isClockin != 0) {
    SetShown(Share, true);
    if (!section.qcodeUrl.empty()) _qcodeurl = section.qcodeUrl;
  } else {
    SetShown(Share, false);
  }
  SetHomeworkLabels(section.workId != 0);
}

// For normal lessons: the homework counts as done when the section's index is in _filter, whatever
// its workId. Clearing _qcodeurl first keeps the previous section's picture from being shared
// here.
void UIVideoPanel::NormalBtnMethod(const LessonSectionData& section, int index) {
  _qcodeurl.clear();
  if (section.isClockin != 0) {
    SetShown(Share, true);
    if (!section.qcodeUrl.empty()) _qcodeurl = section.qcodeUrl;
  } else {
    SetShown(Share, false);
  }
  SetHomeworkLabels(Filtered(index));
}

// ---- section cells ----

engine::LoopListViewItem* UIVideoPanel::OnGetItemByIndex(engine::LoopListView& listView, int index) {
  const std::shared_ptr<LessonSectionData> section = SectionAt(index);
  if (!section) return nullptr;
  engine::RectTransform* content = listView.content();
  if (!content || content->childCount() == 0) return nullptr;
  // The list's first content child serves as the template, and new items are asked for by its
  // name.
  engine::LoopListViewItem* item = listView.NewListViewItem(content->GetChild(0)->sceneObject().name());
  if (!item || !item->sceneObject().activeSelf()) return nullptr;
  item->set_IsInitHandlerCalled(true);
  VideoPartObj* cell = WObject::Create<VideoPartObj>(&item->sceneObject());
  if (!cell) return nullptr;
  cell->Init(section, [this](const std::shared_ptr<LessonSectionData>& s, int i) { VideoPartCallBack(s, i); }, index);
  engine::Ref<VideoPartObj> ref(cell);
  // The list hands the same cell out again while scrolling, so a cell is added only once;
  // duplicates would spoil the count compared below.
  if (std::find(_videoPartList.begin(), _videoPartList.end(), ref) == _videoPartList.end()) _videoPartList.push_back(ref);
  // While a mark is due to move, the cells are first drawn with it on the section played before
  // the refresh. StartAnimation then puts it on _playIndex half a second after there are as many
  // cells as sections.
  const std::shared_ptr<LessonSectionData> current = SectionAt(_startAnim ? _backUpPlayIndex : _playIndex);
  cell->SetMask(!current || current->sectionId != section->sectionId);
  if (_startAnim && _videoPartList.size() == _sectionList.size())
    Invoke(0.5, [this] { StartAnimation(0); }, "marks");
  return item;
}

void UIVideoPanel::MarkCells(int sectionId) {
  for (auto& cell : _videoPartList)
    if (cell) cell->SetMask(!cell->_section || cell->_section->sectionId != sectionId);
}

void UIVideoPanel::StartAnimation(int) {
  const std::shared_ptr<LessonSectionData> current = SectionAt(_playIndex);
  MarkCells(current ? current->sectionId : -1);
  _startAnim = false;
}

// Switches the display back on, half a second after VideoPartCallBack switched it off.
void UIVideoPanel::HideVideoObj(int) {
  if (!VideoObj) return;
  if (auto* display = VideoObj->GetComponent<engine::MediaDisplay>()) display->set_enabled(true);
}

void UIVideoPanel::VideoPartCallBack(const std::shared_ptr<LessonSectionData>& section, int index) {
  if (!section) return;
  if (VideoObj)
    if (auto* display = VideoObj->GetComponent<engine::MediaDisplay>()) display->set_enabled(false);
  // A timer left from an earlier tap would end the dark time too soon: with taps at 0 s and 0.3 s
  // the display would return at 0.5 s instead of 0.8 s.
  CancelInvoke("picture");
  Invoke(0.5, [this] { HideVideoObj(0); }, "picture");
  _qcodeurl.clear();
  MarkCells(section->sectionId);
  _playIndex = index;
  PlayMedia(section->videoUrl2, section->sectionName);
  UpdateEndTime(section->videoTime);
  if (_callBackData && _callBackData->LESSONVIDEOTYPE == LESSONVIDEOTYPE::HOLIDAY) CommonBtnMethod(*section);
  else NormalBtnMethod(*section, index);
  if (TitleName) TitleName->set_text(section->sectionName);
  SetTips(*section);
}

// ---- homework page ----

void UIVideoPanel::GoToWork() {
  // Both flags are cleared before the page opens, so that a command from an earlier visit cannot
  // act on this one.
  IsNeedRefresh = false;
  IsLearnNext = false;
  const std::shared_ptr<LessonSectionData> section = SectionAt(_playIndex);
  if (!section || !_callBackData) return;
  const bool holiday = _callBackData->LESSONVIDEOTYPE == LESSONVIDEOTYPE::HOLIDAY;
  const bool done = holiday ? section->workId != 0 : Filtered(_playIndex);
  auto param = std::make_shared<WebUrlParam>();
  param->m_params = {GameData::ConfigData().BianChengApiH5IdeUrl(), "sectionId", std::to_string(section->sectionId),
                     "worksType", "1"};
  // workId is passed only for finished homework; the parameters after the page address are name
  // and value pairs, so the two entries go in together.
  if (done) {
    param->m_params.push_back("workId");
    param->m_params.push_back(std::to_string(section->workId));
  }
  param->m_params.push_back("token");
  param->m_params.push_back(LoginSession::Current().Token());
  param->isProtrait = false;
  param->isCombinParams = true;
  param->isNeedNav = false;
  param->ideVideoUrl = section->videoUrl2;
  engine::Ref<UIVideoPanel> self(this);
  if (holiday) {
    param->CloseCallBack = [self] { if (self) self->CheckShowUI(); };
    param->RefreshCallBack = [self] { if (self) self->HolidayRefreshVideoData(); };
  } else {
    param->CloseCallBack = [self] { if (self) self->RefreshCodeEntrance(); };
    param->RefreshCallBack = [self] { if (self) self->RefreshVideoData(); };
  }
  OpenH5Page(param);
  // Pauses the lesson behind the page. The test matters because OnPlayButton would start a paused
  // video.
  if (MediaPlayer && MediaPlayer->Control()->IsPlaying()) OnPlayButton();
}

void UIVideoPanel::RefreshCodeEntrance() {
  if (auto* hub = dynamic_cast<UICodeEntrancePanel*>(UIManager::GetWWindow(UICodeEntrancePanel::kPath)))
    hub->GetCourseData(false);
}

void UIVideoPanel::MoveMarks() {
  _startAnim = true;
  if (!_isVideoVisible) OpenBackBtn();
  Invoke(2.0, [this] { BackRightObj(0); }, "sidePanel");
}

void UIVideoPanel::RefreshVideoData() {
  if (_isFull) FullScreen();
  ShowUI();
  if (!_callBackData) return;
  const int serial = _lessonSerial;
  engine::Ref<UIVideoPanel> self(this);
  catalogue::Send<GetLessonListReq>(
      [self, serial](GetLessonListRsp& rsp) {
        if (!self || self->_lessonSerial != serial || !self->_callBackData || !rsp.data) return;
        SingleLessonCallBackData& lesson = *self->_callBackData;
        bool changed = false;
        for (const auto& l : Items(rsp.data->lessons)) {
          // The lesson is found by its name, and only a changed list of finished sections counts
          // as progress.
          if (!l || l->lessonName != lesson.LessonName || l->starSectionNumList == lesson.StarNum) continue;
          lesson.StarNum = l->starSectionNumList;
          changed = true;
          self->MoveMarks();
        }
        if (self->IsNeedRefresh) {
          self->IsNeedRefresh = false;
          self->MoveMarks();
        } else if (!changed) {
          // Nothing new was finished, so the lesson stays as it is and the video paused by
          // GoToWork goes on.
          if (self->MediaPlayer && !self->MediaPlayer->Control()->IsPlaying()) self->OnPlayButton();
          return;
        }
        // Must be saved before InitData resets _playIndex, since the marks start their move from
        // this index.
        self->_backUpPlayIndex = self->_playIndex;
        if (self->activeInHierarchy()) self->InitData();
      },
      std::to_string(_callBackData->CourseID), 2, 1, 1);
}

void UIVideoPanel::HolidayRefreshVideoData() {
  const auto& conf = GameData::GetConfData();
  engine::Ref<UIVideoPanel> self(this);
  CommonNetRequest::Singleton().ReqGetSectionList(
      conf ? conf->lessonId : 0, [self](const std::shared_ptr<GetSectionListData>& data) {
        if (!self || !data) return;
        // Builds a new parameter from the answer and starts the lesson over, which plays its first
        // section again.
        auto lesson = std::make_shared<SingleLessonCallBackData>();
        lesson->LessonSectionDatas = Items(data->sections);
        lesson->LessonName = data->lessonName;
        lesson->LESSONVIDEOTYPE = LESSONVIDEOTYPE::HOLIDAY;
        self->_callBackData = lesson;
        self->InitData();
      });
}

// ---- share picture ----

void UIVideoPanel::ShareBtn() {
  SetShown(ShareObj, true);
  // The download ends later, so the callback holds the image reference itself and tests it.
  // Without a sprite the image keeps what it showed.
  engine::Ref<engine::Image> image = ShareImage;
  StartRoutine(ResourceLoader::TextureWebRequest(_qcodeurl, [image](std::unique_ptr<engine::Sprite> sprite) {
    if (image && sprite) RTexture::GiveSprite(*image, std::move(sprite));
  }));
}

void UIVideoPanel::CloseShareObj() { SetShown(ShareObj, false); }

// ---- leaving ----

void UIVideoPanel::Exit() {
  // In full screen the first call only returns to the normal layout; it takes a second one to
  // leave the window.
  if (_isFull) {
    FullScreen();
    return;
  }
  if (_callBackData && _callBackData->IsNeedPlayAudio)
    if (AudioManager* audio = AudioManager::Singleton()) audio->Play(kHomeMusic, nullptr);
  StopMedia();
  Invoke(0.3, [this] { ToBack(); }, "leave");
}

void UIVideoPanel::ExitAll() {
  // FullScreen clears _isFull, so the Exit below goes on to leave the window.
  if (_isFull) FullScreen();
  Exit();
}

}  // namespace Client
