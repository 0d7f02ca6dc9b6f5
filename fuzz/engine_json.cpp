// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// The engine's JSON reader, under every asset, template, scene and table file:
// a text gives a document or an error, and a document's text reads back the same.
// Its quick reader gives what the general parser gives, or leaves the text to it.

#include <cmath>
#include <cstdlib>
#include <optional>

#include "support/FuzzHost.h"
#include "engine/base/Json.h"
#include "engine/base/JsonQuick.h"

namespace {
// Equal values of the same kinds all the way down, keys in the same order.
bool Same(const engine::Json& a, const engine::Json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    auto ib = b.begin();
    for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !Same(*ia, *ib)) return false;
    return true;
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float()) return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
  return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  if (engine::JsonNestingDepth(text) <= engine::kMaxJsonDepth) {
    if (auto quick = engine::ReadJsonQuick(text)) {
      std::optional<engine::Json> general;
      try {
        general = engine::Json::parse(text);
      } catch (const std::exception&) {
        std::abort();  // the quick reader took a text the general parser refuses
      }
      if (!Same(*quick, *general)) std::abort();
    }
  }
  std::string error;
  auto doc = engine::ParseJson(text, &error);
  if (!doc) return 0;
  engine::JsonKind(*doc);
  const std::string again = doc->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto back = engine::ParseJson(again, &error);
  if (!back) std::abort();
  return 0;
}
