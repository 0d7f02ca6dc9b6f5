/*
 * Gives the launch layer its folders and directory operations by forwarding to two places: the
 * base folders and IsDirectory come from Client::PathUtils, the rest from the shared PathCore
 * functions. The derived folders are joined from those base folders on each call, so nothing is
 * cached here. Listing is the one operation that is handed a logger from this class.
 */
#include "core/utils/LaunchPathUtils.h"

#include "base/LogUtils.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathUtilsCore.h"

namespace Core = Client::PathCore;
using AppPaths = Client::PathUtils;

std::string PathUtils::PersistentDataPath() { return AppPaths::PersistentDataPath(); }
std::string PathUtils::AssetsPath() { return AppPaths::AssetsPath(); }
std::string PathUtils::BaseDataWWWPath() { return AppPaths::BaseDataWWWPath(); }
std::string PathUtils::GameConfigWWWPath() { return CombinePath(BaseDataWWWPath(), "Config"); }
std::string PathUtils::TempPath() { return CombinePath(PersistentDataPath(), "temp"); }
// Joins the name only, so code that writes into the archive has to make sure the folder exists
// first.
std::string PathUtils::ArchivePath() { return CombinePath(PersistentDataPath(), "archive"); }
std::string PathUtils::MethodLibraryPath() { return CombinePath(BaseDataWWWPath(), "RuntimeLibrary"); }

std::string PathUtils::CombinePath(std::initializer_list<std::string_view> parts) {
  return Core::Combine(parts.begin(), parts.size());
}
std::string PathUtils::CombinePath(const std::vector<std::string>& parts) {
  // The views point into the strings of parts, which outlive the call, so only the view list is
  // built and no text is copied for it.
  return Core::Combine(std::vector<std::string_view>(parts.begin(), parts.end()));
}
std::string PathUtils::GetFileNameFormURL(std::string_view url, bool needNameSuffix) {
  return Core::FileNameFromUrl(url, needNameSuffix);
}

void PathUtils::DirectoryCreate(const std::string& d, bool recursive) { Core::CreateDirectory(d, recursive); }
void PathUtils::DirectoryCopy(const std::string& s, const std::string& d) { Core::CopyDirectoryFiles(s, d); }
void PathUtils::DirectoryMove(const std::string& s, const std::string& d) { Core::MoveDirectory(s, d); }
void PathUtils::DirectoryDelete(const std::string& d, bool recursive) { Core::DeleteDirectory(d, recursive); }

std::vector<std::string> PathUtils::GetFilesInDirectory(const std::string& dirName, const std::string& pattern,
                                                        bool recursive) {
  std::vector<std::string> out;
  // Exceptions passed to the callback are logged instead of being thrown from it, so a returned
  // list may be empty or partial after an error; the log is the only sign of that.
  Core::ListFiles(dirName, pattern, recursive, out, [](const std::exception& e) { LogUtils::LogException(e); });
  return out;
}

std::vector<std::string> PathUtils::GetMultiFilesInDirectory(const std::string& dirName,
                                                             const std::vector<std::string>& patterns,
                                                             bool recursive) {
  std::vector<std::string> out;
  // Each pattern makes its own pass over the directory, and results are grouped in pattern order.
  // A file that matches two patterns is therefore listed twice, and an empty pattern list returns
  // an empty result without a pass.
  for (const std::string& p : patterns) {
    auto files = GetFilesInDirectory(dirName, p, recursive);
    out.insert(out.end(), files.begin(), files.end());
  }
  return out;
}

void PathUtils::DeleteFilesInDirectory(const std::string& d, const std::string& pattern, bool recursive) {
  Core::DeleteMatchingFiles(d, pattern, recursive);
}
bool PathUtils::IsDirectory(const std::string& path) { return AppPaths::IsDirectory(path); }
std::string PathUtils::MakeRelativePath(const std::string& f, const std::string& t) { return Core::RelativePath(f, t); }
