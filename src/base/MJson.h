#pragma once
// The base of every JSON record and the static field readers records call from
// their Parse(node) override.
//
// A record reads its keys like this:
//
//   void Parse(const JsonNode* jd) override {
//     MJson::Parse(jd, "id", id);          // qualified: the override hides the name
//     MJson::Parse(jd, "items", items);
//   }
//
// Rule common to every reader: when the node is present, is an object and holds
// the key, the value under the key is converted and stored; otherwise the field
// keeps what it held. A key holding JSON null counts as held: the field receives
// the conversion's result for an absent value. A record key holding anything
// but an object or null is a value of the wrong kind.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/JsonNode.h"
#include "base/UJson.h"

namespace Client::Framework {

class MPackage {
 public:
  virtual ~MPackage() = default;
  // Reads a whole answer text; nothing in the base.
  virtual void Parse(const std::string& text);
  // Reads the record's keys from the node it is given; nothing in the base.
  virtual void Parse(const JsonNode* jd);
  // The empty string in the base.
  virtual std::string Format();
};

class MJson : public MPackage {
 public:
  using MPackage::Parse;

  // Makes a record for one element when the element's class depends on its content.
  template <class T>
  using CreateInstance = std::function<std::shared_ptr<T>(const JsonNode& element)>;

  static void Parse(const JsonNode* jd, const std::string& key, int32_t& field);
  static void Parse(const JsonNode* jd, const std::string& key, int16_t& field);
  // A value outside 0..255 (the -1 of a failed conversion included) is an error.
  static void Parse(const JsonNode* jd, const std::string& key, uint8_t& field);
  static void Parse(const JsonNode* jd, const std::string& key, bool& field);
  static void Parse(const JsonNode* jd, const std::string& key, int64_t& field);
  static void Parse(const JsonNode* jd, const std::string& key, float& field);
  static void Parse(const JsonNode* jd, const std::string& key, double& field);
  static void Parse(const JsonNode* jd, const std::string& key, std::string& field);
  // A text that stays absent while the object lacks the key (JSON null gives the empty text).
  static void Parse(const JsonNode* jd, const std::string& key, std::optional<std::string>& field);
  static void Parse(const JsonNode* jd, const std::string& key, std::vector<uint8_t>& field);
  // Lists: a held key with the value null leaves the list unchanged.
  static void Parse(const JsonNode* jd, const std::string& key, std::vector<int32_t>& list);
  static void Parse(const JsonNode* jd, const std::string& key, std::vector<std::string>& list);

  // A nested record held by value: its Parse(node) reads the value under the key.
  template <class T>
    requires std::derived_from<T, MPackage>
  static void Parse(const JsonNode* jd, const std::string& key, T& record) {
    if (!UJson::JsonDataContainsKey(jd, key)) return;
    record.Parse(RecordNode(jd, key));
  }
  // A nested record held by pointer: made when missing, then parsed.
  template <class T>
    requires std::derived_from<T, MPackage>
  static void Parse(const JsonNode* jd, const std::string& key, std::shared_ptr<T>& record) {
    if (!UJson::JsonDataContainsKey(jd, key)) return;
    const JsonNode* node = RecordNode(jd, key);
    if (!record) record = std::make_shared<T>();
    record->Parse(node);
  }
  template <class T>
    requires std::derived_from<T, MPackage>
  static void Parse(const JsonNode* jd, const std::string& key, std::unique_ptr<T>& record) {
    if (!UJson::JsonDataContainsKey(jd, key)) return;
    const JsonNode* node = RecordNode(jd, key);
    if (!record) record = std::make_unique<T>();
    record->Parse(node);
  }
  // Lists of records: emptied, then one new record per element, in array order.
  template <class T>
    requires std::derived_from<T, MPackage>
  static void Parse(const JsonNode* jd, const std::string& key, std::vector<T>& list) {
    if (!UJson::JsonDataContainsKey(jd, key)) return;
    const JsonNode* sub = ParseSubData(jd, key);
    if (!sub) return;
    ParseArray(sub, list);
  }
  template <class T>
    requires std::derived_from<T, MPackage>
  static void Parse(const JsonNode* jd, const std::string& key, std::vector<std::shared_ptr<T>>& list) {
    if (!UJson::JsonDataContainsKey(jd, key)) return;
    const JsonNode* sub = ParseSubData(jd, key);
    if (!sub) return;
    ParseArray(sub, list);
  }
  // A list that stays absent (null) while the answer lacks its key: made on
  // the first read, then emptied and filled as above.
  template <class T>
    requires std::derived_from<T, MPackage>
  static void Parse(const JsonNode* jd, const std::string& key, std::shared_ptr<std::vector<std::shared_ptr<T>>>& list) {
    if (!UJson::JsonDataContainsKey(jd, key)) return;
    const JsonNode* sub = ParseSubData(jd, key);
    if (!sub) return;
    if (!list) list = std::make_shared<std::vector<std::shared_ptr<T>>>();
    ParseArray(sub, *list);
  }
  // The common form of a record's Parse(node): without a node the line
  // "<name> parse error. jd is null. " and nothing read; otherwise `read` runs
  // under a guard that logs an error as an exception and keeps what was read.
  // False when there was no node or the read failed.
  static bool ReadRecord(const char* name, const JsonNode* jd, const std::function<void()>& read);

  // With a factory: elements for which it gives none are skipped.
  template <class T>
    requires std::derived_from<T, MPackage>
  static void Parse(const JsonNode* jd, const std::string& key, std::vector<std::shared_ptr<T>>& list,
                    const CreateInstance<T>& factory) {
    if (!UJson::JsonDataContainsKey(jd, key)) return;
    const JsonNode* sub = ParseSubData(jd, key);
    if (!sub) return;
    const JsonNode& array = UJson::RequireArray(*sub);
    list.clear();
    for (const JsonNode& element : array) {
      std::shared_ptr<T> item = factory ? factory(element) : nullptr;
      if (!item) continue;
      item->Parse(UJson::AsNode(element));
      list.push_back(std::move(item));
    }
  }

  // The node under the key when jd is an object holding it (JSON null counts as none).
  static const JsonNode* ParseSubData(const JsonNode* jd, const std::string& key);
  // The same for a record: a value other than an object or null is of the wrong kind (JsonError).
  static const JsonNode* RecordNode(const JsonNode* jd, const std::string& key);

  // Empties the list and appends each element: integers must be 32-bit integers,
  // strings take each element's text form. A non-array is an error.
  static void ParseArray(const JsonNode* jd, std::vector<int32_t>& list);
  static void ParseArray(const JsonNode* jd, std::vector<std::string>& list);
  template <class T>
    requires std::derived_from<T, MPackage>
  static void ParseArray(const JsonNode* jd, std::vector<T>& list) {
    list.clear();
    if (!jd) return;
    for (const JsonNode& element : UJson::RequireArray(*jd)) {
      list.emplace_back();
      list.back().Parse(UJson::AsNode(element));
    }
  }
  template <class T>
    requires std::derived_from<T, MPackage>
  static void ParseArray(const JsonNode* jd, std::vector<std::shared_ptr<T>>& list) {
    list.clear();
    if (!jd) return;
    for (const JsonNode& element : UJson::RequireArray(*jd)) {
      auto item = std::make_shared<T>();
      item->Parse(UJson::AsNode(element));
      list.push_back(std::move(item));
    }
  }
};

}  // namespace Client::Framework
