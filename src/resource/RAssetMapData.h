#pragma once
// The record of the asset map file "resourceinfo": which bundle holds each
// resource path, and each built bundle's dependencies. Field order is the
// file's key order:
//   { "maniFestList":   [ { "bundleBuildPath", "bundleName", "Dependencies": [text] } ],
//     "assetEntryList": [ { "bundleName", "assetName", "bundelType": int } ],
//     "methodName":     text }
// A missing (or mistyped) key leaves the field's default.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "resource/BundleType.h"

class RAssetMapData {
 public:
  struct AssetMapEntry {
    std::string bundleName;
    // The resource path exactly as callers ask for it (case-sensitive).
    std::string assetName;
    BundleType bundelType = BundleType::shared;

    AssetMapEntry() = default;
    // Stores both names; the group comes from the bundle name's prefix.
    AssetMapEntry(std::string assetName, std::string bundleName);

    // The first group (0 to 26, MAX included) whose name + "_" begins the
    // bundle name; shared when none does.
    static BundleType GetBundleType(std::string_view bundleName);
  };

  struct PlatFormManiFestEntry {
    std::string bundleBuildPath;
    std::string bundleName;
    std::vector<std::string> Dependencies;
  };

  std::vector<PlatFormManiFestEntry> maniFestList;
  std::vector<AssetMapEntry> assetEntryList;
  std::string methodName;

  // The record of a JSON value; nothing for a value that is not an object
  // (null included). Wrongly typed members are skipped.
  static std::optional<RAssetMapData> FromJson(const engine::Json& json);
  engine::Json ToJson() const;
};

using AssetMapEntry = RAssetMapData::AssetMapEntry;
using PlatFormManiFestEntry = RAssetMapData::PlatFormManiFestEntry;
