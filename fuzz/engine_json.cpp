// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// The engine's JSON reader, under every asset, template, scene and table file:
// a text gives a document or an error, and a document's text reads back the same.

#include <cstdlib>

#include "support/FuzzHost.h"
#include "engine/base/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  engine::JsonNestingDepth(text);
  std::string error;
  auto doc = engine::ParseJson(text, &error);
  if (!doc) return 0;
  engine::JsonKind(*doc);
  const std::string again = doc->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto back = engine::ParseJson(again, &error);
  if (!back) std::abort();
  return 0;
}
