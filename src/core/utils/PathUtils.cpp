/*
 * Builds the client's folder paths from two engine roots and hands the path and folder operations
 * to PathCore. The getters compose their string anew on each call; ArchivePath also creates its
 * folder. What is added to PathCore here is the logging of listing errors and the running of
 * several patterns in turn.
 */
#include "core/utils/PathUtils.h"

#include <algorithm>
#include <system_error>

#include "base/LogManager.h"
#include "core/utils/PathUtilsCore.h"
#include "engine/device/Folders.h"

namespace fs = std::filesystem;

namespace Client {

std::string PathUtils::PersistentDataPath() { return engine::Folders::persistentDataPath(); }
std::string PathUtils::AssetsPath() { return engine::Folders::dataPath(); }
std::string PathUtils::BaseDataPath() { return engine::Folders::dataPath(); }
std::string PathUtils::BaseDataWWWPath() { return BaseDataPath() + "/"; }
// The "/" that ends the first part is kept and not doubled, so "data/" and "Config" give
// "data/Config".
std::string PathUtils::GameConfigWWWPath() { return CombinePath(BaseDataWWWPath(), "Config"); }
// Plain concatenation, because CombinePath would put a "/" in front of "!assets".
std::string PathUtils::AndroidABBaseDataPath() { return AssetsPath() + "!assets"; }
std::string PathUtils::TempPath() { return CombinePath(PersistentDataPath(), "temp"); }

std::string PathUtils::ArchivePath() {
  std::string path = CombinePath(PersistentDataPath(), "archive");
  // Returns early when the folder exists; a failing creation throws out of this getter.
  DirectoryCreate(path, true);
  return path;
}

std::string PathUtils::CombinePath(std::initializer_list<std::string_view> parts) {
  return PathCore::Combine(parts.begin(), parts.size());
}

std::string PathUtils::CombinePath(const std::vector<std::string>& parts) {
  return PathCore::Combine(std::vector<std::string_view>(parts.begin(), parts.end()));
}

std::string PathUtils::GetFileNameFormURL(std::string_view url, bool needNameSuffix) {
  return PathCore::FileNameFromUrl(url, needNameSuffix);
}

std::string PathUtils::GetBlueprintName(std::string_view fullPath) { return GetFileNameFormURL(fullPath, false); }

void PathUtils::DirectoryCreate(const std::string& dirName, bool recursive) { PathCore::CreateDirectory(dirName, recursive); }

void PathUtils::DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName) {
  PathCore::CopyDirectoryFiles(sourceDirName, destDirName);
}

void PathUtils::DirectoryMove(const std::string& sourceDirName, const std::string& destDirName) {
  PathCore::MoveDirectory(sourceDirName, destDirName);
}

void PathUtils::DirectoryDelete(const std::string& dirName, bool recursive) {
  // Without recursive, the files directly inside are deleted first, and only then does the call
  // throw if sub-folders remain.
  PathCore::DeleteDirectory(dirName, recursive);
}

std::vector<std::string> PathUtils::GetFilesInDirectory(const std::string& dirName, const std::string& pattern,
                                                        bool recursive) {
  std::vector<std::string> out;
  // A folder that can't be read is logged and skipped, so the list may be partial. A missing
  // folder gives an empty list without a log; an empty pattern takes every file.
  PathCore::ListFiles(dirName, pattern, recursive, out,
                      [](const std::exception& e) { LogManager::LogException(e); });
  return out;
}

std::vector<std::string> PathUtils::GetMultiFilesInDirectory(const std::string& dirName,
                                                             const std::vector<std::string>& patterns,
                                                             bool recursive) {
  std::vector<std::string> out;
  for (const std::string& p : patterns) {
    auto files = GetFilesInDirectory(dirName, p, recursive);
    // Results are grouped by pattern and not made unique: "a.txt" appears twice for "*.txt" and
    // "a.*".
    out.insert(out.end(), files.begin(), files.end());
  }
  return out;
}

void PathUtils::DeleteFilesInDirectory(const std::string& dirName, const std::string& pattern, bool recursive) {
  // Unlike in the listing, a blank pattern matches nothing here, so it can't empty a folder.
  PathCore::DeleteMatchingFiles(dirName, pattern, recursive);
}

bool PathUtils::IsDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

std::string PathUtils::MakeRelativePath(const std::string& fromPath, const std::string& toPath) {
  // A file as fromPath counts as its folder: from folder "/a/b" to file "/a/c/f.txt" gives
  // "../c/f.txt".
  return PathCore::RelativePath(fromPath, toPath);
}

bool PathUtils::MatchesPattern(std::string_view name, std::string_view pattern) {
  return PathCore::Wildcard(name, pattern);
}

}  // namespace Client
