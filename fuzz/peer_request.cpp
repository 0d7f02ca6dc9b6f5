// fuzz-max-len: 1048576
// The test peer's readers of what a client sends: URL-encoded forms, the typed
// field readers of its routes, and fault specs from its command line. A field
// reads or is refused with an ApiError; nothing else may leave.

#include "support/FuzzHost.h"
#include "peer/Api.h"
#include "peer/Faults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  peer::ApiRequest request;
  request.fields = peer::ParseForm(text);
  for (const auto& [name, value] : request.fields) {
    try {
      request.RequireInt(name);
    } catch (const peer::ApiError&) {
    }
    request.Last(name);
  }
  peer::Faults::Parse(text);
  return 0;
}
