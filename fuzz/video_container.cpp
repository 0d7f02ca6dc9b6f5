// Video files and downloads: container bytes through the player's own open
// path (from memory), with small limits, then a few pictures, a seek and the
// pictures after it. Refusals and decode errors are the stream's failed state.

#include "support/FuzzHost.h"
#include "engine/video/FfmpegVideo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  engine::video::FfmpegVideoOptions options;
  options.lockstep = true;
  options.limits.maxSide = 256;
  options.limits.maxPixels = 256 * 256;
  options.limits.maxStreams = 4;
  options.limits.maxDurationMs = 60 * 1000;
  options.limits.probeBytes = 64 * 1024;
  options.queuedPictures = 3;
  auto stream = engine::video::OpenVideoBytes(fuzz::Bytes(data, size), options);
  stream->WaitOpened(1.0);
  if (stream->state() != engine::VideoStreamState::Ready) return 0;
  stream->SetPlaying(true);
  engine::VideoPicture picture;
  for (int64_t t = 0; t <= 400 && stream->state() == engine::VideoStreamState::Ready; t += 100)
    stream->TakePicture(t, true, picture);
  stream->Seek(stream->durationMs().value_or(1000) / 2);
  for (int64_t t = 0; t <= 200 && stream->state() == engine::VideoStreamState::Ready; t += 100)
    stream->TakePicture(stream->durationMs().value_or(1000) / 2 + t, true, picture);
  return 0;
}
