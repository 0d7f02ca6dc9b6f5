/*
 * Converts the text of one row attribute into a typed field. The numeric overloads deal with
 * absent and empty text first, then try a StringCore parse, and fall back on StringUtils for the
 * value and its log line when that fails. Unreadable float, double or bool text throws
 * ConfigLoadError, whereas a bad integer is logged and reading goes on. The messages use the row
 * number last given to set_row, so the loader must update it before each row.
 */
#include "config/ConfigAttributeReader.h"

#include <optional>

#include "base/LogManager.h"
#include "core/utils/StringCore.h"
#include "core/utils/StringUtils.h"

namespace Client {
namespace {

// A plain decimal of at most nine digits, with an optional '-', as
// StringCore::ParseInt32 reads it; nothing for any other text.
std::optional<int32_t> PlainInt(std::string_view s) {
  // The nine-digit limit keeps the sum within int32_t, as 999999999 is below 2147483647. For "-42"
  // the sign is dropped, v goes 4, 42, and -42 is returned. A lone "-" is empty after the sign is
  // removed and gives nothing.
  const bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  if (s.empty() || s.size() > 9) return std::nullopt;
  int32_t v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}

}  // namespace

std::string ConfigAttributeReader::Where() const { return file_ + " row " + std::to_string(row_); }

// A null text means that the attribute is absent; otherwise the message quotes the raw value.
void ConfigAttributeReader::LogBad(std::string_view key, const std::string_view* text) const {
  LogManager::LogError(Where() + ": attribute " + std::string(key) +
                       (text ? " has the bad value \"" + std::string(*text) + "\"" : " is missing"));
}

void ConfigAttributeReader::Parse(const XmlElement& node, std::string_view key, int& value) const {
  const std::string_view* text = node.Attribute(key);
  if (!text) {
    value = StringUtils::StringToInt(static_cast<const char*>(nullptr));
    LogBad(key, nullptr);
    return;
  }
  // Read once: StringToInt only for its logged error.
  if (text->empty()) {
    value = StringUtils::StringToInt(*text);
  } else if (std::optional<int32_t> plain = PlainInt(*text)) {
    // Covers up to nine digits; a longer value such as 2147483647 is left to ParseInt32.
    value = *plain;
  } else if (std::optional<int32_t> v = StringCore::ParseInt32(*text)) {
    value = *v;
  } else {
    value = StringUtils::StringToInt(*text);
    LogBad(key, text);
  }
}

void ConfigAttributeReader::Parse(const XmlElement& node, std::string_view key, float& value) const {
  const std::string_view* text = node.Attribute(key);
  if (!text) {
    value = StringUtils::StringToFloat(static_cast<const char*>(nullptr));
    LogBad(key, nullptr);
    return;
  }
  if (text->empty()) {
    value = StringUtils::StringToFloat(*text);
  } else if (std::optional<float> v = StringCore::ParseFloat(*text)) {
    value = *v;
  } else {
    value = StringUtils::StringToFloat(*text);
    // Logged before the throw, which leaves the table's loading loop, so the rows after this one
    // are not read.
    LogBad(key, text);
    throw ConfigLoadError(Where() + ": " + std::string(key) + " is not a number: " + std::string(*text));
  }
}

void ConfigAttributeReader::Parse(const XmlElement& node, std::string_view key, double& value) const {
  const std::string_view* text = node.Attribute(key);
  if (!text) {
    value = StringUtils::StringToDouble(static_cast<const char*>(nullptr));
    LogBad(key, nullptr);
    return;
  }
  if (text->empty()) {
    value = StringUtils::StringToDouble(*text);
  } else if (std::optional<double> v = StringCore::ParseDouble(*text)) {
    value = *v;
  } else {
    value = StringUtils::StringToDouble(*text);
    LogBad(key, text);
    throw ConfigLoadError(Where() + ": " + std::string(key) + " is not a number: " + std::string(*text));
  }
}

void ConfigAttributeReader::Parse(const XmlElement& node, std::string_view key, bool& value) const {
  const std::string_view* text = node.Attribute(key);
  // Absent and empty both count as false, without a log line.
  if (!text || text->empty()) {
    value = false;
    return;
  }
  // The two exact spellings are settled here; other text, such as "True", goes on to ParseBool.
  if (*text == "true" || *text == "false") {
    value = *text == "true";
    return;
  }
  auto b = StringCore::ParseBool(*text);
  if (!b) {
    LogBad(key, text);
    throw ConfigLoadError(Where() + ": " + std::string(key) + " is not true or false: " + std::string(*text));
  }
  value = *b;
}

void ConfigAttributeReader::Parse(const XmlElement& node, std::string_view key, std::string& value) const {
  const std::string_view* text = node.Attribute(key);
  // An absent attribute clears the field, so no earlier value survives.
  if (text) value.assign(*text);
  else value.clear();
}

void ConfigAttributeReader::Parse(const XmlElement& node, std::string_view key, std::vector<int>& value) const {
  value.clear();
  const std::string_view* text = node.Attribute(key);
  if (!text || text->empty()) return;
  for (const std::string& piece : StringUtils::StringSplit(*text, ",")) {
    // A bad piece is logged but keeps its place, so "3,x" gives 3, 0 and later positions do not
    // shift. An empty piece is not reported by LogBad.
    value.push_back(StringUtils::StringToInt(piece));
    if (!piece.empty() && !StringCore::ParseInt32(piece)) LogBad(key, text);
  }
}

void ConfigAttributeReader::Parse(const XmlElement& node, std::string_view key,
                                  std::vector<std::string>& value) const {
  value.clear();
  const std::string_view* text = node.Attribute(key);
  if (!text || text->empty()) return;
  value = StringUtils::StringSplit(*text, ",");
}

}  // namespace Client
