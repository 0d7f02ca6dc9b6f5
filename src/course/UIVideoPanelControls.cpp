// The lesson video window's player controls, its end-of-video handling, the
// side panel, the screen fit, the idle switch to full screen and the hiding
// of the controls in full screen.

#include <algorithm>
#include <cmath>

#include "core/utils/StringUtils.h"
#include "course/UIVideoPanel.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "resource/RTexture.h"
#include "ui/Toast.h"

namespace Client {

namespace {

constexpr const char* kStartSprite = "Kelmarks/Textures/Video/Video_Start";
constexpr const char* kPauseSprite = "Kelmarks/Textures/Video/Video_Pause";
constexpr const char* kBackSprite = "Kelmarks/Textures/Video/Video_Back";
constexpr const char* kOpenSprite = "Kelmarks/Textures/Video/Video_Open";
constexpr const char* kSmallSprite = "Kelmarks/Textures/Video/Video_Small";
constexpr const char* kBigSprite = "Kelmarks/Textures/Video/Video_Big";
constexpr int64_t kJumpMs = 15000;
constexpr float kIdleSeconds = 10;
constexpr float kHideControlsSeconds = 2;

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

// The same for children looked up by name, which come as plain pointers and may be null.
void SetShown(engine::SceneObject* obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

// Gives null both for a missing object and for one whose transform is not a RectTransform, so
// callers need a single test.
engine::RectTransform* RectOf(engine::SceneObject* obj) {
  return obj ? dynamic_cast<engine::RectTransform*>(&obj->transform()) : nullptr;
}

engine::Image* ImageOf(const engine::Ref<engine::SceneObject>& obj) {
  return obj ? obj->GetComponent<engine::Image>() : nullptr;
}

// Pads to at least two digits and cuts nothing off: 7 gives 07 and 125 gives 125.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// Fractions of a second are cut off, and a negative position counts as 0: 125.7 gives 02:05 and
// 6125 gives 102:05.
std::string UIVideoPanel::PositionText(float seconds) {
  const float t = std::max(0.0f, seconds);
  const int minutes = static_cast<int>(t / 60);
  const int rest = static_cast<int>(std::fmod(t, 60.0f));
  return StringUtils::LinkText({TwoDigits(minutes), ":", TwoDigits(rest)});
}

// Below 600 seconds the minutes have one digit and need the leading zero: 599 gives 09:59, 600
// gives 10:00.
std::string UIVideoPanel::LengthText(int seconds) {
  seconds = std::max(0, seconds);
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  return (seconds < 600 ? "0" : "") + std::to_string(minutes) + ":" + (rest <= 9 ? "0" : "") + std::to_string(rest);
}

// ---- layout ----

void UIVideoPanel::Init() {
  WWindow::Init();
  // Read before the panel is first moved. OpenBackBtn computes both of its targets from this
  // place.
  if (RightObj) _rightObjLocalPosition = RightObj->transform().localPosition();
  LayoutForScreen();
}

void UIVideoPanel::LayoutForScreen() {
  // The casts keep the fraction that a whole-number division would lose. A 1024 by 768 screen
  // gives 1.33 and gets the tall box of 758, while 1920 by 1080 gives 1.78 and gets 532.
  const float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const bool tall = ratio <= 1.34f;
  const float height = tall ? 758.0f : 532.0f;
  if (auto* box = RectOf(VideoKuang.get())) box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  if (VideoBottom)
    if (auto* bottom = RectOf(&VideoBottom->sceneObject()))
      bottom->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  // Wider screens keep the places set in the template; only the taller box needs the side pictures
  // and the layout moved.
  if (!tall) return;
  const std::pair<const char*, engine::Vec2> moved[] = {
      {"imgEffectLeft", {-495, 70}}, {"imgEffectRight", {475, 70}}, {"Layout", {0, 70}}};
  for (const auto& [child, pos] : moved)
    if (auto* rect = RectOf(FrameChild(child))) rect->set_anchoredPosition(pos);
}

engine::SceneObject* UIVideoPanel::FrameChild(const char* child) const {
  if (!MediaRenderTexture) return nullptr;
  engine::Transform* t = MediaRenderTexture->transform().Find(child);
  return t ? &t->sceneObject() : nullptr;
}

engine::SceneObject* UIVideoPanel::ShowUIBtnObj() const {
  // The const_cast only serves the lookup; nothing in the window is changed here.
  engine::Transform* t = const_cast<UIVideoPanel*>(this)->cachedTransform()->Find("ShowUIBtn");
  return t ? &t->sceneObject() : nullptr;
}

void UIVideoPanel::SetSprite(engine::Image* image, const char* path) {
  if (!image) return;
  // A sprite that cannot be loaded leaves the old picture in place.
  if (engine::Sprite* sprite = RTexture::LoadSprite(path)) image->set_sprite(sprite);
}

void UIVideoPanel::SetFrameImage(const char* child, engine::Color color) {
  if (engine::SceneObject* obj = FrameChild(child))
    if (auto* image = obj->GetComponent<engine::Image>()) image->set_color(color);
}

void UIVideoPanel::EnableFrameImage(const char* child, bool enabled) {
  if (engine::SceneObject* obj = FrameChild(child))
    if (auto* image = obj->GetComponent<engine::Image>()) image->set_enabled(enabled);
}

void UIVideoPanel::ShowFrameChild(const char* child, bool shown) { SetShown(FrameChild(child), shown); }

// ---- play, pause, seek ----

void UIVideoPanel::OnPlayButton() {
  if (!MediaPlayer) return;
  engine::MediaControl* control = MediaPlayer->Control();
  if (control->IsPlaying()) control->Pause();
  else control->Play();
  UpdatePlayLook();
}

// A video that cannot play keeps the play look.
void UIVideoPanel::UpdatePlayLook() {
  const bool playing = MediaPlayer && MediaPlayer->Control()->IsPlaying();
  SetSprite(ImageOf(PlayBtn), playing ? kPauseSprite : kStartSprite);
}

void UIVideoPanel::OnPauseButton() {
  if (MediaPlayer && MediaPlayer->Control()->IsPlaying()) MediaPlayer->Control()->Pause();
}

void UIVideoPanel::StopMedia() {
  if (!MediaPlayer) return;
  // Goes through the toggle so that the button changes to the play look along with the pause.
  if (MediaPlayer->Control()->IsPlaying()) OnPlayButton();
  else MediaPlayer->Control()->Pause();
}

// A jump asks the player for the time 15 s back or on as it is; the player
// keeps a time before the start or past the end inside the video.
void UIVideoPanel::OnPlayBack15() {
  if (!MediaPlayer) return;
  engine::MediaControl* control = MediaPlayer->Control();
  control->Seek(control->GetCurrentTimeMs() - kJumpMs);
}

void UIVideoPanel::OnPlayForward15() {
  if (!MediaPlayer) return;
  engine::MediaControl* control = MediaPlayer->Control();
  control->Seek(control->GetCurrentTimeMs() + kJumpMs);
}

void UIVideoPanel::OnVideoSeekSlider() {
  if (!MediaPlayer || !VideoSeekSlider) return;
  const float value = VideoSeekSlider->value();
  // StepProgress stores the position it last gave the slider. An equal value means the user has
  // not moved it, and seeking would only throw the video back to that frame's position.
  if (value == _setVideoSeekSliderValue) return;
  const engine::MediaInfo* info = MediaPlayer->Info();
  if (!info) return;
  // The slider runs from 0 to 1: a value of 0.25 in a video of 240000 ms seeks to 60000 ms.
  MediaPlayer->Control()->Seek(static_cast<int64_t>(value * static_cast<float>(info->GetDurationMs())));
}

void UIVideoPanel::OnVideoSliderDown() {
  if (!MediaPlayer) return;
  // Remembered so that OnVideoSliderUp resumes only a video that was playing; one paused before
  // the drag stays paused.
  _wasPlayingOnScrub = MediaPlayer->Control()->IsPlaying();
  if (_wasPlayingOnScrub) MediaPlayer->Control()->Pause();
  // Seeks at once, so a tap on the bar without a drag moves the video too.
  OnVideoSeekSlider();
}

void UIVideoPanel::OnVideoSliderUp() {
  if (MediaPlayer && _wasPlayingOnScrub) {
    MediaPlayer->Control()->Play();
    _wasPlayingOnScrub = false;
  }
}

void UIVideoPanel::UpdateEndTime(int seconds) {
  if (EndTime) EndTime->set_text(LengthText(seconds));
}

void UIVideoPanel::OnMedioEvent(engine::MediaPlayer*, engine::MediaPlayerEventType type, engine::MediaErrorCode) {
  // The video object appears only when there is a frame to show.
  if (type == engine::MediaPlayerEventType::FirstFrameReady) SetShown(VideoObj, true);
  else if (type == engine::MediaPlayerEventType::Error) {
    Toast::Show(kLoadErrorToast);
    UpdatePlayLook();  // the player stopped: nothing plays
  }
}

// ---- side panel ----

void UIVideoPanel::OpenBackBtn() {
  if (!RightObj) return;
  // The target comes from the saved place, not the present one. A tap in the middle of a slide
  // therefore cannot make the panel drift: it ends either at the saved x or 323 to the right of
  // it.
  engine::Vec3 target = _rightObjLocalPosition;
  if (_isVideoVisible) {
    target.x += 323;
    _isVideoVisible = false;
    SetSprite(BackUpObj.get(), kOpenSprite);
  } else {
    _isVideoVisible = true;
    SetSprite(BackUpObj.get(), kBackSprite);
  }
  // Ends a slide still under way, which would otherwise pull the panel towards the other target.
  _tweener.Kill();
  _tweener = engine::Tweens::LocalMove(RightObj->transform(), target, 0.3f);
  _tweener.SetEase(engine::Ease::InQuad);
}

// Only ever slides the panel away, so a timer that fires after the user has already closed it does
// nothing.
void UIVideoPanel::BackRightObj(int) {
  if (_isVideoVisible) OpenBackBtn();
}

// ---- each frame ----

void UIVideoPanel::OnFrame() {
  const float dt = engine::Time::deltaTime();
  StepIdle(dt);
  StepHideControls(dt);
  StepProgress();
}

void UIVideoPanel::StepIdle(float dt) {
  if (!_startFullScreen) return;
  if (engine::Input::anyKey() || engine::Input::touchCount() > 0) _time = kIdleSeconds;
  const bool playing = MediaPlayer && MediaPlayer->Control()->IsPlaying();
  // Outside full screen the 10 s count only while the video plays; a pause starts them over.
  if (!_isFull && !playing) {
    _time = kIdleSeconds;
    return;
  }
  _time -= dt;
  if (_time > 0) return;
  // Full screen entered by the button leaves _startFullScreen set, so the count can run out here
  // as well and is simply renewed.
  if (_isFull) {
    _time = kIdleSeconds;
  } else {
    FullScreen();
    _startFullScreen = false;
  }
}

void UIVideoPanel::StepHideControls(float dt) {
  // _hideUI stops the countdown once the controls are hidden, until ShowUI clears it.
  if (!_isFull || _hideUI) return;
  _uiTime -= dt;
  if (_uiTime > 0) return;
  // Renewed now, so that the controls stay for another 2 s after ShowUI brings them back.
  _uiTime = kHideControlsSeconds;
  _hideUI = true;
  if (TitleName) TitleName->sceneObject().SetActive(false);
  SetShown(ControlObj, false);
  SetShown(BackBtn, false);
  SetShown(GoToWorkFull, false);
  ShowFrameChild("TopBlackBG", false);
  ShowFrameChild("BottomBlackBG", false);
  SetShown(ShowUIBtnObj(), true);
}

void UIVideoPanel::StepProgress() {
  if (!MediaPlayer) return;
  const engine::MediaInfo* info = MediaPlayer->Info();
  // Without a known length there is no share to compute, and the division below would be by zero.
  if (!info || info->GetDurationMs() <= 0) return;
  const int64_t now = MediaPlayer->Control()->GetCurrentTimeMs();
  // The clamp makes the end exactly 1: a position of 240040 ms in a video of 240000 ms still meets
  // the test below.
  const float p = std::clamp(static_cast<float>(now) / static_cast<float>(info->GetDurationMs()), 0.0f, 1.0f);
  if (p == 1.0f && !_endStop) {
    // The end: the video stays paused and the button shows the play look.
    _endStop = true;
    MediaPlayer->Control()->Pause();
    SetSprite(ImageOf(PlayBtn), kStartSprite);
    // Must come before leaving full screen: the title and the back button hidden by
    // StepHideControls are shown again here, not in LeaveFullScreen.
    if (_hideUI) ShowUI();
    if (_isFull) FullScreen();
  }
  // Stored before the slider moves, and the slider is set without a notice, so playback itself
  // causes no seek in OnVideoSeekSlider.
  _setVideoSeekSliderValue = p;
  if (VideoSeekSlider) VideoSeekSlider->SetValueWithoutNotify(p);
  total = static_cast<float>(now) / 1000.0f;
  preRes = static_cast<int>(total / 60);
  afterRes = static_cast<int>(std::fmod(total, 60.0f));
  pre = TwoDigits(preRes);
  after = TwoDigits(afterRes);
  if (CurrentTime) CurrentTime->set_text(StringUtils::LinkText({pre, ":", after}));
}

// ---- controls in full screen ----

void UIVideoPanel::ShowUI() {
  _hideUI = false;
  if (TitleName) TitleName->sceneObject().SetActive(true);
  SetShown(ControlObj, true);
  SetShown(BackBtn, true);
  // The homework button and the dark bars belong to full screen alone, so outside it the same call
  // hides them.
  SetShown(GoToWorkFull, _isFull);
  ShowFrameChild("TopBlackBG", _isFull);
  ShowFrameChild("BottomBlackBG", _isFull);
  SetShown(ShowUIBtnObj(), false);
}

void UIVideoPanel::FullScreen() {
  if (_isFull) LeaveFullScreen();
  else EnterFullScreen();
}

void UIVideoPanel::EnterFullScreen() {
  if (auto* video = RectOf(VideoObj.get())) {
    // Saved before the video changes its parent, because the offsets are relative to the parent.
    // LeaveFullScreen puts them back.
    _offsetMax = video->offsetMax();
    _offsetMin = video->offsetMin();
    engine::Transform* grand = video->parent() ? video->parent()->parent() : nullptr;
    engine::Transform* full = grand ? grand->Find("VideoKuangFullScreen") : nullptr;
    if (auto* box = full ? RectOf(&full->sceneObject()) : nullptr) {
      video->SetParent(box, false);
      // The negated offsets undo the box's own margins: an offsetMax of (-40, -20) on the box
      // gives the video (40, 20).
      video->set_offsetMax(-box->offsetMax());
      video->set_offsetMin(-box->offsetMin());
    }
  }
  if (ControlObj) {
    engine::Transform& control = ControlObj->transform();
    // Saved before the new parent moves the controls. They keep their x and take the height of the
    // share button, or their own when there is none.
    _controlObjPos = control.position();
    if (ControlMoveTo) control.SetParent(&ControlMoveTo->transform(), false);
    const float y = Share ? Share->transform().position().y : _controlObjPos.y;
    control.set_position({_controlObjPos.x, y, _controlObjPos.z});
  }
  SetShown(HomeWork, false);
  SetShown(GoToWorkFull, true);
  ShowFrameChild("TopBlackBG", true);
  ShowFrameChild("BottomBlackBG", true);
  SetShown(Share, false);
  SetShown(RightObj, false);
  const engine::Color black{0, 0, 0, 1};
  SetFrameImage("BG", black);
  SetFrameImage("imgKuang", black);
  SetFrameImage("imgMask", black);
  EnableFrameImage("imgEffectLeft", false);
  EnableFrameImage("imgEffectRight", false);
  SetSprite(ImageOf(BigBtn), kSmallSprite);
  _isFull = true;
  // Only the background picture of the controls goes; the object stays active, so its buttons
  // remain usable.
  if (auto* image = ImageOf(ControlObj)) image->set_enabled(false);
}

void UIVideoPanel::LeaveFullScreen() {
  if (auto* video = RectOf(VideoObj.get())) {
    engine::Transform* grand = video->parent() ? video->parent()->parent() : nullptr;
    engine::Transform* box = grand ? grand->Find("VideoKuang") : nullptr;
    if (box) video->SetParent(box, false);
    // Set after the change of parent, since the saved offsets were measured in the normal box.
    video->set_offsetMax(_offsetMax);
    video->set_offsetMin(_offsetMin);
  }
  if (ControlObj) {
    if (VideoKuang) ControlObj->transform().SetParent(&VideoKuang->transform(), false);
    ControlObj->transform().set_position(_controlObjPos);
  }
  SetShown(HomeWork, true);
  SetShown(GoToWorkFull, false);
  ShowFrameChild("TopBlackBG", false);
  ShowFrameChild("BottomBlackBG", false);
  // Share depends on the section, so it is worked out afresh instead of simply being shown again.
  const std::shared_ptr<LessonSectionData> section = SectionAt(_playIndex);
  SetShown(Share, section && section->isClockin != 0);
  SetShown(RightObj, true);
  const engine::Color white{1, 1, 1, 1};
  SetFrameImage("BG", white);
  SetFrameImage("imgKuang", white);
  SetFrameImage("imgMask", engine::Color{93.0f / 255.0f, 169.0f / 255.0f, 1, 1});
  EnableFrameImage("imgEffectLeft", true);
  EnableFrameImage("imgEffectRight", true);
  SetSprite(ImageOf(BigBtn), kBigSprite);
  // Arms the idle switch again with a full 10 s, since StepIdle disarms it after switching to full
  // screen.
  _startFullScreen = true;
  _isFull = false;
  _time = kIdleSeconds;
  SetShown(ShowUIBtnObj(), false);
  if (auto* image = ImageOf(ControlObj)) image->set_enabled(true);
}

}  // namespace Client
