#include "resource/RAudio.h"

#include <exception>

#include "base/LogManager.h"
#include "core/utils/PathUtils.h"
#include "engine/assets/WebAssets.h"
#include "engine/device/WebRequest.h"

namespace Client {

engine::AudioClip* RAudio::Load(const std::string& path) {
  return Exact<engine::AudioClip>(RResource::Load(path, typeid(engine::AudioClip)));
}

engine::AudioClip* RAudio::LoadByDefaultPath(const std::string& path) {
  return Load(PathUtils::CombinePath(kAudioPath, path));
}

void RAudio::LoadFromUrl(const std::string& url, engine::SceneBehaviour* host, CompleteDelegate completeDelegate,
                         FailedDelegate failedDelegate) {
  // Neither delegate is called in this case.
  if (!host || !host->alive()) return;
  host->StartRoutine(LoadFromUrl(url, std::move(completeDelegate), std::move(failedDelegate)));
}

// The arguments are taken by value because the coroutine outlives the call that started it.
engine::Routine RAudio::LoadFromUrl(std::string url, CompleteDelegate completeDelegate, FailedDelegate failedDelegate) {
  auto request = engine::WebRequest::Get(url);
  co_await request.Send();
  try {
    if (!request.isNetworkError() && !request.isHttpError()) {
      // Without a completeDelegate the body is not decoded and no number is used up.
      if (completeDelegate) {
        std::string why;
        auto clip = engine::ClipFromRequest(request, &why);
        if (!clip) {
          if (failedDelegate) failedDelegate();
        } else {
          RAudio& self = Singleton();
          clip->set_name("audio_url_name_" + std::to_string(self.url_index_++));
          engine::AudioClip* raw = clip.get();
          // Ownership moves before the delegate runs; the raw pointer stays valid when the vector
          // grows, since only the unique_ptr moves.
          self.downloaded_.push_back(std::move(clip));
          completeDelegate(raw);
        }
      }
    } else {
      if (failedDelegate) failedDelegate();
      co_return;
    }
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    co_return;
  }
  co_await engine::NextFrame();
}

}  // namespace Client
