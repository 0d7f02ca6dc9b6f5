#include "account/JSONParseUserInfo.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "config/LogManager.h"

namespace Client {

namespace {

using Json = nlohmann::json;

template <class T>
void Read(const Json& node, const char* key, T& field) {
  auto it = node.find(key);
  if (it != node.end() && !it->is_null()) field = it->get<T>();
}

JSONParseUserInfo::Row ReadRow(const Json& r) {
  JSONParseUserInfo::Row row;
  Read(r, "id", row.id);
  Read(r, "orderCode", row.orderCode);
  Read(r, "paymentType", row.paymentType);
  Read(r, "LockId", row.LockId);
  Read(r, "lockId", row.LockId);
  Read(r, "username", row.username);
  Read(r, "mobile", row.mobile);
  Read(r, "address", row.address);
  Read(r, "houseNo", row.houseNo);
  Read(r, "productCode", row.productCode);
  Read(r, "preparedBy", row.preparedBy);
  Read(r, "createTime", row.createTime);
  Read(r, "status", row.status);
  Read(r, "preparedByName", row.preparedByName);
  Read(r, "approver", row.approver);
  Read(r, "approverName", row.approverName);
  Read(r, "approvalTime", row.approvalTime);
  return row;
}

}  // namespace

std::string JSONParseUserInfo::ReplaceNullLockIds(std::string text) {
  const std::string from = kNullLockId;
  const std::string to = kLockIdPlaceholder;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

JSONParseUserInfo JSONParseUserInfo::GetUserInfo(const std::string& text) {
  try {
    const Json root = Json::parse(ReplaceNullLockIds(text));
    JSONParseUserInfo info;
    Read(root, "resultCode", info.resultCode);
    Read(root, "errMessage", info.errMessage);
    if (auto d = root.find("data"); d != root.end() && d->is_object()) {
      Read(*d, "total", info.data.total);
      Read(*d, "pageSize", info.data.pageSize);
      Read(*d, "page", info.data.page);
      Read(*d, "records", info.data.records);
      if (auto rows = d->find("rows"); rows != d->end() && rows->is_array())
        for (const Json& r : *rows) info.data.rows.push_back(ReadRow(r));
    }
    return info;
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("JSONParseUserInfo: ") + e.what());
    throw;
  }
}

}  // namespace Client
