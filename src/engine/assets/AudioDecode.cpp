/*
 * Turns PCM WAV data into AudioClip format, length and samples, with one chunk walk serving both
 * bytes in memory and a file on disk. The walk sees its input only through a read callback and
 * fills a layout of format, length and 16-bit chunk positions. DecodeWav copies the samples out at
 * once, while OpenWavFile keeps the positions in a decoder that DecodeNow runs on the first read
 * of the samples.
 */
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/assets/AssetKinds.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {

// Where a WAV file's parts lie: its format, its length and its 16-bit data chunks.
struct WavLayout {
  // Zero means no format chunk seen yet, which is how a data chunk that comes first gets refused.
  int channels = 0, rate = 0, bits = 0;
  float length = 0;
  std::vector<std::pair<size_t, size_t>> sampleChunks;  // offset, bytes
};

// Walks the chunks of `size` bytes read through read(offset, n, out) (false
// when they cannot be read). Later format chunks replace earlier ones; the
// length is the last data chunk's.
template <class Read>
bool WalkWav(size_t size, const Read& read, WavLayout& w, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  uint8_t h[16];
  // The top byte is widened before its shift: as an int, 0x80 or more would overflow, and a
  // negative result would become a huge size_t.
  auto u32 = [&h](size_t o) { return h[o] | (h[o + 1] << 8) | (h[o + 2] << 16) | (uint32_t(h[o + 3]) << 24); };
  auto u16 = [&h](size_t o) { return static_cast<uint16_t>(h[o] | (h[o + 1] << 8)); };
  if (size < 12 || !read(0, 12, h)) return fail("not a WAV file");
  if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0) return fail("not a WAV file");
  bool haveData = false;
  for (size_t o = 12; o + 8 <= size;) {
    if (!read(o, 8, h)) return fail("cannot read the file");
    const bool isFormat = std::memcmp(h, "fmt ", 4) == 0, isData = std::memcmp(h, "data", 4) == 0;
    const size_t len = u32(4);
    const size_t body = o + 8;
    // The loop condition keeps body within size, so this subtraction cannot wrap.
    if (len > size - body) return fail("truncated WAV chunk");
    if (isFormat && len >= 16) {
      if (!read(body, 16, h)) return fail("cannot read the file");
      w.channels = u16(2);
      w.rate = static_cast<int>(u32(4));
      w.bits = u16(14);
    } else if (isData) {
      // At least one channel and 8 bits keep frameBytes above zero for the division below. For 2
      // channels of 16 bits a frame is 4 bytes, so 176400 bytes at 44100 Hz last 1 second.
      if (w.channels <= 0 || w.rate <= 0 || w.bits < 8) return fail("WAV data before a valid format");
      const size_t frameBytes = static_cast<size_t>(w.channels) * (w.bits / 8);
      w.length = static_cast<float>(len / frameBytes) / static_cast<float>(w.rate);
      // Other bit depths still give a format and a length, but no samples.
      if (w.bits == 16) w.sampleChunks.emplace_back(body, len);
      haveData = true;
    }
    // Chunks start on even offsets: a body at 20 with 5 bytes is followed by a pad byte, so the
    // next header is at 26.
    o = body + len + (len & 1);
  }
  if (!haveData) return fail("WAV without data");
  return true;
}

// Appends a chunk's little-endian signed 16-bit samples (an odd last byte is no sample).
void AppendSamples(const uint8_t* in, size_t bytes, std::vector<int16_t>& samples) {
  const size_t first = samples.size(), n = bytes / 2;
  samples.resize(first + n);
  for (size_t i = 0; i < n; ++i)
    samples[first + i] = static_cast<int16_t>(static_cast<uint16_t>(in[2 * i] | (in[2 * i + 1] << 8)));
}

void SetFormat(const WavLayout& w, AudioClip& clip) {
  clip.channels = w.channels;
  clip.frequency = w.rate;
  clip.length = w.length;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The file and its size; null when it cannot be opened or measured.
File OpenSized(const std::string& path, size_t& size) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return nullptr;
  const long end = std::ftell(f.get());
  if (end < 0) return nullptr;
  size = static_cast<size_t>(end);
  return f;
}

bool ReadAt(std::FILE* f, size_t offset, size_t n, uint8_t* out) {
  return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

}  // namespace

void AudioClip::DecodeNow() const {
  // The decoder is taken out and the member emptied before the call, so isDecoded() is already
  // true and reading samples() meanwhile does not start a second decode.
  Decoder decode = std::move(decode_);
  decode_ = {};
  decode(samples_);
}

bool DecodeWav(const std::vector<uint8_t>& b, AudioClip& clip, std::string* error) {
  WavLayout w;
  auto read = [&b](size_t offset, size_t n, uint8_t* out) {
    // Needs no range check, as WalkWav compares every range with the size before reading it.
    std::memcpy(out, b.data() + offset, n);
    return true;
  };
  if (!WalkWav(b.size(), read, w, error)) return false;
  std::vector<int16_t> samples;
  for (const auto& [offset, bytes] : w.sampleChunks) AppendSamples(b.data() + offset, bytes, samples);
  // The clip is first touched here, so refused data leaves it as it was.
  SetFormat(w, clip);
  clip.set_samples(std::move(samples));
  return true;
}

std::unique_ptr<AudioClip> OpenWavFile(const std::string& file, std::string* error) {
  size_t size = 0;
  File f = OpenSized(file, size);
  if (!f) {
    if (error) *error = "cannot read the file";
    return nullptr;
  }
  WavLayout w;
  auto read = [&f](size_t offset, size_t n, uint8_t* out) { return ReadAt(f.get(), offset, n, out); };
  if (!WalkWav(size, read, w, error)) return nullptr;
  auto clip = std::make_unique<AudioClip>();
  SetFormat(w, *clip);
  if (w.sampleChunks.empty()) return clip;
  // Holds the path, size and chunk positions rather than the open file, which closes when this
  // function returns.
  clip->set_decoder([file, size, chunks = std::move(w.sampleChunks)](std::vector<int16_t>& samples) {
    size_t now = 0;
    File in = OpenSized(file, now);
    std::vector<uint8_t> bytes;
    for (const auto& [offset, length] : chunks) {
      bytes.resize(length);
      if (!in || now != size || !ReadAt(in.get(), offset, length, bytes.data())) {
        Log::Error("Resources: " + file + ": the sound file changed before it was played");
        // Drops what earlier chunks added, so a failure gives no samples instead of a part.
        samples.clear();
        return;
      }
      AppendSamples(bytes.data(), length, samples);
    }
  });
  return clip;
}

}  // namespace engine
