// Unpacking a 50 MB folder archive (throughput, and the heap it takes beyond
// the archive's table) and a 50 MB resumable download from the local test
// peer over loopback (throughput through the streamed hand-over and the
// temporary file).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/device/IHttpTransport.h"
#include "engine/testing/TestHost.h"
#include "peer/FilesModule.h"
#include "peer/FolderArchiveBuilder.h"
#include "peer/Peer.h"
#include "resource/ArchiveFolder.h"
#include "startup/DownLoadManager.h"

namespace {

namespace fs = std::filesystem;
// 50 x 1,048,576 = 52,428,800 bytes, which divides evenly into the 50 archive entries of exactly 1
// MiB each.
constexpr size_t kBytes = 50u << 20;

void BM_UnpackArchive(benchmark::State& state) {
  engine::TestHost host;
  const fs::path dir = host.persistentDir() / "bench";
  fs::create_directories(dir);
  {
    // The inner scope frees the 50 MB of entry text before the first heap reading. The stream is a
    // temporary, so the zip is flushed and closed by the end of its statement, before the
    // unpacking opens it.
    std::vector<peer::ArchiveEntry> entries;
    for (int i = 0; i < 50; ++i)
      entries.push_back({"build/files/" + std::to_string(i) + ".bin", std::string(kBytes / 50, static_cast<char>('a' + i % 26))});
    std::ofstream(dir / "build.zip", std::ios::binary) << peer::BuildFolderArchive(entries);
  }
  double peakHeap = 0;
  for (auto _ : state) {
    // Each pass unpacks into an absent folder. The removal sits inside the timed loop, so deleting
    // the previous pass's files counts too.
    fs::remove_all(dir / "out");
    const size_t before = mallinfo2().uordblks;
    size_t highest = before;
    Pardu::Compress::Info::FileChangeInfo job;
    job.inpath = (dir / "build.zip").string();
    job.outpath = (dir / "out").string() + "/";
    int64_t calls = 0;
    job.progressDelegate = [&](uint64_t, int64_t) {
      // The heap is sampled on every 256th progress call, so a peak between samples goes unseen.
      // As highest starts at before and only grows, the unsigned subtraction below cannot wrap;
      // with fewer than 256 calls the result is 0.
      if (++calls % 256 == 0) highest = std::max(highest, mallinfo2().uordblks);
    };
    if (!Pardu::Compress::ArchiveFolder::UnPackFolder(job)) state.SkipWithError("the archive did not unpack");
    // Overwritten on each pass: the counter reports the last one.
    peakHeap = static_cast<double>(highest - before);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
  state.counters["peak_heap_bytes"] = peakHeap;
}
BENCHMARK(BM_UnpackArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ResumableDownload(benchmark::State& state) {
  engine::TestHostOptions options;
  options.realHttp = true;
  engine::TestHost host(std::move(options));
  peer::Peer p;
  p.Start();
  std::string file(kBytes, '\0');
  // One byte in each 4096 is set to its block number, cut to a char, so the pattern repeats every
  // 256 blocks (1 MiB).
  for (size_t i = 0; i < file.size(); i += 4096) file[i] = static_cast<char>(i / 4096);
  peer::PutFile(p.db(), "big.bin", file);
  const std::string url = p.root() + "/files/big.bin";
  for (auto _ : state) {
    bool done = false;
    size_t got = 0;
    // Both callbacks write to locals by reference, which is why the loop below steps the host
    // until one has run. A failure also sets done but leaves got at 0, so the size check reports
    // it.
    DownLoadManager::Singleton().HttpDownLoad(
        url, [&](const std::string&, const std::vector<uint8_t>& bytes) { done = true, got = bytes.size(); },
        [&](const std::string&) { done = true; }, nullptr, "", true);
    while (!done) host.Step(1);
    if (got != kBytes) state.SkipWithError("the download did not complete");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
  engine::Http::Install(nullptr);
}
BENCHMARK(BM_ResumableDownload)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
