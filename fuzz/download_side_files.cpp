// fuzz-max-len: 65536
// The side files of a resumable download (the downloaded length and the
// MD5 and total length), read back to decide whether a download continues:
// two files and an MD5 text from one input. A continuation always names a
// length inside the temporary file and the total; anything else deletes the
// three files.

#include <cstdlib>
#include <filesystem>

#include "startup/DownLoadManager.h"
#include "support/FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const auto parts = fuzz::Split(fuzz::Text(data, size), 4);
  const std::string tmp = fuzz::WriteScratch("download/file.bin", parts[0]);
  const std::string downloaded = fuzz::WriteScratch("download/file.binDownloadedLen", parts[1]);
  const std::string tottle = fuzz::WriteScratch("download/file.binTottleLen", parts[2]);
  DownLoadManager::PreDownLoadInfo info;
  const bool resumes = DownLoadManager::PreparePreDownLoad(tmp, downloaded, tottle, parts[3], info);
  std::error_code ec;
  if (resumes) {
    if (info.preValue <= 0 || info.tottleValue <= 0 || info.preValue > info.tottleValue) std::abort();
    if (static_cast<uintmax_t>(info.preValue) > std::filesystem::file_size(tmp)) std::abort();
  } else if (std::filesystem::exists(tmp, ec) || info.preValue != 0 || info.tottleValue != 0) {
    std::abort();
  }
  return 0;
}
