#pragma once
// The video player: a component that opens one media item (an absolute path or
// a URL), plays, pauses, stops and seeks it, and reports what happens through
// its event list; beside it a display component that shows the picture and can
// be switched on and off.
//
// The installed decoder opens an item as a stream (IVideoStream), which may
// take a while (a network address): the player asks it each frame. Events are
// raised from the player's own frame step, so handlers run on the main thread,
// never inside the call that caused them. An open refused at once raises the
// error event in the next frame; a good open raises the media information,
// ready, started (with automatic start) and first-frame events in the frame in
// which the stream has opened.
//
// The playing position follows the engine's unscaled clock while the item
// plays, or the item's sound as the mixer plays it when the stream has a
// sound clock; it stops at the item's length, where the item no longer plays
// and the finished event is raised (or, looping, goes on from the start). While
// the stream has no picture ready for the position (buffering), the position
// holds and the stalled event is raised, unstalled when pictures come again.
// The picture due at the position goes into the player's texture once per
// frame (a decoder that needs no waiting gives none and the display shows the
// display's own colour). A stream that fails after its open raises the error
// event with DecodeFailed and stops.
//
// Without an installed decoder (the engine's default) every open is refused
// with "no video decoder", logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine {

class Texture2D;
class RawImage;

enum class MediaPathType : int { AbsolutePathOrURL = 0 };
enum class MediaPlayerEventType : int {
  MetaDataReady = 0,
  ReadyToPlay = 1,
  Started = 2,
  FirstFrameReady = 3,
  FinishedPlaying = 4,
  Closing = 5,
  Error = 6,
  Stalled = 7,
  Unstalled = 8,
};
enum class MediaErrorCode : int { None = 0, LoadFailed = 100, DecodeFailed = 200 };

// A decoded picture: RGBA8 rows, row 0 at the bottom, and its time in the item.
struct VideoPicture {
  int width = 0;
  int height = 0;
  int64_t timeMs = 0;
  std::vector<uint8_t> pixels;
};

enum class VideoStreamState { Opening, Ready, Failed };

// One opened item as the player drives it; called on the main thread only.
class IVideoStream {
 public:
  virtual ~IVideoStream() = default;
  // Opening until the item's information is read; Failed for good after an
  // error (then error() says why).
  virtual VideoStreamState state() const = 0;
  virtual std::string error() const = 0;
  // Valid once Ready: the item's length, absent when the item has none.
  virtual std::optional<int64_t> durationMs() const = 0;
  // Gives the stream up to `seconds` of real time to decide its open (a host
  // that must be deterministic waits; others do not call it).
  virtual void WaitOpened(double /*seconds*/) {}
  // Told of every seek as asked (the player keeps its own position inside the item).
  virtual void Seek(int64_t timeMs) = 0;
  // Stopped: back to the start (not a seek the user asked for).
  virtual void Stopped() { Seek(0); }
  virtual void SetPlaying(bool /*playing*/) {}
  // The newest picture due at `timeMs` that was not given before, into `into`
  // (its old pixels may be reused); false when none is due. With `wait`, waits
  // (a bounded while) until what is due at that time is known.
  virtual bool TakePicture(int64_t /*timeMs*/, bool /*wait*/, VideoPicture& /*into*/) { return false; }
  // Whether the stream gives pictures at all (a test decoder's does not).
  virtual bool givesPictures() const { return false; }
  // No picture is ready beyond the last one given while the item goes on.
  virtual bool buffering() const { return false; }
  // The item's time heard so far, for an item whose sound the mixer plays.
  virtual std::optional<int64_t> audioClockMs() const { return std::nullopt; }
};

class IVideoDecoder {
 public:
  virtual ~IVideoDecoder() = default;
  // Never null: a refusal is a stream that failed.
  virtual std::unique_ptr<IVideoStream> Open(const std::string& path) = 0;
  // Whether the player waits for each picture (frames by the game clock, deterministic).
  virtual bool lockstep() const { return false; }
};

class VideoDecoder {
 public:
  static IVideoDecoder& Get();
  // nullptr restores the default (every open refused).
  static void Install(std::shared_ptr<IVideoDecoder> decoder);
};

// A stream whose open has been decided at once (refusals, test decoders).
class DecidedVideoStream : public IVideoStream {
 public:
  DecidedVideoStream(bool ok, std::string error, std::optional<int64_t> durationMs)
      : ok_(ok), error_(std::move(error)), durationMs_(durationMs) {}
  VideoStreamState state() const override { return ok_ ? VideoStreamState::Ready : VideoStreamState::Failed; }
  std::string error() const override { return error_; }
  std::optional<int64_t> durationMs() const override { return durationMs_; }
  void Seek(int64_t) override {}
  void Stopped() override {}

 private:
  bool ok_;
  std::string error_;
  std::optional<int64_t> durationMs_;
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
  // Playing, but waiting for the decoder.
  bool IsBuffering() const;
  bool IsFinished() const;
  int64_t GetCurrentTimeMs() const;
  // Kept inside the item: at least 0, at most its length when known.
  void Seek(int64_t timeMs);
  void SetLooping(bool looping);
  bool IsLooping() const;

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

  MediaPlayer();
  ~MediaPlayer() override;

  // Opens the item (closing the one before); false when the decoder refused it at once.
  bool OpenMedia(MediaPathType pathType, const std::string& path, bool autoPlay);
  void CloseMedia();

  MediaControl* Control() { return &control_; }
  // Null while no item with media information is open.
  const MediaInfo* Info() const { return info_ ? &*info_ : nullptr; }
  MediaPlayerEvents& Events() { return events_; }
  const std::string& path() const { return path_; }
  // The current picture; null before the first one of the item.
  Texture2D* texture() const { return hasPicture_ ? texture_.get() : nullptr; }
  // How many pictures went into the texture since the item opened.
  int64_t picturesShown() const { return picturesShown_; }

  void OnFrame() override;

 private:
  friend class MediaControl;
  void Raise(MediaPlayerEventType type, MediaErrorCode code = MediaErrorCode::None);
  void Opened();
  void Failed(MediaErrorCode code);
  void Advance();
  void ShowDuePicture(bool wait);
  void SetBuffering(bool buffering);
  bool AtEnd() const;

  MediaControl control_;
  MediaPlayerEvents events_;
  std::unique_ptr<IVideoStream> stream_;
  std::optional<MediaInfo> info_;
  std::string path_;
  bool lockstep_ = false;
  bool open_ = false;
  bool opening_ = false;
  bool playing_ = false;
  bool finished_ = false;
  bool looping_ = false;
  bool buffering_ = false;
  double positionMs_ = 0;
  bool firstFramePending_ = false;
  bool errorPending_ = false;
  bool startedPending_ = false;
  std::unique_ptr<Texture2D> texture_;
  VideoPicture picture_;
  bool hasPicture_ = false;
  int64_t picturesShown_ = 0;
};

// The player's picture on a UI object's raw image; switched off it shows nothing.
// Before the item's first picture the raw image shows its own colour.
class MediaDisplay : public SceneBehaviour {
 public:
  static constexpr const char* kTypeName = "MediaDisplay";
  Ref<MediaPlayer> player;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  RawImage* Target();
  // The raw image's colour from its template, given back before a picture comes.
  std::optional<Color> ownColour_;
};

}  // namespace engine
