/*
 * Passes bundle loads on to the RBundle singleton with this component as host, and runs two web
 * requests as coroutines. Only LoadStaticBundles wraps the caller's completion, to set the flag
 * first; the others pass it through. The request routines touch no member state and give their
 * results to callBack.
 */
#include "resource/ResourceLoader.h"

#include <exception>

#include "base/LogManager.h"
#include "resource/PictureBytes.h"
#include "resource/RBundle.h"

namespace Client {

void ResourceLoader::LoadStaticBundles(const BundleTypeSet& sets, Action complete) {
  // The completion may run after this component is gone, so it tests a Ref: the flag is then left
  // alone, but complete still runs.
  engine::Ref<ResourceLoader> self(this);
  RBundle::Singleton().LoadStaticBundles(self, sets, [self, complete = std::move(complete)] {
    if (self) self->startResourceLoadEnd = true;
    if (complete) complete();
  });
}

void ResourceLoader::LoadStaticLevelBundles(const BundleTypeSet& sets, Action complete) {
  RBundle::Singleton().LoadStaticBundles(engine::Ref<ResourceLoader>(this), sets, std::move(complete));
}

void ResourceLoader::LoadDynamicBundles(const BundleTypeSet& sets, Action complete) {
  RBundle::Singleton().LoadDynamicBundles(engine::Ref<ResourceLoader>(this), sets, std::move(complete));
}

void ResourceLoader::LoadDynamicBundlesBySection(const BundleTypeSet& sets, int section, Action complete) {
  RBundle::Singleton().LoadDynamicBundlesBySection(engine::Ref<ResourceLoader>(this), sets, section,
                                                   std::move(complete));
}

// The parameters are taken by value so that the coroutine keeps its own copies across the
// co_await.
engine::Routine ResourceLoader::PostWebRequest(std::string url, engine::WebRequest::Form form,
                                               std::function<void(const std::string&)> callBack) {
  auto request = engine::WebRequest::Post(url, form);
  co_await request.Send();
  // The try covers callBack too: what it throws as a std::exception is logged and goes no further.
  try {
    if (!request.isNetworkError() && !request.isHttpError() && callBack) callBack(request.text());
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

engine::Routine ResourceLoader::TextureWebRequest(std::string url,
                                                  std::function<void(std::unique_ptr<engine::Sprite>)> callBack) {
  auto request = engine::WebRequest::Get(url);
  co_await request.Send();
  if (request.isNetworkError() || request.isHttpError()) co_return;
  std::string why;
  auto tex = PictureBytes::Decode(request.bytes(), &why);
  if (!tex) {
    LogManager::LogError("TextureWebRequest: " + why + ": " + url);
    co_return;
  }
  tex->set_isReadable(true);
  // The sprite takes the texture over, so whoever receives the sprite holds both.
  auto sprite = engine::Sprite::CreateOwning(std::move(tex), {0, 0}, 1);
  if (callBack) callBack(std::move(sprite));
}

}  // namespace Client
