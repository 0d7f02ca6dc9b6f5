// The editor camera, the modal blocker and its template pool, and the small utilities.

#include "EditorFixture.h"
#include "engine/base/TypeRegistry.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mapeditor/Extensions.h"
#include "mapeditor/MECameraControl.h"
#include "mapeditor/MEUtil.h"
#include "mapeditor/ModalHelper.h"

namespace mapeditor_test {
namespace {

// Asked for anew on each call, so no test holds on to a control across a change of map.
MECameraControl* Control() { return MEDataMgr::Singleton().cameraControl(); }
engine::Vec3 CameraAt() { return engine::Camera::main()->sceneObject().transform().position(); }

TEST_F(EditorTest, CameraLimitsFollowTheMapSize) {
  NewMap(11, 13);
  ASSERT_NE(Control(), nullptr);
  // The limits are the map size less 9 cells each way: 11 - 9 = 2 and 13 - 9 = 4.
  EXPECT_EQ(Control()->hLimit(), (engine::Vec2{0, 2}));
  EXPECT_EQ(Control()->vLimit(), (engine::Vec2{0, 4}));
  EXPECT_EQ(CameraAt(), (engine::Vec3{0, 0, -10}));
  // Each axis is limited by itself: x 5 comes down to 2, y -3 goes up to 0. The z passed in is
  // ignored in favour of the camera's -10.
  EXPECT_EQ(Control()->FitCameraPosition({5, -3, 0}), (engine::Vec3{2, 0, -10}));
  EXPECT_EQ(Control()->FitCameraPosition({1, 6, 0}), (engine::Vec3{1, 4, -10}));

  // Narrower than the view: the upper x limit is below 0 and x takes it.
  mgr().ClearMap();
  mgr().InitMapData();
  NewMap(7, 13);
  // 7 - 9 = -2, so the upper limit lies below the lower one. The order of the two comparisons then
  // matters, and the upper limit has to win.
  EXPECT_EQ(Control()->hLimit(), (engine::Vec2{0, -2}));
  EXPECT_FLOAT_EQ(CameraAt().x, -2);
}

TEST_F(EditorTest, DraggingTheMapPansTheCameraUnlessAnElementIsHeld) {
  NewMap(11, 13);
  MapElement* e = Click(20111);
  ASSERT_NE(e, nullptr);
  // A drag from an empty place moves the view against the finger, within the limits.
  host().MouseDown(0, ScreenOf(OnMap({5.5f, 5.5f, 0})));
  host().MouseMove(ScreenOf(OnMap({4.5f, 4.5f, 0})));
  host().MouseUp(0, ScreenOf(OnMap({4.5f, 4.5f, 0})));
  // The pointer goes one cell left and down, so the camera goes right and up. The bounds are loose
  // because the exact way is not the point, just its direction and the limit of 2.
  EXPECT_GT(CameraAt().x, 0.5f);
  EXPECT_LE(CameraAt().x, 2.0f);
  EXPECT_GT(CameraAt().y, 0.5f);

  const engine::Vec3 before = CameraAt();
  // The same kind of drag, but begun on the element, so the map container holds it and the camera
  // must not react.
  host().MouseDown(0, ScreenOf(e->sceneObject().transform().position()));
  host().MouseMove(ScreenOf(e->sceneObject().transform().position() - engine::Vec3{1, 1, 0}));
  EXPECT_EQ(CameraAt(), before) << "the held element moves, not the view";
  host().MouseUp(0, ScreenOf(e->sceneObject().transform().position()));
}

TEST_F(EditorTest, FingerOverAControlDoesNotPanTheCamera) {
  NewMap(11, 13);
  engine::SceneObject* canvas = host().Find("Canvas");
  auto& o = engine::SceneObject::Create("Button", &canvas->transform());
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.set_anchorMin({0, 0});
  rect.set_anchorMax({0, 0});
  rect.set_pivot({0, 0});
  rect.set_sizeDelta({300, 300});
  o.AddComponent<engine::Image>();
  o.AddComponent<engine::Button>();
  host().Step();
  // Both ends of the drag lie within the 300 by 300 button, so the pointer never leaves the
  // control.
  host().MouseDown(0, {100, 100});
  host().MouseMove({20, 20});
  host().MouseUp(0, {20, 20});
  EXPECT_EQ(CameraAt(), (engine::Vec3{0, 0, -10}));
}

class ModalTest : public EditorTest {
 protected:
  // The added component makes the panel's transform a RectTransform, which the casts in the tests
  // rely on.
  engine::SceneObject& Panel(const std::string& name) {
    auto& o = engine::SceneObject::Create(name, &host().Find("Canvas")->transform());
    o.AddComponent<engine::RectTransform>();
    return o;
  }
};

TEST_F(ModalTest, BlockersOpenCloseAndAreReused) {
  engine::SceneObject& a = Panel("A");
  engine::SceneObject& b = Panel("B");
  int clicks = 0;
  const int first = ModalHelper::Open(a, nullptr, engine::Color(0, 0, 0, 0.5f), [&] { ++clicks; });
  const int second = ModalHelper::Open(b);
  EXPECT_NE(first, second);
  ModalHelper* firstBlocker = ModalHelper::Opened(first);
  ASSERT_NE(firstBlocker, nullptr);
  EXPECT_EQ(firstBlocker->sceneObject().name(), ModalHelper::kCloneName);
  EXPECT_EQ(firstBlocker->sceneObject().parentObject(), host().Find("Canvas"));
  EXPECT_TRUE(firstBlocker->sceneObject().activeSelf());

  // A left click runs the action; other buttons do nothing.
  engine::PointerEventData press(engine::EventSystem::current());
  press.set_button(engine::PointerEventData::InputButton::Right);
  firstBlocker->OnPointerClick(press);
  EXPECT_EQ(clicks, 0);
  press.set_button(engine::PointerEventData::InputButton::Left);
  firstBlocker->OnPointerClick(press);
  EXPECT_EQ(clicks, 1);

  ModalHelper::Close(first);
  EXPECT_FALSE(ModalHelper::ContainModal(first));
  EXPECT_TRUE(ModalHelper::ContainModal(second));
  // Closing switches the object off but does not destroy it, so the pointer stays valid and the
  // blocker can serve again.
  EXPECT_FALSE(firstBlocker->sceneObject().activeSelf());
  ModalHelper::Close(first);  // already closed: nothing
  // A key that is closed must be accepted quietly here too.
  ModalHelper::UseRect(first, *dynamic_cast<engine::RectTransform*>(&a.transform()));

  const int third = ModalHelper::Open(a);
  EXPECT_EQ(ModalHelper::Opened(third), firstBlocker) << "the closed blocker is reused";
  // The event is still a left click, which ran the action before. Closing has to forget the
  // action, or the old owner would be called for another panel's blocker.
  firstBlocker->OnPointerClick(press);
  EXPECT_EQ(clicks, 1) << "a reused blocker has lost the old action";
}

TEST_F(ModalTest, UseRectFitsTheBlockerToTheRectangle) {
  engine::SceneObject& mask = Panel("Mask");
  auto& rect = *dynamic_cast<engine::RectTransform*>(&mask.transform());
  // Each value differs from the others, so a field that is left out or mixed up shows in the
  // comparison.
  rect.set_anchorMin({0.6f, 0});
  rect.set_anchorMax({1, 1});
  rect.set_sizeDelta({-10, -20});
  const int key = ModalHelper::Open(mask);
  ModalHelper::UseRect(key, rect);
  auto& blocker = *dynamic_cast<engine::RectTransform*>(&ModalHelper::Opened(key)->sceneObject().transform());
  EXPECT_EQ(blocker.anchorMin(), rect.anchorMin());
  EXPECT_EQ(blocker.anchorMax(), rect.anchorMax());
  EXPECT_EQ(blocker.sizeDelta(), rect.sizeDelta());
}

// A component of the pool under test.
class Item : public engine::SceneBehaviour, public ITemplatable {
 public:
  bool IsTemplate() const override { return isTemplate; }
  void set_IsTemplate(bool v) override { isTemplate = v; }
  const std::string& TemplateName() const override { return name; }
  void set_TemplateName(const std::string& v) override { name = v; }
  // Starts as a template. The pool has to set this to false on a copy, which is checked on the
  // first instance.
  bool isTemplate = true;
  std::string name;
};

TEST_F(EditorTest, TemplatePoolErrorsAndSpares) {
  // The type is registered before the first object gets this component.
  engine::TypeRegistry::Get().Add<Item, engine::SceneBehaviour>("mapeditor_test.Item");
  auto& o = engine::SceneObject::Create("Cell");
  Item& templ = o.AddComponent<Item>();
  int made = 0;
  // Called for a newly made copy, not for one taken from the spares, so the counter tells the two
  // apart.
  Templates<Item> pool([&](Item&) { ++made; });
  pool.Add("cell", templ, false);
  try {
    // Without the permission to replace, this must throw; the line after it is reached only when
    // it does not.
    pool.Add("cell", templ, false);
    ADD_FAILURE() << "a second template of a name needs replace";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Template with name 'cell' already exists.");
  }
  try {
    pool.Get("row");
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Not found template with name 'row'");
  }
  EXPECT_THROW(pool.Instance("row"), std::invalid_argument);

  Item& one = pool.Instance("cell");
  EXPECT_FALSE(one.IsTemplate());
  EXPECT_EQ(one.TemplateName(), "cell");
  EXPECT_EQ(made, 1);
  // Hands the copy back as a spare. The next request has to return the same object and leave the
  // counter at 1.
  pool.ToCache(one);
  EXPECT_EQ(&pool.Instance("cell"), &one) << "a spare is taken before a new copy";
  EXPECT_EQ(made, 1);
  pool.Delete("cell");
  EXPECT_FALSE(pool.Exists("cell"));
}

TEST(MEUtilTest, RoundHalfAwayAndForEach) {
  EXPECT_EQ(MEUtil::RoundHalfAway(2.5, 0), 3.0);
  EXPECT_EQ(MEUtil::RoundHalfAway(2.4, 0), 2.0);
  // 0.125 has an exact binary form, so this is a true tie: 12.5 in the last place goes to 13.
  EXPECT_EQ(MEUtil::RoundHalfAway(0.125, 2), 0.13);
  // A negative value first moves up by half a unit of the last place.
  EXPECT_EQ(MEUtil::RoundHalfAway(-0.6, 0), 0.0);
  // Half a unit is added and the rest cut off towards zero: -1.6 + 0.5 = -1.1 gives -1, not the
  // nearer -2.
  EXPECT_EQ(MEUtil::RoundHalfAway(-1.6, 0), -1.0);
  // With one decimal place the value is scaled first: -2.6 + 0.5 = -2.1 is cut to -2, which is
  // -0.2.
  EXPECT_EQ(MEUtil::RoundHalfAway(-0.26, 1), -0.2);
  std::vector<int> seen;
  // The callback may take the index as a second argument or leave it out. With it, 4 at index 0
  // gives 40 and 5 at index 1 gives 51, so both order and index are tested.
  Extensions::ForEach(std::vector<int>{4, 5}, [&](int v, size_t i) { seen.push_back(v * 10 + static_cast<int>(i)); });
  Extensions::ForEach(std::vector<int>{7}, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{40, 51, 7}));
}

}  // namespace
}  // namespace mapeditor_test
