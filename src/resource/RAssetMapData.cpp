/*
 * Converts the asset map record from and to JSON, and derives an entry's group from its bundle
 * name. Reading is lenient: list elements that are not objects are dropped and unusable members
 * keep their defaults, so only a top-level value that is not an object yields no record. Writing
 * stores the group as an integer, the form that reading expects.
 */
#include "resource/RAssetMapData.h"

namespace {

std::string TextOf(const engine::Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

// The pointer leads into obj, so it is good only while that JSON value lives unchanged.
const engine::Json* ArrayOf(const engine::Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_array()) return nullptr;
  return &*it;
}

}  // namespace

// Members initialise in declaration order, so bundleName is already filled when the group is
// derived from it; declaring bundelType first would break this.
RAssetMapData::AssetMapEntry::AssetMapEntry(std::string asset, std::string bundle)
    : bundleName(std::move(bundle)), assetName(std::move(asset)), bundelType(GetBundleType(bundleName)) {}

BundleType RAssetMapData::AssetMapEntry::GetBundleType(std::string_view bundleName) {
  for (int32_t v = 0; v <= static_cast<int32_t>(BundleType::MAX); ++v) {
    std::string_view name = BundleTypeName(BundleTypeOf(v));
    // The size test makes the index of the underscore valid. For a group named "abc", "abc_1"
    // matches, while "abcd_1" and "abc" do not.
    if (bundleName.size() > name.size() && bundleName.substr(0, name.size()) == name &&
        bundleName[name.size()] == '_')
      return BundleTypeOf(v);
  }
  return BundleType::shared;
}

std::optional<RAssetMapData> RAssetMapData::FromJson(const engine::Json& json) {
  if (!json.is_object()) return std::nullopt;
  RAssetMapData data;
  if (const auto* list = ArrayOf(json, "maniFestList")) {
    for (const auto& e : *list) {
      if (!e.is_object()) continue;
      PlatFormManiFestEntry entry;
      entry.bundleBuildPath = TextOf(e, "bundleBuildPath");
      entry.bundleName = TextOf(e, "bundleName");
      if (const auto* deps = ArrayOf(e, "Dependencies"))
        for (const auto& d : *deps)
          if (d.is_string()) entry.Dependencies.push_back(d.get<std::string>());
      data.maniFestList.push_back(std::move(entry));
    }
  }
  if (const auto* list = ArrayOf(json, "assetEntryList")) {
    for (const auto& e : *list) {
      if (!e.is_object()) continue;
      AssetMapEntry entry;
      entry.bundleName = TextOf(e, "bundleName");
      entry.assetName = TextOf(e, "assetName");
      auto t = e.find("bundelType");
      // An integer outside 32 bits is mistyped (one above the signed 64-bit range included).
      if (t != e.end() && t->is_number_integer() && (!t->is_number_unsigned() || t->get<uint64_t>() <= INT32_MAX)) {
        // Large unsigned values were kept out above because 2^64 - 1 converted to int64_t becomes
        // -1, which would pass the range test below.
        auto v = t->get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) entry.bundelType = BundleTypeOf(static_cast<int32_t>(v));
      }
      // An entry without usable names is still added, with empty strings in their place.
      data.assetEntryList.push_back(std::move(entry));
    }
  }
  data.methodName = TextOf(json, "methodName");
  return data;
}

engine::Json RAssetMapData::ToJson() const {
  engine::Json out = engine::Json::object();
  // Starting from an explicit array makes an empty list come out as [] rather than null.
  engine::Json manifests = engine::Json::array();
  for (const auto& m : maniFestList) {
    engine::Json e = engine::Json::object();
    e["bundleBuildPath"] = m.bundleBuildPath;
    e["bundleName"] = m.bundleName;
    e["Dependencies"] = m.Dependencies;
    manifests.push_back(std::move(e));
  }
  engine::Json assets = engine::Json::array();
  for (const auto& a : assetEntryList) {
    engine::Json e = engine::Json::object();
    e["bundleName"] = a.bundleName;
    e["assetName"] = a.assetName;
    e["bundelType"] = static_cast<int32_t>(a.bundelType);
    assets.push_back(std::move(e));
  }
  out["maniFestList"] = std::move(manifests);
  out["assetEntryList"] = std::move(assets);
  out["methodName"] = methodName;
  return out;
}
