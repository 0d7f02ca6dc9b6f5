/*
 * Builds the field list for requests that carry a shipping address, putting the address after the
 * caller's own ids.
 */
#include "net/messages/CourseMessages.h"

namespace Client {

// ---- requests ----

std::vector<FieldRequest::Field> ShippingAddressFields(std::vector<FieldRequest::Field> ids, int32_t cityId,
                                                       std::string address, std::string mobile, std::string username,
                                                       std::string studentName) {
  // The order fixes the index used by IntAt and TextAt: after two ids, cityId is at 2 and
  // studentName at 6.
  ids.push_back({"cityId", cityId});
  ids.push_back({"address", std::move(address)});
  ids.push_back({"mobile", std::move(mobile)});
  ids.push_back({"username", std::move(username)});
  ids.push_back({"studentName", std::move(studentName)});
  return ids;
}

}  // namespace Client
