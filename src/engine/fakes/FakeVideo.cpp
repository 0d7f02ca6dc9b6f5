#include "engine/fakes/FakeVideo.h"

namespace engine {

VideoOpenResult FakeVideo::Open(const std::string& path) {
  opens_.push_back(path);
  auto it = table_.find(path);
  if (it == table_.end()) return {false, "unknown video " + path, std::nullopt};
  return {it->second.ok, it->second.error, it->second.durationMs};
}

}  // namespace engine
