#include "engine/base/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// One read call; -1 when the system fails to read (a folder).
ssize_t ReadSome(int fd, void* into, size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, into, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

template <class Buffer>
std::optional<Buffer> ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // The buffer starts as large as the file says it is (a block when it says
  // nothing): the bytes past the file would only be cleared and cut off again.
  // Once it is full, a small read tells whether the file ends there.
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0;
  Buffer out;
  out.resize(sized ? static_cast<size_t>(st.st_size) : 4096);
  size_t filled = 0;
  for (;;) {
    if (filled == out.size()) {
      char more[512];
      const ssize_t got = ReadSome(fd, more, sizeof more);
      if (got < 0) return std::nullopt;
      if (got == 0) break;
      out.resize(std::max<size_t>(out.size() * 2, 4096));
      std::copy(more, more + got, out.begin() + static_cast<std::ptrdiff_t>(filled));
      filled += static_cast<size_t>(got);
      continue;
    }
    const ssize_t got = ReadSome(fd, out.data() + filled, out.size() - filled);
    if (got < 0) return std::nullopt;  // a folder, or a file the system fails to read
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  out.resize(filled);
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) { return ReadWhole<std::vector<uint8_t>>(path); }

std::optional<std::string> ReadFileText(const std::string& path) { return ReadWhole<std::string>(path); }

}  // namespace engine
