#pragma once
// Which files a folder holds, from a listing of the folder kept while the folder
// stays as it was. A resource path is looked for under several names (one for
// each extension of a kind, in two places); with the listing that costs one look
// at the folder instead of one at each name that is not there.
//
// A folder is listed again once its modification or change time, device or
// inode differ from its listing's. A folder modified in the last few seconds is
// not listed at all (a change within the same tick of the file system's clock
// would leave its time as it was) and its names are looked at one by one. Names
// that are links, or whose kind the listing does not give, are always looked at.

#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace engine {

class FolderListings {
 public:
  // The index of the first suffix for which `folder`/`stem``suffix` is a regular
  // file (a link is followed), or -1. No suffix may hold a '/'.
  int FindFirst(std::string_view folder, std::string_view stem, const std::vector<std::string>& suffixes);

  // Forgets every listing.
  void Clear();

 private:
  enum Kind : char { kNone, kFile, kOther, kLook };
  struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    // Each name as its length, its kind and its bytes (a folder holds a few, and
    // a look for one is a short walk).
    std::string names;
    Kind Find(std::string_view name) const;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  // The folder's listing while it is current, listed now when it is not and the
  // folder has settled; null when its names are to be looked at one by one.
  const Listing* Current(std::string_view folder, const struct stat& now);
  bool IsRegular(std::string_view folder, std::string_view name);

  std::mutex mutex_;
  std::unordered_map<std::string, Listing, Hash, std::equal_to<>> listings_;
  std::string path_;  // the folder or a file in it, spelled out for the system
};

}  // namespace engine
