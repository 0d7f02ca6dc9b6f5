#pragma once
// The launch layer's whole-file reading and writing (global namespace). Same
// behaviour as Client::FileUtils (URL fallback included), except that its XML
// reader gives the light element tree, parse errors are logged through
// LogUtils, and it has Copy instead of FileExists.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/FileUtils.h"

class FileUtils {
 public:
  FileUtils() = delete;

  static std::optional<Client::Bytes> ReadFileByBytes(const std::string& name);
  static std::optional<Client::Bytes> ReadFileByBytesFromLocal(const std::string& fileFullPath);
  static std::string ReadAllText(const std::string& path);
  // The light element tree of ReadAllText(name); nothing for an empty text; a
  // parse error is logged ("<name> <error>") and gives nothing.
  static std::optional<Client::SecurityElement> ReadXMLFile(const std::string& name);
  static std::optional<Client::SecurityElement> ReadXMLFile(const Client::Bytes& bytes);
  static void WriteAllText(const std::string& path, const std::string& text);
  static void WriteAllBytes(const std::string& path, const Client::Bytes* bytes);
  static void FileDelete(const std::string& fileName);
  // Creates the target's folder and copies the file, replacing the target.
  static void Copy(const std::string& srcPath, const std::string& destPath);
  static std::optional<std::vector<std::string>> GetDirFileNames(const std::string& dirName);
  static std::string GenMd5Str(const std::string& path);
  static void InternalCopyTo(std::istream& source, std::ostream& destination, uint64_t bufferSize);
};
