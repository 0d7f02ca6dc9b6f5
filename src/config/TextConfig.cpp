#include "config/TextConfig.h"

#include "base/LogManager.h"
#include "config/ConfigAttributeReader.h"
#include "core/utils/FileUtils.h"
#include "core/utils/PathUtils.h"
#include "core/utils/XmlDocument.h"
#include "core/utils/StringCore.h"
#include "core/utils/StringUtils.h"

namespace Client {
namespace {

[[noreturn]] void Fail(const std::string& message) {
  LogManager::LogError(message);
  throw ConfigLoadError(message);
}

std::unique_ptr<XmlDocument> ReadTable(const std::string& path) {
  std::string error;
  std::unique_ptr<XmlDocument> doc = XmlDocument::ReadFile(path, error);
  if (!doc && error.empty()) Fail(path + ": the table file is missing or empty");
  if (!doc) Fail(path + ": not well-formed XML: " + error);
  return doc;
}

std::string_view Required(const ConfigAttributeReader& reader, const XmlElement& node, const char* key) {
  const std::string_view* v = node.Attribute(key);
  if (!v) Fail(reader.Where() + ": the row has no " + key);
  return *v;
}

int ReadId(const XmlElement& node, const char* key) {
  const std::string_view* v = node.Attribute(key);
  return v ? StringUtils::StringToInt(*v) : StringUtils::StringToInt(static_cast<const char*>(nullptr));
}

}  // namespace

std::string TextConfig::textinfoPath() {
  return PathUtils::CombinePath(PathUtils::GameConfigWWWPath(), "textinfo.xml");
}

std::string TextConfig::dialogPath() { return PathUtils::CombinePath(PathUtils::GameConfigWWWPath(), "dialog.xml"); }

void TextConfig::Init() {
  TextConfig& self = Singleton();
  if (self.m_isload) return;
  // Set before the load, so only the first call loads, whatever its outcome.
  self.m_isload = true;
  self.LoadTextInfo(textinfoPath());
  self.LoadDialog(dialogPath());
}

std::unique_ptr<TextConfig> TextConfig::LoadFrom(const std::string& textPath, const std::string& dialogPath) {
  // Held by a unique_ptr from the start, so the object is freed when a load below throws.
  std::unique_ptr<TextConfig> t(new TextConfig());
  t->m_isload = true;
  t->LoadTextInfo(textPath);
  t->LoadDialog(dialogPath);
  return t;
}

void TextConfig::LoadTextInfo(const std::string& path) {
  std::unique_ptr<XmlDocument> doc = ReadTable(path);
  ConfigAttributeReader reader(path);
  int row = 0;
  for (const XmlElement node : doc->root().children()) {
    reader.set_row(++row);
    TextInfo info;
    info.id = ReadId(node, "id");
    info.enumType = Required(reader, node, "enum");
    info.str = GetTargetStr(Required(reader, node, "str"));
    if (!m_TextInfoIndex.emplace(info.enumType, info.id).second)
      Fail(reader.Where() + ": the name " + info.enumType + " is repeated");
    int id = info.id;
    if (!m_TextInfoTable.emplace(id, std::move(info)).second)
      Fail(reader.Where() + ": the id " + std::to_string(id) + " is repeated");
  }
}

void TextConfig::LoadDialog(const std::string& path) {
  std::unique_ptr<XmlDocument> doc = ReadTable(path);
  ConfigAttributeReader reader(path);
  int row = 0;
  for (const XmlElement node : doc->root().children()) {
    reader.set_row(++row);
    Dialog d;
    d.enumType = Required(reader, node, "enum");
    d.id = ReadId(node, "id");
    d.buttonType = ReadId(node, "buttontype");
    reader.Parse(node, "title", d.title);
    d.content = GetTargetStr(Required(reader, node, "content"));
    reader.Parse(node, "confirm", d.confirm);
    reader.Parse(node, "cancel", d.cancel);
    d.clicktoback = ReadId(node, "clicktoback");
    if (!m_DialogIndex.emplace(d.enumType, d.id).second)
      Fail(reader.Where() + ": the name " + d.enumType + " is repeated");
    int id = d.id;
    if (!m_DialogTable.emplace(id, std::move(d)).second)
      Fail(reader.Where() + ": the id " + std::to_string(id) + " is repeated");
  }
}

std::string TextConfig::GetString(int id) {
  const TextConfig& self = Singleton();
  auto it = self.m_TextInfoTable.find(id);
  return it == self.m_TextInfoTable.end() ? std::string() : it->second.str;
}

std::string TextConfig::GetString(int id, const Params& param) {
  std::string s = GetString(id);
  // Without parameters the text comes back unformatted, with any placeholders still in it.
  return param.empty() ? s : StringUtils::FormatString(s, param);
}

std::string TextConfig::GetString(std::string_view key) {
  const TextConfig& self = Singleton();
  auto it = self.m_TextInfoIndex.find(key);
  if (it == self.m_TextInfoIndex.end()) return std::string();
  return GetString(it->second);
}

std::string TextConfig::GetString(std::string_view key, const Params& param) {
  std::string s = GetString(key);
  return param.empty() ? s : StringUtils::FormatString(s, param);
}

// The constant's name is the key, so it has to match the row's "enum" attribute; one without a row
// gives an empty string.
std::string TextConfig::GetString(TEXT_TYPE textInfo) { return GetString(std::string_view(EnumName(textInfo))); }

std::string TextConfig::GetString(TEXT_TYPE textInfo, const Params& param) {
  return GetString(std::string_view(EnumName(textInfo)), param);
}

int TextConfig::GetDialogId(std::string_view key) {
  const TextConfig& self = Singleton();
  auto it = self.m_DialogIndex.find(key);
  return it == self.m_DialogIndex.end() ? -1 : it->second;
}

int TextConfig::GetDialogId(DIALOG_TYPE dialogType) { return GetDialogId(std::string_view(EnumName(dialogType))); }

const TextConfig::Dialog* TextConfig::GetDialog(int id) {
  const TextConfig& self = Singleton();
  auto it = self.m_DialogTable.find(id);
  // The pointer leads into the singleton's table, so the caller must not delete it; an unknown id
  // gives null.
  return it == self.m_DialogTable.end() ? nullptr : &it->second;
}

const TextConfig::Dialog* TextConfig::GetDialog(std::string_view key) {
  const TextConfig& self = Singleton();
  auto it = self.m_DialogIndex.find(key);
  return it == self.m_DialogIndex.end() ? nullptr : GetDialog(it->second);
}

const TextConfig::Dialog* TextConfig::GetDialog(DIALOG_TYPE dialogType) {
  return GetDialog(std::string_view(EnumName(dialogType)));
}

std::string TextConfig::GetTargetStr(std::string_view str) { return StringCore::GetTargetStr(str); }

}  // namespace Client
