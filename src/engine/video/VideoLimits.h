#pragma once
// What the video player takes from outside: an item over any of these is
// refused at its open with the player's error, before any picture is decoded.

#include <cstdint>

namespace engine::video {

struct VideoLimits {
  // The picture: each side at most maxSide pixels, and at most maxPixels in all
  // (a 1920x1080 lesson video, upright or on its side).
  int maxSide = 1920;
  int64_t maxPixels = 1920 * 1080;
  // Streams in the container (picture, sounds, subtitles, data).
  int maxStreams = 8;
  // The item's length, when it names one: three hours.
  int64_t maxDurationMs = 3 * 3600 * 1000;
  // Bytes read to find the streams at the open.
  int64_t probeBytes = 5 * 1000 * 1000;
};

}  // namespace engine::video
