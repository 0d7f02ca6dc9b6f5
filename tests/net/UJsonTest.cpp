/*
 * Checks how MJson::Parse fills fields from the node under a key and how UJson::ToObject turns
 * text into a node. The type of the field picks the Parse overload, so the tests pass fields of
 * many types over small documents. Fields often start at a known value, which tells a field left
 * alone from one overwritten. Item and Holder take the nested path, where a record's own Parse
 * calls back into the MJson overloads for its members.
 */
#include <gtest/gtest.h>

#include "engine/testing/TestHost.h"
#include "base/MJson.h"
#include "base/UJson.h"

using Client::Framework::JsonError;
using Client::Framework::JsonNode;
using Client::Framework::MJson;
using Client::Framework::UJson;

namespace {

// Parses with the JSON library directly, so the expected nodes in the ToObject test do not come
// from the function under test.
JsonNode Doc(const std::string& text) { return JsonNode::parse(text); }

class UJsonTest : public ::testing::Test {
 protected:
  engine::TestHost host;
};

TEST_F(UJsonTest, NullUnderKeyGivesTheAbsentValueAndListsStay) {
  const JsonNode jd = Doc(R"({"a":null})");
  int32_t i = 7;
  std::string s = "x";
  bool b = true;
  int64_t l = 7;
  double d = 7;
  std::vector<int32_t> list = {1, 2};
  MJson::Parse(&jd, "a", i);
  MJson::Parse(&jd, "a", s);
  MJson::Parse(&jd, "a", b);
  MJson::Parse(&jd, "a", l);
  MJson::Parse(&jd, "a", d);
  MJson::Parse(&jd, "a", list);
  // A null that is present overwrites scalars with -1, an empty string or false, but the list
  // keeps its old elements.
  EXPECT_EQ(i, -1);
  EXPECT_EQ(s, "");
  EXPECT_FALSE(b);
  EXPECT_EQ(l, -1);
  EXPECT_EQ(d, -1.0);
  EXPECT_EQ(list, (std::vector<int32_t>{1, 2}));
}

TEST_F(UJsonTest, MissingKeyOrNonObjectLeavesFields) {
  const JsonNode arr = Doc("[1,2]");
  const JsonNode obj = Doc(R"({"b":1})");
  int32_t i = 7;
  // An array as parent, an absent key and a null parent all leave the 7 in place, unlike a key
  // that holds null, which would write -1.
  MJson::Parse(&arr, "a", i);
  MJson::Parse(&obj, "a", i);
  MJson::Parse(nullptr, "a", i);
  EXPECT_EQ(i, 7);
}

TEST_F(UJsonTest, IntegerConversions) {
  const JsonNode jd = Doc(R"({"t":"12x","u":"12","r":12.5,"big":3000000000,"neg":-5})");
  int32_t i = 0;
  MJson::Parse(&jd, "t", i);
  EXPECT_EQ(i, -1);
  EXPECT_TRUE(host.log().Contains("ToInt error. jd = 12x"));
  MJson::Parse(&jd, "u", i);
  EXPECT_EQ(i, 12);
  MJson::Parse(&jd, "neg", i);
  EXPECT_EQ(i, -5);
  // Text that is no number is logged and becomes -1, but a real number, or one above 2147483647,
  // throws instead.
  EXPECT_THROW(MJson::Parse(&jd, "r", i), JsonError);
  EXPECT_THROW(MJson::Parse(&jd, "big", i), JsonError);
  int64_t l = 0;
  MJson::Parse(&jd, "big", l);
  EXPECT_EQ(l, 3000000000LL);
  MJson::Parse(&jd, "t", l);
  EXPECT_EQ(l, -1);
}

TEST_F(UJsonTest, NarrowIntegerFields) {
  const JsonNode jd = Doc(R"({"s":32768,"b":300,"ok":255,"bad":"x"})");
  int16_t s = 0;
  MJson::Parse(&jd, "s", s);
  // 16-bit fields wrap without an error: 32768 - 65536 = -32768. The 8-bit field below is range
  // checked and throws for 300.
  EXPECT_EQ(s, -32768);
  uint8_t b = 0;
  EXPECT_THROW(MJson::Parse(&jd, "b", b), JsonError);
  EXPECT_THROW(MJson::Parse(&jd, "bad", b), JsonError);  // the -1 of a failed conversion
  MJson::Parse(&jd, "ok", b);
  EXPECT_EQ(b, 255);
}

TEST_F(UJsonTest, BooleanConversions) {
  const JsonNode jd = Doc(R"({"two":2,"one":1,"text":"true","real":true,"arr":[]})");
  bool b = true;
  // Only the number 1 and a real true count as true; 2 and the text "true" give false. The
  // expected value flips at each step, so a call that wrote nothing would show.
  MJson::Parse(&jd, "two", b);
  EXPECT_FALSE(b);
  MJson::Parse(&jd, "one", b);
  EXPECT_TRUE(b);
  MJson::Parse(&jd, "text", b);
  EXPECT_FALSE(b);
  MJson::Parse(&jd, "real", b);
  EXPECT_TRUE(b);
  EXPECT_THROW(MJson::Parse(&jd, "arr", b), JsonError);
}

TEST_F(UJsonTest, RealAndStringConversions) {
  const JsonNode jd = Doc(R"({"i":3,"r":2.5,"s":"1.25","bad":"x","flag":true,"o":{"k":[1,"v"]},"n":5})");
  float f = 0;
  MJson::Parse(&jd, "i", f);
  EXPECT_EQ(f, 3.0f);
  MJson::Parse(&jd, "r", f);
  EXPECT_EQ(f, 2.5f);
  MJson::Parse(&jd, "s", f);
  EXPECT_EQ(f, 1.25f);
  MJson::Parse(&jd, "bad", f);
  EXPECT_EQ(f, -1.0f);
  EXPECT_THROW(MJson::Parse(&jd, "flag", f), JsonError);
  double d = 0;
  MJson::Parse(&jd, "r", d);
  EXPECT_EQ(d, 2.5);

  std::string s;
  MJson::Parse(&jd, "o", s);
  // An object read into a string field becomes its compact JSON text, while a plain number throws.
  // Inside a string list a number is accepted, as the 3 in ListsAreReplaced shows.
  EXPECT_EQ(s, R"({"k":[1,"v"]})");
  MJson::Parse(&jd, "s", s);
  EXPECT_EQ(s, "1.25");
  EXPECT_THROW(MJson::Parse(&jd, "n", s), JsonError);
  std::vector<uint8_t> bytes;
  MJson::Parse(&jd, "s", bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'1', '.', '2', '5'}));
}

TEST_F(UJsonTest, ListsAreReplaced) {
  const JsonNode jd = Doc(R"({"l":[4,5],"e":[],"s":["a",3],"mixed":[1,"2"],"notlist":3})");
  std::vector<int32_t> list = {1, 2, 3};
  MJson::Parse(&jd, "l", list);
  EXPECT_EQ(list, (std::vector<int32_t>{4, 5}));
  MJson::Parse(&jd, "e", list);
  // An empty array clears the list, whereas null under the key leaves it as it was.
  EXPECT_TRUE(list.empty());
  std::vector<std::string> strings = {"old"};
  MJson::Parse(&jd, "s", strings);
  EXPECT_EQ(strings, (std::vector<std::string>{"a", "3"}));
  // List elements are stricter than single fields: the text "2" throws here, although a single
  // integer field accepts "12".
  EXPECT_THROW(MJson::Parse(&jd, "mixed", list), JsonError);
  EXPECT_THROW(MJson::Parse(&jd, "notlist", list), JsonError);
}

struct Item : MJson {
  int32_t v = 0;
  std::string kind;
  bool parsedNull = false;
  void Parse(const JsonNode* jd) override {
    // A null node means that the key was there but held null, so the record must accept a null
    // pointer.
    if (!jd) {
      parsedNull = true;
      return;
    }
    // The qualified call is needed because Item's own Parse hides the overloads of the base.
    MJson::Parse(jd, "v", v);
    MJson::Parse(jd, "kind", kind);
  }
};

struct Holder : MJson {
  std::shared_ptr<Item> one;
  std::vector<Item> items;
  std::vector<std::shared_ptr<Item>> picked;
  void Parse(const JsonNode* jd) override {
    MJson::Parse(jd, "one", one);
    MJson::Parse(jd, "items", items);
    // Called with each element to choose the object to fill. A null result drops the element, so
    // the list can end up shorter than the array: three elements give two records here.
    MJson::CreateInstance<Item> factory = [](const JsonNode& e) -> std::shared_ptr<Item> {
      // The type is tested first, so that value is asked only of an object.
      if (e.is_object() && e.value("kind", "") == "keep") return std::make_shared<Item>();
      return nullptr;
    };
    MJson::Parse(jd, "picked", picked, factory);
  }
};

TEST_F(UJsonTest, NestedRecordsAndRecordLists) {
  const JsonNode jd = Doc(R"({"one":{"v":3},"items":[{"v":1},{"v":2}],
      "picked":[{"kind":"keep","v":9},{"kind":"drop","v":8},{"kind":"keep","v":7}]})");
  Holder h;
  h.Parse(&jd);
  ASSERT_TRUE(h.one);
  EXPECT_EQ(h.one->v, 3);
  ASSERT_EQ(h.items.size(), 2u);
  EXPECT_EQ(h.items[1].v, 2);
  ASSERT_EQ(h.picked.size(), 2u);
  EXPECT_EQ(h.picked[0]->v, 9);
  EXPECT_EQ(h.picked[1]->v, 7);

  const JsonNode nulls = Doc(R"({"one":null})");
  Holder n;
  n.Parse(&nulls);
  ASSERT_TRUE(n.one);  // made, then told there is no node
  EXPECT_TRUE(n.one->parsedNull);
}

TEST_F(UJsonTest, ToObject) {
  // Empty text gives a null node, not an error.
  EXPECT_TRUE(UJson::ToObject("").is_null());
  EXPECT_EQ(UJson::ToObject(R"({"a":1})"), Doc(R"({"a":1})"));
  // An empty object or array at the start is skipped when another value follows. When nothing
  // follows, as with "{}", the empty object itself is the result.
  EXPECT_EQ(UJson::ToObject(R"({} {"b":2})"), Doc(R"({"b":2})"));
  EXPECT_EQ(UJson::ToObject(R"([]{"b":2})"), Doc(R"({"b":2})"));
  EXPECT_EQ(UJson::ToObject("{}"), JsonNode::object());
  EXPECT_EQ(UJson::ToObject(R"({"a":1} trailing)"), Doc(R"({"a":1})"));  // only the first value is read
  // Every refusal is the promised JsonError, the library's own parse errors included.
  for (const char* bad : {"5", "\"s\"", "not json", "{\"a\":1 /* c */}", "{'a':1}", "{\"a\":", "[1,]", "{} {",
                          "\xff\xfe"})
    EXPECT_THROW(UJson::ToObject(bad), JsonError) << bad;
  // Key order is kept.
  EXPECT_EQ(UJson::Dump(UJson::ToObject(R"({"z":1,"a":2})")), R"({"z":1,"a":2})");
}

TEST_F(UJsonTest, ToObjectRefusesDeepNesting) {
  // The limit is inclusive: MAX_DEPTH nested arrays are accepted and one more is refused.
  const int depth = UJson::MAX_DEPTH + 1;
  std::string deep(static_cast<size_t>(depth), '[');
  deep += std::string(static_cast<size_t>(depth), ']');
  EXPECT_THROW(UJson::ToObject(deep), JsonError);
  std::string ok(static_cast<size_t>(UJson::MAX_DEPTH), '[');
  ok += std::string(static_cast<size_t>(UJson::MAX_DEPTH), ']');
  EXPECT_NO_THROW(UJson::ToObject(ok));
  // Brackets inside strings do not count.
  EXPECT_NO_THROW(UJson::ToObject("{\"a\":\"" + std::string(2000, '[') + "\"}"));
}

}  // namespace
