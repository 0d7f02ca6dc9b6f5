#pragma once
// The folder archive of the local programming environment ("build.zip", the
// client's own format, not a ZIP file). All integers are 32-bit signed
// little-endian: the entry count at offset 0, then the entries one after the
// other (id, offset of the file's bytes from the start of the archive, size,
// path length, path in UTF-8 with "/" between folders); the bytes lie where
// the entries say.
//
// The whole table is checked before anything is written: 0 to 100,000
// entries; no negative value; paths of 1 to 1024 bytes, each inside a folder
// ("/"), relative, without "..", back-slash, NUL or empty segment; unique ids;
// every file's bytes inside the archive. A table that fails any rule writes
// nothing. Files are then copied in 1024-byte chunks, with progress after every
// chunk and completion when the unpack has ended.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pardu::Compress::Info {

// (total of all entries' sizes, bytes written so far).
using ProgressDelegate = std::function<void(uint64_t fileSize, int64_t processSize)>;

struct FileChangeInfo {
  std::string inpath;   // the archive file
  std::string outpath;  // the output folder, ending in "/"
  ProgressDelegate progressDelegate;
  // Set by the unpack when it has ended: whether everything was written.
  std::function<void(bool ok, const std::string& error)> finished;
};

}  // namespace Pardu::Compress::Info

namespace Pardu::Compress {

class ArchiveFolder {
 public:
  static constexpr int32_t kMaxEntries = 100000;
  static constexpr int32_t kMaxPathBytes = 1024;
  static constexpr size_t kChunkBytes = 1024;
  static constexpr int64_t kMaxArchiveBytes = int64_t{256} << 20;

  struct OneFileInfor {
    int32_t id = 0;
    int32_t startPos = 0;
    int32_t size = 0;
    int32_t pathLength = 0;
    std::string path;
    std::vector<uint8_t> data;  // never filled
  };

  class CodeProgress {
   public:
    explicit CodeProgress(Info::ProgressDelegate d) : m_ProgressDelegate(std::move(d)) {}
    void SetProgressPercent(uint64_t fileSize, int64_t processSize) const {
      if (m_ProgressDelegate) m_ProgressDelegate(fileSize, processSize);
    }

   private:
    Info::ProgressDelegate m_ProgressDelegate;
  };

  // Reads and checks the whole table of an archive of `fileBytes` bytes held
  // in `bytes` (at least the table); false with the reason in *error.
  static bool ReadTable(const uint8_t* bytes, size_t available, int64_t fileBytes, std::vector<OneFileInfor>& entries,
                        std::string* error);
  // Whether a path may be written under the output folder.
  static bool IsSafePath(const std::string& path);

  // Unpacks on the calling thread; false (nothing written when the table is
  // refused) with the reason in *error.
  static bool UnPackFolder(const Info::FileChangeInfo& job, std::string* error = nullptr);
  // Starts a thread that unpacks and returns at once; job.finished reports the end.
  static void UnPackFolderAsync(const std::string& inpath, const std::string& outpath,
                                Info::ProgressDelegate progress,
                                std::function<void(bool ok, const std::string& error)> finished = nullptr);
};

}  // namespace Pardu::Compress
