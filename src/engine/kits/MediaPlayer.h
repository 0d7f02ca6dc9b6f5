#pragma once
// The video player: a component that opens one media item (an absolute path or
// a URL), plays, pauses, stops and seeks it, and reports what happens through
// its event list; beside it a display component that shows the picture and can
// be switched on and off.
//
// The playing position follows the engine's unscaled clock while the item
// plays and stops at its length (the item then no longer plays and the
// finished event is raised). Events are raised from the player's own frame
// step, so handlers run on the main thread, never inside the call that caused
// them: the first frame is ready one frame after a good open, an open the
// decoder refuses raises the error event in the next frame.
//
// The decoding itself is the installed decoder's; without one installed (this
// machine has no video decoder) every open is refused with "no video decoder",
// logged.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

enum class MediaPathType : int { AbsolutePathOrURL = 0 };
enum class MediaPlayerEventType : int { MetaDataReady = 0, ReadyToPlay = 1, Started = 2, FirstFrameReady = 3, FinishedPlaying = 4, Closing = 5, Error = 6 };
enum class MediaErrorCode : int { None = 0, LoadFailed = 100, DecodeFailed = 200 };

// What a decoder answers to an open.
struct VideoOpenResult {
  bool ok = false;
  std::string error;
  // The item's length; absent when the item carries no media information.
  std::optional<int64_t> durationMs;
};

class IVideoDecoder {
 public:
  virtual ~IVideoDecoder() = default;
  virtual VideoOpenResult Open(const std::string& path) = 0;
  // Told of every seek as asked (before the player keeps it inside the item).
  virtual void Seeked(const std::string& path, int64_t timeMs) = 0;
};

class VideoDecoder {
 public:
  static IVideoDecoder& Get();
  // nullptr restores the default (every open refused).
  static void Install(std::shared_ptr<IVideoDecoder> decoder);
};

class MediaPlayer;

// The media information of an opened item.
class MediaInfo {
 public:
  explicit MediaInfo(int64_t durationMs) : durationMs_(durationMs) {}
  int64_t GetDurationMs() const { return durationMs_; }

 private:
  int64_t durationMs_;
};

// The player's controls.
class MediaControl {
 public:
  explicit MediaControl(MediaPlayer& player) : player_(player) {}
  void Play();
  void Pause();
  // Pauses and goes back to the start.
  void Stop();
  bool IsPlaying() const;
  int64_t GetCurrentTimeMs() const;
  // Kept inside the item: at least 0, at most its length when known.
  void Seek(int64_t timeMs);

 private:
  MediaPlayer& player_;
};

class MediaPlayerEvents {
 public:
  using Handler = std::function<void(MediaPlayer*, MediaPlayerEventType, MediaErrorCode)>;
  void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
  void RemoveAllListeners() { handlers_.clear(); }
  size_t listenerCount() const { return handlers_.size(); }
  void Invoke(MediaPlayer* player, MediaPlayerEventType type, MediaErrorCode code);

 private:
  std::vector<Handler> handlers_;
};

class MediaPlayer : public SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "MediaPlayer";

  MediaPlayer() : control_(*this) {}

  // Opens the item (closing the one before); false when the decoder refused it.
  bool OpenMedia(MediaPathType pathType, const std::string& path, bool autoPlay);
  void CloseMedia();

  MediaControl* Control() { return &control_; }
  // Null while no item with media information is open.
  const MediaInfo* Info() const { return info_ ? &*info_ : nullptr; }
  MediaPlayerEvents& Events() { return events_; }
  const std::string& path() const { return path_; }

  void OnFrame() override;

 private:
  friend class MediaControl;
  void Raise(MediaPlayerEventType type, MediaErrorCode code = MediaErrorCode::None);

  MediaControl control_;
  MediaPlayerEvents events_;
  std::optional<MediaInfo> info_;
  std::string path_;
  bool open_ = false;
  bool playing_ = false;
  double positionMs_ = 0;
  bool firstFramePending_ = false;
  bool errorPending_ = false;
  bool startedPending_ = false;
};

// The player's picture on a UI object; switched off it shows nothing.
class MediaDisplay : public SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "MediaDisplay";
  Ref<MediaPlayer> player;
};

}  // namespace engine
