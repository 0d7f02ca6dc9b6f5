#pragma once
// Resource packages: manifests "<data>/Android/<package name>" that list objects
// by name and kind, each backed by a loose resource file:
//   { "package": 1, "objects": [ { "name": "UIMainHudWindow", "kind": "Blueprint",
//                                  "path": "Kelmarks/UI/Main/UIMainHudWindow" }, ... ] }
// Opening and loading all run over frames (AsyncOp, awaitable by routines).
// Loaded objects belong to the package layer's pool: closing a package without
// destroying keeps them usable; DestroyAsset frees one. Main thread.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/AsyncOp.h"

namespace engine {

struct PackageEntry {
  std::string name;
  std::string kind;
  std::string path;
};

class ResourcePackage {
 public:
  // A package name, a path under the data folder, or an absolute path of an existing
  // file (the one way to name a file elsewhere, for callers that built the path
  // themselves); a path that runs through "...!assets/" (the in-package data path)
  // is read from the data folder. A name or relative path that would leave the
  // data folder ("..", a back-slash, a NUL) gives the empty string.
  static std::string ResolveFile(const std::string& nameOrPath);
  // Null (logged) when the manifest is missing or bad, or the name is refused.
  static std::shared_ptr<ResourcePackage> Open(const std::string& nameOrPath);
  // Completes at a later frame with the package or null.
  static AsyncOp<std::shared_ptr<ResourcePackage>> OpenAsync(const std::string& nameOrPath);

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  const std::vector<PackageEntry>& entries() const { return entries_; }
  bool isOpen() const { return open_; }

  // Every object, in manifest order (entries that fail are logged and skipped).
  std::vector<Ref<Asset>> LoadAll();
  // The same over frames, a few objects per frame.
  AsyncOp<std::vector<Ref<Asset>>> LoadAllAsync();
  // The first loaded object with that name (and kind, when given).
  Asset* Find(const std::string& objectName, const std::string& kind = {}) const;
  template <class T>
  T* Find(const std::string& objectName) const {
    for (auto& r : loaded_)
      if (Asset* a = r.get(); a && a->name() == objectName)
        if (auto* t = dynamic_cast<T*>(a)) return t;
    return nullptr;
  }

  // Closes the manifest; with destroyObjects its loaded objects are destroyed too.
  void Close(bool destroyObjects);

  // The kind behind a manifest kind name ("Blueprint", "Texture2D", ...).
  static bool KindOf(const std::string& kindName, std::type_index& out);

 private:
  bool LoadEntry(const PackageEntry& e);

  std::string name_, file_;
  std::vector<PackageEntry> entries_;
  std::vector<Ref<Asset>> loaded_;
  bool open_ = false;
  std::shared_ptr<bool> aliveToken_;  // lets a running load notice that the package is gone
};

// Frees an object loaded from a package now (handles read null); other assets are only marked destroyed.
void DestroyAsset(Asset* asset);
// Number of package objects alive (diagnostics, tests).
size_t PackageObjectCount();

}  // namespace engine
