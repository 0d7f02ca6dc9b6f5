#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Json.h"
#include "engine/render/MeshJson.h"
#include "BuildPaths.h"

using namespace engine;

namespace {
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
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

// The fast reader of mesh files gives what the general parser gives, to the number's
// kind and bits, for every shipped mesh and for the corners of the numbers and texts.
TEST(MeshJson, ReadsWhatTheGeneralParserReads) {
  int meshes = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(MIRVEX_DATA_DIR)) {
    const std::string name = e.path().filename().string();
    if (name.size() < 10 || name.substr(name.size() - 10) != ".mesh.json") continue;
    const std::string text = ReadAll(e.path());
    const auto fast = ReadMeshJson(text);
    ASSERT_TRUE(fast) << e.path();
    EXPECT_TRUE(Same(*fast, *ParseJson(text))) << e.path();
    ++meshes;
  }
  EXPECT_GT(meshes, 5);

  for (const char* text : {
           R"({"a": [0, -0, 1, -1, 18446744073, -9223372036, 0.1, -0.0, 1e-7, 2.5E+3, 123456789012345678]})",
           R"( {"mesh":1,"parts":[{"name":"x","color":"#FF00FFAA","positions":[],"triangles":[]}]} )",
           R"({"k": 1, "k": "again", "e": {}, "l": []})",
           "{\"t\":\"tab\\tnot here\"}x",
       }) {
    const auto general = ParseJson(text);
    const auto fast = ReadMeshJson(text);
    if (!general) {
      EXPECT_FALSE(fast) << text;
      continue;
    }
    ASSERT_TRUE(fast) << text;
    EXPECT_TRUE(Same(*fast, *general)) << text;
  }
}

// What the fast reader leaves to the general parser: escapes, non-ASCII texts, other
// literals, deeper nesting, long whole numbers, and anything that is not JSON.
TEST(MeshJson, LeavesEverythingElseToTheGeneralParser) {
  for (const char* text : {
           R"({"name": "a\"b"})", "{\"name\": \"\xE5\x90\x8D\"}", R"({"ok": true})", R"({"n": null})",
           R"({"a": [[[[1]]]]})", R"({"a": 1234567890123456789012})", R"({"a": 01})", R"({"a": 1.})",
           R"({"a": 1e999})", R"([1, 2])", "\xEF\xBB\xBF{}", R"({"a": 1,})", R"({"a": 1} x)", "",
       })
    EXPECT_FALSE(ReadMeshJson(text)) << text;
}
