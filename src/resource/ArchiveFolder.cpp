/*
 * Unpacks an archive in two passes: first the whole table is read and checked, then each entry's
 * bytes are copied to its own file. ReadTable and IsSafePath reject a bad table before
 * UnPackFolder creates a folder or file. Errors travel as a false result with a reason, built by
 * Refuse. A failure during the copying pass leaves the files already written in place. The
 * asynchronous form runs the same steps on its own thread, so both the progress and the finished
 * callbacks are called there.
 */
#include "resource/ArchiveFolder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/scene/Log.h"
#include "engine/scene/OutsideWork.h"

namespace Pardu::Compress {

namespace fs = std::filesystem;

namespace {

// Joins four bytes with the lowest first, so 01 02 00 00 gives 513. The shifts are done unsigned,
// and a top byte of 0x80 or more yields a negative number, which ReadTable then refuses.
int32_t ReadInt(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Always returns false, so a caller can store the reason and leave in one statement. A null error
// pointer is allowed.
bool Refuse(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool ArchiveFolder::IsSafePath(const std::string& path) {
  if (path.empty() || path.size() > static_cast<size_t>(kMaxPathBytes)) return false;
  // UnPackFolder relies on this slash to split the folder from the file name.
  if (path.find('/') == std::string::npos) return false;  // a file inside at least one folder
  if (path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // Checks the text between slashes piece by piece. The condition includes start equal to the size
  // so that a trailing slash is caught: "a/" sets start to 2 and gives an empty last segment,
  // which is refused.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

bool ArchiveFolder::ReadTable(const uint8_t* bytes, size_t available, int64_t fileBytes,
                              std::vector<OneFileInfor>& entries, std::string* error) {
  // On failure the list may already hold the entries checked so far, so use it only when the
  // result is true. A count of zero is valid and gives an empty list.
  entries.clear();
  if (available < 4 || fileBytes < 4) return Refuse(error, "no entry count");
  const int32_t count = ReadInt(bytes);
  // The limit is applied before reserve, so a wild count cannot ask for a huge allocation.
  if (count < 0 || count > kMaxEntries) return Refuse(error, "entry count " + std::to_string(count) + " out of range");
  std::set<int32_t> ids;
  size_t at = 4;
  entries.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // The 16 fixed bytes must be available before they are read, and the path length must be
    // checked before the path is copied below.
    if (available < at + 16) return Refuse(error, "entry " + std::to_string(i) + " past the end");
    OneFileInfor e;
    e.id = ReadInt(bytes + at);
    e.startPos = ReadInt(bytes + at + 4);
    e.size = ReadInt(bytes + at + 8);
    e.pathLength = ReadInt(bytes + at + 12);
    if (e.startPos < 0 || e.size < 0 || e.pathLength < 0)
      return Refuse(error, "entry " + std::to_string(i) + " has a negative value");
    if (e.pathLength > kMaxPathBytes) return Refuse(error, "entry " + std::to_string(i) + " has a path too long");
    if (available < at + 16 + static_cast<size_t>(e.pathLength))
      return Refuse(error, "the path of entry " + std::to_string(i) + " is past the end");
    e.path.assign(reinterpret_cast<const char*>(bytes + at + 16), static_cast<size_t>(e.pathLength));
    if (!IsSafePath(e.path)) return Refuse(error, "entry " + std::to_string(i) + " has a path that may not be written");
    // Added in 64 bits, since a start and a size of 2,000,000,000 each would overflow 32 bits.
    // Data may end exactly at the end of the file.
    if (static_cast<int64_t>(e.startPos) + e.size > fileBytes)
      return Refuse(error, "the data of entry " + std::to_string(i) + " is past the end");
    if (!ids.insert(e.id).second) return Refuse(error, "entry id " + std::to_string(e.id) + " is used twice");
    // Entries have no padding: a first entry with a 9-byte path starts at 4, and the next one at 4
    // + 16 + 9 = 29.
    at += 16 + static_cast<size_t>(e.pathLength);
    entries.push_back(std::move(e));
  }
  return true;
}

bool ArchiveFolder::UnPackFolder(const Info::FileChangeInfo& job, std::string* error) {
  std::error_code ec;
  // The error_code form reports a missing file through ec instead of throwing.
  const auto fileSize = fs::file_size(job.inpath, ec);
  if (ec) return Refuse(error, "cannot read " + job.inpath);
  if (static_cast<int64_t>(fileSize) > kMaxArchiveBytes) return Refuse(error, "the archive is larger than 256 MiB");
  std::ifstream in(job.inpath, std::ios::binary);
  if (!in) return Refuse(error, "cannot read " + job.inpath);

  // The table, read whole (it lies before the data, at most 100,000 entries of 1040 bytes).
  const size_t tableLimit = static_cast<size_t>(
      std::min<int64_t>(static_cast<int64_t>(fileSize), 4 + int64_t{kMaxEntries} * (16 + kMaxPathBytes)));
  // Sized to the smaller of the file and the largest possible table, 104,000,004 bytes. ReadTable
  // gets the number of bytes actually read, not this size.
  std::vector<uint8_t> table(tableLimit);
  in.read(reinterpret_cast<char*>(table.data()), static_cast<std::streamsize>(table.size()));
  std::vector<OneFileInfor> entries;
  if (!ReadTable(table.data(), static_cast<size_t>(in.gcount()), static_cast<int64_t>(fileSize), entries, error))
    return false;
  table = {};
  // A short read leaves failure bits set, which would make the later reads fail.
  in.clear();
  engine::Log::Debug("filecount=" + std::to_string(entries.size()));
  uint64_t total = 0;
  for (const OneFileInfor& e : entries) {
    engine::Log::Debug("id=" + std::to_string(e.id) + " startPos=" + std::to_string(e.startPos) +
                      " size=" + std::to_string(e.size) + " pathLength=" + std::to_string(e.pathLength) +
                      " path=" + e.path);
    // The sum is complete before copying starts, so progress can report against a fixed total.
    total += static_cast<uint64_t>(e.size);
  }

  CodeProgress progress(job.progressDelegate);
  int64_t processed = 0;
  std::vector<char> chunk(kChunkBytes);
  for (const OneFileInfor& e : entries) {
    // Plain joining, which is why outpath has to end in "/".
    const std::string target = job.outpath + e.path;
    const std::string folder = job.outpath + e.path.substr(0, e.path.rfind('/'));
    fs::create_directories(folder, ec);
    if (ec) return Refuse(error, "cannot create " + folder);
    // The result is not tested: a missing old file is normal, and if the target cannot be written,
    // opening it below reports that.
    fs::remove(target, ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return Refuse(error, "cannot write " + target);
    int64_t done = 0;
    // A size of 2500 is copied as 1024, 1024 and 452 bytes. A size of zero skips the loop, leaving
    // an empty file and no progress call.
    while (done < e.size) {
      const size_t take = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kChunkBytes), e.size - done));
      // Each chunk seeks to its absolute position, so entries may lie in the archive in any order.
      in.seekg(static_cast<std::streamoff>(e.startPos) + done);
      in.read(chunk.data(), static_cast<std::streamsize>(take));
      if (static_cast<size_t>(in.gcount()) != take) return Refuse(error, "cannot read the data of " + e.path);
      out.write(chunk.data(), static_cast<std::streamsize>(take));
      done += static_cast<int64_t>(take);
      processed += static_cast<int64_t>(take);
      progress.SetProgressPercent(total, processed);
    }
    // Write errors stay set in the stream, so one test after the flush covers all chunks,
    // including bytes that were still buffered.
    out.flush();
    if (!out) return Refuse(error, "cannot write " + target);
  }
  engine::Log::Debug("解包完成");
  return true;
}

void ArchiveFolder::UnPackFolderAsync(const std::string& inpath, const std::string& outpath,
                                      Info::ProgressDelegate progress,
                                      std::function<void(bool ok, const std::string& error)> finished) {
  Info::FileChangeInfo job{inpath, outpath, std::move(progress), std::move(finished)};
  // Open until the job has finished (its callback hands the outcome to the main thread).
  std::thread([job = std::move(job), work = engine::OutsideWork::Open()] {
    std::string error;
    bool ok = false;
    // An exception leaving a thread function ends the program, so it is turned into a failed
    // result here. The finished callback runs outside this block and must not throw.
    try {
      ok = UnPackFolder(job, &error);
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (!ok) engine::Log::Error("unpack of " + job.inpath + " stopped: " + error);
    if (job.finished) job.finished(ok, error);
  }).detach();
}

}  // namespace Pardu::Compress
