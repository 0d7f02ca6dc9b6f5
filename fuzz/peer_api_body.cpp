// fuzz-dictionary: json.dict
// fuzz-max-len: 1048577
// The test peer's reading of an API request body, as its HTTP handler reads
// it: the first byte picks the content type (a JSON body or a URL-encoded
// form), the rest is the body, read to its fields, then every field through
// the routes' typed readers. A body reads or is refused with an ApiError, at
// any size and depth up to the peer's 1 MiB limit; nothing else may leave.

#include <cstdint>
#include <string>

#include "peer/Api.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  peer::ApiRequest request;
  request.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* type = (data[0] & 1) ? "application/x-www-form-urlencoded" : "application/json; charset=utf-8";
  try {
    if (!peer::ReadApiBody(type, request)) __builtin_trap();
  } catch (const peer::ApiError&) {
    return 0;
  }
  for (const auto& [name, value] : request.fields) {
    try {
      request.RequireText(name);
    } catch (const peer::ApiError&) {
    }
    try {
      request.OptionalInt(name);
    } catch (const peer::ApiError&) {
    }
  }
  return 0;
}
