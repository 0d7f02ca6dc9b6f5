/*
 * Parses an order-list answer into a JSONParseUserInfo. GetUserInfo rewrites null lock ids in the
 * raw text, parses the result and passes each property through Read, which hands integer fields to
 * Whole. Missing or null properties keep their defaults, while a wrong type or a number that does
 * not fit throws, so the caller gets no partly filled object.
 */
#include "account/JSONParseUserInfo.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "base/LogManager.h"

namespace Client {

namespace {

using Json = nlohmann::json;

// A number field takes a whole number that fits; anything else is a malformed
// answer (converting a float or a huge number unchecked is undefined).
template <class T>
T Whole(const Json& value, const char* key) {
  // For an unsigned T, min() is 0 and the float range below, built from -min(), would be empty.
  static_assert(std::is_signed_v<T>, "whole-number fields are signed");
  const auto refuse = [key] { throw std::out_of_range(std::string("not a whole number in range: ") + key); };
  // Tested first because is_number_integer is also true for unsigned values, and one above the
  // int64_t maximum would not survive get<int64_t>.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())) refuse();
    return static_cast<T>(value.get<uint64_t>());
  }
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) refuse();
    return static_cast<T>(v);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // The upper bound is -min(), exclusive, because it is a power of two and exact as a double,
    // which the int64_t maximum is not. For int32_t, 2147483647.0 passes and 2147483648.0 is
    // refused; 3.0 gives 3, and 3.5 is refused.
    if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
          d < -static_cast<double>(std::numeric_limits<T>::min())) ||
        d != std::trunc(d))
      refuse();
    return static_cast<T>(d);
  }
  throw std::invalid_argument(std::string("not a number: ") + key);
}

template <class T>
void Read(const Json& node, const char* key, T& field) {
  // On a value that is not an object, find gives end(), so such a row ends up with defaults only.
  auto it = node.find(key);
  if (it == node.end() || it->is_null()) return;
  if constexpr (std::is_integral_v<T>)
    field = Whole<T>(*it, key);
  else
    field = it->get<T>();
}

JSONParseUserInfo::Row ReadRow(const Json& r) {
  JSONParseUserInfo::Row row;
  Read(r, "id", row.id);
  Read(r, "orderCode", row.orderCode);
  Read(r, "paymentType", row.paymentType);
  Read(r, "LockId", row.LockId);
  // Read second, so a non-null "lockId" wins when a row has both spellings.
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
  // The search resumes behind the inserted text. The match is exact: with a space before null
  // nothing is replaced, and Read then leaves the field as it was.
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
    // A "data" that is absent or not an object is no error: the totals stay 0 and the rows empty.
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
    // A bare throw passes on the original exception with its type intact.
    throw;
  }
}

}  // namespace Client
