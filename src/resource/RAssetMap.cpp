#include "resource/RAssetMap.h"

#include <memory>
#include <unordered_set>

#include "base/LogUtils.h"
#include "core/utils/LaunchFileUtils.h"

namespace {

// A function-local static is built on first use, so a provider can be installed even while other
// source files initialise their statics.
RAssetMap::Provider& ProviderSlot() {
  static RAssetMap::Provider provider;
  return provider;
}

RAssetMap& OwnInstance() {
  static RAssetMap map;
  return map;
}

// GetBundelName returns a reference, so a miss needs a string that outlives the call.
const std::string kEmpty;

}  // namespace

RAssetMap& RAssetMap::Singleton() {
  auto& provider = ProviderSlot();
  // The provider is asked again on each call, so a newly installed one takes effect at once; the
  // own instance is not built while a provider answers.
  return provider ? provider() : OwnInstance();
}

void RAssetMap::set_provider(Provider provider) { ProviderSlot() = std::move(provider); }

void RAssetMap::RebuildIndex() const {
  index_.clear();
  const auto& list = assetMapData_.assetEntryList;
  index_.reserve(list.size());
  // Positions are stored rather than pointers, so they stay right when the list grows and moves
  // its entries.
  for (size_t i = 0; i < list.size(); ++i) index_.emplace(list[i].assetName, i);  // first one wins
  indexDirty_ = false;
}

// The reference points into the record; copy the string if it must outlast an Init, a Clear or an
// added entry.
const std::string& RAssetMap::GetBundelName(const std::string& assetName) const {
  if (indexDirty_) RebuildIndex();
  auto it = index_.find(assetName);
  return it == index_.end() ? kEmpty : assetMapData_.assetEntryList[it->second].bundleName;
}

std::vector<std::string> RAssetMap::GetBundleByType(BundleType type) const {
  std::vector<std::string> out;
  // The set filters repeats while the vector keeps the order: bundles a, b, a give a, b.
  std::unordered_set<std::string> seen;
  for (const auto& e : assetMapData_.assetEntryList)
    if (e.bundelType == type && seen.insert(e.bundleName).second) out.push_back(e.bundleName);
  return out;
}

std::vector<std::string> RAssetMap::GetAllBundleName() const {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const auto& e : assetMapData_.assetEntryList)
    if (seen.insert(e.bundleName).second) out.push_back(e.bundleName);
  return out;
}

// The pointer leads into the manifest list, so adding a manifest entry or replacing the record can
// invalidate it.
const std::vector<std::string>* RAssetMap::GetAllDependencies(const std::string& bundleName) const {
  for (const auto& m : assetMapData_.maniFestList)
    if (m.bundleName == bundleName) return &m.Dependencies;
  return nullptr;
}

std::string RAssetMap::GetBundleBuildPath(const std::string& bundleName) const {
  for (const auto& m : assetMapData_.maniFestList)
    if (m.bundleName == bundleName) return m.bundleBuildPath;
  return {};
}

void RAssetMap::Init(RAssetMapData data) {
  assetMapData_ = std::move(data);
  indexDirty_ = true;
}

void RAssetMap::Clear() {
  assetMapData_.maniFestList.clear();
  assetMapData_.assetEntryList.clear();
  assetMapData_.methodName.clear();
  indexDirty_ = true;
}

void RAssetMap::SetMethodName(const std::string& name) { assetMapData_.methodName = name; }

std::string RAssetMap::ToString() const { return assetMapData_.ToJson().dump(); }

void RAssetMap::AddManiFestEntry(const BundleBuildManifest* manifest, const std::string& bundleBuildPath) {
  if (!manifest || manifest->bundles.empty()) return;
  for (const auto& bundle : manifest->bundles) {
    PlatFormManiFestEntry entry;
    entry.bundleBuildPath = bundleBuildPath;
    entry.bundleName = bundle.name;
    LogUtils::Log("AddManiFestEntry = " + bundle.name + "  " + bundleBuildPath);
    if (!UpdateMainFestEntry(entry)) continue;  // a listed bundle keeps its path and dependencies
    // The entry was pushed just now with no dependencies, so back() is that entry and ends up with
    // exactly this bundle's list.
    auto& added = assetMapData_.maniFestList.back();
    added.Dependencies.insert(added.Dependencies.end(), bundle.dependencies.begin(), bundle.dependencies.end());
  }
}

bool RAssetMap::UpdateMainFestEntry(const PlatFormManiFestEntry& entry) {
  for (const auto& m : assetMapData_.maniFestList)
    if (m.bundleName == entry.bundleName) return false;
  assetMapData_.maniFestList.push_back(entry);
  return true;
}

void RAssetMap::UpdateAssetEntry(const AssetMapEntry& entry) {
  for (auto& e : assetMapData_.assetEntryList) {
    if (e.assetName == entry.assetName) {
      // Neither the name nor the position changes, so the index still fits and is not marked
      // stale.
      e.bundleName = entry.bundleName;
      e.bundelType = entry.bundelType;
      return;
    }
  }
  assetMapData_.assetEntryList.push_back(entry);
  indexDirty_ = true;
}

void RAssetMapLoader::Deserialize(const std::string& path) {
  try {
    std::string text = ::FileUtils::ReadAllText(path);
    if (text.empty()) return;
    std::string error;
    auto json = engine::ParseJson(text, &error);
    // Text that does not parse, such as "{", goes to the catch below; text that parses to
    // something other than an object, such as "[]", is logged further down.
    if (!json) throw std::runtime_error("resourceinfo is not JSON: " + error);
    auto data = RAssetMapData::FromJson(*json);
    if (!data) {
      // The map keeps what it holds, so lookups go on working.
      LogUtils::LogError("Deserialize resourceinfo Error! path is" + path);
      return;
    }
    RAssetMap::Singleton().Init(std::move(*data));
  } catch (const std::exception& e) {
    LogUtils::LogException(e);
  }
}
