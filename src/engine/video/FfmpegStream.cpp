// The stream the player drives: a decoding thread that opens the item and
// keeps up to `queuedPictures` pictures ahead in a queue, the sound going to
// the mixer through an AudioRing. A seek empties the queue and the ring and
// tells the thread, whose pictures of before the seek are dropped by their
// serial. A failure after the open waits behind the pictures decoded before
// it, so that the player shows them first.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/IAudioBackend.h"
#include "engine/video/AudioRing.h"
#include "engine/video/FfmpegSource.h"
#include "engine/video/FfmpegVideo.h"

namespace engine::video {

namespace {

// How long the player waits for a picture in lockstep before it goes on without.
constexpr double kLockstepPictureSeconds = 10;
// Seconds of sound the ring holds at most.
constexpr double kSoundCapSeconds = 4;

class FfmpegStream final : public IVideoStream {
 public:
  FfmpegStream(std::string url, std::shared_ptr<const std::vector<uint8_t>> bytes, const FfmpegVideoOptions& options)
      : options_(options),
        ring_(std::make_shared<AudioRing>(Audio::backend().feedFormat(), kSoundCapSeconds)) {
    Audio::backend().AddFeed(ring_);
    Audio::EnsureUpdating();  // the mixer pulls the feed each frame
    thread_ = std::thread([this, url = std::move(url), bytes = std::move(bytes)]() mutable {
      Run(std::move(url), std::move(bytes));
    });
  }

  ~FfmpegStream() override {
    stop_ = true;
    {
      std::lock_guard lock(mutex_);
      changed_.notify_all();
    }
    thread_.join();
    Audio::backend().RemoveFeed(ring_.get());
  }

  VideoStreamState state() const override {
    std::lock_guard lock(mutex_);
    if (opening_) return VideoStreamState::Opening;
    if (!failure_.empty() && (openFailed_ || queue_.empty())) return VideoStreamState::Failed;
    return VideoStreamState::Ready;
  }
  std::string error() const override {
    std::lock_guard lock(mutex_);
    return failure_;
  }
  std::optional<int64_t> durationMs() const override {
    std::lock_guard lock(mutex_);
    return durationMs_;
  }
  void WaitOpened(double seconds) override {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !opening_; });
  }

  void Seek(int64_t timeMs) override {
    std::lock_guard lock(mutex_);
    int64_t target = std::max<int64_t>(0, timeMs);
    if (durationMs_) target = std::min(target, *durationMs_);
    ++serial_;
    seekTo_ = target;
    Recycle();
    ended_ = false;
    if (!openFailed_) failure_.clear();
    ring_->Reset(target, serial_);
    changed_.notify_all();
  }

  void SetPlaying(bool playing) override { ring_->SetPlaying(playing); }

  bool TakePicture(int64_t timeMs, bool wait, VideoPicture& into) override {
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLockstepPictureSeconds);
    bool took = false;
    for (;;) {
      while (!queue_.empty() && queue_.front().timeMs <= timeMs) {
        pool_.push_back(std::move(into.pixels));
        into = std::move(queue_.front());
        queue_.pop_front();
        took = true;
      }
      if (took) changed_.notify_all();
      // What is due is known once a later picture is queued, or nothing more comes.
      if (!wait || !queue_.empty() || opening_ || ended_ || !failure_.empty()) break;
      if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    return took;
  }

  bool givesPictures() const override { return true; }

  bool buffering() const override {
    std::lock_guard lock(mutex_);
    return !opening_ && queue_.empty() && !ended_ && failure_.empty();
  }

  // The sound heard, while it is what the pictures wait for: once its frames
  // run out at the end of the item, or while the pictures stand decoded ahead
  // without sound (a sound shorter than the pictures), the game clock leads.
  std::optional<int64_t> audioClockMs() const override {
    {
      std::lock_guard lock(mutex_);
      if (!hasSound_) return std::nullopt;
      if (ring_->empty() && (ended_ || queue_.size() >= static_cast<size_t>(options_.queuedPictures)))
        return std::nullopt;
    }
    return ring_->clockMs();
  }

 private:
  // Called with the lock held.
  void Recycle() {
    for (auto& p : queue_) pool_.push_back(std::move(p.pixels));
    queue_.clear();
    while (pool_.size() > static_cast<size_t>(options_.queuedPictures) + 2) pool_.pop_back();
  }

  void Run(std::string url, std::shared_ptr<const std::vector<uint8_t>> bytes) {
    FfmpegSource source(options_, ring_->format(), stop_);
    std::string error;
    const bool opened = bytes ? source.OpenBytes(std::move(bytes), &error) : source.Open(url, &error);
    {
      std::lock_guard lock(mutex_);
      opening_ = false;
      if (!opened) {
        openFailed_ = true;
        failure_ = error.empty() ? "cannot be opened" : error;
      } else {
        durationMs_ = source.durationMs();
        hasSound_ = source.hasSound();
      }
      changed_.notify_all();
      if (!opened) return;
    }
    uint64_t serial = 0;
    int64_t skipBefore = 0;
    FfmpegSource::Sink sink;
    sink.buffer = [this](size_t bytes) {
      std::lock_guard lock(mutex_);
      std::vector<uint8_t> pixels;
      if (!pool_.empty()) {
        pixels = std::move(pool_.back());
        pool_.pop_back();
      }
      pixels.resize(bytes);
      return pixels;
    };
    sink.picture = [this, &serial](std::vector<uint8_t> pixels, int width, int height, int64_t timeMs) {
      std::lock_guard lock(mutex_);
      if (serial != serial_) return;
      queue_.push_back(VideoPicture{width, height, timeMs, std::move(pixels)});
      changed_.notify_all();
    };
    sink.sound = [this, &serial](const int16_t* samples, int frames, int64_t startMs) {
      ring_->Push(samples, frames, startMs, serial);
    };
    bool done = false;
    while (!stop_) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
          return stop_ || seekTo_ || (!done && queue_.size() < static_cast<size_t>(options_.queuedPictures));
        });
        if (stop_) break;
        if (seekTo_) {
          skipBefore = *seekTo_;
          seekTo_.reset();
          serial = serial_;
          done = false;
          lock.unlock();
          source.SeekTo(skipBefore);
          continue;
        }
      }
      const FfmpegSource::Step step = source.Decode(sink, skipBefore, &error);
      if (step == FfmpegSource::Step::Going) continue;
      done = true;
      std::lock_guard lock(mutex_);
      if (serial != serial_) continue;  // a seek came meanwhile
      ended_ = true;
      if (step == FfmpegSource::Step::Failed) failure_ = error;
      changed_.notify_all();
    }
  }

  const FfmpegVideoOptions options_;
  std::shared_ptr<AudioRing> ring_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool opening_ = true;
  bool openFailed_ = false;
  bool ended_ = false;
  bool hasSound_ = false;
  std::string failure_;
  std::optional<int64_t> durationMs_;
  std::deque<VideoPicture> queue_;
  std::vector<std::vector<uint8_t>> pool_;
  uint64_t serial_ = 0;
  std::optional<int64_t> seekTo_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<IVideoStream> FfmpegVideoDecoder::Open(const std::string& path) {
  return std::make_unique<FfmpegStream>(path, nullptr, options_);
}

std::unique_ptr<IVideoStream> OpenVideoBytes(std::vector<uint8_t> bytes, const FfmpegVideoOptions& options) {
  return std::make_unique<FfmpegStream>("", std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), options);
}

}  // namespace engine::video
