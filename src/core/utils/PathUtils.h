#pragma once
// The client's folders and path joining. Static; stateless, any thread.
// The launch layer has its own copy (core/utils/LaunchPathUtils.h).

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Client {

class PathUtils {
 public:
  PathUtils() = delete;

  // Folders, without a trailing "/" unless said.
  static std::string PersistentDataPath();   // the writable data folder
  static std::string AssetsPath();           // the installed package's data path
  static std::string BaseDataPath();         // read-only data of the installed package
  static std::string BaseDataWWWPath();      // BaseDataPath + "/"
  static std::string GameConfigWWWPath();    // the configuration tables
  static std::string AndroidABBaseDataPath();  // AssetsPath + "!assets"
  static std::string TempPath();             // download temporaries, picture cache
  static std::string ArchivePath();          // created (with parents) on every read

  // Joins with "/": back-slashes become "/", one "/" between parts. A single
  // part gets a trailing "/".
  static std::string CombinePath(std::initializer_list<std::string_view> parts);
  static std::string CombinePath(const std::vector<std::string>& parts);
  template <class... Parts>
  static std::string CombinePath(const Parts&... parts) {
    return CombinePath({std::string_view(parts)...});
  }

  // The file name of a path or URL; without needNameSuffix the extension is
  // cut. A name without any separator comes back unchanged.
  static std::string GetFileNameFormURL(std::string_view url, bool needNameSuffix);
  static std::string GetBlueprintName(std::string_view fullPath);

  static void DirectoryCreate(const std::string& dirName, bool recursive);
  // Copies the files directly in the source (not its sub-folders); a file that
  // already exists at the target makes the copy throw.
  static void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName);
  // Moves the whole folder, sub-folders included. Each file is moved (or copied
  // and then removed); the source is removed only when everything left it, so
  // nothing that was not moved is deleted. Throws on a failure; what was moved
  // before stays at the target, the rest stays at the source.
  static void DirectoryMove(const std::string& sourceDirName, const std::string& destDirName);
  static void DirectoryDelete(const std::string& dirName, bool recursive);
  static std::vector<std::string> GetFilesInDirectory(const std::string& dirName, const std::string& pattern,
                                                      bool recursive);
  static std::vector<std::string> GetMultiFilesInDirectory(const std::string& dirName,
                                                           const std::vector<std::string>& patterns, bool recursive);
  static void DeleteFilesInDirectory(const std::string& dirName, const std::string& pattern, bool recursive);
  static bool IsDirectory(const std::string& path);
  static std::string MakeRelativePath(const std::string& fromPath, const std::string& toPath);

  // Wildcard match of a file name: '*' any run, '?' one character.
  static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace Client
