// fuzz-max-len: 1048576
// Sound files and downloaded clips: WAV bytes into an audio clip, or a refusal;
// the same bytes as a file give the same clip, its samples read when first asked.

#include "support/FuzzHost.h"
#include "engine/assets/AssetKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();  // the file clip logs through the host when its file is gone
  engine::AudioClip clip;
  std::string error, fileError;
  const bool good = engine::DecodeWav(fuzz::Bytes(data, size), clip, &error);
  const auto fromFile = engine::OpenWavFile(fuzz::WriteScratch("sound.wav", fuzz::Text(data, size)), &fileError);
  if (good != (fromFile != nullptr)) __builtin_trap();
  if (!good) {
    if (error != fileError) __builtin_trap();
    return 0;
  }
  if (!clip.samples().empty() && fromFile->isDecoded()) __builtin_trap();  // nothing read before it is asked
  if (fromFile->channels != clip.channels || fromFile->frequency != clip.frequency || fromFile->length != clip.length ||
      fromFile->samples() != clip.samples())
    __builtin_trap();
  return 0;
}
