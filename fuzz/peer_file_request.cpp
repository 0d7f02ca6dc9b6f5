// fuzz-max-len: 65536
// The test peer's reading of a static file request ("/files/<path>" with a
// Range header): the path (first line) is taken only when it stays inside the
// files folder, and the Range header (the rest) gives one range with its
// first byte at or before its last, or none (the whole file is sent).

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/FuzzHost.h"
#include "peer/FilesModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  const size_t line = text.find('\n');
  const std::string path = text.substr(0, line);
  const std::string range = line == std::string::npos ? std::string() : text.substr(line + 1);

  if (peer::IsSafeFilePath(path)) {
    const std::filesystem::path inside = (std::filesystem::path("files") / path).lexically_normal();
    if (inside.empty() || *inside.begin() != "files" || inside == "files") std::abort();
  }
  int64_t first = -2, last = -2;
  if (peer::ParseRange(range, first, last)) {
    if (first < 0 || (last != -1 && last < first)) std::abort();
    const std::string spelled = "bytes=" + std::to_string(first) + "-" + (last < 0 ? "" : std::to_string(last));
    int64_t again = -2, againLast = -2;
    if (!peer::ParseRange(spelled, again, againLast) || again != first || againLast != last) std::abort();
  }
  return 0;
}
