#pragma once
// One page of an order list, read from JSON by property names. The long
// "lockId" of a row may be JSON null: GetUserInfo puts a 15-digit placeholder
// in its place first, so that it can be read. A text that cannot be read is
// logged and the error raised again to the caller.

#include <cstdint>
#include <string>
#include <vector>

namespace Client {

class JSONParseUserInfo {
 public:
  static constexpr const char* kNullLockId = "\"lockId\":null";
  static constexpr const char* kLockIdPlaceholder = "\"lockId\":111111111111111";

  struct Row {
    int32_t id = 0;
    std::string orderCode;
    int32_t paymentType = 0;
    int64_t LockId = 0;  // also read under "lockId"
    std::string username;
    std::string mobile;
    std::string address;
    std::string houseNo;
    std::string productCode;
    std::string preparedBy;
    std::string createTime;
    int32_t status = 0;
    std::string preparedByName;
    std::string approver;
    std::string approverName;
    std::string approvalTime;
  };
  struct Data {
    int32_t total = 0;
    int32_t pageSize = 0;
    int32_t page = 0;
    int32_t records = 0;
    std::vector<Row> rows;
  };

  // Every "lockId":null replaced by the placeholder.
  static std::string ReplaceNullLockIds(std::string json);
  static JSONParseUserInfo GetUserInfo(const std::string& json);

  inline static std::string json;
  int32_t resultCode = 0;
  std::string errMessage;
  Data data;
};

}  // namespace Client
