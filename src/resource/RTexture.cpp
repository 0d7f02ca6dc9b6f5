#include "resource/RTexture.h"

#include <exception>
#include <vector>

#include "base/LogManager.h"
#include "config/data/GameData.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"
#include "engine/assets/Blueprint.h"
#include "engine/device/WebRequest.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "resource/PictureBytes.h"
#include "resource/RBlueprint.h"
#include "resource/StringHashCode.h"

namespace Client {

namespace {

constexpr const char* kTexturesPath = "Kelmarks/Textures/";

// Holds the pictures made at run time for the graphics of one object, one per graphic.
class RuntimeSprites : public engine::Component {
 public:
  // Takes ownership of the asset. A second asset for the same graphic replaces the first and
  // destroys it, so the graphic must already point at the new one when this is called.
  void Keep(const engine::Graphic* graphic, std::unique_ptr<engine::Asset> asset) {
    for (auto& [g, a] : assets_)
      if (g == graphic) {
        a = std::move(asset);
        return;
      }
    assets_.emplace_back(graphic, std::move(asset));
  }
  // Finds the object's keeper or adds one, so several graphics on one object share a single
  // keeper.
  static RuntimeSprites& Of(engine::SceneObject& obj) {
    auto* keeper = obj.GetComponent<RuntimeSprites>();
    return keeper ? *keeper : obj.AddComponent<RuntimeSprites>();
  }

 private:
  // The graphic pointer serves only as a key to compare and is not dereferenced here.
  std::vector<std::pair<const engine::Graphic*, std::unique_ptr<engine::Asset>>> assets_;
};

// The sprite takes over the texture, so whoever keeps the sprite keeps both alive.
std::unique_ptr<engine::Sprite> WholeSprite(std::unique_ptr<engine::Texture2D> tex) {
  return engine::Sprite::CreateOwning(std::move(tex), {0, 0});
}

// Calling an empty std::function throws, so callers may pass no delegate at all.
void Call(const RTexture::Delegate& d) {
  if (d) d();
}

// The picture a finished download brought; null after the failure action and the
// logged reason when the request failed or its body is not a usable picture.
std::unique_ptr<engine::Texture2D> DownloadedPicture(const engine::WebRequest& request, const std::string& url,
                                                     const char* what, const RTexture::Delegate& failedDelegate) {
  if (std::string error = request.error(); !error.empty()) {
    Call(failedDelegate);
    LogManager::LogError(error);
    return nullptr;
  }
  std::string why;
  auto tex = PictureBytes::Decode(request.bytes(), &why);
  if (!tex) {
    Call(failedDelegate);
    LogManager::LogError(std::string(what) + " error! " + why + ": " + url);
  }
  return tex;
}

}  // namespace

// The name has no extension because both PNG and JPG bytes are stored under it; readers go by the
// content.
std::string RTexture::CacheFileOf(const std::string& url) {
  return PathUtils::CombinePath(PathUtils::TempPath(), std::to_string(StringHashCode(url)));
}

// Exact accepts a Blueprint itself, not a class derived from it. The warning covers a missing
// template or root; a template whose root has no sprite renderer gives null without one.
engine::Sprite* RTexture::LoadSprite(const std::string& fullPath) {
  engine::Blueprint* bp = Exact<engine::Blueprint>(RResource::Load(fullPath, typeid(engine::Blueprint)));
  if (!bp || !bp->root()) {
    LogManager::LogWarning("load texture error! can not find " + fullPath);
    return nullptr;
  }
  auto* renderer = bp->root()->GetComponent<engine::SpriteRenderer>();
  return renderer ? const_cast<engine::Sprite*>(renderer->sprite()) : nullptr;
}

engine::Sprite* RTexture::LoadSprite(const std::string& path, const std::string& name) {
  const std::string full = PathUtils::CombinePath(kTexturesPath, path, name);
  engine::Blueprint* bp = Exact<engine::Blueprint>(RResource::Load(full, typeid(engine::Blueprint)));
  if (!bp || !bp->root()) {
    LogManager::LogWarning("load texture error! can not find " + name + " in " + path);
    return nullptr;
  }
  auto* renderer = bp->root()->GetComponent<engine::SpriteRenderer>();
  return renderer ? const_cast<engine::Sprite*>(renderer->sprite()) : nullptr;
}

// Derived is used here, so subclasses of Texture2D are accepted too, unlike the templates above.
engine::Texture2D* RTexture::LoadTexture2DFullName(const std::string& path, const std::string& name) {
  auto* tex = Derived<engine::Texture2D>(RResource::Load(PathUtils::CombinePath(path, name), typeid(engine::Texture2D)));
  if (!tex) LogManager::LogWarning("load texture error! can not find " + name + " in " + path);
  return tex;
}

// The image is switched to the new sprite before Keep destroys the one it showed until now; the
// other order would leave it pointing at a dead sprite for a moment.
void RTexture::GiveSprite(engine::Image& image, std::unique_ptr<engine::Sprite> sprite) {
  engine::Sprite* raw = sprite.get();
  image.set_sprite(raw);
  RuntimeSprites::Of(image.sceneObject()).Keep(&image, std::move(sprite));
}

// ---- UI pictures ----

void RTexture::LoadFromUrl(const std::string& url, engine::Image* image, engine::SceneBehaviour* host,
                           Delegate failedDelegate, Delegate completedDelegate) {
  if (url.empty() || !host || !host->alive()) return;
  host->StartRoutine(LoadUiPicture(url, engine::Ref<engine::Image>(image), std::move(failedDelegate),
                                   std::move(completedDelegate)));
}

// The parameters are copies because the routine outlives the call that started it. The image is
// held as a Ref, which reads null once the image is destroyed during the wait.
engine::Routine RTexture::LoadUiPicture(std::string url, engine::Ref<engine::Image> image, Delegate failedDelegate,
                                        Delegate completedDelegate) {
  std::string cacheFile;
  bool store = false;
  // Declared outside the try block so that it is still there for the wait and for the decoding in
  // the second block.
  std::optional<engine::WebRequest> request;
  try {
    cacheFile = CacheFileOf(url);
    // Decided once, before the wait: true means download and write the cache file, false means
    // read the existing file through a file URL. The same flag later tells whether a broken
    // picture came from the cache.
    store = !FileUtils::FileExists(cacheFile);
    request = engine::WebRequest::Get(store ? url : "file:///" + cacheFile);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    co_return;
  }
  co_await request->Send();
  try {
    if (std::string error = request->error(); !error.empty()) {
      Call(failedDelegate);
      LogManager::LogError(error);
      co_return;
    }
    std::string why;
    auto tex = PictureBytes::Decode(request->bytes(), &why);
    if (!tex) {
      // Our own cache file only ever holds a picture we wrote: a broken one is dropped.
      if (!store) FileUtils::FileDelete(cacheFile);
      Call(failedDelegate);
      LogManager::LogError("load picture error! " + why + ": " + url);
      co_return;
    }
    // The decoded picture is encoded again, so the raw body never reaches the cache. This has to
    // come before the next step, which moves the texture away.
    if (store) FileUtils::WriteAllBytes(cacheFile, tex->EncodeToPNG());
    // An image that has gone only skips this step: the cache file is written and the completion
    // delegate runs all the same.
    if (image) GiveSprite(*image, WholeSprite(std::move(tex)));
    Call(completedDelegate);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    co_return;
  }
  co_await engine::NextFrame();
}

// ---- raw images ----

void RTexture::LoadFromUrl(const std::string& url, engine::RawImage* rawImage, float width, float height,
                           engine::SceneBehaviour* host, Delegate failedDelegate, Delegate completedDelegate) {
  if (url.empty() || !host || !host->alive()) return;
  host->StartRoutine(LoadRawPicture(url, engine::Ref<engine::RawImage>(rawImage), width, height,
                                    std::move(failedDelegate), std::move(completedDelegate)));
}

// Works without the cache files: the picture is requested from the URL on each call.
engine::Routine RTexture::LoadRawPicture(std::string url, engine::Ref<engine::RawImage> rawImage, float width,
                                         float height, Delegate failedDelegate, Delegate completedDelegate) {
  auto request = engine::WebRequest::Get(url);
  co_await request.Send();
  try {
    auto tex = DownloadedPicture(request, url, "load picture", failedDelegate);
    if (!tex) co_return;
    // If the image is gone, the texture is freed at the end of the block and neither delegate
    // runs.
    if (rawImage) {
      // The plain pointer is handed out first, since the next line moves the texture into the
      // keeper and leaves tex null. That line also frees the picture shown before.
      rawImage->set_texture(tex.get());
      RuntimeSprites::Of(rawImage->sceneObject()).Keep(rawImage.get(), std::move(tex));
      if (rawImage->texture()) {
        // With width 200 and height 100 the size delta becomes (200, 100). Without a RectTransform
        // only the resizing is skipped; completion is still reported.
        if (auto* rect = rawImage->sceneObject().GetComponent<engine::RectTransform>())
          rect->set_sizeDelta(engine::Vec2(width, height));
        Call(completedDelegate);
      }
    }
  } catch (const std::exception&) {
    co_return;
  }
  co_await engine::NextFrame();
}

// ---- head pictures ----

void RTexture::LoadFromUrlOrByBytes(const std::string& url, engine::Image* /*image*/, engine::SceneBehaviour* host,
                                    Delegate failedDelegate, Delegate completedDelegate) {
  if (url.empty() || !host || !host->alive()) return;
  host->StartRoutine(LoadHead(url, host, std::move(failedDelegate), std::move(completedDelegate)));
}

// The plain host pointer can be used after the wait because the routine runs on that host and ends
// with it.
engine::Routine RTexture::LoadHead(std::string url, engine::SceneBehaviour* host, Delegate failedDelegate,
                                   Delegate completedDelegate) {
  // Waiting a frame first means that neither delegate runs inside the caller's own call, even when
  // the picture is already cached.
  co_await engine::NextFrame();
  try {
    std::string cacheFile = CacheFileOf(url);
    // A cached picture is finished within this frame. Otherwise a second routine on the same host
    // does the download, and this one ends without waiting for it.
    if (FileUtils::FileExists(cacheFile)) LoadHeadFromBytes(url, cacheFile, nullptr, failedDelegate, completedDelegate);
    else host->StartRoutine(LoadHeadFromUrl(url, nullptr, failedDelegate, completedDelegate));
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

void RTexture::LoadHeadFromBytes(const std::string& url, const std::string& filePath, engine::Image* /*image*/,
                                 Delegate failedDelegate, Delegate completedDelegate) {
  try {
    auto bytes = FileUtils::ReadFileByBytesFromLocal(filePath);
    // A file that cannot be read or has no bytes counts as a failure, reported through the
    // delegate alone without a log entry.
    if (!bytes || bytes->empty()) {
      Call(failedDelegate);
      return;
    }
    std::string why;
    auto tex = PictureBytes::Decode(*bytes, &why);
    if (!tex) {
      Call(failedDelegate);
      LogManager::LogError("load head picture error! " + why + ": " + filePath);
      return;
    }
    // The table takes the sprite under the same hash that names the cache file. It must be filled
    // before the delegate runs, because the caller looks the picture up there.
    GameData::playerInfoData().SetHeadImage(StringHashCode(url), WholeSprite(std::move(tex)));
    Call(completedDelegate);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
  }
}

engine::Routine RTexture::LoadHeadFromUrl(std::string url, engine::Image* /*image*/, Delegate failedDelegate,
                                          Delegate completedDelegate) {
  auto request = engine::WebRequest::Get(url);
  co_await request.Send();
  try {
    auto tex = DownloadedPicture(request, url, "load head picture", failedDelegate);
    if (!tex) co_return;
    // Encoding needs the texture, so it comes before the sprite takes it over. The file written
    // here is what LoadHead finds the next time this URL is asked for.
    FileUtils::WriteAllBytes(CacheFileOf(url), tex->EncodeToJPG());
    GameData::playerInfoData().SetHeadImage(StringHashCode(url), WholeSprite(std::move(tex)));
    Call(completedDelegate);
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    co_return;
  }
  co_await engine::NextFrame();
}

}  // namespace Client
