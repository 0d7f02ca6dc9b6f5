#include "engine/assets/FolderListings.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include <dirent.h>

namespace engine {

namespace {

// How long a folder is left unchanged before it is listed: longer than a tick of
// any file system's clock (two seconds on the coarsest).
constexpr time_t kSettleSeconds = 3;
// Listings kept at most: far more than the data folder's folders, a bound for
// paths that spell one folder in ever new ways ("a/./b", "a//b").
constexpr size_t kMaxListings = 1024;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

FolderListings::Kind FolderListings::Listing::Find(std::string_view name) const {
  for (size_t at = 0; at + 2 <= names.size();) {
    const auto length = static_cast<unsigned char>(names[at]);
    if (length == name.size() && names.compare(at + 2, length, name) == 0) return static_cast<Kind>(names[at + 1]);
    at += 2 + length;
  }
  return kNone;
}

bool FolderListings::IsRegular(std::string_view folder, std::string_view name) {
  path_.assign(folder).append("/").append(name);
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int FolderListings::FindFirst(std::string_view folder, std::string_view stem,
                              const std::vector<std::string>& suffixes) {
  std::lock_guard lock(mutex_);
  // A folder that cannot be looked at holds nothing that can be (its names are reached through it).
  path_.assign(folder);
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  const Listing* listing = Current(folder, st);
  std::string name;
  for (size_t i = 0; i < suffixes.size(); ++i) {
    name.assign(stem).append(suffixes[i]);
    const Kind kind = listing ? listing->Find(name) : kLook;
    if (kind == kFile || (kind == kLook && IsRegular(folder, name))) return static_cast<int>(i);
  }
  return -1;
}

const FolderListings::Listing* FolderListings::Current(std::string_view folder, const struct stat& now) {
  auto it = listings_.find(folder);
  if (it != listings_.end()) {
    const Listing& l = it->second;
    if (l.device == now.st_dev && l.inode == now.st_ino && SameTime(l.modified, now.st_mtim) &&
        SameTime(l.changed, now.st_ctim))
      return &l;
  }
  timespec clock{};
  if (::clock_gettime(CLOCK_REALTIME, &clock) != 0 || now.st_mtim.tv_sec > clock.tv_sec - kSettleSeconds) {
    if (it != listings_.end()) listings_.erase(it);
    return nullptr;
  }
  path_.assign(folder);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path_.c_str()), &::closedir);
  Listing l;
  l.device = now.st_dev;
  l.inode = now.st_ino;
  l.modified = now.st_mtim;
  l.changed = now.st_ctim;
  // The folder's times were taken before its names: a name added while they are
  // read changes them, and the next look lists the folder again.
  bool whole = dir != nullptr;
  while (whole) {
    errno = 0;
    const dirent* e = ::readdir(dir.get());
    if (!e) {
      whole = errno == 0;  // a listing cut short would miss names
      break;
    }
    const size_t length = std::strlen(e->d_name);
    if (length > 255) {  // longer than the listing spells: the folder's names are looked at one by one
      whole = false;
      break;
    }
    Kind kind = kOther;
    if (e->d_type == DT_REG) kind = kFile;
    else if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) kind = kLook;
    l.names.push_back(static_cast<char>(static_cast<unsigned char>(length)));
    l.names.push_back(kind);
    l.names.append(e->d_name, length);
  }
  if (!whole) {
    if (it != listings_.end()) listings_.erase(it);
    return nullptr;
  }
  if (it != listings_.end()) {
    it->second = std::move(l);
    return &it->second;
  }
  if (listings_.size() >= kMaxListings) listings_.clear();
  return &listings_.emplace(std::string(folder), std::move(l)).first->second;
}

void FolderListings::Clear() {
  std::lock_guard lock(mutex_);
  listings_.clear();
}

}  // namespace engine
