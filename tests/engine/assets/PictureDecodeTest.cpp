#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/PictureLimits.h"
#include "engine/assets/Texture2D.h"
#include "BuildPaths.h"

using engine::Color;
using engine::Texture2D;

namespace {

const std::filesystem::path kFuzz = std::filesystem::path(MIRVEX_TEST_DIR) / "../../../fuzz";

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in.good()) << file;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void PutBigEndian(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

uint32_t Crc32(const uint8_t* data, size_t n) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The seed pictures of the picture fuzz target: every PNG layout and the JPEG kinds decode whole.
TEST(PictureDecode, EveryLayoutDecodesToItsSize) {
  struct Case {
    const char* file;
    int width, height;
  };
  const Case cases[] = {
      {"rgb.png", 5, 3},        {"rgba.png", 4, 4},         {"gray16.png", 3, 3},
      {"gray-alpha.png", 3, 2}, {"gray1.png", 9, 2},        {"palette2.png", 6, 3},
      {"interlaced.png", 9, 9}, {"rgb-baseline.jpg", 16, 8}, {"rgb-progressive.jpg", 17, 9},
      {"gray.jpg", 8, 8},       {"cmyk.jpg", 8, 8},
  };
  for (const Case& c : cases) {
    Texture2D t;
    std::string error;
    ASSERT_TRUE(t.LoadImage(ReadBytes(kFuzz / "corpus/picture" / c.file), &error)) << c.file << ": " << error;
    EXPECT_EQ(t.width(), c.width) << c.file;
    EXPECT_EQ(t.height(), c.height) << c.file;
    EXPECT_EQ(t.pixels().size(), static_cast<size_t>(c.width * c.height * 4)) << c.file;
  }
  // Palette entry 0 is red with a transparent tRNS entry; 16-bit grey keeps its high byte; grey is opaque.
  Texture2D palette, gray;
  ASSERT_TRUE(palette.LoadImage(ReadBytes(kFuzz / "corpus/picture/palette2.png")));
  ASSERT_TRUE(gray.LoadImage(ReadBytes(kFuzz / "corpus/picture/gray1.png")));
  const Color top = palette.GetPixel(0, palette.height() - 1);
  EXPECT_EQ(top, Color::FromBytes(255, 0, 0, 0));
  EXPECT_EQ(gray.GetPixel(0, 0).a, 1.0f);
}

// Inputs that once corrupted memory, ran undefined shifts or decoded for seconds
// into gigabytes: each is refused with its reason, the texture left as it was.
TEST(PictureDecode, HostilePicturesAreRefusedBeforeOrWhileDecoding) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"jpeg-huffman-counts-past-256.jpg", "not a PNG or JPEG picture (JPEG:"},
      {"jpeg-damaged-entropy.jpg", "not a PNG or JPEG picture (JPEG:"},
      {"jpeg-declares-23304x16392.jpg", "picture too big (23304x16392)"},
      {"png-side-chunk-claims-512mb.png", "not a PNG or JPEG picture (PNG:"},  // allocated and cleared 512 MB
  };
  for (const Case& c : cases) {
    Texture2D t(2, 2, Color::white());
    std::string error;
    EXPECT_FALSE(t.LoadImage(ReadBytes(kFuzz / "regressions/picture" / c.file), &error)) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    EXPECT_EQ(t.width(), 2) << c.file;
    EXPECT_EQ(t.GetPixel(0, 0), Color::white()) << c.file;
  }
}

// A cut picture never becomes a partly decoded one, and the size limit holds for PNG too.
TEST(PictureDecode, CutPicturesAndOversizedPngsFail) {
  for (const char* file : {"rgb-baseline.jpg", "rgb-progressive.jpg", "interlaced.png", "rgba.png"}) {
    auto bytes = ReadBytes(kFuzz / "corpus/picture" / file);
    for (size_t keep : {bytes.size() / 2, bytes.size() - 14}) {
      Texture2D t;
      std::string error;
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(keep));
      EXPECT_FALSE(t.LoadImage(cut, &error)) << file << " cut at " << keep;
      EXPECT_NE(error.find("not a PNG or JPEG picture"), std::string::npos) << file << ": " << error;
      EXPECT_EQ(t.width(), 0);
    }
  }
  // PNG headers past the limits: refused from the header, before the data.
  for (auto [w, h] : {std::pair<uint32_t, uint32_t>{9000, 1}, {4097, 4097}}) {
    auto png = ReadBytes(kFuzz / "corpus/picture/rgb.png");
    PutBigEndian(png, 16, w);
    PutBigEndian(png, 20, h);
    PutBigEndian(png, 29, Crc32(png.data() + 12, 17));  // the header chunk's check sum
    Texture2D t;
    std::string error;
    EXPECT_FALSE(t.LoadImage(png, &error));
    EXPECT_EQ(error, "picture too big (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  }
  EXPECT_EQ(engine::PictureLimits::Refusal(4096, 4097), "picture too big (4096x4097)");
  EXPECT_EQ(engine::PictureLimits::Refusal(8192, 2048), "");
  EXPECT_EQ(engine::PictureLimits::Refusal(0, 5), "picture has no pixels (0x5)");
}

}  // namespace

// A texture made of one colour has that colour in every pixel, whatever its size
// (the fill copies doubling blocks; odd sizes end in a partial one).
TEST(PictureDecode, AFilledTextureHasItsColourEverywhere) {
  const Color fill{0.2f, 0.4f, 0.6f, 0.8f};
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {3, 5}, {7, 1}, {64, 33}, {0, 4}}) {
    Texture2D texture(w, h, fill);
    ASSERT_EQ(texture.width(), w);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color c = texture.GetPixel(x, y);
        EXPECT_NEAR(c.r, 0.2f, 0.003f) << w << "x" << h << " at " << x << "," << y;
        EXPECT_NEAR(c.a, 0.8f, 0.003f) << w << "x" << h << " at " << x << "," << y;
      }
  }
}

// A texture drawn in code knows its size at once and is drawn once, when its pixels are
// first read (by any road: the pixels, a pixel, an encoding); a change before that replaces
// the drawing, and a painter that leaves the wrong number of bytes leaves the picture clear.
TEST(PictureDecode, APaintedTextureIsDrawnOnceWhenFirstRead) {
  int painted = 0;
  auto painter = [&painted](std::vector<uint8_t>& px) {
    ++painted;
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 3] = 255;  // opaque red
  };
  using Read = std::function<void(Texture2D&)>;
  const std::vector<std::pair<const char*, Read>> reads = {
      {"pixels", [](Texture2D& t) { EXPECT_EQ(t.pixels().size(), 3u * 2 * 4); }},
      {"a pixel", [](Texture2D& t) { EXPECT_EQ(t.GetPixel(2, 1), Color(1, 0, 0, 1)); }},
      {"PNG", [](Texture2D& t) { EXPECT_FALSE(t.EncodeToPNG().empty()); }},
  };
  for (const auto& [what, read] : reads) {
    SCOPED_TRACE(what);
    painted = 0;
    Texture2D texture(3, 2, Texture2D::Painter(painter));
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_FALSE(texture.isPainted());
    EXPECT_EQ(painted, 0);
    const uint64_t version = texture.version();
    read(texture);
    EXPECT_TRUE(texture.isPainted());
    EXPECT_EQ(texture.GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(texture.version(), version);  // the same picture, only drawn now
  }

  painted = 0;
  Texture2D changed(3, 2, Texture2D::Painter(painter));
  changed.SetPixel(0, 0, Color::white());  // drawn first, then changed
  EXPECT_EQ(changed.GetPixel(0, 0), Color::white());
  EXPECT_EQ(changed.GetPixel(1, 0), Color(1, 0, 0, 1));
  Texture2D resized(3, 2, Texture2D::Painter(painter));
  resized.Resize(4, 4, Color::white());  // every pixel the fill: nothing left to draw
  EXPECT_EQ(resized.GetPixel(3, 3), Color::white());
  EXPECT_EQ(painted, 1);

  Texture2D wrong(3, 2, Texture2D::Painter([](std::vector<uint8_t>& px) { px.assign(5, 255); }));
  EXPECT_EQ(wrong.pixels().size(), 3u * 2 * 4);
  EXPECT_EQ(wrong.GetPixel(1, 1), Color::clear());
}
