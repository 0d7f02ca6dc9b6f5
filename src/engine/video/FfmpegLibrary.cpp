// FFmpeg, opened on its first call. The video decoder calls FFmpeg by its own
// names (libavformat/avformat.h and the rest); the executables are not linked
// against it, and these definitions open the five libraries the first time any
// of them is called and pass each call on. A run that plays no video (a level
// run, the map editor) never loads FFmpeg nor the codec libraries behind it.
// When a library cannot be opened, every call fails cleanly (an error code or
// no object) after one error line, and every video open is refused.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <string>

#include "engine/scene/Log.h"

namespace {

// Indexes both the handles and the name table in the constructor, so the order here must match the
// table's rows. libavutil comes first because the other four depend on it. kLibCount is the number
// of libraries, not one of them.
enum Lib { kAvutil, kSwresample, kSwscale, kAvcodec, kAvformat, kLibCount };

// Holds the dlopen handles and looks functions up in them. It is all or nothing: one library that
// cannot be opened clears ok, and Find then gives null for every library, even those that did
// open.
struct Libraries {
  void* handles[kLibCount] = {};
  bool ok = true;

  // Runs inside the static initialisation in Ffmpeg(), so nothing in it may call a forwarder: that
  // would enter the same initialisation again, which is undefined.
  Libraries() {
    // Each library's soname of Debian's FFmpeg 5, then the unversioned name.
    static const char* const names[kLibCount][2] = {{"libavutil.so.57", "libavutil.so"},
                                                    {"libswresample.so.4", "libswresample.so"},
                                                    {"libswscale.so.6", "libswscale.so"},
                                                    {"libavcodec.so.59", "libavcodec.so"},
                                                    {"libavformat.so.59", "libavformat.so"}};
    for (int i = 0; i < kLibCount; ++i) {
      // The number in the first name fixes the binary interface, while the plain name leads to
      // whichever version is installed. RTLD_NOW resolves the library's symbols here, so one that
      // is missing fails at the open and not in the middle of a video. RTLD_LOCAL keeps its names
      // out of the lookup for libraries loaded later.
      for (const char* name : names[i])
        if ((handles[i] = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
      if (!handles[i]) {
        // The text describes the last failure, so it is about the unversioned name, the second one
        // tried. dlerror may return null, and building a string from null is undefined, hence the
        // fallback to the versioned name.
        const char* why = dlerror();
        engine::Log::Error(std::string("FFmpeg could not be loaded; no video can be played: ") +
                           (why ? why : names[i][0]));
        ok = false;
        // Later libraries are not tried, which keeps the failure to one error line. Their handles
        // stay null, and those opened before stay open but unused.
        return;
      }
    }
  }

  // Null means either that loading failed, which the constructor has already reported, or that
  // this library lacks the function, which is reported here. Each forwarder keeps the answer in a
  // static, so a missing function gives one error line and not one per call.
  void* Find(Lib lib, const char* name) const {
    // This also keeps a null handle from dlsym: glibc takes null as RTLD_DEFAULT and would search
    // the whole program instead of one library.
    if (!ok) return nullptr;
    // The search covers this handle and the libraries it depends on, so it finds FFmpeg's av_free
    // and not the forwarder of the same name.
    void* f = dlsym(handles[lib], name);
    if (!f) engine::Log::Error(std::string("FFmpeg has no ") + name);
    return f;
  }
};

// Opened once, by the first call from any thread; never closed.
const Libraries& Ffmpeg() {
  // Threads that arrive together wait here until one of them has finished the constructor. A
  // failed load is kept too, so installing FFmpeg while the program runs has no effect until it is
  // restarted.
  static const Libraries libraries;
  return libraries;
}

}  // namespace

// One forwarder: the function found once, then called; `fail` without it.
#define MIRVEX_FORWARD(lib, ret, name, params, args, fail)                                  \
  ret name params {                                                                        \
    static const auto f = reinterpret_cast<decltype(&name)>(Ffmpeg().Find(lib, #name));    \
    if (!f) return fail;                                                                   \
    return f args;                                                                         \
  }
// The same for functions without a result. The forwarder av_free, for example, looks up "av_free"
// in libavutil on its first call and passes ptr on; if the lookup gave null, each call does
// nothing and leaves what its arguments point to as it was. After a failed load that suits the
// freeing functions, since the allocating forwarders gave null as well.
#define MIRVEX_FORWARD_VOID(lib, name, params, args)                                        \
  void name params {                                                                       \
    static const auto f = reinterpret_cast<decltype(&name)>(Ffmpeg().Find(lib, #name));    \
    if (f) f args;                                                                         \
  }

#pragma GCC visibility push(hidden)
extern "C" {

// libavutil
MIRVEX_FORWARD(kAvutil, AVFrame*, av_frame_alloc, (void), (), nullptr)
MIRVEX_FORWARD_VOID(kAvutil, av_frame_free, (AVFrame * *frame), (frame))
MIRVEX_FORWARD_VOID(kAvutil, av_frame_unref, (AVFrame * frame), (frame))
MIRVEX_FORWARD(kAvutil, int, av_dict_set, (AVDictionary * *pm, const char* key, const char* value, int flags),
               (pm, key, value, flags), AVERROR(ENOSYS))
MIRVEX_FORWARD_VOID(kAvutil, av_dict_free, (AVDictionary * *m), (m))
MIRVEX_FORWARD(kAvutil, int, av_strerror, (int errnum, char* errbuf, size_t size), (errnum, errbuf, size), -1)
MIRVEX_FORWARD_VOID(kAvutil, av_log_set_level, (int level), (level))
MIRVEX_FORWARD(kAvutil, void*, av_malloc, (size_t size), (size), nullptr)
MIRVEX_FORWARD_VOID(kAvutil, av_free, (void* ptr), (ptr))
MIRVEX_FORWARD(kAvutil, int64_t, av_rescale_q, (int64_t a, AVRational bq, AVRational cq), (a, bq, cq), 0)
MIRVEX_FORWARD_VOID(kAvutil, av_channel_layout_default, (AVChannelLayout * layout, int channels), (layout, channels))
MIRVEX_FORWARD(kAvutil, int, av_channel_layout_copy, (AVChannelLayout * dst, const AVChannelLayout* src), (dst, src),
               AVERROR(ENOSYS))
MIRVEX_FORWARD_VOID(kAvutil, av_channel_layout_uninit, (AVChannelLayout * layout), (layout))

// libavcodec
MIRVEX_FORWARD(kAvcodec, const AVCodec*, avcodec_find_decoder, (enum AVCodecID id), (id), nullptr)
MIRVEX_FORWARD(kAvcodec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec), nullptr)
MIRVEX_FORWARD_VOID(kAvcodec, avcodec_free_context, (AVCodecContext * *ctx), (ctx))
MIRVEX_FORWARD(kAvcodec, int, avcodec_parameters_to_context, (AVCodecContext * ctx, const AVCodecParameters* par),
               (ctx, par), AVERROR(ENOSYS))
MIRVEX_FORWARD(kAvcodec, int, avcodec_open2, (AVCodecContext * ctx, const AVCodec* codec, AVDictionary** options),
               (ctx, codec, options), AVERROR(ENOSYS))
MIRVEX_FORWARD(kAvcodec, int, avcodec_send_packet, (AVCodecContext * ctx, const AVPacket* pkt), (ctx, pkt),
               AVERROR(ENOSYS))
MIRVEX_FORWARD(kAvcodec, int, avcodec_receive_frame, (AVCodecContext * ctx, AVFrame* frame), (ctx, frame),
               AVERROR(ENOSYS))
MIRVEX_FORWARD_VOID(kAvcodec, avcodec_flush_buffers, (AVCodecContext * ctx), (ctx))
MIRVEX_FORWARD(kAvcodec, AVPacket*, av_packet_alloc, (void), (), nullptr)
MIRVEX_FORWARD_VOID(kAvcodec, av_packet_free, (AVPacket * *pkt), (pkt))
MIRVEX_FORWARD_VOID(kAvcodec, av_packet_unref, (AVPacket * pkt), (pkt))

// libavformat
MIRVEX_FORWARD(kAvformat, AVFormatContext*, avformat_alloc_context, (void), (), nullptr)
MIRVEX_FORWARD(kAvformat, int, avformat_open_input,
               (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt, AVDictionary** options),
               (ps, url, fmt, options), AVERROR(ENOSYS))
MIRVEX_FORWARD(kAvformat, int, avformat_find_stream_info, (AVFormatContext * ic, AVDictionary** options),
               (ic, options), AVERROR(ENOSYS))
MIRVEX_FORWARD_VOID(kAvformat, avformat_close_input, (AVFormatContext * *s), (s))
MIRVEX_FORWARD(kAvformat, int, av_find_best_stream,
               (AVFormatContext * ic, enum AVMediaType type, int wanted, int related, const AVCodec** decoder,
                int flags),
               (ic, type, wanted, related, decoder, flags), AVERROR_STREAM_NOT_FOUND)
MIRVEX_FORWARD(kAvformat, int, av_read_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt), AVERROR_EOF)
MIRVEX_FORWARD(kAvformat, int, avformat_seek_file,
               (AVFormatContext * s, int stream_index, int64_t min_ts, int64_t ts, int64_t max_ts, int flags),
               (s, stream_index, min_ts, ts, max_ts, flags), AVERROR(ENOSYS))
MIRVEX_FORWARD(kAvformat, AVIOContext*, avio_alloc_context,
               (unsigned char* buffer, int buffer_size, int write_flag, void* opaque,
                int (*read_packet)(void* opaque, uint8_t* buf, int buf_size),
                int (*write_packet)(void* opaque, uint8_t* buf, int buf_size),
                int64_t (*seek)(void* opaque, int64_t offset, int whence)),
               (buffer, buffer_size, write_flag, opaque, read_packet, write_packet, seek), nullptr)
MIRVEX_FORWARD_VOID(kAvformat, avio_context_free, (AVIOContext * *s), (s))
MIRVEX_FORWARD(kAvformat, int, avformat_network_init, (void), (), AVERROR(ENOSYS))

// libswscale
MIRVEX_FORWARD(kSwscale, struct SwsContext*, sws_getContext,
               (int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat,
                int flags, SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param),
               (srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param), nullptr)
MIRVEX_FORWARD(kSwscale, int, sws_scale,
               (struct SwsContext * c, const uint8_t* const srcSlice[], const int srcStride[], int srcSliceY,
                int srcSliceH, uint8_t* const dst[], const int dstStride[]),
               (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride), AVERROR(ENOSYS))
MIRVEX_FORWARD_VOID(kSwscale, sws_freeContext, (struct SwsContext * c), (c))

// libswresample
MIRVEX_FORWARD(kSwresample, int, swr_alloc_set_opts2,
               (struct SwrContext * *ps, AVChannelLayout * out_ch_layout, enum AVSampleFormat out_sample_fmt,
                int out_sample_rate, AVChannelLayout * in_ch_layout, enum AVSampleFormat in_sample_fmt,
                int in_sample_rate, int log_offset, void* log_ctx),
               (ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout, in_sample_fmt, in_sample_rate,
                log_offset, log_ctx),
               AVERROR(ENOSYS))
MIRVEX_FORWARD(kSwresample, int, swr_init, (struct SwrContext * s), (s), AVERROR(ENOSYS))
MIRVEX_FORWARD(kSwresample, int, swr_convert,
               (struct SwrContext * s, uint8_t** out, int out_count, const uint8_t** in, int in_count),
               (s, out, out_count, in, in_count), AVERROR(ENOSYS))
MIRVEX_FORWARD_VOID(kSwresample, swr_free, (struct SwrContext * *s), (s))
MIRVEX_FORWARD(kSwresample, int, swr_get_out_samples, (struct SwrContext * s, int in_samples), (s, in_samples), 0)

}  // extern "C"
#pragma GCC visibility pop

namespace engine::video {

// Loads the libraries if nothing has yet, so the first call can take the time of opening all five.
// True says that they opened, not that each function was found; a missing one still shows as its
// forwarder's failure value. FfmpegSource asks this before it allocates, so that a failed load is
// not reported as running out of memory.
bool FfmpegAvailable() { return Ffmpeg().ok; }

}  // namespace engine::video
