#include "engine/assets/PictureDecode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/assets/PictureLimits.h"

// Both libraries report errors by a jump back to a setjmp. Each function that
// sets one holds plain C data only; pictures, strings and row lists belong to
// the callers, so no C++ object lives across a jump.

namespace engine {

namespace {

constexpr size_t kMaxPngChunkBytes = 8u << 20;  // text, profiles and other side chunks
constexpr int kMaxJpegScans = 256;               // progressive files with more are refused (decode time)

bool HasPrefix(const uint8_t* data, size_t size, const uint8_t* prefix, size_t n) {
  return size >= n && std::memcmp(data, prefix, n) == 0;
}

// ---- PNG ------------------------------------------------------------------

struct PngInput {
  const uint8_t* data;
  size_t size;
  size_t offset;
  char message[200];
};

void PngError(png_structp png, png_const_charp message) {
  auto* in = static_cast<PngInput*>(png_get_error_ptr(png));
  std::snprintf(in->message, sizeof in->message, "%s", message ? message : "damaged data");
  png_longjmp(png, 1);
}

// Warnings concern side chunks or data past the whole picture; missing or damaged
// pixel data is an error of the library.
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, size_t length) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  if (length > in->size - in->offset) png_error(png, "the data ends early");
  std::memcpy(out, in->data + in->offset, length);
  in->offset += length;
}

struct PngJob {
  PngInput in;
  png_structp png;
  png_infop info;
  png_uint_32 width, height;
};

// Reads the header and sets up 8-bit RGBA rows: 16-bit samples keep their high
// byte, palettes and grey expand, no gamma is applied.
bool PngHeader(PngJob& job) {
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_set_read_fn(job.png, &job.in, &PngRead);
  png_set_chunk_malloc_max(job.png, kMaxPngChunkBytes);
  // Only the header, the palette, transparency and the pixel data matter here: every
  // other chunk is skipped unread, so a side chunk can claim any length without
  // being allocated (the library only warns about a length past the limit above).
  static const png_byte kSideChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                        "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
  png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, kSideChunks, 17);
  png_read_info(job.png, job.info);
  job.width = png_get_image_width(job.png, job.info);
  job.height = png_get_image_height(job.png, job.info);
  png_set_strip_16(job.png);
  png_set_packing(job.png);
  png_set_expand(job.png);
  png_set_gray_to_rgb(job.png);
  png_set_add_alpha(job.png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(job.png);
  png_read_update_info(job.png, job.info);
  if (png_get_rowbytes(job.png, job.info) != static_cast<size_t>(job.width) * 4)
    png_error(job.png, "unexpected pixel layout");
  return true;
}

bool PngRows(PngJob& job, png_bytep* rows) {
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_read_image(job.png, rows);
  return true;
}

bool DecodePng(const uint8_t* data, size_t size, DecodedPicture& out, std::string& error) {
  PngJob job{{data, size, 0, {0}}, nullptr, nullptr, 0, 0};
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job.in, &PngError, &PngWarning);
  if (job.png) job.info = png_create_info_struct(job.png);
  auto finish = [&](bool ok) {
    png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr);
    return ok;
  };
  if (!job.png || !job.info) return error = "out of memory", finish(false);
  auto damaged = [&] { return std::string("not a PNG or JPEG picture (PNG: ") + job.in.message + ")"; };
  if (!PngHeader(job)) return error = damaged(), finish(false);
  if (std::string why = PictureLimits::Refusal(job.width, job.height); !why.empty()) return error = why, finish(false);
  out.width = static_cast<int>(job.width);
  out.height = static_cast<int>(job.height);
  out.pixels.assign(static_cast<size_t>(job.width) * job.height * 4, 0);
  // The texture keeps the bottom row first.
  std::vector<png_bytep> rows(job.height);
  for (png_uint_32 y = 0; y < job.height; ++y)
    rows[y] = out.pixels.data() + static_cast<size_t>(job.height - 1 - y) * job.width * 4;
  if (!PngRows(job, rows.data())) return error = damaged(), finish(false);
  return finish(true);
}

// ---- JPEG -----------------------------------------------------------------

struct JpegErrors {
  jpeg_error_mgr mgr;  // first: the library hands back a pointer to it
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFail(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// A warning (damaged entropy data, a missing end) would leave grey or stale
// pixels in the picture: it fails the decode like an error. Trace lines are dropped.
void JpegMessage(j_common_ptr cinfo, int level) {
  if (level < 0) JpegFail(cinfo);
}

void JpegProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxJpegScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxJpegScans);
    std::longjmp(errors->jump, 1);
  }
}

void JpegFailWithMessage(j_common_ptr cinfo) { JpegFail(cinfo); }

// The steps of a decode; each returns false after an error or warning of the library.
bool JpegHeader(jpeg_decompress_struct& cinfo, JpegErrors& errors, const uint8_t* data, size_t size) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&cinfo);
  cinfo.progress = &errors.progress;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    std::snprintf(errors.message, sizeof errors.message, "no picture in the data");
    return false;
  }
  return true;
}

bool JpegStart(jpeg_decompress_struct& cinfo, JpegErrors& errors, bool cmyk) {
  if (setjmp(errors.jump)) return false;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 4) {
    std::snprintf(errors.message, sizeof errors.message, "unexpected pixel layout");
    return false;
  }
  return true;
}

bool JpegRows(jpeg_decompress_struct& cinfo, JpegErrors& errors, uint8_t* pixels) {
  if (setjmp(errors.jump)) return false;
  const size_t row = static_cast<size_t>(cinfo.output_width) * 4, h = cinfo.output_height;
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW at = pixels + (h - 1 - cinfo.output_scanline) * row;  // bottom row first
    jpeg_read_scanlines(&cinfo, &at, 1);
  }
  return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedPicture& out, std::string& error) {
  jpeg_decompress_struct cinfo{};
  JpegErrors errors{};
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = &JpegFailWithMessage;
  errors.mgr.emit_message = &JpegMessage;
  errors.progress.progress_monitor = &JpegProgress;
  auto finish = [&](bool ok) {
    jpeg_destroy_decompress(&cinfo);
    return ok;
  };
  auto damaged = [&] { return std::string("not a PNG or JPEG picture (JPEG: ") + errors.message + ")"; };
  if (!JpegHeader(cinfo, errors, data, size)) return error = damaged(), finish(false);
  if (std::string why = PictureLimits::Refusal(cinfo.image_width, cinfo.image_height); !why.empty())
    return error = why, finish(false);
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  if (!JpegStart(cinfo, errors, cmyk)) return error = damaged(), finish(false);
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  if (!JpegRows(cinfo, errors, out.pixels.data())) return error = damaged(), finish(false);
  if (cmyk) {
    // Inverted (Adobe) CMYK as the library gives it: each colour times black.
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
      const unsigned k = out.pixels[i + 3];
      for (size_t c = 0; c < 3; ++c) out.pixels[i + c] = static_cast<uint8_t>((out.pixels[i + c] * k + 127) / 255);
      out.pixels[i + 3] = 0xff;
    }
  }
  return finish(true);
}

}  // namespace

bool DecodePicture(const uint8_t* data, size_t size, DecodedPicture& out, std::string& error) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static const uint8_t kJpeg[3] = {0xff, 0xd8, 0xff};
  if (size == 0) return error = "no picture data", false;
  if (HasPrefix(data, size, kPng, sizeof kPng)) return DecodePng(data, size, out, error);
  if (HasPrefix(data, size, kJpeg, sizeof kJpeg)) return DecodeJpeg(data, size, out, error);
  error = "not a PNG or JPEG picture (unknown format)";
  return false;
}

}  // namespace engine
