#pragma once
// The launch layer's folders and path joining (global namespace), for the
// start-up and update code, the script-package downloader and the script
// package. Same behaviour as Client::PathUtils, except that ArchivePath does
// not create its folder and errors are logged through LogUtils.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class PathUtils {
 public:
  PathUtils() = delete;

  static std::string PersistentDataPath();
  static std::string AssetsPath();
  static std::string BaseDataWWWPath();
  static std::string GameConfigWWWPath();
  static std::string TempPath();
  static std::string ArchivePath();
  static std::string MethodLibraryPath();

  static std::string CombinePath(std::initializer_list<std::string_view> parts);
  static std::string CombinePath(const std::vector<std::string>& parts);
  template <class... Parts>
  static std::string CombinePath(const Parts&... parts) {
    return CombinePath({std::string_view(parts)...});
  }
  static std::string GetFileNameFormURL(std::string_view url, bool needNameSuffix);

  static void DirectoryCreate(const std::string& dirName, bool recursive);
  static void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName);
  static void DirectoryMove(const std::string& sourceDirName, const std::string& destDirName);
  static void DirectoryDelete(const std::string& dirName, bool recursive);
  static std::vector<std::string> GetFilesInDirectory(const std::string& dirName, const std::string& pattern,
                                                      bool recursive);
  static std::vector<std::string> GetMultiFilesInDirectory(const std::string& dirName,
                                                           const std::vector<std::string>& patterns, bool recursive);
  static void DeleteFilesInDirectory(const std::string& dirName, const std::string& pattern, bool recursive);
  static bool IsDirectory(const std::string& path);
  static std::string MakeRelativePath(const std::string& fromPath, const std::string& toPath);
};
