/*
 * Reads a whole file into bytes or text through one shared template, in binary mode so that line
 * endings stay as stored.
 */
#include "engine/base/FileRead.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// An empty file gives an empty buffer; nullopt means that the file could not be opened.
template <class Buffer>
std::optional<Buffer> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The size is a hint: one byte more, so that reading the whole file ends short.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // A 10000-byte file asks for 10001, gets 10000 and finishes in one pass.
  size_t block = ec ? 0 : static_cast<size_t>(size) + 1;
  Buffer out;
  std::streambuf* buf = in.rdbuf();
  while (true) {
    // The minimum keeps the loop moving when the size is unknown or reported as 0.
    block = std::max<size_t>(block, 4096);
    const size_t used = out.size();
    out.resize(used + block);
    const std::streamsize got = buf->sgetn(reinterpret_cast<char*>(out.data() + used), static_cast<std::streamsize>(block));
    // Trims the unfilled tail, so the next pass appends right after the data.
    out.resize(used + static_cast<size_t>(std::max<std::streamsize>(got, 0)));
    if (got < static_cast<std::streamsize>(block)) break;
  }
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) { return ReadWhole<std::vector<uint8_t>>(path); }

std::optional<std::string> ReadFileText(const std::string& path) { return ReadWhole<std::string>(path); }

}  // namespace engine
