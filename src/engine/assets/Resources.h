#pragma once
// Loose resources by path and kind, looked up under "<data>/Resources/" and then
// the data root, and cached by (path, kind) until Clear. A folder's names are
// read once while the folder stays as it was (FolderListings.h), so the names a
// path is looked for under cost one look at each folder. File forms by kind:
//   Blueprint           <path>.json with "blueprint"; a sprite request's one-object
//                       template when only a texture exists at the path
//   TextAsset           <path>.txt | .json | .xml | <path> as given
//   Texture2D           <path>.png | .jpg | .jpeg | .tex.json {"size": [w, h], "color": "#RRGGBB[AA]"}
//   Sprite              <path>.sprite.json {"texture", "rect"?, "pivot"?, "pixelsPerUnit"?, "border"?} | a texture
//   AudioClip           <path>.wav | .clip.json {"length", "channels"?, "frequency"?}
//   DataAsset           <path>.asset.json | .json: {"type"?: registered name, ...fields}
//   Material            <path>.mat.json {"shader"?, "floats"?, "vectors"?, "colors"?, "textures"?}
//   Shader              <path>.shader.json | a name alone (placeholder)
//   SkeletonData        <path>.skel.json {"animations": {"rest": 1.0}}
//   AnimatorController  <path>.controller.json {"parameters"?, "triggers"?, "states"?, "default"?}
// A file that is there but bad is logged with its name and gives null.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class Texture2D;

class Resources {
 public:
  // Any kind: the first kind in the order above that has a file at the path.
  // An asset read when first used may still wait (Asset::Ready).
  static Asset* Load(const std::string& path);
  static Asset* Load(const std::string& path, std::type_index kind);
  // The asset of the kind, read: null when its file is refused.
  template <class T>
  static T* Load(const std::string& path) {
    T* asset = dynamic_cast<T*>(Load(path, typeid(T)));
    return asset && asset->Ready() ? asset : nullptr;
  }

  // A new asset of the kind, not cached (the caller owns it).
  static std::unique_ptr<Asset> LoadUncached(const std::string& path, std::type_index kind);

  // The file for a resource path with one of the extensions, or nullopt.
  // Paths that climb out of the data folder ("..", absolute) are refused.
  static std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& extensions);
  static bool IsSafePath(const std::string& path);

  // Makes an asset of a kind from a resource path (null when there is none).
  using Loader = std::function<std::unique_ptr<Asset>(const std::string& path)>;
  static void RegisterKind(std::type_index kind, Loader loader);

  // Pictures that a path names and no picture file (.png, .jpg) holds: the maker
  // draws a stand-in for the path, or gives null, and then a .tex.json
  // placeholder at the path is read as before. One maker for the process (the
  // client installs its table's); an empty function removes it.
  using PictureMaker = std::function<std::unique_ptr<Texture2D>(const std::string& path)>;
  static void SetPictureMaker(PictureMaker maker);

  // Reads a whole file (binary); nullopt when it cannot be read.
  static std::optional<std::vector<uint8_t>> ReadFile(const std::string& file);

  // Drops the cache (assets loaded from it read null afterwards).
  static void Clear();
};

}  // namespace engine
