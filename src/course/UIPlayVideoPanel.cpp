/*
 * Plays one video from the address in the window parameter and keeps a seek slider and a time
 * label in step with it. OnShow takes the parameter and opens the video, which starts at once. The
 * handlers then work on the player directly, and OnFrame reads the player's position back into the
 * controls. The slider is thus both output and input: _setVideoSeekSliderValue holds the last
 * value written by OnFrame, so that a seek is made only for a value that differs from it.
 */
#include "course/UIPlayVideoPanel.h"

#include <algorithm>
#include <cmath>

#include "core/utils/StringUtils.h"
#include "resource/RTexture.h"
#include "ui/UIManager.h"

namespace Client {

namespace {

constexpr int64_t kJumpMs = 15000;

// 7 gives "07" and 12 gives "12"; a number above 99 keeps all its digits, so long videos still
// show their full minutes.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

void SetPlayLook(const engine::Ref<engine::SceneObject>& button, const char* path) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::Image>())
    if (engine::Sprite* sprite = RTexture::LoadSprite(path)) image->set_sprite(sprite);
}

}  // namespace

void UIPlayVideoPanel::OnShow() {
  UIManager::HideWindow(kLoadingWindow);
  const auto* data = std::any_cast<std::shared_ptr<VideoData>>(&m_Param_);
  _videoData = data ? *data : nullptr;
  OpenVideo();
}

void UIPlayVideoPanel::OpenVideo() {
  if (!_videoData || !MediaPlayer) return;
  MediaPlayer->OpenMedia(engine::MediaPathType::AbsolutePathOrURL, _videoData->Url, true);
  MediaPlayer->Control()->Play();
  if (MediaRenderTexture) MediaRenderTexture->SetActive(true);
}

void UIPlayVideoPanel::OnPlayButton() {
  if (!MediaPlayer) return;
  engine::MediaControl* control = MediaPlayer->Control();
  if (control->IsPlaying()) control->Pause();
  else control->Play();
  // The look follows what the player does: a video that cannot play keeps the play look.
  SetPlayLook(PlayBtn, control->IsPlaying() ? "Kelmarks/Textures/Video/Video_Pause" : "Kelmarks/Textures/Video/Video_Start");
}

void UIPlayVideoPanel::OnPauseButton() {
  if (MediaPlayer && MediaPlayer->Control()->IsPlaying()) MediaPlayer->Control()->Pause();
}

// The jumps ask the player for the time as it is, also before the start or
// past the end (the player keeps it inside the video).
void UIPlayVideoPanel::OnPlayBack15() {
  if (!MediaPlayer) return;
  engine::MediaControl* control = MediaPlayer->Control();
  control->Seek(control->GetCurrentTimeMs() - kJumpMs);
}

void UIPlayVideoPanel::OnPlayForward15() {
  if (!MediaPlayer) return;
  engine::MediaControl* control = MediaPlayer->Control();
  control->Seek(control->GetCurrentTimeMs() + kJumpMs);
}

void UIPlayVideoPanel::OnVideoSeekSlider() {
  if (!MediaPlayer || !VideoSeekSlider) return;
  const float value = VideoSeekSlider->value();
  const engine::MediaInfo* info = MediaPlayer->Info();
  // A value equal to the one OnFrame wrote is no move by the user, and seeking to it would only
  // disturb playback. Without media info there is no duration to scale by. With 0.25 on a video of
  // 200000 ms the seek goes to 50000 ms.
  if (value == _setVideoSeekSliderValue || !info) return;
  MediaPlayer->Control()->Seek(static_cast<int64_t>(value * static_cast<float>(info->GetDurationMs())));
}

void UIPlayVideoPanel::OnVideoSliderDown() {
  if (!MediaPlayer) return;
  // The state is kept before the pause, since OnVideoSliderUp resumes only a video that was
  // playing when the drag began.
  _wasPlayingOnScrub = MediaPlayer->Control()->IsPlaying();
  if (_wasPlayingOnScrub) MediaPlayer->Control()->Pause();
  OnVideoSeekSlider();
}

void UIPlayVideoPanel::OnVideoSliderUp() {
  if (MediaPlayer && _wasPlayingOnScrub) {
    MediaPlayer->Control()->Play();
    _wasPlayingOnScrub = false;
  }
}

void UIPlayVideoPanel::OnFrame() {
  if (!MediaPlayer) return;
  const engine::MediaInfo* info = MediaPlayer->Info();
  // A duration of zero or less would make the division below meaningless, so slider and label stay
  // as they are until the length is known.
  if (!info || info->GetDurationMs() <= 0) return;
  const int64_t now = MediaPlayer->Control()->GetCurrentTimeMs();
  const float p = std::clamp(static_cast<float>(now) / static_cast<float>(info->GetDurationMs()), 0.0f, 1.0f);
  _setVideoSeekSliderValue = p;
  if (VideoSeekSlider) VideoSeekSlider->SetValueWithoutNotify(p);
  // The label counts whole seconds, cut off and not rounded: 75900 ms gives 75.9 s, then 1 minute
  // and 15 seconds, shown as "01:15".
  total = static_cast<float>(now) / 1000.0f;
  preRes = static_cast<int>(total / 60);
  afterRes = static_cast<int>(std::fmod(total, 60.0f));
  pre = TwoDigits(preRes);
  after = TwoDigits(afterRes);
  if (CurrentTime) CurrentTime->set_text(StringUtils::LinkText({pre, ":", after}));
}

void UIPlayVideoPanel::Exit() {
  OnPlayButton();
  if (MediaPlayer && MediaPlayer->Control()) {
    MediaPlayer->Control()->Stop();
    if (MediaRenderTexture) MediaRenderTexture->SetActive(false);
  }
  ToBack();
}

}  // namespace Client
