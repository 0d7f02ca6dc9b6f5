#pragma once
// The asset map of the launch layer: which bundle holds a resource path, and
// which bundles make up a bundle group. Read once at start-up from
// "resourceinfo" (RAssetMapLoader) and only queried afterwards. Main thread only.
//
// One instance per process, held by the launch layer's service registry;
// Singleton() asks the registry through the installed provider. Until a
// registry installs one, the map keeps its own instance.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "resource/RAssetMapData.h"

// A bundle build's output: the built bundle names, each with the names of the
// bundles it depends on.
struct BundleBuildManifest {
  struct Bundle {
    std::string name;
    std::vector<std::string> dependencies;
  };
  std::vector<Bundle> bundles;
};

class RAssetMap {
 public:
  RAssetMap() = default;
  RAssetMap(const RAssetMap&) = delete;
  RAssetMap& operator=(const RAssetMap&) = delete;

  // The registry's map, created when missing.
  static RAssetMap& Singleton();
  using Provider = std::function<RAssetMap&()>;
  // The registry installs its accessor here; an empty provider goes back to
  // the map's own instance.
  static void set_provider(Provider provider);

  const RAssetMapData& assetMapData() const { return assetMapData_; }

  // The bundle of the first entry whose assetName equals the path exactly; "" when none.
  const std::string& GetBundelName(const std::string& assetName) const;
  // Bundle names of the group's entries, each once, in order of first occurrence.
  std::vector<std::string> GetBundleByType(BundleType type) const;
  // All bundle names, each once, in order of first occurrence.
  std::vector<std::string> GetAllBundleName() const;
  // The first manifest entry's own list; null for an unknown bundle.
  const std::vector<std::string>* GetAllDependencies(const std::string& bundleName) const;
  // "" for an unknown bundle.
  std::string GetBundleBuildPath(const std::string& bundleName) const;

  void Init(RAssetMapData data);
  void Clear();
  void SetMethodName(const std::string& name);
  // The record as the JSON text of "resourceinfo".
  std::string ToString() const;

  // Adds one manifest entry per built bundle; a bundle already listed keeps
  // its entry. Nothing happens for a missing or empty manifest.
  void AddManiFestEntry(const BundleBuildManifest* manifest, const std::string& bundleBuildPath);
  // Adds the entry unless one of the same bundleName is listed. Returns whether it was added.
  bool UpdateMainFestEntry(const PlatFormManiFestEntry& entry);
  void AddAssetEntry(const AssetMapEntry& entry) { UpdateAssetEntry(entry); }
  // Appends a new path; a listed path takes the entry's bundle name and group.
  void UpdateAssetEntry(const AssetMapEntry& entry);

 private:
  void RebuildIndex() const;

  RAssetMapData assetMapData_;
  // assetName -> index of its first entry; rebuilt after a change.
  mutable std::unordered_map<std::string, size_t> index_;
  mutable bool indexDirty_ = true;
};

// Reads "resourceinfo" into the map.
class RAssetMapLoader {
 public:
  RAssetMapLoader() = delete;
  // An empty or unreadable file leaves the map as it is; a malformed text is
  // logged and leaves it too.
  static void Deserialize(const std::string& path);
};
