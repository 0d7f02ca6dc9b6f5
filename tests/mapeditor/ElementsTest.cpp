// Placed elements: creation defaults and kind rules, attached objects, tiles,
// deletion, the grid snap, offsets, and the mouse on the map container.

#include <fstream>

#include "EditorFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mapeditor/MEConfig.h"
#include "mapeditor/MapContainer.h"
#include "mapeditor/ModalHelper.h"
#include "puzzle/map/MapWriter.h"
#include "puzzle/role/GroupMgr.h"
#include "puzzle/role/NpcMgr.h"
#include "puzzle/role/PlayerMgr.h"

namespace mapeditor_test {
namespace {

using Client::Game::Map::MapGridData;
using Client::Game::Map::MapGridDataEx;
using Client::Game::Role::GroupMgr;
using Client::Game::Role::NpcMgr;
using Client::Game::Role::PlayerMgr;

// Fills in only kind, cell and size; the other fields keep the defaults of MapGridData. The record
// is not in the model yet, so a test that needs it there pushes it to objects itself.
std::shared_ptr<MapGridData> Record(int kind, int x, int y, int w = 1, int h = 1) {
  auto g = std::make_shared<MapGridData>();
  g->objectId = kind;
  g->x = x;
  g->y = y;
  g->width = w;
  g->height = h;
  return g;
}

TEST_F(EditorTest, PaletteClickMakesARecordWithTheCreationDefaults) {
  NewMap(11, 13);
  // The result is dropped on purpose, so that a mask value posted for the new map is not taken for
  // the one the click has to post.
  LastMask();
  MapElement* player = Click(10001);
  ASSERT_NE(player, nullptr);
  const auto& g = *player->mapGridData();
  // The spot is chosen by the editor, so the test checks no fixed cell, just that the player
  // landed in the part of the screen that shows the map.
  EXPECT_TRUE(MapViewOnScreen().Contains(ScreenOf(player->sceneObject().transform().position())));
  EXPECT_EQ(g.z, -3);
  EXPECT_EQ(g.direct, 1);
  EXPECT_EQ(g.friend_, -1);
  EXPECT_EQ(g.target, -1);
  EXPECT_EQ(g.width, 1);
  ASSERT_EQ(mgr().mapData()->objects.size(), 1u);
  // Compares pointers, not contents: model and element must hold the very same record, or edits to
  // the element would never reach the saved map.
  EXPECT_EQ(mgr().mapData()->objects[0], player->mapGridData());
  EXPECT_EQ(LastMask(), false);
  EXPECT_EQ(player->createMode(), ElementCreateMode::Click);
  ASSERT_NE(PlayerMgr::Singleton().primary(), nullptr);
  EXPECT_EQ(PlayerMgr::Singleton().primary()->mapGridData(), player->mapGridData()) << "element and actor share";
  // An element one cell wide stands at the centre of its cell, and its depth comes from the
  // record. In cell (4, 6) it would be at (4.5, 6.5, -3).
  EXPECT_EQ(player->sceneObject().transform().localPosition(), (engine::Vec3{g.x + 0.5f, g.y + 0.5f, -3}));
}

TEST_F(EditorTest, KindRules) {
  NewMap(11, 13);
  struct Case {
    int kind;
    // A target of -1 means that creation must leave the record's own target alone.
    int z, width, height, target;
  };
  const Case cases[] = {{MEConfig::ID_MASHROOM, -3, 1, 1, -1},
                        {MEConfig::ID_BIRD, -4, 1, 1, -1},
                        {MEConfig::ID_SNOWMONSTER_RAND_BIG, -1, 3, 3, -1},
                        {MEConfig::ID_TERMINAL_POINT, -1, 1, 1, 10001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto record = Record(c.kind, 1, 1);
    // z and target start with values that differ from most expected ones, so a rule that was not
    // applied shows up. The mushroom goes from z -1 to -3, the big snow monster keeps -1 but grows
    // from 1 by 1 to 3 by 3, and the terminal point swaps target 20001 for 10001.
    record->z = -1;
    record->target = 20001;
    MapElement* e = mgr().CreateMapElement(Kind(c.kind), record, nullptr);
    ASSERT_NE(e, nullptr);
    // An element built from a given record counts as loaded, unlike one made by a click on the
    // palette. The kind rules apply to it all the same and are written into the record.
    EXPECT_EQ(e->createMode(), ElementCreateMode::Load);
    EXPECT_EQ(record->z, c.z);
    EXPECT_EQ(record->width, c.width);
    EXPECT_EQ(record->height, c.height);
    EXPECT_EQ(record->target, c.target == -1 ? 20001 : c.target);
  }
}

TEST_F(EditorTest, PenguinGetsAHiddenSnowBallOnce) {
  NewMap(11, 13);
  MapElement* penguin = Click(MEConfig::ID_PENGUIN);
  // The second penguin shows what is done per penguin and what once per map: each gets a ball of
  // its own, but the ball's kind enters paramNpcInit a single time.
  Click(MEConfig::ID_PENGUIN);
  ASSERT_NE(penguin, nullptr);
  EXPECT_EQ(penguin->mapGridData()->target, MEConfig::ID_SNOW_BALL);
  EXPECT_EQ(CountOf(MEConfig::ID_PENGUIN), 2);
  EXPECT_EQ(CountOf(MEConfig::ID_SNOW_BALL), 2);
  EXPECT_EQ(mgr().mapData()->objects.size(), 2u) << "attached records belong to no list";
  EXPECT_EQ(mgr().mapData()->paramNpcInit, std::vector<int>{MEConfig::ID_SNOW_BALL});
  MapElement* ball = ElementOf(MEConfig::ID_SNOW_BALL);
  // This value of friend_ marks a record as belonging to another element; a save drops such
  // records from the model instead of writing them.
  EXPECT_EQ(ball->mapGridData()->friend_, MEConfig::FRIEND_DELETE_ATTACHED);
  EXPECT_FALSE(ball->sceneObject().activeSelf());
  // The ball hangs below the first penguin, which is what lets it move and disappear together with
  // its owner.
  EXPECT_EQ(ball->sceneObject().parentObject(), &penguin->sceneObject());
  // Hidden in two ways: the object is inactive and its scale is zero.
  EXPECT_EQ(ball->sceneObject().transform().localScale(), (engine::Vec3{0, 0, 0}));
}

TEST_F(EditorTest, DeckBuilderGetsItsTwoDecks) {
  NewMap(11, 13);
  MapElement* builder = Click(MEConfig::ID_DECK_BUILDER);
  ASSERT_NE(builder, nullptr);
  // One click gives three elements: the builder and one each of kinds 20901 and 20902, which are
  // also listed in paramNpcInit in that order.
  EXPECT_EQ(mgr().elements().size(), 3u);
  EXPECT_EQ(CountOf(20901), 1);
  EXPECT_EQ(CountOf(20902), 1);
  EXPECT_EQ(mgr().mapData()->paramNpcInit, (std::vector<int>{20901, 20902}));
  // The builder has no picture of its own: it shows the trigger picture in red, one cell at layer 10.
  auto* sprite = builder->sceneObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->color().r, 1.0f);
  EXPECT_EQ(sprite->color().g, 0.0f);
}

TEST_F(EditorTest, TriggerWithoutPictureIsShownOneCellAtLayerTen) {
  NewMap(11, 13);
  // Size 2 by 2, and layer 3 below, are deliberately not what a trigger without a picture ends up
  // with, so the checks prove that creation overwrites them.
  auto record = Record(MEConfig::ID_DECK_BUILDER, 2, 2, 2, 2);
  record->orderLayer = 3;
  mgr().mapData()->objects.push_back(record);
  MapElement* e = mgr().CreateMapElement(Kind(MEConfig::ID_DECK_BUILDER), record, nullptr);
  ASSERT_NE(e, nullptr);
  // The record itself is changed, not just the scene object, so a later save would write the
  // one-cell size and layer 10. Sprite order and collider size must agree with it.
  EXPECT_EQ(record->width, 1);
  EXPECT_EQ(record->height, 1);
  EXPECT_EQ(record->orderLayer, 10);
  auto* sprite = e->sceneObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sortingOrder(), 10);
  auto* box = e->sceneObject().GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), (engine::Vec3{1, 1, 0}));
}

TEST_F(EditorTest, TileLoadsAsOneElementPerCellAndSavesAsOneRecord) {
  auto& map = *mgr().mapData();
  map.width = 7;
  map.height = 7;
  map.objects.push_back(Record(20112, 1, 1, 3, 2));
  // A save is refused when the map has no terminal point with a target, so the round trip needs
  // this second record. Loading the kind fills in its target.
  map.objects.push_back(Record(MEConfig::ID_TERMINAL_POINT, 6, 6));
  const fs::path file = Folder("in") / "tile.json";
  {
    std::ofstream out(file);
    out << Client::Game::Map::MapWriter::Format(map);
  }
  ASSERT_TRUE(mgr().LoadMap(file.string()));
  // The 3 by 2 tile becomes 3 * 2 = 6 elements in the scene, while the model still has a single
  // record for it. The terminal point is the second record.
  EXPECT_EQ(CountOf(20112), 6);
  ASSERT_EQ(mgr().mapData()->objects.size(), 2u);
  EXPECT_EQ(mgr().mapData()->objects[0]->width, 3) << "the model keeps the tile's area";
  EXPECT_EQ(mgr().mapData()->objects[0]->height, 2);
  const fs::path saved = Folder("out") / "tile.json";
  ASSERT_TRUE(mgr().File_SaveAs(saved.string()));
  // Reads the file into a separate map without touching the one being edited, so the checks below
  // see what was written and not what is in memory.
  auto back = mgr().LoadMapData(saved.string());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->objects.size(), 2u);
  // Had the save gone by elements instead of records, there would be six 1 by 1 tiles here.
  EXPECT_EQ(back->objects[0]->width, 3);
  EXPECT_EQ(back->objects[0]->height, 2);
  EXPECT_EQ(back->objects[0]->x, 1);
}

TEST_F(EditorTest, DeletingAnElementTakesItOutOfTheModelTheSceneAndTheRegistries) {
  NewMap(11, 13);
  MapElement* penguin = Click(MEConfig::ID_PENGUIN);
  ASSERT_NE(penguin, nullptr);
  MapElement* ball = ElementOf(MEConfig::ID_SNOW_BALL);
  // These references turn false once their object is destroyed. The plain pointers penguin and
  // ball must not be used after the deletion, so the checks go through these.
  engine::Ref<engine::SceneObject> penguinObject(&penguin->sceneObject());
  engine::Ref<engine::SceneObject> ballObject(&ball->sceneObject());
  auto record = Record(20113, 2, 2);  // a plain grid object, registered in its cell
  // Puts the tree's actor into group 4, whose removal is checked at the end.
  record->friend_ = 4;
  mgr().mapData()->objects.push_back(record);
  MapElement* tree = mgr().CreateMapElement(Kind(20113), record, nullptr);
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(mgr().GetMapGrid(2, 2)->actors().size(), 1u);
  ASSERT_NE(GroupMgr::Singleton().Get(4), nullptr);
  // The two actors are the penguin and its ball. The tree is not among them: the list is empty
  // after the penguin goes, although the tree still stands.
  EXPECT_EQ(NpcMgr::Singleton().actors().size(), 2u);

  // Deleting the owner takes the attached ball along, from the scene as well as from NpcMgr. Just
  // the tree and its record are left.
  mgr().DeleteMapElement(penguin);
  EXPECT_EQ(mgr().elements().size(), 1u);
  EXPECT_FALSE(penguinObject);
  EXPECT_FALSE(ballObject);
  EXPECT_EQ(mgr().mapData()->objects.size(), 1u);
  EXPECT_TRUE(NpcMgr::Singleton().actors().empty());

  mgr().DeleteMapElement(tree);
  EXPECT_TRUE(mgr().mapData()->objects.empty());
  EXPECT_TRUE(mgr().GetMapGrid(2, 2)->actors().empty());
  // The tree was the last member of group 4, so the group itself is gone and not merely empty.
  EXPECT_EQ(GroupMgr::Singleton().Get(4), nullptr);

  // A null element is no error for the caller: the call returns and leaves a message in the log.
  mgr().DeleteMapElement(nullptr);
  EXPECT_TRUE(host().log().Contains("该MapElement = null"));
}

TEST_F(EditorTest, NewElementsStandInsideTheMapWhereTheDesignerSeesThem) {
  struct Case {
    int width, height, kind;
    int screenWidth = 1334, screenHeight = 750;
  };
  // A small map, the new-map default, a map wider and higher than the view, a
  // 3 by 3 kind, and a window of another shape.
  const Case cases[] = {{1, 1, 10001},
                        {5, 5, 10001},
                        {7, 7, 10001},
                        {11, 13, 10001},
                        {40, 40, 10001},
                        {7, 7, MEConfig::ID_SNOWMONSTER_RAND_BIG},
                        {3, 3, MEConfig::ID_SNOWMONSTER_RAND_BIG},
                        {11, 13, 10001, 1024, 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " kind " + std::to_string(c.kind) +
                 " on " + std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
    // The window gets its size, and a frame runs, before the map is made, so that the placement
    // works with the new shape.
    host().SetScreen(c.screenWidth, c.screenHeight);
    host().Step();
    // A second map within one test needs this order: clear the old scene, set up fresh map data,
    // then make the new map.
    mgr().ClearMap();
    mgr().InitMapData();
    NewMap(c.width, c.height);
    MapElement* e = Click(c.kind);
    ASSERT_NE(e, nullptr);
    const auto& g = *e->mapGridData();
    EXPECT_GE(g.x, 0);
    EXPECT_GE(g.y, 0);
    // The whole footprint has to fit, not just the first cell. On a 3 by 3 map the 3 by 3 kind can
    // stand at (0, 0) alone, since x + 3 <= 3; on 7 by 7 its x may run from 0 to 4.
    EXPECT_LE(g.x + g.width, c.width);
    EXPECT_LE(g.y + g.height, c.height);
    // Its centre and its corners are on the part of the screen left to the map.
    const engine::Rect view = MapViewOnScreen();
    // The corners are drawn in by 0.05 of a cell, so that an element flush with the rim of the
    // view does not fail through rounding.
    for (engine::Vec3 p : {engine::Vec3{g.x + g.width * 0.5f, g.y + g.height * 0.5f, 0}, engine::Vec3{g.x + 0.05f, g.y + 0.05f, 0},
                           engine::Vec3{g.x + g.width - 0.05f, g.y + g.height - 0.05f, 0}})
      EXPECT_TRUE(view.Contains(ScreenOf(OnMap(p)))) << p.x << "," << p.y;
  }
  // Back to the screen size the other cases use by default.
  host().SetScreen(1334, 750);
  EXPECT_FALSE(host().log().Contains("subscript invalid"));
}

TEST_F(EditorTest, DroppedElementsSnapToWholeCellsInsideTheMap) {
  NewMap(11, 13);
  struct Case {
    int width;
    engine::Vec2 dropped;
    double offsetX;
    engine::Vec2 expected;
    int x, y;
  };
  // On a map 11 wide, an element 2 wide can start at cell 9 at most, so a drop at 10.9 ends with
  // its centre at 9 + 2 / 2 = 10. Drops below zero go to cell 0, centre 0.5. With an offset of
  // 0.25 the element stands that much left of the centre of cell 4, at 4.25, and its cell stays 4.
  const Case cases[] = {
      {1, {3.4f, 7.6f}, 0, {3.5f, 7.5f}, 3, 7},
      {2, {10.9f, 2.5f}, 0, {10.0f, 2.5f}, 9, 2},
      {1, {-2.0f, -0.6f}, 0, {0.5f, 0.5f}, 0, 0},
      {1, {4.5f, 3.5f}, 0.25, {4.25f, 3.5f}, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropped.x);
    auto record = Record(20111, 0, 0, c.width, 1);
    mgr().mapData()->objects.push_back(record);
    MapElement* e = mgr().CreateMapElement(Kind(20111), record, nullptr);
    ASSERT_NE(e, nullptr);
    e->SetWidth(c.width);
    if (c.offsetX != 0) {
      // Offsets exist only on the record type with offsets, so the switch must come before
      // SetOffsetX. It replaces the element's record, which is why the checks below ask the
      // element and do not use the local variable.
      e->SetEx(true);
      e->SetOffsetX(c.offsetX);
    }
    // Moves the scene object alone, as a drag does; RestrictPos then has to bring both the
    // position and the record to a whole cell.
    e->sceneObject().transform().set_localPosition({c.dropped.x, c.dropped.y, 0});
    e->RestrictPos();
    const engine::Vec3 p = e->sceneObject().transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
    EXPECT_EQ(e->mapGridData()->x, c.x);
    EXPECT_EQ(e->mapGridData()->y, c.y);
  }
}

TEST_F(EditorTest, OffsetsAndTheRecordWithOffsets) {
  NewMap(11, 13);
  auto record = Record(20111, 2, 2);
  mgr().mapData()->objects.push_back(record);
  MapElement* e = mgr().CreateMapElement(Kind(20111), record, nullptr);
  ASSERT_NE(e, nullptr);
  // The setter returns the value in effect, not the one passed in, so a refused offset comes back
  // as 0.
  EXPECT_EQ(e->SetOffsetW(0.5), 0.0) << "a plain record has no offsets";
  EXPECT_EQ(e->GetOffsetX(), 0.0);

  e->SetEx(true);
  // The second call finds the record already converted. It must change nothing and leave one
  // notice in the log; without that check the record could be moved twice.
  e->SetEx(true);
  // The record changes lists: it leaves objects and its replacement enters objectExs, so it is
  // never saved twice.
  EXPECT_EQ(mgr().mapData()->objects.size(), 0u);
  ASSERT_EQ(mgr().mapData()->objectExs.size(), 1u);
  EXPECT_EQ(mgr().mapData()->objectExs[0], e->mapGridData());
  size_t notices = 0;
  for (const auto& entry : host().log().entries())
    if (entry.message.find("当前m_MapGridData是MapGridDataEx类型，不需要转换") != std::string::npos) ++notices;
  // Exactly one: the first call really converts and is silent, the repeated one reports.
  EXPECT_EQ(notices, 1u);
  EXPECT_EQ(NpcMgr::Singleton().actors()[0]->mapGridData(), e->mapGridData()) << "the actor follows the new record";
  EXPECT_EQ(e->SetOffsetW(0.5), 0.0) << "a kind that is not a tile keeps its drawn width";
  EXPECT_EQ(e->SetOffsetX(0.25), 0.25);

  // The way back drops the offset of 0.25 but keeps the cell.
  e->SetEx(false);
  EXPECT_TRUE(mgr().mapData()->objectExs.empty());
  ASSERT_EQ(mgr().mapData()->objects.size(), 1u);
  EXPECT_EQ(e->GetOffsetX(), 0.0);
  EXPECT_EQ(e->mapGridData()->x, 2);
}

TEST_F(EditorTest, SettersChangeTheRecordAndTheScene) {
  NewMap(11, 13);
  auto record = Record(20111, 2, 2);
  mgr().mapData()->objects.push_back(record);
  MapElement* e = mgr().CreateMapElement(Kind(20111), record, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->SetWidth(3), 3);
  EXPECT_EQ(e->sceneObject().GetComponent<engine::BoxCollider>()->size(), (engine::Vec3{3, 1, 0}));
  // The left edge stays at cell 2 and the element grows to the right: 2 + 3 / 2 = 3.5.
  EXPECT_FLOAT_EQ(e->sceneObject().transform().localPosition().x, 3.5f);
  e->SetZ(-2);
  // No switch of record type happens in this test, so the local record is still the one the
  // element edits.
  EXPECT_EQ(record->z, -2);
  e->SetOrderLayer(6);
  EXPECT_EQ(e->sceneObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(), 6);
  engine::Transform* label = e->sceneObject().transform().Find("friendId");
  ASSERT_NE(label, nullptr);
  // Without a group number the label is hidden by scale zero; SetFriend brings it back to full
  // size and writes the number as its text.
  EXPECT_EQ(label->localScale(), (engine::Vec3{0, 0, 0}));
  e->SetFriend(3);
  EXPECT_EQ(label->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(label->Find("Text")->sceneObject().GetComponent<engine::Text>()->text(), "3");
  e->SetTarget(7);
  EXPECT_EQ(record->target, 7);
}

// Drives the map through simulated pointer events instead of calling MapContainer directly, so
// that controls lying over the map get their chance to take the event first.
class MouseTest : public EditorTest {
 protected:
  // A button of the canvas covering the lower-left corner of the screen.
  void AddButton() {
    engine::SceneObject* canvas = host().Find("Canvas");
    // A fatal assertion can be used only in a function that returns void, and it leaves just this
    // helper.
    ASSERT_NE(canvas, nullptr);
    auto& o = engine::SceneObject::Create("Button", &canvas->transform());
    auto& rect = o.AddComponent<engine::RectTransform>();
    // Anchors and pivot at the lower-left corner with a size of 100 make the button cover the
    // pixels from (0, 0) to (100, 100), which is where a test then points.
    rect.set_anchorMin({0, 0});
    rect.set_anchorMax({0, 0});
    rect.set_pivot({0, 0});
    rect.set_anchoredPosition({0, 0});
    rect.set_sizeDelta({100, 100});
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>();
    host().Step();
  }
  MapContainer* container() { return host().Find("MapContainer")->GetComponent<MapContainer>(); }
  // The pointer reaches the whole map: the coding window's mask is taken off.
  void NewMap(int width, int height) {
    // This version hides the one of the base fixture, so it has to name the base to reach it. The
    // mask can be detached only after the map has been made.
    EditorTest::NewMap(width, height);
    DetachCodeMask();
  }
};

TEST_F(MouseTest, LeftDragMovesAnElementAndDropsItOnACell) {
  NewMap(11, 13);
  MapElement* e = Click(20111);
  ASSERT_NE(e, nullptr);
  host().MouseDown(0, ScreenOf(e->sceneObject().transform().position()));
  EXPECT_TRUE(container()->IsMouseDrag());
  // A held element is drawn a tenth larger; the drop must set this back to 1.
  EXPECT_FLOAT_EQ(e->sceneObject().transform().localScale().x, 1.1f);
  // The point (2.4, 3.3) is off any cell centre, so the drop has to snap. It lies in cell (2, 3).
  host().MouseMove(ScreenOf(OnMap({2.4f, 3.3f, 0})));
  host().MouseUp(0, ScreenOf(OnMap({2.4f, 3.3f, 0})));
  EXPECT_FALSE(container()->IsMouseDrag());
  EXPECT_FLOAT_EQ(e->sceneObject().transform().localScale().x, 1.0f);
  EXPECT_EQ(e->mapGridData()->x, 2);
  EXPECT_EQ(e->mapGridData()->y, 3);
}

TEST_F(MouseTest, ReleaseOverAButtonKeepsTheElementHeld) {
  AddButton();
  NewMap(11, 13);
  MapElement* e = Click(20111);
  ASSERT_NE(e, nullptr);
  host().MouseDown(0, ScreenOf(e->sceneObject().transform().position()));
  // Inside the button's 100 by 100 area, so the button receives the release in place of the map.
  host().MouseUp(0, {50, 50});
  EXPECT_TRUE(container()->IsMouseDrag()) << "the release over the button never reached the map";
  // The drag is still on although no mouse button is down, and the element goes on following the
  // pointer.
  host().MouseMove(ScreenOf(OnMap({7.5f, 8.5f, 0})));
  EXPECT_TRUE(container()->IsMouseDrag());
  // A fresh press and release over the map is what ends the drag; (7.5, 8.5) is the centre of cell
  // (7, 8).
  host().MouseDown(0, ScreenOf(OnMap({7.5f, 8.5f, 0})));
  host().MouseUp(0, ScreenOf(OnMap({7.5f, 8.5f, 0})));
  EXPECT_FALSE(container()->IsMouseDrag());
  EXPECT_EQ(e->mapGridData()->x, 7);
  EXPECT_EQ(e->mapGridData()->y, 8);
}

TEST_F(MouseTest, ModalBlockerKeepsTheMapFromThePointer) {
  NewMap(11, 13);
  MapElement* e = Click(20111);
  ASSERT_NE(e, nullptr);
  e->sceneObject().transform().set_localPosition({2.5f, 2.5f, 0});  // on the screen
  // Brings the record in line with the position that was just set by hand.
  e->RestrictPos();
  auto& panel = engine::SceneObject::Create("Panel", &host().Find("Canvas")->transform());
  panel.AddComponent<engine::RectTransform>();
  const int key = ModalHelper::Open(panel);
  // A frame runs after opening, and again after closing, before the pointer is used.
  host().Step();
  host().MouseDown(0, ScreenOf(e->sceneObject().transform().position()));
  EXPECT_FALSE(container()->IsMouseDrag());
  host().MouseUp(0, ScreenOf(e->sceneObject().transform().position()));
  ModalHelper::Close(key);
  host().Step();
  host().MouseDown(0, ScreenOf(e->sceneObject().transform().position()));
  // The same press at the same place now picks the element up, which proves that the blocker was
  // what stopped the first one.
  EXPECT_TRUE(container()->IsMouseDrag());
  host().MouseUp(0, ScreenOf(e->sceneObject().transform().position()));
}

TEST_F(MouseTest, RightPressOnAnElementAsksForItsPopUp) {
  NewMap(11, 13);
  MapElement* e = Click(20111);
  ASSERT_NE(e, nullptr);
  // Mouse button 1 is the right one. It names the element for the pop-up and must not start a
  // drag.
  host().MouseDown(1, ScreenOf(e->sceneObject().transform().position()));
  EXPECT_EQ(ui().shortCutElement(), e);
  host().MouseUp(1, ScreenOf(e->sceneObject().transform().position()));
  EXPECT_FALSE(container()->IsMouseDrag());
}

}  // namespace
}  // namespace mapeditor_test

namespace mapeditor_test {
namespace {

// The mask is posted after every creation and deletion as if every element
// were looked at: true until a primary player stands on the map.
TEST_F(EditorTest, CodeMaskFollowsThePrimaryPlayersThroughTilesLoadsAndDeletions) {
  const fs::path file = Folder("mask") / "tiles.json";
  // The order of the records matters: elements are made in this order, and the expected posts
  // follow it. First 4 * 4 = 16 tile cells, then a player, 4 * 2 = 8 cells, and another player.
  std::ofstream(file) << R"({"width":8,"height":8,"backgroud":51000,"objects":[)"
                      << R"({"objectId":20112,"x":0,"y":0,"width":4,"height":4},{"objectId":10001,"x":5,"y":5},)"
                      << R"({"objectId":20112,"x":4,"y":0,"width":4,"height":2},{"objectId":10001,"x":6,"y":6}]})";
  auto posts = Client::Messaging::Bus::MessageBusManager::Subscribe<bool>(MEMsgKey::ME_SHOW_CODEMASK);
  // Returns the waiting posts, oldest first, and leaves the queue empty, so each later call shows
  // just what happened since the one before. The number of posts is tested along with their
  // values.
  auto drain = [&] {
    std::vector<bool> out;
    while (posts->HasMessages()) out.push_back(posts->GetNextMessage().MessageObject);
    return out;
  };
  // Throws away whatever was posted before the load.
  drain();
  ASSERT_TRUE(mgr().LoadMap(file.string()));
  std::vector<bool> expected(16, true);             // the first tile's cells
  // From the first player on, each creation posts false, also for tile cells: 1 + 8 + 1 = 10
  // posts. A post that looked just at the newest element would give true for the eight cells.
  expected.insert(expected.end(), 1 + 8 + 1, false);  // a player, the second tile, the other player
  expected.push_back(false);                          // the end of the coding view's set-up
  EXPECT_EQ(drain(), expected);
  // 16 + 1 + 8 + 1 elements come from only four records.
  ASSERT_EQ(mgr().elements().size(), 26u);

  // Collected before the first deletion, because deleting changes the list that is walked here.
  std::vector<MapElement*> players;
  for (MapElement* e : mgr().elements())
    if (e->actorInfo()->id == MEConfig::ID_PRIMARY_PLAYER) players.push_back(e);
  ASSERT_EQ(players.size(), 2u);
  mgr().DeleteMapElement(players[0]);
  // One player is still on the map, so the mask stays off; it comes back with the deletion of the
  // last one.
  EXPECT_EQ(drain(), std::vector<bool>{false});
  mgr().DeleteMapElement(players[1]);
  EXPECT_EQ(drain(), std::vector<bool>{true});
  EXPECT_NE(Click(MEConfig::ID_PRIMARY_PLAYER), nullptr);
  EXPECT_EQ(drain(), std::vector<bool>{false});
  // A new map starts without a player.
  mgr().ClearMap();
  mgr().InitMapData();
  NewMap(7, 7);
  // Exactly one post: clearing and setting up the data must add none of their own.
  EXPECT_EQ(drain(), std::vector<bool>{true});
}

}  // namespace
}  // namespace mapeditor_test
