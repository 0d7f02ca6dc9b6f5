#pragma once
// Whole-file reading and writing for the client. A name that is not a local
// file is fetched as a URL (file:// and http(s)://) and the caller waits; the
// wait does not need the frame loop. The launch layer has its own copy
// (core/utils/LaunchFileUtils.h).

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/utils/FileUtilsElement.h"

namespace Client {

using Bytes = std::vector<uint8_t>;

class FileUtils {
 public:
  FileUtils() = delete;

  // Fetches a URL and gives its body, or nothing. Replaceable (tests, and the
  // application installs the engine's HTTP transport); the default reads
  // file:// URLs and fetches http(s) through the engine's transport.
  using UrlFetcher = std::function<std::optional<Bytes>(const std::string& url)>;
  static void set_urlFetcher(UrlFetcher fetcher);

  // The whole content, or nothing (no local file and no URL that answers).
  static std::optional<Bytes> ReadFileByBytes(const std::string& name);
  // The local file only, without the URL fallback.
  static std::optional<Bytes> ReadFileByBytesFromLocal(const std::string& fileFullPath);
  // UTF-8 text (a byte-order mark decides the encoding); "" when nothing was read.
  static std::string ReadAllText(const std::string& path, bool isDesDecrypt = false);

  // A full document from ReadFileByBytes; throws std::runtime_error when
  // nothing can be read or the text is not XML.
  static std::unique_ptr<pugi::xml_document> ReadXMLFile(const std::string& name);
  // The light element tree of ReadAllText(name): nothing for an empty text; a
  // parse error is logged ("<name> <error>") and gives nothing.
  static std::optional<SecurityElement> ReadXMLFileBySecur(const std::string& name);
  static std::optional<SecurityElement> ReadXMLFile(const Bytes& bytes);

  // Creates the folder (with parents), replaces the file. Errors are thrown.
  static void WriteAllText(const std::string& path, const std::string& text);
  static void WriteAllBytes(const std::string& path, const Bytes* bytes);
  static void WriteAllBytes(const std::string& path, const Bytes& bytes) { WriteAllBytes(path, &bytes); }
  static void FileDelete(const std::string& fileName);
  static bool FileExists(const std::string& fileName);
  // Names (no folder) of the files directly in the folder, ".meta" files left
  // out; nothing when the folder does not exist.
  static std::optional<std::vector<std::string>> GetDirFileNames(const std::string& dirName);
  // MD5 of the file's bytes, 32 upper-case hexadecimal digits.
  static std::string GenMd5Str(const std::string& path);
  static void InternalCopyTo(std::istream& source, std::ostream& destination, uint64_t bufferSize);

  // Element trees nested deeper than this are refused by ParseElementTree (the
  // tree is built and freed recursively).
  static constexpr int MAX_ELEMENT_DEPTH = 256;

  // Helpers shared with the launch layer's copy.
  static std::string DecodeText(const Bytes& bytes);
  // The element tree of an XML text; nothing for an empty text, and nothing with
  // the reason in error for text that is not XML or is nested too deeply.
  static std::optional<SecurityElement> ParseElementTree(const std::string& text, std::string& error);
};

}  // namespace Client
