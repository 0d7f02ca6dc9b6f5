/*
 * Forwards the launch layer's file calls to Client::FileUtils, reached through the alias AppFiles
 * because inside this class the plain name FileUtils means the class itself. Only the XML readers
 * and Copy add steps of their own: the readers decode, parse and log, and Copy works directly on
 * the file system.
 */
#include "core/utils/LaunchFileUtils.h"

#include <filesystem>

#include "base/LogUtils.h"

namespace fs = std::filesystem;
using AppFiles = Client::FileUtils;

std::optional<Client::Bytes> FileUtils::ReadFileByBytes(const std::string& name) {
  return AppFiles::ReadFileByBytes(name);
}
std::optional<Client::Bytes> FileUtils::ReadFileByBytesFromLocal(const std::string& path) {
  return AppFiles::ReadFileByBytesFromLocal(path);
}
std::string FileUtils::ReadAllText(const std::string& path) { return AppFiles::ReadAllText(path); }

std::optional<Client::SecurityElement> FileUtils::ReadXMLFile(const std::string& name) {
  std::string error;
  auto tree = AppFiles::ParseElementTree(ReadAllText(name), error);
  // A missing tree with an empty error text is passed on silently; only a parse that reports an
  // error is logged.
  if (!tree && !error.empty()) LogUtils::LogException(name + " " + error);
  return tree;
}

std::optional<Client::SecurityElement> FileUtils::ReadXMLFile(const Client::Bytes& bytes) {
  if (bytes.empty()) return std::nullopt;
  std::string error;
  auto tree = AppFiles::ParseElementTree(AppFiles::DecodeText(bytes), error);
  // Raw bytes carry no file name, so the log line holds the parse error alone.
  if (!tree && !error.empty()) LogUtils::LogException(error);
  return tree;
}

void FileUtils::WriteAllText(const std::string& path, const std::string& text) { AppFiles::WriteAllText(path, text); }
void FileUtils::WriteAllBytes(const std::string& path, const Client::Bytes* bytes) {
  AppFiles::WriteAllBytes(path, bytes);
}
void FileUtils::FileDelete(const std::string& fileName) { AppFiles::FileDelete(fileName); }

void FileUtils::Copy(const std::string& srcPath, const std::string& destPath) {
  fs::path parent = fs::path(destPath).parent_path();
  // A bare file name such as "a.txt" has no parent, and creating an empty path would fail. The
  // throwing overloads are used, so a failed step reaches the caller as an exception.
  if (!parent.empty()) fs::create_directories(parent);
  fs::copy_file(srcPath, destPath, fs::copy_options::overwrite_existing);
}

std::optional<std::vector<std::string>> FileUtils::GetDirFileNames(const std::string& dirName) {
  return AppFiles::GetDirFileNames(dirName);
}
std::string FileUtils::GenMd5Str(const std::string& path) { return AppFiles::GenMd5Str(path); }
void FileUtils::InternalCopyTo(std::istream& s, std::ostream& d, uint64_t bufferSize) {
  AppFiles::InternalCopyTo(s, d, bufferSize);
}
