// The map records: value rules, geometry and copies, palette groups, and the
// writer that a loaded map and the map editor share.

#include <gtest/gtest.h>

#include "MapTestSupport.h"
#include "base/UJson.h"
#include "puzzle/map/MapData.h"
#include "puzzle/map/MapWriter.h"

namespace {

using namespace Client::Game::Map;
using Client::Framework::JsonNode;
using Client::Framework::UJson;

// Parses small JSON texts into the map records and compares the fields, the parse error state and
// the logged lines with fixed expectations. Text goes through Node into a JsonNode, a record's
// Parse fills its fields from that node, and Format turns a whole map back into text, which is
// then parsed again to close the circle. Each test starts by building a maptest::World, which
// holds the log that Logged searches and clears the process-wide map state before and after.
JsonNode Node(const std::string& text) { return UJson::ToObject(text); }

TEST(MapRecords, ValueRulesOfObjectRecords) {
  maptest::World world;
  // The state expected after one Parse into a fresh record; key is the JSON key at which reading
  // stopped, empty when nothing failed.
  struct Case {
    const char* json;
    int x, y, z;
    bool failed;
    const char* key;
  } cases[] = {
      {R"({"x": 3, "y": 4})", 3, 4, 0, false, ""},
      {R"({"x": "7", "y": " 2 "})", 7, 2, 0, false, ""},
      {R"({"x": "seven", "y": 1})", -1, 1, 0, false, ""},
      {R"({"x": 2.5, "y": 1, "z": 4})", 0, 0, 0, true, "x"},   // stops the point's keys
      {R"({"x": 1, "y": true})", 1, 0, 0, true, "y"},
      {R"({"x": 1, "y": 4294967296})", 1, 0, 0, true, "y"},    // beyond 32 bits
      {R"({"x": 1, "y": [1]})", 1, 0, 0, true, "y"},
      {R"({"x": null})", -1, 0, 0, false, ""},
  };
  // Text that is no number, and null, give -1 without failing. A value of the wrong kind fails and
  // leaves its own key and the later ones at their defaults: x 2.5 ends as 0, 0, 0 although the
  // text has y 1 and z 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    MapGridData g;
    JsonNode n = Node(c.json);
    g.Parse(&n);
    EXPECT_EQ(g.x, c.x);
    EXPECT_EQ(g.y, c.y);
    EXPECT_EQ(g.z, c.z);
    EXPECT_EQ(g.parseFailed(), c.failed);
    EXPECT_EQ(g.parseErrorKey(), c.key);
  }

  // A bare element keeps every default; an error in one level leaves the others read.
  MapGridDataEx ex;
  JsonNode n = Node(R"({"objectId": 20701, "x": 3, "y": 4, "offset_x": "0.25", "friend": false, "width": 2})");
  ex.Parse(&n);
  EXPECT_EQ(ex.objectId, 20701);
  EXPECT_EQ(ex.friend_, -1);  // the group stopped there
  EXPECT_EQ(ex.target, -1);
  EXPECT_EQ(ex.width, 2);      // the rectangle's keys are still read
  EXPECT_EQ(ex.x, 3);
  EXPECT_DOUBLE_EQ(ex.offset_x, 0.25);
  EXPECT_EQ(ex.parseErrorKey(), "friend");

  // An empty object is valid input and leaves the defaults, while a null node is only logged.
  MapGridData bare;
  JsonNode empty = Node("{}");
  bare.Parse(&empty);
  EXPECT_EQ(bare.width, 1);
  EXPECT_EQ(bare.direct, -1);
  EXPECT_EQ(bare.orderLayer, 0);
  bare.Parse(nullptr);
  EXPECT_TRUE(world.Logged("MapGridData parse error. jd is null. "));
}

TEST(MapRecords, PointTextAndGeometry) {
  maptest::World world;
  MapPointData p;
  p.Parse(std::string("2,5,1"));
  EXPECT_EQ(p.ToString(), "2,5,1");
  // Parsed into the same point: the unreadable y becomes 0, and z keeps the 1 of the first text
  // because this one has no third part.
  p.Parse(std::string("4,x"));
  EXPECT_EQ(p.ToString(), "4,0,1");
  EXPECT_TRUE(world.Logged("fewer than three parts"));

  MapRectData r(2, 3, 2, 1);
  r.z = 3;
  EXPECT_EQ(r.Copy().z, 0);
  MapRectData t;
  // The argument is the source: t takes r's values, z included, whereas Copy leaves z at 0.
  t.CopyTo(r);
  EXPECT_EQ(t.z, 3);
  // The far edges are exclusive: x 2 with width 2 covers 2 and 3, y 3 with height 1 covers 3
  // alone.
  EXPECT_TRUE(r.ContainPoint(3, 3));
  EXPECT_FALSE(r.ContainPoint(4, 3));
  EXPECT_FALSE(r.ContainPoint(2, 4));
  // 3 + 2 and 4 + 1 both reach 5 and still fit; 4 + 2 = 6 does not.
  EXPECT_TRUE(MapRectData(0, 0, 5, 5).ContainRect(MapRectData(3, 4, 2, 1)));
  EXPECT_FALSE(MapRectData(0, 0, 5, 5).ContainRect(MapRectData(4, 4, 2, 1)));

  MapRectData cell(1, 2, 1, 1);
  EXPECT_EQ(cell.GetPosition(), (engine::Vec3{1.5f, 2.5f, 0}));
  MapGridDataEx ex;
  ex.x = 1;
  ex.y = 2;
  ex.offset_x = 0.25;
  ex.offset_w = 0.5;
  // With offset_x set, x is 1.25 and not the 1.75 of cell centre plus offset; y has no offset and
  // stays at its centre.
  EXPECT_EQ(ex.GetPosition(), (engine::Vec3{1.25f, 2.5f, 0}));
  EXPECT_EQ(ex.ToSize(), (engine::Vec2{1.5f, 1}));
  ex.SetPosition({3.25f, 0.5f, 0});
  EXPECT_EQ(ex.x, 3);
  EXPECT_EQ(ex.y, 0);

  MapGridData a, b;
  b.x = 4;
  b.friend_ = 3;
  b.status = 1;
  a.CopyTo(b);
  EXPECT_EQ(a.x, 4);
  EXPECT_EQ(a.friend_, 3);
  EXPECT_EQ(a.status, 1);
}

TEST(MapRecords, PaletteGroups) {
  maptest::World world;
  MapData map;
  JsonNode n = Node(R"({"commands": [
      {"type": 1, "cmdList": [101, 102]},
      {"type": 3, "cmdList": ["a", 3]},
      {"type": 6, "cmdList": [{"funcName": "walk", "param": [{"type": 1, "paramName": "n"}]}]},
      {"type": 2},
      {"type": 1, "cmdList": [1.5]},
      {"type": 77, "cmdList": [1]}]})");
  map.Parse(&n);
  // Five of six groups remain: the unknown type 77 is dropped with a log line, while a missing or
  // unreadable list still leaves its group.
  ASSERT_EQ(map.commands.size(), 5u);
  auto ids = map.commands[0]->GetList();
  ASSERT_EQ(ids->size(), 2u);
  EXPECT_EQ(std::any_cast<int>((*ids)[0]), 101);
  EXPECT_NE(map.commands[0]->GetList(), ids);  // a new list each time
  auto names = map.commands[1]->GetList();
  EXPECT_EQ(std::any_cast<std::string>((*names)[1]), "3");
  auto func = std::any_cast<std::shared_ptr<FuncInitData>>(map.commands[2]->GetList()->at(0));
  EXPECT_EQ(func->funcName, "walk");
  ASSERT_EQ(func->param.size(), 1u);
  EXPECT_EQ(func->param[0]->paramName, "n");
  EXPECT_EQ(map.commands[3]->type, 2);
  EXPECT_TRUE(map.commands[3]->GetList()->empty());
  EXPECT_EQ(map.commands[4]->type, 1);  // "type" is read after a bad list
  EXPECT_TRUE(world.Logged("no command type 77"));

  // Unlike the groups above, this one hands out the same list on each call.
  CmdTypeAllData all;
  EXPECT_EQ(all.GetList(), all.GetList());
}

TEST(MapRecords, FormatWritesOneMapTextThatReadsBack) {
  maptest::World world;
  const std::string text = R"({"mapId": 5, "version": 2, "backgroud": 1, "audio": 10001, "width": 4, "height": 3,
      "commands": [{"type": 1, "cmdList": [101]}, {"type": 3, "cmdList": ["i"]},
                   {"type": 6, "cmdList": [{"funcName": "f", "param": [{"type": 4, "paramName": "k"}]}]}],
      "commandInit": [{"id": 101, "full_name": "Client.Game.Code.BehaviorMove", "param": {"player": 10001}},
                      {"id": 7, "full_name": "X", "param": "plain"}],
      "paramPlayerInit": [10001], "paramNpcInit": [20011],
      "objects": [{"objectId": 10001, "x": 1, "y": 2, "direct": 2}, {"objectId": 20111, "friend": -99}],
      "objectExs": [{"objectId": 20011, "x": 3, "offset_x": 0.25, "offset_h": -0.5}]})";
  MapData map;
  JsonNode n = Node(text);
  map.Parse(&n);
  const std::string written = map.Format();
  EXPECT_EQ(written, MapWriter::Format(map));

  MapData back;
  JsonNode m = Node(written);
  back.Parse(&m);
  // The two written texts are compared, not the source, which also holds the element that the
  // writer drops.
  EXPECT_EQ(back.Format(), written);
  EXPECT_EQ(back.width, 4);
  ASSERT_EQ(back.commands.size(), 3u);
  ASSERT_EQ(back.commandInit.size(), 2u);
  EXPECT_EQ(back.commandInit[0]->param, "{\"player\":10001}");
  EXPECT_EQ(back.commandInit[1]->param, "plain");
  // The editor's attached elements (group -99) are never written.
  ASSERT_EQ(back.objects.size(), 1u);
  EXPECT_EQ(back.objects[0]->direct, 2);
  ASSERT_EQ(back.objectExs.size(), 1u);
  EXPECT_DOUBLE_EQ(back.objectExs[0]->offset_h, -0.5);
  // Position 1 is just after the opening brace, so this pins both the key order and the form
  // without spaces.
  EXPECT_EQ(written.find("\"mapId\":5,\"version\":2,\"backgroud\":1"), 1u);

  // Keys the text lacks keep what the map held; a list key present replaces its list.
  JsonNode partial = Node(R"({"width": 9, "objects": []})");
  back.Parse(&partial);
  EXPECT_EQ(back.width, 9);
  EXPECT_EQ(back.height, 3);
  EXPECT_TRUE(back.objects.empty());
  EXPECT_EQ(back.objectExs.size(), 1u);
}

}  // namespace
