#include "resource/RAudio.h"

#include "resource/PathUtils.h"

namespace Client {

engine::AudioClip* RAudio::Load(const std::string& path) {
  return Exact<engine::AudioClip>(RResource::Load(path, typeid(engine::AudioClip)));
}

engine::AudioClip* RAudio::LoadByDefaultPath(const std::string& path) {
  return Load(PathUtils::CombinePath(kAudioPath, path));
}

}  // namespace Client
