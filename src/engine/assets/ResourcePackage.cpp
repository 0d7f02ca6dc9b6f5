/*
 * Reads a JSON manifest into a list of entries and loads their assets through
 * Resources::LoadUncached, in one go or a few per posted step. Ownership and lookup are split: a
 * static pool owns the loaded objects, while a package keeps only handles to them. Open sets the
 * open flag that both loads require, and Close clears it, which also stops a load that is still
 * under way.
 */
#include "engine/assets/ResourcePackage.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/device/Folders.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {

constexpr size_t kObjectsPerFrame = 4;

// Holds the owning pointer of each object loaded from a package, so erasing an element deletes the
// asset.
std::vector<std::unique_ptr<Asset>>& pool() {
  static std::vector<std::unique_ptr<Asset>> p;
  return p;
}

}  // namespace

// Matches the name exactly, case included. On an unknown name `out` keeps its value, so callers
// set it beforehand.
bool ResourcePackage::KindOf(const std::string& k, std::type_index& out) {
  static const std::vector<std::pair<std::string, std::type_index>> kinds = {
      {"Blueprint", typeid(Blueprint)},       {"Texture2D", typeid(Texture2D)},
      {"Sprite", typeid(Sprite)},             {"AudioClip", typeid(AudioClip)},
      {"TextAsset", typeid(TextAsset)},       {"DataAsset", typeid(DataAsset)},
      {"Material", typeid(Material)},         {"Shader", typeid(Shader)},
      {"SkeletonData", typeid(SkeletonData)}, {"AnimatorController", typeid(AnimatorController)}};
  for (auto& [name, t] : kinds)
    if (name == k) {
      out = t;
      return true;
    }
  return false;
}

std::string ResourcePackage::ResolveFile(const std::string& nameOrPath) {
  std::string data = Folders::dataPath();
  std::error_code ec;
  // What stands before the marker is dropped and only the rest is checked: "x!assets/a/b" gives
  // "<data>/a/b". The 8 is the length of "!assets/".
  if (auto bang = nameOrPath.find("!assets/"); bang != std::string::npos) {
    std::string inside = nameOrPath.substr(bang + 8);
    return Resources::IsSafePath(inside) ? data + "/" + inside : std::string();
  }
  // An absolute path that names no regular file falls through to IsSafePath, which refuses the
  // leading slash.
  if (!nameOrPath.empty() && nameOrPath.front() == '/' && std::filesystem::is_regular_file(nameOrPath, ec))
    return nameOrPath;
  if (!Resources::IsSafePath(nameOrPath)) return {};
  // A slash makes the name relative to the data folder; a bare "ui" becomes "<data>/Android/ui".
  if (nameOrPath.find('/') != std::string::npos) return data + "/" + nameOrPath;
  return data + "/Android/" + nameOrPath;
}

std::shared_ptr<ResourcePackage> ResourcePackage::Open(const std::string& nameOrPath) {
  std::string file = ResolveFile(nameOrPath);
  if (file.empty()) {
    Log::Error("ResourcePackage: refused \"" + nameOrPath + "\": the name leaves the data folder");
    return nullptr;
  }
  std::string err;
  auto doc = ReadJsonFile(file, &err);
  if (!doc) {
    Log::Error("ResourcePackage: " + err);
    return nullptr;
  }
  // The object test has to come first, as indexing by key throws on an array or a number. A
  // missing "objects" reads as null and so fails is_array.
  if (!doc->is_object() || !(*doc)["objects"].is_array()) {
    Log::Error("ResourcePackage: " + file + ": not a package manifest (no \"objects\" list)");
    return nullptr;
  }
  auto pkg = std::make_shared<ResourcePackage>();
  pkg->file_ = file;
  pkg->name_ = std::filesystem::path(file).filename().string();
  for (auto& o : (*doc)["objects"]) {
    // A malformed entry is logged and left out; the other entries still make a usable package.
    if (!o.is_object() || !o["name"].is_string() || !o["kind"].is_string() ||
        (o.contains("path") && !o["path"].is_string())) {
      Log::Error("ResourcePackage: " + file + ": an entry needs \"name\" and \"kind\" (and a text \"path\" if any)");
      continue;
    }
    PackageEntry e{o["name"].get<std::string>(), o["kind"].get<std::string>(),
                   o.contains("path") ? o["path"].get<std::string>() : std::string()};
    if (e.path.empty()) e.path = e.name;
    pkg->entries_.push_back(std::move(e));
  }
  pkg->open_ = true;
  return pkg;
}

AsyncOp<std::shared_ptr<ResourcePackage>> ResourcePackage::OpenAsync(const std::string& nameOrPath) {
  AsyncOp<std::shared_ptr<ResourcePackage>> op;
  op.SetProgress(0.1f);
  // The whole manifest is read in one posted call. The name is captured by value because the
  // caller's string may be gone by then.
  Engine::Get().Post([op, nameOrPath] { op.Complete(Open(nameOrPath)); });
  return op;
}

bool ResourcePackage::LoadEntry(const PackageEntry& e) {
  std::type_index kind = typeid(Asset);
  if (!KindOf(e.kind, kind)) {
    Log::Error("ResourcePackage: " + file_ + ": unknown kind \"" + e.kind + "\" of \"" + e.name + "\"");
    return false;
  }
  // A fresh object outside the Resources cache, so two entries with the same path get separate
  // objects and destroying one leaves the cache alone.
  auto asset = Resources::LoadUncached(e.path, kind);
  if (!asset) {
    Log::Error("ResourcePackage: " + file_ + ": \"" + e.name + "\" (" + e.kind + ") not found at \"" + e.path + "\"");
    return false;
  }
  // The manifest name replaces the one the loader took from the path, because Find compares this
  // name.
  asset->set_name(e.name);
  // The handle is taken before the move, after which `asset` is empty.
  loaded_.emplace_back(asset.get());
  pool().push_back(std::move(asset));
  return true;
}

std::vector<Ref<Asset>> ResourcePackage::LoadAll() {
  if (!open_) return {};
  loaded_.clear();
  for (auto& e : entries_) LoadEntry(e);
  return loaded_;
}

AsyncOp<std::vector<Ref<Asset>>> ResourcePackage::LoadAllAsync() {
  AsyncOp<std::vector<Ref<Asset>>> op;
  if (!open_) {
    op.Complete({});
    return op;
  }
  loaded_.clear();
  struct Step {
    std::shared_ptr<size_t> next = std::make_shared<size_t>(0);
    // Loads up to kObjectsPerFrame entries, then posts itself again. With 10 entries the steps end
    // at 4, 8 and 10, reporting 0.4 and 0.8 before completion. `next` is shared so that the
    // position survives from step to step.
    static void Run(ResourcePackage* pkg, std::weak_ptr<bool> alive, AsyncOp<std::vector<Ref<Asset>>> op,
                    std::shared_ptr<size_t> next) {
      // Tested before anything else touches `pkg`, a raw pointer that is valid only while the
      // token lives. A package that is gone or closed completes with an empty list.
      if (alive.expired() || !pkg->open_) {
        op.Complete({});
        return;
      }
      for (size_t n = 0; n < kObjectsPerFrame && *next < pkg->entries_.size(); ++n) pkg->LoadEntry(pkg->entries_[(*next)++]);
      // Returning here also covers an empty package, so the division below never has a zero
      // divisor.
      if (*next >= pkg->entries_.size()) {
        op.Complete(pkg->loaded_);
        return;
      }
      op.SetProgress(static_cast<float>(*next) / static_cast<float>(pkg->entries_.size()));
      Engine::Get().Post([=] { Run(pkg, alive, op, next); });
    }
  };
  // Running loads hold only weak references, so the token expires together with the package.
  if (!aliveToken_) aliveToken_ = std::make_shared<bool>(true);
  std::weak_ptr<bool> alive = aliveToken_;
  auto next = std::make_shared<size_t>(0);
  Engine::Get().Post([this, alive, op, next] { Step::Run(this, alive, op, next); });
  return op;
}

Asset* ResourcePackage::Find(const std::string& objectName, const std::string& kind) const {
  std::type_index k = typeid(Asset);
  // An unknown kind name leaves `typed` false, and the search then goes by name alone.
  bool typed = !kind.empty() && KindOf(kind, k);
  for (auto& r : loaded_) {
    // Handles of destroyed assets read null and are passed over. The kind test below wants the
    // exact class, whereas the template overload also accepts derived ones.
    Asset* a = r.get();
    if (!a || a->name() != objectName) continue;
    if (!typed || std::type_index(typeid(*a)) == k) return a;
  }
  return nullptr;
}

void ResourcePackage::Close(bool destroyObjects) {
  // Nothing but Open sets this flag, so a closed package stays closed and its loads give empty
  // lists.
  open_ = false;
  if (destroyObjects)
    for (auto& r : loaded_) DestroyAsset(r.get());
  loaded_.clear();
}

void DestroyAsset(Asset* asset) {
  if (!asset) return;
  auto& p = pool();
  // Looked up by address. An asset that is not in the pool has another owner, so it is marked but
  // not deleted.
  auto it = std::find_if(p.begin(), p.end(), [&](auto& u) { return u.get() == asset; });
  if (it != p.end()) {
    (*it)->MarkDestroyed();
    // Deletes the object; `asset` must not be used after this.
    p.erase(it);
  } else {
    asset->MarkDestroyed();
  }
}

size_t PackageObjectCount() { return pool().size(); }

}  // namespace engine
