#include "engine/assets/AssetKinds.h"

namespace engine {

bool DecodeWav(const std::vector<uint8_t>& b, AudioClip& clip, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (b.size() < 12) return fail("not a WAV file");
  auto u32 = [&](size_t o) { return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (uint32_t(b[o + 3]) << 24); };
  auto u16 = [&](size_t o) { return static_cast<uint16_t>(b[o] | (b[o + 1] << 8)); };
  if (std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return fail("not a WAV file");
  int channels = 0, rate = 0, bits = 0;
  bool haveData = false;
  float length = 0;
  std::vector<int16_t> samples;
  for (size_t o = 12; o + 8 <= b.size();) {
    std::string id(b.begin() + o, b.begin() + o + 4);
    size_t len = u32(o + 4);
    size_t body = o + 8;
    if (len > b.size() - body) return fail("truncated WAV chunk");
    if (id == "fmt " && len >= 16) {
      channels = u16(body + 2);
      rate = static_cast<int>(u32(body + 4));
      bits = u16(body + 14);
    } else if (id == "data") {
      if (channels <= 0 || rate <= 0 || bits < 8) return fail("WAV data before a valid format");
      size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
      length = static_cast<float>(len / frameBytes) / static_cast<float>(rate);
      if (bits == 16) {
        // A later data chunk adds to the earlier ones' samples.
        const size_t first = samples.size();
        samples.resize(first + len / 2);
        const uint8_t* in = b.data() + body;
        for (size_t i = 0; i < len / 2; ++i)
          samples[first + i] = static_cast<int16_t>(static_cast<uint16_t>(in[2 * i] | (in[2 * i + 1] << 8)));
      }
      haveData = true;
    }
    o = body + len + (len & 1);
  }
  if (!haveData) return fail("WAV without data");
  clip.channels = channels;
  clip.frequency = rate;
  clip.length = length;
  clip.samples = std::move(samples);
  return true;
}

}  // namespace engine
