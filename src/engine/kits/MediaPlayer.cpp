#include "engine/kits/MediaPlayer.h"

#include <algorithm>
#include <mutex>

#include "engine/scene/Log.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

class NoVideoDecoder final : public IVideoDecoder {
 public:
  VideoOpenResult Open(const std::string&) override { return {false, "no video decoder", std::nullopt}; }
  void Seeked(const std::string&, int64_t) override {}
};

std::mutex g_mutex;
std::shared_ptr<IVideoDecoder> g_decoder;

std::shared_ptr<IVideoDecoder> Current() {
  static auto none = std::make_shared<NoVideoDecoder>();
  std::lock_guard lock(g_mutex);
  return g_decoder ? g_decoder : none;
}

}  // namespace

IVideoDecoder& VideoDecoder::Get() { return *Current(); }

void VideoDecoder::Install(std::shared_ptr<IVideoDecoder> decoder) {
  std::lock_guard lock(g_mutex);
  g_decoder = std::move(decoder);
}

void MediaPlayerEvents::Invoke(MediaPlayer* player, MediaPlayerEventType type, MediaErrorCode code) {
  // A handler may change the list: call a copy.
  const auto handlers = handlers_;
  for (const auto& h : handlers)
    if (h) h(player, type, code);
}

void MediaControl::Play() {
  if (!player_.open_ || !player_.info_) {
    if (player_.open_) player_.playing_ = true;
    return;
  }
  if (player_.positionMs_ >= static_cast<double>(player_.info_->GetDurationMs())) return;
  player_.playing_ = true;
}

void MediaControl::Pause() { player_.playing_ = false; }

void MediaControl::Stop() {
  player_.playing_ = false;
  player_.positionMs_ = 0;
}

bool MediaControl::IsPlaying() const { return player_.playing_; }

int64_t MediaControl::GetCurrentTimeMs() const { return static_cast<int64_t>(player_.positionMs_); }

void MediaControl::Seek(int64_t timeMs) {
  if (!player_.open_) return;
  Current()->Seeked(player_.path_, timeMs);
  double target = std::max<double>(0, static_cast<double>(timeMs));
  if (player_.info_) target = std::min<double>(target, static_cast<double>(player_.info_->GetDurationMs()));
  player_.positionMs_ = target;
}

bool MediaPlayer::OpenMedia(MediaPathType, const std::string& path, bool autoPlay) {
  CloseMedia();
  path_ = path;
  VideoOpenResult result = Current()->Open(path);
  if (!result.ok) {
    Log::Warning("video " + path + " cannot be opened: " + result.error);
    errorPending_ = true;
    return false;
  }
  open_ = true;
  if (result.durationMs) info_.emplace(*result.durationMs);
  firstFramePending_ = true;
  startedPending_ = autoPlay;
  playing_ = autoPlay;
  return true;
}

void MediaPlayer::CloseMedia() {
  open_ = false;
  playing_ = false;
  positionMs_ = 0;
  info_.reset();
  firstFramePending_ = errorPending_ = startedPending_ = false;
}

void MediaPlayer::Raise(MediaPlayerEventType type, MediaErrorCode code) { events_.Invoke(this, type, code); }

void MediaPlayer::OnFrame() {
  if (errorPending_) {
    errorPending_ = false;
    Raise(MediaPlayerEventType::Error, MediaErrorCode::LoadFailed);
    return;
  }
  if (!open_) return;
  if (firstFramePending_) {
    // The first frame is decoded in the frame after the open; playing starts from there.
    firstFramePending_ = false;
    Raise(MediaPlayerEventType::MetaDataReady);
    Raise(MediaPlayerEventType::ReadyToPlay);
    if (startedPending_) {
      startedPending_ = false;
      Raise(MediaPlayerEventType::Started);
    }
    Raise(MediaPlayerEventType::FirstFrameReady);
    return;
  }
  if (!playing_) return;
  positionMs_ += static_cast<double>(Time::unscaledDeltaTime()) * 1000.0;
  if (info_ && positionMs_ >= static_cast<double>(info_->GetDurationMs())) {
    positionMs_ = static_cast<double>(info_->GetDurationMs());
    playing_ = false;
    Raise(MediaPlayerEventType::FinishedPlaying);
  }
}

}  // namespace engine
