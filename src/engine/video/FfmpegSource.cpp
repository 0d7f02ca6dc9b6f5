/*
 * Turns a file, a network address or bytes in memory into RGBA pictures and 16-bit sound, timed
 * from the item's start. Open and OpenBytes both end in OpenContext, which checks the limits and
 * sets up the decoders; Decode and SeekTo need that to have succeeded. Decode sends one packet to
 * its decoder, and Drain passes the frames that come out to HandPicture or HandSound, which
 * convert them and call the sink. lastPictureEndMs_ links these steps: it dates frames without a
 * timestamp and tells Decode whether the item ended early.
 */
#include "engine/video/FfmpegSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/device/IHttpTransport.h"
#include "engine/video/TrustedAuthorities.h"

namespace engine::video {

namespace {

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  if (av_strerror(code, text, sizeof text) < 0) return "error " + std::to_string(code);
  return text;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Packets in a row whose pictures cannot be decoded before the item fails.
constexpr int kMaxBadPackets = 48;

void Quiet() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_level(AV_LOG_QUIET);
    avformat_network_init();
  });
}

}  // namespace

// The bytes of an item held in memory, read through FFmpeg's own I/O.
struct FfmpegSource::MemoryInput {
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  int64_t at = 0;

  // With 100 bytes held and at = 90, a request for 32 gives 10 and the next gives AVERROR_EOF, the
  // code FFmpeg expects at the end instead of 0.
  static int Read(void* self, uint8_t* buf, int size) {
    auto* m = static_cast<MemoryInput*>(self);
    const auto total = static_cast<int64_t>(m->bytes->size());
    const int64_t n = std::min<int64_t>(size, total - m->at);
    if (n <= 0) return AVERROR_EOF;
    std::memcpy(buf, m->bytes->data() + m->at, static_cast<size_t>(n));
    m->at += n;
    return static_cast<int>(n);
  }
  static int64_t Seek(void* self, int64_t offset, int whence) {
    auto* m = static_cast<MemoryInput*>(self);
    const auto total = static_cast<int64_t>(m->bytes->size());
    if (whence & AVSEEK_SIZE) return total;
    int64_t to = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: to = offset; break;
      case SEEK_CUR: to = m->at + offset; break;
      case SEEK_END: to = total + offset; break;
      default: return AVERROR(EINVAL);
    }
    // Landing exactly on the end is allowed, and the next Read then reports it. A refused seek
    // leaves the position unchanged.
    if (to < 0 || to > total) return AVERROR(EINVAL);
    m->at = to;
    return to;
  }
};

// The options are copied, but stop is kept by reference and must outlive the source.
FfmpegSource::FfmpegSource(const FfmpegVideoOptions& options, AudioFeedFormat soundFormat,
                           const std::atomic<bool>& stop)
    : options_(options), soundFormat_(soundFormat), stop_(stop) {}

// Also cleans up after an open that failed halfway, when some members are still null. The
// container goes before io_, which it points to; memory_, which io_ reads, is destroyed after this
// body.
FfmpegSource::~FfmpegSource() {
  swr_free(&resampler_);
  if (scaler_) sws_freeContext(scaler_);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&picture_);
  avcodec_free_context(&sound_);
  avformat_close_input(&format_);
  if (io_) {
    // Freed through io_ because FFmpeg may have replaced the buffer that OpenBytes allocated.
    av_free(io_->buffer);
    avio_context_free(&io_);
  }
}

// FFmpeg polls this while it blocks, and 1 makes it give up, so setting stop_ ends an open or a
// read that waits on the network.
int FfmpegSource::Interrupt(void* self) { return static_cast<FfmpegSource*>(self)->stop_.load() ? 1 : 0; }

bool FfmpegSource::Open(const std::string& url, std::string* error) {
  Quiet();
  if (!FfmpegAvailable()) {
    *error = "FFmpeg is not available";
    return false;
  }
  if (url.empty()) {
    *error = "empty address";
    return false;
  }
  const bool network = StartsWith(url, "http://") || StartsWith(url, "https://");
  const bool file = StartsWith(url, "file:") || url.find("://") == std::string::npos;
  if (!network && !file) {
    *error = "the address's scheme is not one the player reads";
    return false;
  }
  format_ = avformat_alloc_context();
  if (!format_) {
    *error = "out of memory";
    return false;
  }
  // The file: prefix keeps a path from being read as a protocol: http_intro.mp4 becomes
  // file:http_intro.mp4, which OpenContext does not take for a network address.
  return OpenContext(network ? url : (StartsWith(url, "file:") ? url : "file:" + url), error);
}

bool FfmpegSource::OpenBytes(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string* error) {
  Quiet();
  if (!FfmpegAvailable()) {
    *error = "FFmpeg is not available";
    return false;
  }
  memory_ = std::make_unique<MemoryInput>();
  memory_->bytes = std::move(bytes);
  constexpr int kBuffer = 32 * 1024;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
  format_ = avformat_alloc_context();
  if (buffer) io_ = avio_alloc_context(buffer, kBuffer, 0, memory_.get(), &MemoryInput::Read, nullptr, &MemoryInput::Seek);
  if (!format_ || !io_) {
    if (!io_) av_free(buffer);
    *error = "out of memory";
    return false;
  }
  format_->pb = io_;
  // Tells FFmpeg that the I/O is the caller's, so closing the container leaves io_ to the
  // destructor.
  format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  return OpenContext("", error);
}

// The shared second half of both opens; an empty url means that the bytes are read through
// format_->pb. Each limit is checked as soon as its value is known, before any decoder is set up.
// On false, what was built stays for the destructor.
bool FfmpegSource::OpenContext(const std::string& url, std::string* error) {
  format_->interrupt_callback.callback = &FfmpegSource::Interrupt;
  format_->interrupt_callback.opaque = this;
  AVDictionary* opts = nullptr;
  av_dict_set(&opts, "probesize", std::to_string(std::max<int64_t>(32, options_.limits.probeBytes)).c_str(), 0);
  // Nested addresses (a playlist's parts) stay on the same kinds of transport.
  const bool network = StartsWith(url, "http");
  if (!url.empty()) av_dict_set(&opts, "protocol_whitelist", network ? "http,https,tcp,tls" : "file", 0);
  if (network) {
    // The option counts microseconds: 10 s becomes 10000000. The 64-bit product keeps 2148 s and
    // more from overflowing an int.
    av_dict_set(&opts, "rw_timeout", std::to_string(int64_t{options_.networkTimeoutSeconds} * 1000000).c_str(), 0);
    av_dict_set(&opts, "tls_verify", "1", 0);
    const std::string authorities = TrustedAuthoritiesFile(Http::extraCaFile());
    if (!authorities.empty()) av_dict_set(&opts, "ca_file", authorities.c_str(), 0);
  }
  // On failure avformat_open_input frees the context (and not our I/O).
  const int opened = avformat_open_input(&format_, url.empty() ? nullptr : url.c_str(), nullptr, &opts);
  av_dict_free(&opts);
  if (opened < 0) {
    *error = "cannot be read: " + ErrorText(opened);
    return false;
  }
  if (static_cast<int>(format_->nb_streams) > options_.limits.maxStreams) {
    *error = "it has " + std::to_string(format_->nb_streams) + " streams, more than " +
             std::to_string(options_.limits.maxStreams);
    return false;
  }
  if (const int found = avformat_find_stream_info(format_, nullptr); found < 0) {
    *error = "its streams cannot be read: " + ErrorText(found);
    return false;
  }
  // Checked again because reading packets for the stream info can turn up streams that the header
  // did not list.
  if (static_cast<int>(format_->nb_streams) > options_.limits.maxStreams) {
    *error = "it has more than " + std::to_string(options_.limits.maxStreams) + " streams";
    return false;
  }
  if (format_->start_time != AV_NOPTS_VALUE) startMs_ = format_->start_time / 1000;
  // Without a stated duration durationMs_ stays empty, and Decode leaves out its check for an item
  // cut short.
  if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
    durationMs_ = format_->duration / 1000;
    if (*durationMs_ > options_.limits.maxDurationMs) {
      *error = "it lasts " + std::to_string(*durationMs_ / 1000) + " s, longer than " +
               std::to_string(options_.limits.maxDurationMs / 1000) + " s";
      return false;
    }
  }
  const AVCodec* pictureCodec = nullptr;
  pictureStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &pictureCodec, 0);
  if (pictureStream_ < 0 || !pictureCodec) {
    *error = pictureStream_ == AVERROR_DECODER_NOT_FOUND ? "no decoder for its pictures" : "it holds no pictures";
    return false;
  }
  AVStream* stream = format_->streams[pictureStream_];
  const int w = stream->codecpar->width, h = stream->codecpar->height;
  const VideoLimits& limits = options_.limits;
  if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide ||
      int64_t{w} * int64_t{h} > limits.maxPixels) {
    *error = "its pictures are " + std::to_string(w) + "x" + std::to_string(h) + ", over the largest the player takes";
    return false;
  }
  const AVRational rate = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0 ? stream->avg_frame_rate
                                                                                          : stream->r_frame_rate;
  // A rate of 25 gives 40 ms and 30000/1001 gives 33. The clamp keeps rates above 1000 from
  // rounding to 0, and without a usable rate the default of 40 stays.
  if (rate.num > 0 && rate.den > 0) frameMs_ = std::clamp<int64_t>(int64_t{1000} * rate.den / rate.num, 1, 1000);
  picture_ = avcodec_alloc_context3(pictureCodec);
  if (!picture_ || avcodec_parameters_to_context(picture_, stream->codecpar) < 0) {
    *error = "its picture decoder cannot be set up";
    return false;
  }
  picture_->thread_count = 2;
  if (const int r = avcodec_open2(picture_, pictureCodec, nullptr); r < 0) {
    *error = "its picture decoder cannot be opened: " + ErrorText(r);
    return false;
  }
  // The sound is optional: an item whose sound cannot be decoded plays silent.
  const AVCodec* soundCodec = nullptr;
  soundStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, pictureStream_, &soundCodec, 0);
  if (soundStream_ >= 0 && soundCodec) {
    sound_ = avcodec_alloc_context3(soundCodec);
    if (!sound_ || avcodec_parameters_to_context(sound_, format_->streams[soundStream_]->codecpar) < 0 ||
        avcodec_open2(sound_, soundCodec, nullptr) < 0) {
      // This also sets sound_ to null, which is what hasSound and Decode go by.
      avcodec_free_context(&sound_);
      soundStream_ = -1;
    }
  } else {
    soundStream_ = -1;
  }
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  if (!packet_ || !frame_) {
    *error = "out of memory";
    return false;
  }
  return true;
}

// A timestamp of 180000 in units of 1/90000 s is 2000 ms, and less a startMs_ of 500 gives 1500. A
// frame without a timestamp is placed at the end of the last picture.
int64_t FfmpegSource::TimeMs(int64_t pts, int stream) const {
  if (pts == AV_NOPTS_VALUE) return lastPictureEndMs_;
  return av_rescale_q(pts, format_->streams[stream]->time_base, AVRational{1, 1000}) - startMs_;
}

void FfmpegSource::HandPicture(const Sink& sink, int64_t skipBeforeMs) {
  const int64_t at = TimeMs(frame_->best_effort_timestamp, pictureStream_);
  const int w = frame_->width, h = frame_->height;
  // Done before the returns below, so pictures that are skipped or left out still count for the
  // end check. The maximum keeps an earlier timestamp from moving the end back.
  lastPictureEndMs_ = std::max(lastPictureEndMs_, at + frameMs_);
  ++pictures_;
  badPackets_ = 0;
  // With 40 ms pictures and a skip to 1000, one at 960 is dropped and one at 961 is kept, as it
  // still shows at 1000.
  if (at + frameMs_ <= skipBeforeMs) return;
  const VideoLimits& limits = options_.limits;
  if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide || int64_t{w} * int64_t{h} > limits.maxPixels)
    return;  // a picture that changed its size past the limits is left out
  // A scaler fits one size and format, so a stream that changes either midway gets a new one. It
  // converts only the pixel format, as both sizes are equal.
  if (!scaler_ || w != scalerWidth_ || h != scalerHeight_ || frame_->format != scalerFormat_) {
    if (scaler_) sws_freeContext(scaler_);
    scaler_ = sws_getContext(w, h, static_cast<AVPixelFormat>(frame_->format), w, h, AV_PIX_FMT_RGBA, SWS_POINT,
                             nullptr, nullptr, nullptr);
    scalerWidth_ = w;
    scalerHeight_ = h;
    scalerFormat_ = frame_->format;
    if (!scaler_) return;
  }
  // For 4x3 pixels the stride is 16 and the sink's buffer must hold 48 bytes; writing starts at
  // byte 32, and the negative stride leads to 16 and then 0.
  const size_t stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> pixels = sink.buffer(stride * static_cast<size_t>(h));
  // Written from the last row up: row 0 of the texture is the picture's bottom.
  uint8_t* dst[4] = {pixels.data() + stride * static_cast<size_t>(h - 1), nullptr, nullptr, nullptr};
  const int dstStride[4] = {-static_cast<int>(stride), 0, 0, 0};
  if (sws_scale(scaler_, frame_->data, frame_->linesize, 0, h, dst, dstStride) != h) return;
  sink.picture(std::move(pixels), w, h, at);
}

void FfmpegSource::HandSound(const Sink& sink, int64_t skipBeforeMs) {
  const int64_t at = TimeMs(frame_->best_effort_timestamp, soundStream_);
  const int inRate = frame_->sample_rate;
  if (inRate <= 0 || frame_->nb_samples <= 0 || frame_->ch_layout.nb_channels <= 0) return;
  const int64_t lengthMs = int64_t{frame_->nb_samples} * 1000 / inRate;
  // 1024 samples at 48000 Hz last 21 ms, so with a skip to 1000 a frame at 980 is kept whole, and
  // the sink gets 980 as its time.
  if (at + lengthMs <= skipBeforeMs) return;
  if (!resampler_ || inRate != resamplerRate_ || frame_->format != resamplerFormat_ ||
      frame_->ch_layout.nb_channels != resamplerChannels_) {
    swr_free(&resampler_);
    AVChannelLayout out{};
    av_channel_layout_default(&out, soundFormat_.channels);
    const int r = swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_S16, soundFormat_.rate, &frame_->ch_layout,
                                      static_cast<AVSampleFormat>(frame_->format), inRate, 0, nullptr);
    av_channel_layout_uninit(&out);
    resamplerRate_ = inRate;
    resamplerFormat_ = frame_->format;
    resamplerChannels_ = frame_->ch_layout.nb_channels;
    if (r < 0 || swr_init(resampler_) < 0) {
      swr_free(&resampler_);
      return;
    }
  }
  // An upper bound that includes samples still held in the resampler; the count really written is
  // what swr_convert returns.
  const int most = swr_get_out_samples(resampler_, frame_->nb_samples);
  if (most <= 0) return;
  soundBuffer_.resize(static_cast<size_t>(most) * static_cast<size_t>(soundFormat_.channels));
  auto* out = reinterpret_cast<uint8_t*>(soundBuffer_.data());
  const int got = swr_convert(resampler_, &out, most, const_cast<const uint8_t**>(frame_->extended_data),
                              frame_->nb_samples);
  // The next sound frame reuses soundBuffer_, so the sink must copy what it keeps.
  if (got > 0) sink.sound(soundBuffer_.data(), got, at);
}

// Stops when the decoder wants more input, has reached its end or fails, all of which are negative
// results. Emptying it after a packet leaves it ready to accept the next one.
void FfmpegSource::Drain(AVCodecContext* codec, bool picture, const Sink& sink, int64_t skipBeforeMs) {
  while (avcodec_receive_frame(codec, frame_) >= 0) {
    if (picture) HandPicture(sink, skipBeforeMs);
    else HandSound(sink, skipBeforeMs);
    av_frame_unref(frame_);
  }
}

FfmpegSource::Step FfmpegSource::Decode(const Sink& sink, int64_t skipBeforeMs, std::string* error) {
  if (drained_) return Step::End;
  const int r = av_read_frame(format_, packet_);
  if (r < 0) {
    // The end of the input (or a read that failed): what the decoders hold comes out.
    avcodec_send_packet(picture_, nullptr);
    Drain(picture_, true, sink, skipBeforeMs);
    if (sound_) {
      avcodec_send_packet(sound_, nullptr);
      Drain(sound_, false, sink, skipBeforeMs);
    }
    drained_ = true;
    if (pictures_ == 0) {
      *error = r == AVERROR_EOF ? "no picture of it can be decoded" : "it cannot be read: " + ErrorText(r);
      return Step::Failed;
    }
    // One second of slack: of 10000 ms, an end at 9000 passes and one at 8999 fails. A read error
    // within that second counts as a normal end.
    if (durationMs_ && lastPictureEndMs_ + 1000 < *durationMs_) {
      *error = "it ends at " + std::to_string(lastPictureEndMs_ / 1000) + " s of its " +
               std::to_string(*durationMs_ / 1000) + " s" + (r == AVERROR_EOF ? ": the file is cut short" : ": " + ErrorText(r));
      return Step::Failed;
    }
    return Step::End;
  }
  if (packet_->stream_index == pictureStream_) {
    if (avcodec_send_packet(picture_, packet_) < 0) {
      // The 49th bad packet in a row fails the item; HandPicture resets the count, so scattered
      // damage is passed over.
      if (++badPackets_ > kMaxBadPackets) {
        av_packet_unref(packet_);
        *error = "its pictures cannot be decoded";
        return Step::Failed;
      }
    }
    Drain(picture_, true, sink, skipBeforeMs);
  } else if (sound_ && packet_->stream_index == soundStream_) {
    if (avcodec_send_packet(sound_, packet_) >= 0) Drain(sound_, false, sink, skipBeforeMs);
  }
  av_packet_unref(packet_);
  return Step::Going;
}

// The jump can land on an earlier key picture, since decoding has to start at one. The caller
// passes timeMs to Decode as skipBeforeMs to drop what lies between.
void FfmpegSource::SeekTo(int64_t timeMs) {
  const int64_t target = (std::max<int64_t>(0, timeMs) + startMs_) * 1000;
  // With stream -1 the times are in microseconds: 2000 ms and a startMs_ of 500 give 2500000.
  // Making the target the upper bound too rules out a later position.
  avformat_seek_file(format_, -1, INT64_MIN, target, target, 0);
  // Discards frames of the old position and lets a decoder that was drained take packets again.
  avcodec_flush_buffers(picture_);
  if (sound_) avcodec_flush_buffers(sound_);
  // Samples still held from the old position would otherwise come out at the new one; HandSound
  // builds a fresh resampler.
  swr_free(&resampler_);
  drained_ = false;
  lastPictureEndMs_ = std::max<int64_t>(0, timeMs);
}

}  // namespace engine::video
