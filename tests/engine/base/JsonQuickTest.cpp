#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/JsonQuick.h"
#include "BuildPaths.h"

using namespace engine;

namespace {
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The general parser alone, without the quick reader that ParseJson tries first.
std::optional<Json> General(const std::string& text) {
  try {
    return Json::parse(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Equal values of the same kinds all the way down (1 as unsigned is not 1 as signed).
bool Same(const Json& a, const Json& b) {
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

// The quick reader gives what the general parser gives, to the number's kind and bits and
// the keys' order, for every JSON file of the data (tables, templates, scenes, meshes,
// maps) and for the corners of numbers, texts and escapes.
TEST(JsonQuick, ReadsWhatTheGeneralParserReads) {
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(MIRVEX_DATA_DIR)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    const std::string text = ReadAll(e.path());
    const auto general = General(text);
    if (!general) continue;  // a file kept bad on purpose: the general parser's to refuse
    const auto quick = ReadJsonQuick(text);
    ASSERT_TRUE(quick) << e.path();
    EXPECT_TRUE(Same(*quick, *general)) << e.path();
    ++files;
  }
  EXPECT_GT(files, 100);

  for (const char* text : {
           R"({"a": [0, -0, 1, -1, 18446744073, -9223372036, 0.1, -0.0, 1e-7, 2.5E+3, 123456789012345678]})",
           R"( {"mesh":1,"parts":[{"name":"x","color":"#FF00FFAA","positions":[],"triangles":[]}]} )",
           R"({"k": 1, "k": "again", "e": {}, "l": [], "z": 0, "b": [true, false, null]})",
           R"({"a": 1, "b": 2, "c": 3, "d": 4, "e": 5, "f": 6, "g": 7, "h": 8, "i": 9, "b": "again", "j": 10})",
           R"({"a": 1, "b": 2, "c": 3, "d": 4, "e": 5, "f": 6, "g": 7, "h": 8, "i": 9, "j": 10, "k": 11})",
           R"({"t": "a\"b\\c\/d\b\f\n\r\t", "u": "\u00e9\u4E2D\ud83d\ude00\u0000"})",
           "{\"name\": \"\xE5\x90\x8D \xC3\xA9 \xF0\x9F\x98\x80\"}",
           R"([[[[[[1]]]]], "x", 2.5])", "7", "\"text\"", "null", " [ ] ",
       }) {
    const auto general = General(text);
    ASSERT_TRUE(general) << text;
    const auto quick = ReadJsonQuick(text);
    ASSERT_TRUE(quick) << text;
    EXPECT_TRUE(Same(*quick, *general)) << text;
  }
}

// What the quick reader leaves to the general parser: long whole numbers, numbers out of
// range, lone halves of surrogate pairs, malformed UTF-8, control characters, comments, a
// byte-order mark, and anything that is not JSON. ParseJson still reads those as before.
TEST(JsonQuick, LeavesEverythingElseToTheGeneralParser) {
  for (const char* text : {
           R"({"a": 1234567890123456789012})", R"({"a": 1e999})", R"({"a": "\ud83d"})",
           R"({"a": "\ude00x"})", R"({"a": "\x"})", "{\"a\": \"\xC0\xAF\"}", "{\"a\": \"\xED\xA0\x80\"}",
           "{\"a\": \"\xF4\x90\x80\x80\"}", "{\"a\": \"\xE5\x90\"}", "{\"a\": \"tab\there\"}", R"({"a": 01})",
           R"({"a": 1.})", R"({"a": .5})", R"({"a": +1})", R"({"ok": tru})", "\xEF\xBB\xBF{}", R"({"a": 1,})",
           R"({"a": 1} x)", "", "// note\n{}", R"({'a': 1})", "[1 2]",
       }) {
    EXPECT_FALSE(ReadJsonQuick(text)) << text;
    const auto general = General(text);
    const auto parsed = ParseJson(text);
    ASSERT_EQ(bool(parsed), bool(general)) << text;
    if (parsed) {
      EXPECT_TRUE(Same(*parsed, *general)) << text;
    }
  }
}
