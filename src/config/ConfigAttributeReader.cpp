#include "config/ConfigAttributeReader.h"

#include "base/LogManager.h"
#include "core/utils/StringCore.h"
#include "core/utils/StringUtils.h"

namespace Client {

std::string ConfigAttributeReader::Where() const { return file_ + " row " + std::to_string(row_); }

void ConfigAttributeReader::LogBad(const char* key, const std::string* text) const {
  LogManager::LogError(Where() + ": attribute " + key + (text ? " has the bad value \"" + *text + "\"" : " is missing"));
}

void ConfigAttributeReader::Parse(const SecurityElement& node, const char* key, int& value) const {
  const std::string* text = node.Attribute(key);
  if (!text) {
    value = StringUtils::StringToInt(static_cast<const char*>(nullptr));
    LogBad(key, nullptr);
    return;
  }
  value = StringUtils::StringToInt(*text);
  if (!text->empty() && !StringCore::ParseInt32(*text)) LogBad(key, text);
}

void ConfigAttributeReader::Parse(const SecurityElement& node, const char* key, float& value) const {
  const std::string* text = node.Attribute(key);
  if (!text) {
    value = StringUtils::StringToFloat(static_cast<const char*>(nullptr));
    LogBad(key, nullptr);
    return;
  }
  value = StringUtils::StringToFloat(*text);
  if (!text->empty() && !StringCore::ParseFloat(*text)) {
    LogBad(key, text);
    throw ConfigLoadError(Where() + ": " + key + " is not a number: " + *text);
  }
}

void ConfigAttributeReader::Parse(const SecurityElement& node, const char* key, double& value) const {
  const std::string* text = node.Attribute(key);
  if (!text) {
    value = StringUtils::StringToDouble(static_cast<const char*>(nullptr));
    LogBad(key, nullptr);
    return;
  }
  value = StringUtils::StringToDouble(*text);
  if (!text->empty() && !StringCore::ParseDouble(*text)) {
    LogBad(key, text);
    throw ConfigLoadError(Where() + ": " + key + " is not a number: " + *text);
  }
}

void ConfigAttributeReader::Parse(const SecurityElement& node, const char* key, bool& value) const {
  const std::string* text = node.Attribute(key);
  if (!text || text->empty()) {
    value = false;
    return;
  }
  auto b = StringCore::ParseBool(*text);
  if (!b) {
    LogBad(key, text);
    throw ConfigLoadError(Where() + ": " + key + " is not true or false: " + *text);
  }
  value = *b;
}

void ConfigAttributeReader::Parse(const SecurityElement& node, const char* key, std::string& value) const {
  const std::string* text = node.Attribute(key);
  value = text ? *text : std::string();
}

void ConfigAttributeReader::Parse(const SecurityElement& node, const char* key, std::vector<int>& value) const {
  value.clear();
  const std::string* text = node.Attribute(key);
  if (!text || text->empty()) return;
  for (const std::string& piece : StringUtils::StringSplit(*text, ",")) {
    value.push_back(StringUtils::StringToInt(piece));
    if (!piece.empty() && !StringCore::ParseInt32(piece)) LogBad(key, text);
  }
}

void ConfigAttributeReader::Parse(const SecurityElement& node, const char* key,
                                  std::vector<std::string>& value) const {
  value.clear();
  const std::string* text = node.Attribute(key);
  if (!text || text->empty()) return;
  value = StringUtils::StringSplit(*text, ",");
}

}  // namespace Client
