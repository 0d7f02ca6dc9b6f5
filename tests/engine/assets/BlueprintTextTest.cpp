// Blueprint files are read from their scanned text; what the scan reads must be
// the parsed document value for value, and the tree built from it the tree the
// parsed document builds, with the same messages.

#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/assets/BlueprintText.h"
#include "engine/testing/TestHost.h"
#include "BuildPaths.h"

namespace engine {
namespace {

// Read answers false for two kinds of text: broken JSON, and sound JSON that the scan does not
// take. False therefore means "ask the parser", not "malformed", and both lists below are needed
// to hold that line.
TEST(ScannedJsonTest, WhatItReadsIsTheParsedValueAndWhatItLeavesTheParserReads) {
  // The last number has 18 digits and is read by the scan. The 19-digit one in the second list is
  // left to the parser, although it would still fit a signed 64-bit integer.
  const char* const read[] = {
      R"({"a": 1, "b": -2, "c": 1.5, "d": 1e3, "e": -0.0, "f": 0, "g": 123456789012345678})",
      R"([true, false, null, "", "小书 ok", [], {}, [[1], {"x": [2.25]}]])",
      " \t\r\n{\"nested\": {\"deeper\": [\"\xF0\x9F\x98\x80\"]}} ",
      R"("just a text")",
      "-7",
  };
  for (const char* text : read) {
    SCOPED_TRACE(text);
    ScannedJson scanned;
    ASSERT_TRUE(scanned.Read(text));
    auto parsed = ParseJson(text);
    ASSERT_TRUE(parsed);
    const Json value = scanned.Value(scanned.root());
    EXPECT_EQ(*parsed, value);
    // Equality alone would let a changed number kind through, since 1 and 1.0 compare equal as
    // Json values, as do 0 and -0.0. The dumps differ ("1" against "1.0"), so they catch it.
    EXPECT_EQ(parsed->dump(), value.dump()) << "each number keeps its kind";
  }
  // Sixty-four open arrays are the deepest nesting the scan is held to read; the same text with 65
  // is in the list it must leave.
  const std::string deep = std::string(64, '[') + std::string(64, ']');
  EXPECT_TRUE(ScannedJson().Read(deep));

  const std::string left[] = {
      R"({"name": "a\"b"})",                 // escapes are the parser's
      R"({"name": "\u5c0f"})",
      R"({"a": 1, "a": 2})",                 // which repeated key stands is the parser's rule
      R"([1234567890123456789])",            // long whole numbers may become doubles
      R"([1e999])",                          // out of range
      "\xEF\xBB\xBF{}",                      // a byte order mark
      std::string(65, '[') + std::string(65, ']'),
      "{\"a\": \"line\nbreak\"}",            // a control character
      "[\"\xC0\xAF\"]",                      // overlong UTF-8
      "{\"a\": 1", "{\"a\" 1}", "[1,]", "[01]", "[1.]", "[.5]", "tru", "{} {}", "",
  };
  for (const std::string& text : left) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ScannedJson().Read(text));
  }
}

class BlueprintTextTest : public ::testing::Test {
 protected:
  // host_ is built before this body runs, and Options is static because it is called while the
  // fixture is still being constructed. The types are registered here so that "Test.Holder" is
  // known before a test reads its first blueprint.
  BlueprintTextTest() : host_(Options()) { test::RegisterTestTypes(); }
  static TestHostOptions Options() {
    TestHostOptions o;
    o.dataDir = MIRVEX_TEST_DIR "/data";
    return o;
  }

  // Writes a tree as one line of text, so that two trees can be compared as strings. Only what is
  // written here takes part in the comparison: of the transform that is the position, so a newly
  // read value is covered only once it is added.
  static std::string Describe(const SceneObject& o) {
    std::string out = "[" + o.name() + (o.activeSelf() ? "" : " off") + " layer " + std::to_string(o.layer()) + " " +
                      o.tag() + " pos " + Json{o.transform().localPosition().x, o.transform().localPosition().y,
                                               o.transform().localPosition().z}.dump();
    for (auto& c : o.components()) {
      // typeid on a reference to a polymorphic object gives the type of the actual component. The
      // spelling of its name depends on the compiler, so tests compare it between two reads of the
      // same run and never search for it literally.
      const Component& component = *c;
      out += std::string(" ") + typeid(component).name();
      if (auto* h = dynamic_cast<const test::Holder*>(c.get())) {
        out += "{" + h->label + " mode " + std::to_string(static_cast<int>(h->mode)) + " tint " +
               Json{h->tint.r, h->tint.g, h->tint.b, h->tint.a}.dump() + " steps " + Json(h->steps).dump() +
               " sibling " + (h->sibling ? h->sibling->name() : "-") + " listeners " +
               std::to_string(h->onClick.GetPersistentEventCount()) + (h->enabled() ? "" : " disabled") + "}";
      }
    }
    // Children are written inside their parent's brackets, so a child hung under another parent
    // changes the text even when all its values are the same.
    for (int i = 0; i < o.transform().childCount(); ++i) out += Describe(o.transform().GetChild(i)->sceneObject());
    return out + "]";
  }

  // The tree (or "none") and the messages of one read.
  std::string Read(const std::function<std::unique_ptr<Blueprint>()>& read) {
    // Without this the second of two reads would also list the messages of the first, and the two
    // texts would differ for that reason alone.
    host_.log().Clear();
    auto bp = read();
    // A null blueprint and a blueprint without a root both come out as "none"; the messages added
    // below are what tells such reads apart. The tree is described here because bp, and the tree
    // with it, goes when this function returns.
    std::string out = bp && bp->root() ? Describe(*bp->root()) : "none";
    for (auto& e : host_.log().entries()) out += "\n" + e.message;
    return out;
  }

  TestHost host_;
};

TEST_F(BlueprintTextTest, TheScannedTextBuildsWhatTheParsedDocumentBuilds) {
  const char* const texts[] = {
      // values of every kind the test holder takes, references, listeners and a nested template
      R"({"blueprint": 1, "root": {"name": "R", "tag": "Player", "layer": 5, "transform": {"pos": [1, 2.5, -3]},
          "components": [{"type": "Test.Holder", "label": "小书", "mode": "Fast", "tint": [1, 0.5, 0.25],
                          "steps": [3, 2, 1], "sibling": {"ref": "Kid"}, "enabled": false, "id": "h",
                          "onClick": [{"target": "", "type": "h", "method": "Hit"}]}],
          "children": [{"name": "Kid", "active": false},
                       {"use": "Test/Pair", "name": "Used", "active": false,
                        "set": {"B#Test.Holder": {"label": "set", "steps": [9]}, "A": {"label": "x"}}}]}})",
      // bad parts are reported and skipped the same way
      R"({"blueprint": 1, "root": {"name": "Bad", "active": 1, "layer": "NoSuchLayer",
          "components": [{"type": "Test.NoSuch"}, {"type": 3}, 5, {"type": "Test.Holder", "mode": 7.5,
                          "steps": [1, "two", 3], "tint": "#XYZ", "label": 4, "nope": null, "sibling": {"ref": "Gone"},
                          "onClick": [{"target": 5, "method": "Hit"}, {"target": "", "method": "NoMethod"}]}],
          "children": [{"use": 7}, {"use": "Test/Nowhere"}, [], {"components": {}, "children": "none"},
                       {"use": "Test/Pair", "set": {"Missing#Test.Holder": {"label": "a"}, "B#Test.Holder": 5}}]}})",
      // a transform in the component list takes the transform values and the ids
      R"({"blueprint": 1, "root": {"name": "T", "transform": {"pos": [4, 5, 6]}, "rect": {"pivot": [0, 1]},
          "components": [{"type": "Transform", "id": "t"}, {"type": "Test.Holder",
                          "onClick": [{"target": "", "type": "t", "method": "Hit"}]}]}})",
      R"({"blueprint": 1, "root": 5})",
      R"({"blueprint": 1})",
      R"({"blueprint": 1, "root": {}})",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ScannedJson scanned;
    // A text added above must be one the scan takes, or the test stops here. That is why the
    // labels are plain UTF-8 without escapes and no key is repeated.
    ASSERT_TRUE(scanned.Read(text));
    const auto parsed = ParseJson(text);
    ASSERT_TRUE(parsed);
    const std::string fromText = Read([&] { return ReadBlueprint(scanned, "inline.json"); });
    const std::string fromDocument = Read([&] { return ReadBlueprint(*parsed, "inline.json"); });
    EXPECT_EQ(fromDocument, fromText);
  }
  // The first text, read as it is, for what both reads are held to.
  ScannedJson scanned;
  // The loop would also pass if both reads went wrong in the same way, for example with "none"
  // twice. The literal values below rule that out.
  ASSERT_TRUE(scanned.Read(texts[0]));
  const std::string first = Read([&] { return ReadBlueprint(scanned, "inline.json"); });
  // The three tint numbers gain an alpha of 1.0, "Fast" prints as 1, and the listener finds its
  // target by the id "h" of the holder itself. The sibling "Kid" stands later in the text than the
  // component that refers to it, so a reference may point forward.
  EXPECT_NE(std::string::npos, first.find("{小书 mode 1 tint [1.0,0.5,0.25,1.0] steps [3,2,1] sibling Kid listeners 1 disabled}"))
      << first;
  EXPECT_NE(std::string::npos, first.find("[Used off")) << first;
  EXPECT_NE(std::string::npos, first.find("{set mode 0")) << first;
}

TEST_F(BlueprintTextTest, TheScannedSceneBuildsWhatTheParsedSceneBuilds) {
  const char* const texts[] = {
      R"({"roots": [{"name": "Keeper", "components": [{"type": "Test.Holder", "label": "k"}]},
                    {"name": "Temp", "components": [{"type": "Test.Holder", "sibling": {"ref": "Keeper"},
                                                     "steps": [1, "x"]}]},
                    7, {"use": "Test/Pair", "name": "Placed"}]})",
      R"({"roots": {}})",
      R"({"scene": []})",
  };
  // BuildScene adds its objects to the engine's roots, so whatever lies past the earlier count was
  // made by this build. The pointers are gathered first, so that destroying does not walk the list
  // it changes. All roots are described before any is destroyed, because Temp's sibling belongs to
  // Keeper. Removing them lets the second build start from the same roots as the first.
  auto build = [&](const std::function<bool()>& read) {
    const size_t before = host_.engine().roots().size();
    host_.log().Clear();
    std::string out = read() ? "built" : "none";
    auto& roots = host_.engine().roots();
    std::vector<SceneObject*> made;
    for (size_t i = before; i < roots.size(); ++i) made.push_back(roots[i].get());
    for (SceneObject* o : made) out += Describe(*o);
    for (SceneObject* o : made) DestroyImmediate(o);
    for (auto& e : host_.log().entries()) out += "\n" + e.message;
    return out;
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ScannedJson scanned;
    ASSERT_TRUE(scanned.Read(text));
    const auto parsed = ParseJson(text);
    ASSERT_TRUE(parsed);
    const std::string fromText = build([&] { return BuildScene(scanned, "inline.json"); });
    EXPECT_EQ(build([&] { return BuildScene(*parsed, "inline.json"); }), fromText);
    // This compares addresses, not characters: text is a copy of the array's own pointer, so it is
    // true for the first entry only.
    if (text == texts[0]) {
      EXPECT_NE(std::string::npos, fromText.find("sibling Keeper")) << fromText;
    }
  }
}

TEST_F(BlueprintTextTest, FilesTheScanLeavesAreStillReadOrReportedByTheParser) {
  const Blueprint* escaped = Resources::Load<Blueprint>("Test/Escaped");
  ASSERT_NE(nullptr, escaped);
  EXPECT_EQ("Quoted \"name\"", escaped->root()->name());
  EXPECT_EQ("a", escaped->root()->GetComponent<test::Holder>()->label) << "the last of a repeated key stands";

  // Contains looks through the whole log, so it is emptied before each failing load to make sure
  // the message found belongs to that load.
  host_.log().Clear();
  EXPECT_EQ(nullptr, Resources::Load<Blueprint>("Test/Truncated"));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "Truncated.json: [json.exception.parse_error"));
  host_.log().Clear();
  EXPECT_EQ(nullptr, Resources::Load<Blueprint>("Test/NoMark"));
  EXPECT_TRUE(host_.log().Contains(LogType::Error, "NoMark.json: not a blueprint file"));
}

}  // namespace
}  // namespace engine
