#include "core/utils/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "base/LogManager.h"
#include "core/utils/Digest.h"
#include "core/utils/FileUtilsUrl.h"
#include "core/utils/Utf16.h"
#include "engine/base/FileRead.h"

namespace fs = std::filesystem;

namespace Client {
namespace {

std::mutex& FetcherMutex() {
  static std::mutex m;
  return m;
}

FileUtils::UrlFetcher& Fetcher() {
  static FileUtils::UrlFetcher f;
  return f;
}

// Copies the node (at the given depth, the root being 1) into e; false when an
// element lies deeper than MAX_ELEMENT_DEPTH, so the recursion stays bounded.
bool ToElement(const pugi::xml_node& node, int depth, SecurityElement& e) {
  e.Tag = node.name();
  // Counted first: a table's thousands of rows and their attributes are placed once, never moved.
  size_t attributes = 0, elements = 0;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) ++attributes;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) elements += c.type() == pugi::node_element;
  e.Attributes.reserve(attributes);
  e.Children.reserve(elements);
  for (const pugi::xml_attribute& a : node.attributes()) e.Attributes.emplace_back(a.name(), a.value());
  for (const pugi::xml_node& c : node.children()) {
    if (c.type() == pugi::node_element) {
      if (depth >= FileUtils::MAX_ELEMENT_DEPTH) return false;
      if (!ToElement(c, depth + 1, e.Children.emplace_back())) return false;
    } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      e.Text += c.value();
    }
  }
  return true;
}

// The whole content of a local regular file; nothing when the name names no
// regular file (a FIFO is never opened) or a read fails (the general reading
// then decides, as before).
std::optional<std::string> ReadLocalText(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return engine::ReadFileText(path);
}

void EnsureParentFolder(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
}

}  // namespace

void FileUtils::set_urlFetcher(UrlFetcher fetcher) {
  std::lock_guard<std::mutex> lock(FetcherMutex());
  Fetcher() = std::move(fetcher);
}

std::optional<Bytes> FileUtils::ReadFileByBytesFromLocal(const std::string& fileFullPath) {
  std::error_code ec;
  if (fileFullPath.empty() || !fs::is_regular_file(fileFullPath, ec)) return std::nullopt;
  return engine::ReadFileBytes(fileFullPath);
}

std::optional<Bytes> FileUtils::ReadFileByBytes(const std::string& name) {
  if (auto local = ReadFileByBytesFromLocal(name)) return local;
  if (name.empty()) return std::nullopt;
  UrlFetcher fetcher;
  {
    std::lock_guard<std::mutex> lock(FetcherMutex());
    fetcher = Fetcher();
  }
  std::optional<Bytes> body = fetcher ? fetcher(name) : UrlFetch::Fetch(name);
  if (!body || body->empty()) return std::nullopt;
  return body;
}

std::string FileUtils::DecodeText(const Bytes& bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    return std::string(bytes.begin() + 3, bytes.end());
  if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    bool little = bytes[0] == 0xFF;
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      units += little ? char16_t(bytes[i] | (bytes[i + 1] << 8)) : char16_t((bytes[i] << 8) | bytes[i + 1]);
    return Utf16::ToUtf8(units);
  }
  return std::string(bytes.begin(), bytes.end());
}

std::string FileUtils::ReadAllText(const std::string& path, bool /*isDesDecrypt*/) {
  if (std::optional<std::string> local = ReadLocalText(path)) {
    std::string& text = *local;
    if (text.size() >= 3 && static_cast<uint8_t>(text[0]) == 0xEF && static_cast<uint8_t>(text[1]) == 0xBB &&
        static_cast<uint8_t>(text[2]) == 0xBF) {
      text.erase(0, 3);
      return std::move(text);
    }
    const auto b0 = static_cast<uint8_t>(text.empty() ? 0 : text[0]);
    if (b0 != 0xFF && b0 != 0xFE) return std::move(text);
    return DecodeText(Bytes(text.begin(), text.end()));  // a UTF-16 mark, perhaps
  }
  auto bytes = ReadFileByBytes(path);
  return bytes ? DecodeText(*bytes) : std::string();
}

std::unique_ptr<pugi::xml_document> FileUtils::ReadXMLFile(const std::string& name) {
  auto bytes = ReadFileByBytes(name);
  if (!bytes) throw std::runtime_error("ReadXMLFile: nothing could be read from " + name);
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result r = doc->load_buffer(bytes->data(), bytes->size());
  if (!r) throw std::runtime_error("ReadXMLFile: " + name + " is not XML: " + r.description());
  return doc;
}

std::optional<SecurityElement> FileUtils::ParseElementTree(const std::string& text, std::string& error) {
  if (text.empty()) return std::nullopt;
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) {
    error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  if (!root) {
    error = "no root element";
    return std::nullopt;
  }
  SecurityElement tree;
  if (!ToElement(root, 1, tree)) {
    error = "elements nested deeper than " + std::to_string(MAX_ELEMENT_DEPTH) + " levels";
    return std::nullopt;
  }
  return tree;
}

std::optional<SecurityElement> FileUtils::ReadXMLFileBySecur(const std::string& name) {
  std::string text = ReadAllText(name);
  std::string error;
  auto tree = ParseElementTree(text, error);
  if (!tree && !error.empty()) LogManager::LogException(name + " " + error);
  return tree;
}

std::optional<SecurityElement> FileUtils::ReadXMLFile(const Bytes& bytes) {
  if (bytes.empty()) return std::nullopt;
  std::string error;
  auto tree = ParseElementTree(DecodeText(bytes), error);
  if (!tree && !error.empty()) LogManager::LogException(error);
  return tree;
}

void FileUtils::WriteAllText(const std::string& path, const std::string& text) {
  EnsureParentFolder(path);
  std::error_code ec;
  fs::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("write failed: " + path);
}

void FileUtils::WriteAllBytes(const std::string& path, const Bytes* bytes) {
  if (!bytes) return;
  EnsureParentFolder(path);
  std::error_code ec;
  fs::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  if (!out) throw std::runtime_error("write failed: " + path);
}

void FileUtils::FileDelete(const std::string& fileName) {
  std::error_code ec;
  if (fs::is_regular_file(fileName, ec)) fs::remove(fileName);
}

bool FileUtils::FileExists(const std::string& fileName) {
  std::error_code ec;
  return !fileName.empty() && fs::is_regular_file(fileName, ec);
}

std::optional<std::vector<std::string>> FileUtils::GetDirFileNames(const std::string& dirName) {
  std::error_code ec;
  if (!fs::is_directory(dirName, ec)) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dirName)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string n = entry.path().filename().string();
    if (n.size() >= 5 && n.compare(n.size() - 5, 5, ".meta") == 0) continue;
    names.push_back(std::move(n));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string FileUtils::GenMd5Str(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return Digest::ToHex(Digest::Md5(in), true);
}

void FileUtils::InternalCopyTo(std::istream& source, std::ostream& destination, uint64_t bufferSize) {
  if (bufferSize > 2147483647ull) throw std::out_of_range("bufferSize");
  if (bufferSize == 0) throw std::out_of_range("bufferSize");
  std::vector<char> buffer(static_cast<size_t>(bufferSize));
  while (source) {
    source.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    std::streamsize got = source.gcount();
    if (got <= 0) break;
    destination.write(buffer.data(), got);
  }
}

}  // namespace Client
