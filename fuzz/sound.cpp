// fuzz-max-len: 1048576
// Sound files and downloaded clips: WAV bytes into an audio clip, or a refusal.

#include "support/FuzzHost.h"
#include "engine/assets/AssetKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AudioClip clip;
  std::string error;
  engine::DecodeWav(fuzz::Bytes(data, size), clip, &error);
  return 0;
}
