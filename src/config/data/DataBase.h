#pragma once
// The base of the records kept by DataManager. A record's type names its
// preference key ("playerSetting", "GameSetting"); `none` lives in memory only.

#include <any>
#include <string>

namespace Client {

enum class Record_Type : int { none = -1, playerSetting = 0, GameSetting = 1 };

// The enumerator's name, the record's preference key ("none" for none).
inline const char* RecordTypeName(Record_Type type) {
  switch (type) {
    case Record_Type::playerSetting:
      return "playerSetting";
    case Record_Type::GameSetting:
      return "GameSetting";
    default:
      return "none";
  }
}

class DataBase {
 public:
  explicit DataBase(Record_Type recordType) : m_recordType(recordType) {}
  virtual ~DataBase() = default;

  Record_Type RecordType() const { return m_recordType; }

  // The stored text; the base identifies the record's class only.
  virtual std::string Format() { return std::string("Client.DataBase:") + RecordTypeName(m_recordType); }
  virtual void Clear() {}
  // Reads the stored text (a std::string) into the record; gives the record.
  virtual DataBase& Deserialize(const std::any& param) = 0;

 private:
  Record_Type m_recordType;
};

}  // namespace Client
