#pragma once
// The base of every loaded asset (templates, textures, sprites, clips, texts,
// data assets, materials, ...). Assets are engine objects: others hold Ref<T>
// and a destroyed asset reads null.

#include <string>

#include "engine/base/Object.h"

namespace engine {

class Asset : public Object {
 public:
  const std::string& name() const { return name_; }
  void set_name(const std::string& n) { name_ = n; }
  // The resource path it was loaded from ("" for assets made in code).
  const std::string& resourcePath() const { return path_; }
  void set_resourcePath(const std::string& p) { path_ = p; }
  // Destroys the asset now: handles read null. Owned assets are freed by their owner.
  void MarkDestroyed() { MarkDead(); }
  // An asset may be found when it loads and read when it is first used (a mesh
  // when it is first drawn): reads it now if it waits, once. False when its file
  // was refused (logged then): the asset stays empty.
  virtual bool Ready() const { return true; }

 private:
  std::string name_;
  std::string path_;
};

}  // namespace engine
