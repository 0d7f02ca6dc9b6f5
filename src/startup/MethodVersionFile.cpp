#include "startup/MethodVersionFile.h"

#include <cctype>

#include "core/utils/LaunchFileUtils.h"
#include "startup/PackageFiles.h"

namespace {
std::optional<MethodVersionFile> FromElement(const std::optional<Client::SecurityElement>& root) {
  if (!root) return std::nullopt;
  MethodVersionFile f;
  if (const Client::SecurityElement* v = root->SearchForChildByTag("version")) {
    f.hasVersion = true;
    if (const std::string* a = v->Attribute("methodVersion")) f.methodVersion = *a;
    if (const std::string* a = v->Attribute("forceUrl")) f.forceUrl = *a;
    if (const std::string* a = v->Attribute("md5")) f.md5 = *a;
  }
  if (const Client::SecurityElement* c = root->SearchForChildByTag("content")) {
    f.hasContent = true;
    if (const std::string* a = c->Attribute("text")) f.contentText = *a;
  }
  return f;
}
}  // namespace

std::optional<MethodVersionFile> MethodVersionFile::Read(const ScriptPackageFormat::Bytes& bytes) {
  if (bytes.empty()) return std::nullopt;
  return FromElement(FileUtils::ReadXMLFile(bytes));
}

std::optional<MethodVersionFile> MethodVersionFile::ReadFile(const std::string& path) {
  auto bytes = PackageFiles::ReadLimited(path, 1 << 20);
  if (!bytes) return std::nullopt;
  return Read(*bytes);
}

bool IsHttpUrl(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t rest = 0;
  if (lower.rfind("https://", 0) == 0) rest = 8;
  else if (lower.rfind("http://", 0) == 0) rest = 7;
  else return false;
  if (url.size() <= rest) return false;
  const char h = url[rest];
  return h != '/' && h != '?' && h != '#' && url.find_first_of(" \t\r\n") == std::string::npos;
}
