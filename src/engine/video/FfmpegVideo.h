#pragma once
// The video decoder over FFmpeg (opened on its first use, see
// FfmpegLibrary.cpp): an item is opened and decoded on a thread of its own,
// which keeps a few pictures ahead of the player in a bounded queue, converts
// them to RGBA and hands the item's sound, converted to the mixer's format,
// to the audio backend as a feed whose clock the player follows.
//
// Addresses: a file path, "file:" addresses, and http(s) addresses through
// FFmpeg's own protocols (Range requests for seeking), with certificates
// checked against the system's authorities and the client's extra authority
// file (engine::Http::extraCaFile), and a time-out on a server that stalls.
// Other schemes are refused.
//
// Errors the player reports: an address that cannot be opened or read, a file
// that is not a video (no picture stream, no decoder), one over the limits
// (VideoLimits), and, after the open, a file whose pictures cannot be decoded
// or that ends before its stated length (cut short).
//
// Lockstep (headless hosts and tests): the player waits for the picture due at
// each frame's position, so frames follow the game clock whatever the
// machine's speed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/kits/MediaPlayer.h"
#include "engine/video/VideoLimits.h"

namespace engine::video {

struct FfmpegVideoOptions {
  VideoLimits limits;
  bool lockstep = false;
  // Real seconds a network read may stall before the item fails.
  int networkTimeoutSeconds = 15;
  // Pictures decoded ahead of the player.
  int queuedPictures = 6;
};

class FfmpegVideoDecoder final : public IVideoDecoder {
 public:
  explicit FfmpegVideoDecoder(FfmpegVideoOptions options = {}) : options_(options) {}
  std::unique_ptr<IVideoStream> Open(const std::string& path) override;
  bool lockstep() const override { return options_.lockstep; }

 private:
  FfmpegVideoOptions options_;
};

// The same open path for container bytes held in memory (fuzzing, tests).
std::unique_ptr<IVideoStream> OpenVideoBytes(std::vector<uint8_t> bytes, const FfmpegVideoOptions& options);

// Whether FFmpeg's libraries could be loaded (loads them).
bool FfmpegAvailable();

}  // namespace engine::video
