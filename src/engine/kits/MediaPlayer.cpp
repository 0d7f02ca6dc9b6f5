/*
 * Turns a decoder's stream into a playing position, a texture and a series of events. OpenMedia
 * gets the stream and sets flags; OnFrame then acts on them, first settling the open, in later
 * frames moving the position, then taking the picture due there. The controls change the same
 * flags and position directly, and the next frame step goes on from what they left. The display
 * reads only the player's texture, in its own late-frame step.
 */
#include "engine/kits/MediaPlayer.h"

#include <algorithm>
#include <mutex>

#include "engine/assets/Texture2D.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// How long a deterministic host waits for an open to be decided.
constexpr double kLockstepOpenSeconds = 20;

// Refuses by giving a stream that has already failed, not null, which lets OpenMedia log the
// reason from error().
class NoVideoDecoder final : public IVideoDecoder {
 public:
  std::unique_ptr<IVideoStream> Open(const std::string&) override {
    return std::make_unique<DecidedVideoStream>(false, "no video decoder", std::nullopt);
  }
};

std::mutex g_mutex;
std::shared_ptr<IVideoDecoder> g_decoder;

// The caller's shared pointer keeps the decoder alive through a call even if Install replaces it
// meanwhile.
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
  // A listener added by a handler first hears the next event. After a RemoveAllListeners from a
  // handler, the rest of the copy is still called.
  for (const auto& h : handlers)
    if (h) h(player, type, code);
}

// ---- controls ----

void MediaControl::Play() {
  if (!player_.open_) return;
  // A finished item has to be moved by Seek or Stop before it plays again: with a length of 5000
  // ms and the position at 5000, the call ends here unless looping is on.
  if (player_.AtEnd() && !player_.looping_) return;
  player_.playing_ = true;
  if (player_.stream_) player_.stream_->SetPlaying(true);
}

void MediaControl::Pause() {
  player_.playing_ = false;
  if (player_.stream_) player_.stream_->SetPlaying(false);
  // A paused item does not wait for the decoder, so a stall under way ends here.
  player_.SetBuffering(false);
}

void MediaControl::Stop() {
  Pause();
  // The stream is told by Stopped, not Seek, so it can tell a stop from a seek that was asked for.
  // The item stays open and Play starts it from 0.
  if (player_.stream_) player_.stream_->Stopped();
  player_.positionMs_ = 0;
  player_.finished_ = false;
}

bool MediaControl::IsPlaying() const { return player_.playing_; }
bool MediaControl::IsBuffering() const { return player_.buffering_; }
bool MediaControl::IsFinished() const { return player_.finished_; }

int64_t MediaControl::GetCurrentTimeMs() const { return static_cast<int64_t>(player_.positionMs_); }

void MediaControl::Seek(int64_t timeMs) {
  if (!player_.open_ || !player_.stream_) return;
  player_.stream_->Seek(timeMs);
  // The stream was given the time as asked; only the player's position is limited. With a length
  // of 10000 ms, a seek to -500 gives 0 and one to 12000 gives 10000. Without a known length there
  // is no upper limit.
  double target = std::max<double>(0, static_cast<double>(timeMs));
  if (player_.info_) target = std::min<double>(target, static_cast<double>(player_.info_->GetDurationMs()));
  player_.positionMs_ = target;
  player_.finished_ = false;
}

void MediaControl::SetLooping(bool looping) { player_.looping_ = looping; }
bool MediaControl::IsLooping() const { return player_.looping_; }

// ---- the player ----

MediaPlayer::MediaPlayer() : control_(*this), texture_(std::make_unique<Texture2D>()) {}

MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::OpenMedia(MediaPathType, const std::string& path, bool autoPlay) {
  CloseMedia();
  path_ = path;
  // Held for the whole call, so an Install on another thread cannot free the decoder during Open.
  std::shared_ptr<IVideoDecoder> decoder = Current();
  lockstep_ = decoder->lockstep();
  stream_ = decoder->Open(path);
  if (!stream_ || stream_->state() == VideoStreamState::Failed) {
    Log::Warning("video " + path + " cannot be opened: " + (stream_ ? stream_->error() : "no stream"));
    stream_.reset();
    // OnFrame reports this later. CloseMedia clears the flag, so opening another item before the
    // next frame drops this error.
    errorPending_ = true;
    return false;
  }
  open_ = true;
  playing_ = autoPlay;
  startedPending_ = autoPlay;
  stream_->SetPlaying(autoPlay);
  // Set even for a stream that is Ready already: the opening events then still come from OnFrame,
  // not from this call.
  opening_ = true;
  if (stream_->state() == VideoStreamState::Ready) {
    // A length known this early lets Info and the upper limit of Seek work before the first frame
    // step.
    if (auto d = stream_->durationMs()) info_.emplace(*d);
  }
  return true;
}

// Listeners and the looping setting survive a close. The texture object stays too, but with
// hasPicture_ cleared texture() gives null until the next item's first picture.
void MediaPlayer::CloseMedia() {
  stream_.reset();
  open_ = opening_ = playing_ = finished_ = buffering_ = false;
  positionMs_ = 0;
  info_.reset();
  firstFramePending_ = errorPending_ = startedPending_ = false;
  hasPicture_ = false;
  picturesShown_ = 0;
}

void MediaPlayer::Raise(MediaPlayerEventType type, MediaErrorCode code) { events_.Invoke(this, type, code); }

// An item without a known length is never at its end, so it neither finishes nor loops by
// position.
bool MediaPlayer::AtEnd() const { return info_ && positionMs_ >= static_cast<double>(info_->GetDurationMs()); }

// The error text is logged before the stream that holds it is released. The flags are cleared
// before the event is raised, so a handler can open another item without this method undoing it.
void MediaPlayer::Failed(MediaErrorCode code) {
  Log::Warning("video " + path_ + (code == MediaErrorCode::LoadFailed ? " cannot be opened: " : " cannot be played: ") +
               (stream_ ? stream_->error() : std::string()));
  stream_.reset();
  open_ = opening_ = playing_ = buffering_ = false;
  Raise(MediaPlayerEventType::Error, code);
}

void MediaPlayer::Opened() {
  opening_ = false;
  // Still empty if the length was unknown in OpenMedia. It is filled before MetaDataReady, so that
  // handlers find it through Info.
  if (!info_)
    if (auto d = stream_->durationMs()) info_.emplace(*d);
  Raise(MediaPlayerEventType::MetaDataReady);
  Raise(MediaPlayerEventType::ReadyToPlay);
  if (startedPending_) {
    startedPending_ = false;
    Raise(MediaPlayerEventType::Started);
  }
  firstFramePending_ = true;
}

void MediaPlayer::SetBuffering(bool buffering) {
  // Only a change raises an event: a stall of many frames gives one Stalled and one Unstalled.
  if (buffering == buffering_) return;
  buffering_ = buffering;
  Raise(buffering ? MediaPlayerEventType::Stalled : MediaPlayerEventType::Unstalled);
}

void MediaPlayer::ShowDuePicture(bool wait) {
  if (!stream_) return;
  if (!stream_->TakePicture(static_cast<int64_t>(positionMs_), wait, picture_)) return;
  // The texture takes the picture's pixels and gives its old ones for the next picture.
  texture_->AdoptPixels(picture_.width, picture_.height, picture_.pixels);
  hasPicture_ = true;
  ++picturesShown_;
}

void MediaPlayer::Advance() {
  const double before = positionMs_;
  // Seconds to milliseconds: a frame of 0.016 s takes the position from 1000 to about 1016.
  double next = positionMs_ + static_cast<double>(Time::unscaledDeltaTime()) * 1000.0;
  // In lockstep the frame clock alone moves the position; sound and decoding speed, which vary
  // from run to run, are left out.
  if (!lockstep_) {
    if (auto heard = stream_->audioClockMs()) next = static_cast<double>(*heard);
    // Nothing decoded for the time ahead: the position waits for the decoder.
    const bool behind = stream_->buffering() && !AtEnd();
    SetBuffering(behind);
    if (behind) next = before;
  }
  // The position never steps back here: if the sound clock says 980 while the position is 1000, it
  // stays at 1000 until the sound has caught up.
  positionMs_ = std::max(before, next);
  if (info_ && positionMs_ >= static_cast<double>(info_->GetDurationMs())) {
    // Cuts off the overshoot: 9990 plus 16 in an item of 10000 ms ends at 10000.
    positionMs_ = static_cast<double>(info_->GetDurationMs());
    if (looping_) {
      // The overshoot is dropped, playing_ stays set and no FinishedPlaying is raised, so a
      // looping item never counts as finished.
      control_.Seek(0);
      return;
    }
    playing_ = false;
    finished_ = true;
    stream_->SetPlaying(false);
    SetBuffering(false);
    Raise(MediaPlayerEventType::FinishedPlaying);
  }
}

void MediaPlayer::OnFrame() {
  if (errorPending_) {
    errorPending_ = false;
    Raise(MediaPlayerEventType::Error, MediaErrorCode::LoadFailed);
    return;
  }
  if (!open_ || !stream_) return;
  if (opening_) {
    // Holds the frame until the open is decided or the time is up, so the item does not open in a
    // different frame on each run. If it is still undecided, the next frame waits again.
    if (lockstep_) stream_->WaitOpened(kLockstepOpenSeconds);
    switch (stream_->state()) {
      case VideoStreamState::Opening:
        return;
      case VideoStreamState::Failed:
        Failed(MediaErrorCode::LoadFailed);
        return;
      case VideoStreamState::Ready:
        // Advance is skipped in this frame, so the first picture is asked for at the starting
        // position, 0 unless a Seek moved it.
        Opened();
        break;
    }
  } else if (playing_) {
    Advance();
  }
  if (!stream_) return;  // a handler closed it
  // Also runs while paused, so a seek made during a pause can bring up its picture.
  ShowDuePicture(lockstep_);
  // Tested after the picture is taken, so one that came just before the failure still reaches the
  // texture.
  if (stream_->state() == VideoStreamState::Failed) {
    Failed(MediaErrorCode::DecodeFailed);
    return;
  }
  // A stream that gives no pictures would never set hasPicture_, so its event does not wait for
  // one.
  if (firstFramePending_ && (hasPicture_ || !stream_->givesPictures())) {
    firstFramePending_ = false;
    Raise(MediaPlayerEventType::FirstFrameReady);
  }
}

// ---- the display ----

RawImage* MediaDisplay::Target() { return sceneObject().GetComponent<RawImage>(); }

void MediaDisplay::OnEnabled() {
  if (RawImage* image = Target()) image->set_enabled(true);
}

void MediaDisplay::OnDisabled() {
  if (RawImage* image = Target()) image->set_enabled(false);
}

void MediaDisplay::OnLateFrame() {
  RawImage* image = Target();
  if (!image) return;
  Texture2D* picture = player ? player->texture() : nullptr;
  if (picture) {
    // Saved before white replaces it, and only once; saving again in a later frame would store the
    // white.
    if (!ownColour_) ownColour_ = image->color();
    if (image->texture() != picture) image->set_texture(picture);
    if (image->color() != Color::white()) image->set_color(Color::white());
  } else if (image->texture() || ownColour_) {
    // Runs when the picture goes away. It leaves no texture and no saved colour, so the following
    // frames skip it.
    image->set_texture(nullptr);
    if (ownColour_) image->set_color(*ownColour_);
    ownColour_.reset();
  }
}

}  // namespace engine
