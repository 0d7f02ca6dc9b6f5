/*
 * Fills typed record fields from JSON nodes: each reader tests for the key, fetches the value and
 * hands it to a UJson conversion. Lists and nested records go through ParseSubData or RecordNode,
 * which give null for a missing key and for JSON null alike. Conversion errors travel as
 * exceptions up to ReadRecord, which logs them and returns false. No state is kept between calls.
 */
#include "base/MJson.h"

#include "base/LogManager.h"

namespace Client::Framework {

void MPackage::Parse(const std::string&) {}
void MPackage::Parse(const JsonNode*) {}
std::string MPackage::Format() { return std::string(); }

namespace {
// The value under a held key, none for JSON null.
const JsonNode* Held(const JsonNode* jd, const std::string& key) { return UJson::AsNode(jd->at(key)); }
}  // namespace

bool MJson::ReadRecord(const char* name, const JsonNode* jd, const std::function<void()>& read) {
  if (!jd) {
    LogManager::LogError(std::string(name) + " parse error. jd is null. ");
    return false;
  }
  // Only exceptions derived from std::exception are caught; any other type passes on to the
  // caller.
  try {
    read();
    return true;
  } catch (const std::exception& e) {
    LogManager::LogException(e);
    return false;
  }
}

const JsonNode* MJson::ParseSubData(const JsonNode* jd, const std::string& key) {
  if (!UJson::JsonDataContainsKey(jd, key)) return nullptr;
  return Held(jd, key);
}

const JsonNode* MJson::RecordNode(const JsonNode* jd, const std::string& key) {
  const JsonNode* node = ParseSubData(jd, key);
  // The kind test needs a real value, so null skips it. With {"a":5}, reading "a" as a record
  // throws and names a 32-bit integer.
  if (node && !node->is_object())
    throw JsonError("expected a JSON object under \"" + key + "\", found a " + UJson::KindName(*node));
  return node;
}

void MJson::Parse(const JsonNode* jd, const std::string& key, int32_t& field) {
  if (UJson::JsonDataContainsKey(jd, key)) field = UJson::ToInt(Held(jd, key));
}

void MJson::Parse(const JsonNode* jd, const std::string& key, int16_t& field) {
  if (!UJson::JsonDataContainsKey(jd, key)) return;
  // Keeps the low 16 bits instead of refusing large values: 70000 is stored as 4464 and 40000 as
  // -25536. A converted -1 stays -1.
  const auto v = static_cast<uint32_t>(UJson::ToInt(Held(jd, key)));
  field = static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFFu));
}

void MJson::Parse(const JsonNode* jd, const std::string& key, uint8_t& field) {
  if (!UJson::JsonDataContainsKey(jd, key)) return;
  const int32_t v = UJson::ToInt(Held(jd, key));
  // Must come before the cast, which would wrap 256 to 0. A held JSON null converts to -1 and
  // therefore throws too.
  if (v < 0 || v > 255) throw JsonError("value " + std::to_string(v) + " of \"" + key + "\" is outside 0..255");
  field = static_cast<uint8_t>(v);
}

void MJson::Parse(const JsonNode* jd, const std::string& key, bool& field) {
  if (UJson::JsonDataContainsKey(jd, key)) field = UJson::ToBool(Held(jd, key));
}

void MJson::Parse(const JsonNode* jd, const std::string& key, int64_t& field) {
  if (UJson::JsonDataContainsKey(jd, key)) field = UJson::ToLong(Held(jd, key));
}

void MJson::Parse(const JsonNode* jd, const std::string& key, float& field) {
  if (UJson::JsonDataContainsKey(jd, key)) field = UJson::ToFloat(Held(jd, key));
}

void MJson::Parse(const JsonNode* jd, const std::string& key, double& field) {
  if (UJson::JsonDataContainsKey(jd, key)) field = UJson::ToDouble(Held(jd, key));
}

void MJson::Parse(const JsonNode* jd, const std::string& key, std::string& field) {
  if (UJson::JsonDataContainsKey(jd, key)) field = UJson::ToString(Held(jd, key));
}

void MJson::Parse(const JsonNode* jd, const std::string& key, std::optional<std::string>& field) {
  if (UJson::JsonDataContainsKey(jd, key)) field = UJson::ToString(Held(jd, key));
}

void MJson::Parse(const JsonNode* jd, const std::string& key, std::vector<uint8_t>& field) {
  // ToBytes accepts every kind, so a held value that is not a string empties the field instead of
  // throwing.
  if (UJson::JsonDataContainsKey(jd, key)) field = UJson::ToBytes(Held(jd, key));
}

void MJson::Parse(const JsonNode* jd, const std::string& key, std::vector<int32_t>& list) {
  const JsonNode* sub = ParseSubData(jd, key);
  // The null test protects the old content, because ParseArray empties the list even when it gets
  // no node.
  if (sub) ParseArray(sub, list);
}

void MJson::Parse(const JsonNode* jd, const std::string& key, std::vector<std::string>& list) {
  const JsonNode* sub = ParseSubData(jd, key);
  if (sub) ParseArray(sub, list);
}

void MJson::ParseArray(const JsonNode* jd, std::vector<int32_t>& list) {
  list.clear();
  if (!jd) return;
  // AsInt32 does not parse text, so an element "7" is refused although a single int32_t field
  // accepts it. The list is already cleared at this point: [1,"x",3] throws and leaves just 1 in
  // it.
  for (const JsonNode& element : UJson::RequireArray(*jd)) list.push_back(UJson::AsInt32(element));
}

void MJson::ParseArray(const JsonNode* jd, std::vector<std::string>& list) {
  list.clear();
  if (!jd) return;
  for (const JsonNode& element : UJson::RequireArray(*jd)) {
    // Strings are taken directly because Dump would add quotes. Null adds an empty entry, which
    // keeps positions equal to the array's: ["a",null,5] gives "a", "" and "5".
    if (element.is_string()) list.push_back(element.get<std::string>());
    else if (element.is_null()) list.emplace_back();
    else list.push_back(UJson::Dump(element));
  }
}

}  // namespace Client::Framework
