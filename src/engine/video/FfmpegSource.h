#pragma once
// One opened item on the decoding thread: the container, the picture decoder
// and the sound decoder when there is one, with the limits checked at the
// open. Everything here runs on the stream's own thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"
#include "engine/video/FfmpegVideo.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct AVIOContext;
struct SwsContext;
struct SwrContext;

namespace engine::video {

class FfmpegSource {
 public:
  // What the source hands on while it decodes.
  struct Sink {
    // A picture: RGBA8 rows bottom-up in `pixels` (of the size asked by
    // `buffer`), its item time and its length.
    std::function<std::vector<uint8_t>(size_t bytes)> buffer;
    std::function<void(std::vector<uint8_t> pixels, int width, int height, int64_t timeMs)> picture;
    std::function<void(const int16_t* samples, int frames, int64_t startMs)> sound;
  };

  FfmpegSource(const FfmpegVideoOptions& options, AudioFeedFormat soundFormat, const std::atomic<bool>& stop);
  ~FfmpegSource();
  FfmpegSource(const FfmpegSource&) = delete;
  FfmpegSource& operator=(const FfmpegSource&) = delete;

  // Opens an address or the bytes; false with *error on any refusal.
  bool Open(const std::string& url, std::string* error);
  bool OpenBytes(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string* error);

  std::optional<int64_t> durationMs() const { return durationMs_; }
  bool hasSound() const { return sound_ != nullptr; }

  enum class Step { Going, End, Failed };
  // Reads and decodes one packet, handing its pictures and sound to the sink;
  // pictures and sound ending before `skipBeforeMs` are dropped. At the end
  // of the input the decoders are drained; End, or Failed with *error when
  // the item was cut short or could not be decoded.
  Step Decode(const Sink& sink, int64_t skipBeforeMs, std::string* error);
  // Goes to the key picture at or before timeMs.
  void SeekTo(int64_t timeMs);

 private:
  bool OpenContext(const std::string& url, std::string* error);
  bool Finish(std::string* error);
  void Drain(AVCodecContext* codec, bool picture, const Sink& sink, int64_t skipBeforeMs);
  void HandPicture(const Sink& sink, int64_t skipBeforeMs);
  void HandSound(const Sink& sink, int64_t skipBeforeMs);
  int64_t TimeMs(int64_t pts, int stream) const;
  static int Interrupt(void* self);

  const FfmpegVideoOptions options_;
  const AudioFeedFormat soundFormat_;
  const std::atomic<bool>& stop_;
  AVFormatContext* format_ = nullptr;
  AVIOContext* io_ = nullptr;
  struct MemoryInput;
  std::unique_ptr<MemoryInput> memory_;
  AVCodecContext* picture_ = nullptr;
  AVCodecContext* sound_ = nullptr;
  int pictureStream_ = -1;
  int soundStream_ = -1;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  SwsContext* scaler_ = nullptr;
  int scalerWidth_ = 0, scalerHeight_ = 0, scalerFormat_ = -1;
  SwrContext* resampler_ = nullptr;
  int resamplerRate_ = 0, resamplerFormat_ = -1, resamplerChannels_ = 0;
  std::vector<int16_t> soundBuffer_;
  std::optional<int64_t> durationMs_;
  int64_t startMs_ = 0;
  int64_t frameMs_ = 40;
  int64_t lastPictureEndMs_ = 0;
  int64_t pictures_ = 0;
  int badPackets_ = 0;
  bool drained_ = false;
};

}  // namespace engine::video
