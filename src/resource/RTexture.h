#pragma once
// Pictures: the sprites the client ships (small templates that carry a sprite
// renderer), textures by folder and name, and pictures fetched from URLs.
// Fetched UI pictures and head pictures are kept in the picture cache, files in
// the temporary folder named by the StringHashCode of the URL, so each picture
// is downloaded once per installation. Main thread; downloads are routines on a
// host component and end with it.
//
// Pictures from the network are outside input: a body that is not a picture,
// is truncated or too big gives the failure callback and a logged error, never
// a texture.

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/Image.h"
#include "resource/RResource.h"

namespace Client {

class RTexture : public RResource<RTexture> {
 public:
  using Delegate = std::function<void()>;

  // The sprite of the template at the path (a template that carries a sprite
  // renderer); null, with the warning "load texture error! can not find <path>".
  static engine::Sprite* LoadSprite(const std::string& fullPath);
  // The same under "Kelmarks/Textures/" + path + name.
  static engine::Sprite* LoadSprite(const std::string& path, const std::string& name);
  // The texture (or derived) at path + name.
  static engine::Texture2D* LoadTexture2DFullName(const std::string& path, const std::string& name);

  // A UI picture through the picture cache, into the image as a sprite of the
  // whole picture (pivot at the lower left). Nothing at all for an empty URL or
  // without a host.
  static void LoadFromUrl(const std::string& url, engine::Image* image, engine::SceneBehaviour* host,
                          Delegate failedDelegate, Delegate completedDelegate);
  // A picture without the cache into a raw image; the image's rectangle gets
  // the given size. The image's object keeps the texture.
  static void LoadFromUrl(const std::string& url, engine::RawImage* rawImage, float width, float height,
                          engine::SceneBehaviour* host, Delegate failedDelegate, Delegate completedDelegate);
  // A head picture into the head-image table (the cache file when there is one,
  // else a download). The caller reads the table in completedDelegate.
  static void LoadFromUrlOrByBytes(const std::string& url, engine::Image* image, engine::SceneBehaviour* host,
                                   Delegate failedDelegate, Delegate completedDelegate);
  // Decodes the file into the head-image table under StringHashCode(url).
  static void LoadHeadFromBytes(const std::string& url, const std::string& filePath, engine::Image* image,
                                Delegate failedDelegate, Delegate completedDelegate);
  // The routine that downloads a head picture into the cache and the table.
  static engine::Routine LoadHeadFromUrl(std::string url, engine::Image* image, Delegate failedDelegate,
                                         Delegate completedDelegate);

  // The texture format of pictures decoded here: ETC2 RGB.
  static int GetTextureFormat() { return 45; }

  // The picture cache file of a URL: TempPath + "/" + decimal StringHashCode(url).
  static std::string CacheFileOf(const std::string& url);
  // Puts a sprite made here into the image; the image's object keeps it.
  static void GiveSprite(engine::Image& image, std::unique_ptr<engine::Sprite> sprite);

 private:
  friend class TSingleton<RTexture>;
  RTexture() = default;

  static engine::Routine LoadUiPicture(std::string url, engine::Ref<engine::Image> image, Delegate failedDelegate,
                                       Delegate completedDelegate);
  static engine::Routine LoadRawPicture(std::string url, engine::Ref<engine::RawImage> rawImage, float width,
                                        float height, Delegate failedDelegate, Delegate completedDelegate);
  static engine::Routine LoadHead(std::string url, engine::SceneBehaviour* host, Delegate failedDelegate,
                                  Delegate completedDelegate);
};

}  // namespace Client
