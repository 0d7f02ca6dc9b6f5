#pragma once
// The plain video window: one video from an address, with a play/pause
// button, 15 s jumps, a seek slider and a position label (the lesson video
// window's controls without its end handling, idle timer and full screen).
// Opened by the script package with a VideoData.

#include <memory>
#include <string>

#include "engine/kits/MediaPlayer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/WWindow.h"

namespace Client {

class VideoData {
 public:
  // An absolute path or URL.
  std::string Url;
};

class UIPlayVideoPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIPlayVideoPanel";
  static constexpr const char* kLoadingWindow = "Kelmarks/UI/Common/UILoadingWindow";

  void OnShow() override;
  void OnFrame() override;

  void OnPlayButton();
  void OnPauseButton();
  void OnPlayBack15();
  void OnPlayForward15();
  void OnVideoSeekSlider();
  void OnVideoSliderDown();
  void OnVideoSliderUp();
  void Exit();

  engine::Ref<engine::MediaPlayer> MediaPlayer;
  engine::Ref<engine::SceneObject> MediaRenderTexture;
  engine::Ref<engine::Slider> VideoSeekSlider;
  engine::Ref<engine::SceneObject> PlayBtn;
  engine::Ref<engine::Text> CurrentTime;
  std::shared_ptr<VideoData> _videoData;
  float _setVideoSeekSliderValue = 0;
  bool _wasPlayingOnScrub = false;
  float total = 0;
  int preRes = 0;
  int afterRes = 0;
  std::string pre;
  std::string after;

 private:
  void OpenVideo();
};

}  // namespace Client
