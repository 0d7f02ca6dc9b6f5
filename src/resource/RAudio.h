#pragma once
// Sound clips by resource path, and clips downloaded from a URL.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneBehaviour.h"
#include "resource/RResource.h"

namespace Client {

class RAudio : public RResource<RAudio> {
 public:
  static constexpr const char* kAudioPath = "Audio";

  // The clip at the path (exactly a clip), or null.
  static engine::AudioClip* Load(const std::string& path);
  // The clip under "Audio/".
  static engine::AudioClip* LoadByDefaultPath(const std::string& path);

  using CompleteDelegate = std::function<void(engine::AudioClip*)>;
  using FailedDelegate = std::function<void()>;
  // Downloads a clip on the host. A decoded clip is named "audio_url_name_<n>"
  // (n counts the downloaded clips of the run, in the order they finish) and
  // handed to completeDelegate; the wrapper keeps the clip for the run. A body
  // that is no clip, or a failed request: failedDelegate. Nothing without a host.
  static void LoadFromUrl(const std::string& url, engine::SceneBehaviour* host, CompleteDelegate completeDelegate,
                          FailedDelegate failedDelegate);
  // The routine itself.
  static engine::Routine LoadFromUrl(std::string url, CompleteDelegate completeDelegate, FailedDelegate failedDelegate);

  static int url_index() { return Singleton().url_index_; }

 private:
  friend class TSingleton<RAudio>;
  RAudio() = default;

  int url_index_ = 0;
  std::vector<std::unique_ptr<engine::AudioClip>> downloaded_;
};

}  // namespace Client
