#pragma once
// The bundle store: the one place where resources are found by path. It opens
// the bundle files of the installed package ("<in-package data>/Android/<name>"),
// keeps the objects loaded from them in a static store (kept for the whole run)
// and a dynamic store (destroyed when a scene is left), and answers every lookup
// of the typed wrappers. "shared_" bundles are opened at start-up and held open;
// lookups never search them. Main thread only.
//
// Loads are step-wise routines on a host component (the resource loader): one
// bundle after the other, each opened, read whole and closed again, so the
// frame loop goes on meanwhile. A load ends with its host; what it loaded so
// far stays.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/utils/TSingleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/ResourcePackage.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneBehaviour.h"
#include "resource/BundleType.h"

namespace Client {

// A serialisable key and bytes; nothing in the client makes or reads one.
struct BundleChunk {
  std::string m_Key;
  std::vector<uint8_t> m_Data;
};

class RBundle : public TSingleton<RBundle> {
 public:
  using Store = std::map<std::string, std::vector<engine::Ref<engine::Asset>>>;
  using Action = std::function<void()>;

  // Reads the asset map ("<base data>/Android/resourceinfo"), then opens the shared bundles.
  void Init();
  // Opens every "shared_" bundle of the asset map, in map order; one that does not open is skipped.
  void LoadSharedBundle();

  // The object at the path: the first object of that file name in the path's
  // bundle, static store first, then dynamic; else the loose resources of that kind.
  engine::Asset* LoadResource(const std::string& resourceFile, std::type_index type);
  // Destroys every object of the dynamic store now, empties it and asks for a memory collection.
  void UnLoadResource();
  // The in-package path of a bundle; empty (logged) for a name that would leave the data folder.
  std::string GetABPath(const std::string& name) const;

  // Without a live host: the error "LoadStaticBundles Error!" and nothing else.
  void LoadStaticBundles(const engine::Ref<engine::SceneBehaviour>& host, const BundleTypeSet& types,
                         Action loadComplete);
  // Without a live host: the error "LoadDynamicBundles no level Error!" and loadComplete at once.
  void LoadDynamicBundles(const engine::Ref<engine::SceneBehaviour>& host, const BundleTypeSet& types,
                          Action loadComplete);
  // Keeps only the bundles whose name contains the section's decimal text
  // (all of them for section -1). Without a live host: "LoadDynamicBundles Error!"
  // and loadComplete at once.
  void LoadDynamicBundlesBySection(const engine::Ref<engine::SceneBehaviour>& host, const BundleTypeSet& types,
                                   int section, Action loadComplete);

  const std::vector<std::shared_ptr<engine::ResourcePackage>>& sharedBundle() const { return sharedBundle_; }
  const Store& StaticLoadedObject() const { return StaticLoadedObject_; }
  const Store& DynamicLoadedObject() const { return DynamicLoadedObject_; }

  // Drops both stores (destroying their objects) and closes the shared bundles,
  // as at process start (tests, an engine restart).
  void Reset();

 private:
  friend class TSingleton<RBundle>;
  RBundle();

  std::vector<std::string> CollectNames(const BundleTypeSet& types) const;
  engine::Routine LoadAssets(std::string name, Store* store);
  engine::Routine LoadGroups(std::vector<std::string> names, Store* store, Action loadComplete);

  // Per bundle: object name -> position of its first object in the store's list.
  using NameIndex = std::map<std::string, std::unordered_map<std::string, size_t>>;
  static void Put(Store& store, NameIndex& index, const std::string& name, std::vector<engine::Ref<engine::Asset>> objects);
  static engine::Asset* FindNamed(const Store& store, const NameIndex& index, const std::string& bundle,
                                  const std::string& file);
  void DestroyAll(Store& store, NameIndex& index);

  std::vector<std::shared_ptr<engine::ResourcePackage>> sharedBundle_;
  Store StaticLoadedObject_;
  Store DynamicLoadedObject_;
  NameIndex staticIndex_;
  NameIndex dynamicIndex_;
};

}  // namespace Client
