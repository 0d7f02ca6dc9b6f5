// fuzz-max-len: 1048576
// Folder archives from outside (the downloaded "build.zip" of the local
// programming environment): the table is checked whole, and whatever the
// input, nothing is written outside the output folder.

#include <cstdlib>
#include <filesystem>

#include "resource/ArchiveFolder.h"
#include "support/FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  namespace fs = std::filesystem;
  const fs::path root = fuzz::ScratchDir() / "archive";
  const fs::path out = root / "out";
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(out);
  Pardu::Compress::Info::FileChangeInfo job;
  job.inpath = fuzz::WriteScratch("archive/build.zip", fuzz::Text(data, size));
  job.outpath = out.string() + "/";
  int64_t last = 0;
  job.progressDelegate = [&last](uint64_t all, int64_t now) {
    if (now < last || static_cast<uint64_t>(now) > all) std::abort();  // progress only grows, up to the total
    last = now;
  };
  std::string error;
  const bool ok = Pardu::Compress::ArchiveFolder::UnPackFolder(job, &error);
  if (!ok && error.empty()) std::abort();
  // Only the archive and the output folder are there.
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.path() != out && entry.path().filename() != "build.zip") std::abort();
  fs::remove_all(root, ec);
  return 0;
}
