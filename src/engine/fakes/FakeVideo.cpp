/*
 * Opens video streams from a table that the test fills, without decoding anything. A successful
 * stream keeps a reference to its FakeVideo and reports seeks back to it, so the FakeVideo must
 * outlive its streams.
 */
#include "engine/fakes/FakeVideo.h"

namespace engine {

namespace {

// The table's answer, recording the seeks asked of it.
class FakeVideoStream final : public DecidedVideoStream {
 public:
  FakeVideoStream(FakeVideo& owner, std::string path, std::optional<int64_t> durationMs)
      : DecidedVideoStream(true, "", durationMs), owner_(owner), path_(std::move(path)) {}
  void Seek(int64_t timeMs) override { owner_.RecordSeek(path_, timeMs); }

 private:
  FakeVideo& owner_;
  std::string path_;
};

}  // namespace

// Failed opens are recorded too. An unknown address and a scripted failure both give a stream that
// carries the error, not a null pointer.
std::unique_ptr<IVideoStream> FakeVideo::Open(const std::string& path) {
  opens_.push_back(path);
  auto it = table_.find(path);
  if (it == table_.end()) return std::make_unique<DecidedVideoStream>(false, "unknown video " + path, std::nullopt);
  if (!it->second.ok) return std::make_unique<DecidedVideoStream>(false, it->second.error, std::nullopt);
  return std::make_unique<FakeVideoStream>(*this, path, it->second.durationMs);
}

}  // namespace engine
