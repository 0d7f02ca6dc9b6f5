#include <gtest/gtest.h>

#include <string>

#include "engine/base/Json.h"

namespace engine {
namespace {

std::string Nested(size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += open;
  s += inner;
  for (size_t i = 0; i < depth; ++i) s += close;
  return s;
}

// Copying, comparing or printing a value recurses once per level: a file nested
// a hundred thousand levels deep ran the stack out before it was ever used.
TEST(JsonTest, TextNestedTooDeeplyIsRefusedWithAReason) {
  struct Case {
    const char* what;
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {"arrays at the limit", Nested(kMaxJsonDepth, "[", "1", "]"), true},
      {"objects at the limit", Nested(kMaxJsonDepth, "{\"a\":", "1", "}"), true},
      {"brackets inside texts do not count", "[\"" + std::string(2 * kMaxJsonDepth, '[') + "\\\"{{\"]", true},
      {"arrays past the limit", Nested(kMaxJsonDepth + 1, "[", "", "]"), false},
      {"an object list of children", Nested(100000, "{\"children\":[", "{}", "]}"), false},
      {"deep and cut short", Nested(200000, "[", "", ""), false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto j = ParseJson(c.text, &error);
    EXPECT_EQ(c.parses, j.has_value()) << c.what;
    if (!c.parses) {
      EXPECT_NE(std::string::npos, error.find("nested deeper")) << c.what << ": " << error;
    }
  }
}

}  // namespace
}  // namespace engine
