#pragma once
// Sound clips by resource path, and clips downloaded from a URL.

#include <string>

#include "engine/assets/AssetKinds.h"
#include "resource/RResource.h"

namespace Client {

class RAudio : public RResource<RAudio> {
 public:
  static constexpr const char* kAudioPath = "Audio";

  // The clip at the path (exactly a clip), or null.
  static engine::AudioClip* Load(const std::string& path);
  // The clip under "Audio/".
  static engine::AudioClip* LoadByDefaultPath(const std::string& path);

  static int url_index() { return Singleton().url_index_; }

 private:
  friend class TSingleton<RAudio>;
  RAudio() = default;

  int url_index_ = 0;
};

}  // namespace Client
