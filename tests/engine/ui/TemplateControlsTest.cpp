// Controls built from template JSON through the type registry: bound listeners,
// a slider dragged along its track, and a dropdown's generated list.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/assets/Blueprint.h"
#include "engine/base/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::test {

namespace {
// The target of the JSON listeners: one method without an argument and one that takes the
// listener's "arg" string.
struct ClickCounter : SceneBehaviour {
  int clicks = 0;
  std::string lastArg;
  void Count() { ++clicks; }
  void Note(const std::string& a) { lastArg = a; }
};

// References are paths that start at the root's name, with an optional "#Type" to pick a
// component. Volume has no Image of its own; the fully transparent Track gives the pointer
// something to hit along the whole slider. The dropdown's Template starts inactive, as it is only
// the pattern for the list.
const char* kControls = R"({
  "blueprint": 1,
  "root": {
    "name": "Panel", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [800, 600]},
    "components": [{"type": "ClickCounter"}],
    "children": [
      {"name": "Ok", "rect": {"pos": [-300, 200], "size": [120, 60]},
       "components": [{"type": "Image", "color": "#FF0000"},
                      {"type": "Button", "onClick": [{"target": "Panel", "type": "ClickCounter", "method": "Count"},
                                                      {"target": "Panel", "type": "ClickCounter", "method": "Note", "arg": "ok"}]}]},
      {"name": "Volume", "rect": {"pos": [0, 100], "size": [400, 40]},
       "components": [{"type": "Slider", "fillRect": {"ref": "Panel/Volume/Fill"}, "minValue": 0, "maxValue": 10,
                       "wholeNumbers": true}],
       "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1]},
                     "components": [{"type": "Image"}]},
                    {"name": "Track", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                     "components": [{"type": "Image", "color": "#00000000"}]}]},
      {"name": "Choice", "rect": {"pos": [0, -50], "size": [200, 40]},
       "components": [{"type": "Image"},
                      {"type": "Dropdown", "template": {"ref": "Panel/Choice/Template#RectTransform"},
                       "captionText": {"ref": "Panel/Choice/Label#Text"},
                       "itemText": {"ref": "Panel/Choice/Template/Viewport/Content/Item/Item Label#Text"}}],
       "children": [
         {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [{"type": "Text"}]},
         {"name": "Template", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "size": [0, 150]},
          "children": [{"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
            "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 150]},
              "components": [{"type": "VerticalLayoutGroup", "childControlHeight": false, "childForceExpandHeight": false}],
              "children": [{"name": "Item", "rect": {"size": [0, 50]},
                "components": [{"type": "Image"}, {"type": "Toggle"}],
                "children": [{"name": "Item Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                              "components": [{"type": "Text"}]}]}]}]}]}]}
    ]
  }
})";

class TemplateControlsTest : public UiTest {
 protected:
  // The base makes the host and canvas first, and ClickCounter is registered before the blueprint
  // that names it is read and built. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    UiTest::SetUp();
    TypeRegistry::Get()
        .Add<ClickCounter, SceneBehaviour>("ClickCounter")
        .Method("Count", &ClickCounter::Count)
        .Method("Note", &ClickCounter::Note);
    bp_ = ReadBlueprint(Json::parse(kControls), "controls.json");
    ASSERT_TRUE(bp_);
    panel_ = Instantiate(bp_.get(), &canvasObject_->transform());
    ASSERT_NE(panel_, nullptr);
    // The tests look objects up by paths such as "Canvas/Panel/Ok", so the instance needs exactly
    // this name.
    panel_->set_name("Panel");
    host_->Step(2);
  }
  // Destroyed after TearDown has dropped the host, so the blueprint outlives the panel built from
  // it.
  std::unique_ptr<Blueprint> bp_;
  // Not owned: the scene holds the panel, and the pointer dangles once a test destroys it.
  SceneObject* panel_ = nullptr;
};
}  // namespace

TEST_F(TemplateControlsTest, BoundListenersSurviveRemoveAllListeners) {
  auto* counter = panel_->GetComponent<ClickCounter>();
  auto* ok = host_->Find("Canvas/Panel/Ok")->GetComponent<Button>();
  ASSERT_TRUE(counter && ok);
  int codeClicks = 0;
  // Added from code, next to the two listeners the JSON binds, to tell the two kinds apart below.
  ok->onClick().AddListener([&] { ++codeClicks; });
  ASSERT_TRUE(host_->Tap("Canvas/Panel/Ok"));
  host_->Step(1);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->lastArg, "ok");
  EXPECT_EQ(codeClicks, 1);
  // Drops only the listener added from code: the next tap takes the bound count to 2 and leaves
  // codeClicks at 1.
  ok->onClick().RemoveAllListeners();
  host_->Tap("Canvas/Panel/Ok");
  host_->Step(1);
  EXPECT_EQ(counter->clicks, 2);
  EXPECT_EQ(codeClicks, 1);
  // A copy of the panel binds its copy of the button to its own counter.
  SceneObject* copy = Instantiate(panel_, &canvasObject_->transform());
  auto* copyCounter = copy->GetComponent<ClickCounter>();
  // Invoked directly, because the copy lies exactly over the original and a tap could not choose
  // between the two buttons.
  copy->transform().Find("Ok")->sceneObject().GetComponent<Button>()->onClick().Invoke();
  EXPECT_EQ(copyCounter->clicks, 1);
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(TemplateControlsTest, SliderFollowsThePointerInWholeNumbers) {
  auto* slider = host_->Find("Canvas/Panel/Volume")->GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  // Outside the slider's range of 0 to 10, so a listener that never ran is noticed.
  float changed = -1;
  slider->onValueChanged().AddListener([&](float v) { changed = v; });
  // The track runs from x = 667 - 200 to 667 + 200 on screen.
  host_->Drag(Screen({-200, 100}), Screen({100, 100}), 0.3);
  host_->Step(1);
  EXPECT_FLOAT_EQ(slider->value(), 8.0f);  // 300 / 400 of 10, rounded
  EXPECT_FLOAT_EQ(changed, 8.0f);
  auto* fill = dynamic_cast<RectTransform*>(slider->fillRect());
  ASSERT_NE(fill, nullptr);
  // The fill follows the rounded value, 8 of 10, and not the pointer at 0.75 of the track.
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
  // Clamped to the maximum of 10 like any other value, but the listener stays silent and changed
  // keeps its 8.
  slider->SetValueWithoutNotify(42);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  EXPECT_FLOAT_EQ(changed, 8.0f);
}

TEST_F(TemplateControlsTest, DropdownListHoldsTheItemTemplateFirstAndChoosesAnItem) {
  auto* dd = host_->Find("Canvas/Panel/Choice")->GetComponent<Dropdown>();
  ASSERT_NE(dd, nullptr);
  dd->AddOptions({"北京", "上海", "广州"});
  // The value starts at 0, so the caption takes the first option as soon as there is one.
  EXPECT_EQ(dd->captionText()->text(), "北京");
  int chosen = -1;
  dd->onValueChanged().AddListener([&](int v) { chosen = v; });
  ASSERT_TRUE(host_->Tap("Canvas/Panel/Choice"));
  host_->Step(1);
  ASSERT_TRUE(dd->IsExpanded());
  Transform* content = panel_->transform().Find("Choice/Dropdown List/Viewport/Content");
  ASSERT_NE(content, nullptr);
  // Three options and the item template they are copied from. The template comes first, so option
  // k is child k + 1.
  ASSERT_EQ(content->childCount(), 4);
  // The template must stay hidden, or the list would show an extra row.
  EXPECT_FALSE(content->GetChild(0)->sceneObject().activeSelf());
  EXPECT_EQ(content->GetChild(2)->sceneObject().name(), "Item 1: 上海");
  EXPECT_EQ(content->GetChild(2)->Find("Item Label")->sceneObject().GetComponent<Text>()->text(), "上海");
  // Option 0 is the current value, so its row starts switched on.
  EXPECT_TRUE(content->GetChild(1)->sceneObject().GetComponent<Toggle>()->isOn());
  // Switching on a row's toggle is what chooses it: child 3 is option 2.
  content->GetChild(3)->sceneObject().GetComponent<Toggle>()->set_isOn(true);
  host_->Step(1);
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(dd->captionText()->text(), "广州");
  EXPECT_FALSE(dd->IsExpanded());
  // The list is destroyed on closing, not just hidden; the path no longer finds it.
  EXPECT_EQ(panel_->transform().Find("Choice/Dropdown List"), nullptr);
}

TEST_F(TemplateControlsTest, ADropdownWhoseChoiceClosesItsPanelAtOnce) {
  auto* dd = host_->Find("Canvas/Panel/Choice")->GetComponent<Dropdown>();
  ASSERT_NE(dd, nullptr);
  dd->AddOptions({"a", "b"});
  // The listener runs inside set_isOn below and destroys the toggle, the list and the dropdown
  // while their own code is still on the call stack.
  dd->onValueChanged().AddListener([&](int) { DestroyImmediate(*panel_); });
  ASSERT_TRUE(host_->Tap("Canvas/Panel/Choice"));
  Transform* content = panel_->transform().Find("Choice/Dropdown List/Viewport/Content");
  ASSERT_NE(content, nullptr);
  // Child 2 is option 1. The value is still 0, so this is a real change and the listener runs.
  content->GetChild(2)->sceneObject().GetComponent<Toggle>()->set_isOn(true);
  host_->Step(1);
  // By now dd, content and panel_ all dangle, so the check goes through the host.
  EXPECT_EQ(host_->Find("Canvas/Panel"), nullptr);
}

// An unreadable field or an unknown component type costs only itself: the blueprint is still read,
// the object built and the slider's maxValue set.
TEST_F(TemplateControlsTest, AWrongFieldIsLoggedAndTheRestIsBuilt) {
  auto bad = ReadBlueprint(Json::parse(R"({"blueprint": 1, "root": {"name": "B",
      "components": [{"type": "Slider", "minValue": "low", "maxValue": 5}, {"type": "NoSuchControl"}]}})"),
                           "bad.json");
  ASSERT_TRUE(bad);
  SceneObject* b = Instantiate(bad.get(), &canvasObject_->transform());
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->GetComponent<Slider>(), nullptr);
  EXPECT_FLOAT_EQ(b->GetComponent<Slider>()->maxValue(), 5.0f);
  // The name given to ReadBlueprint appears in the log, which leads the reader to the file at
  // fault.
  EXPECT_TRUE(host_->log().Contains("bad.json"));
  EXPECT_TRUE(host_->log().Contains("NoSuchControl"));
}

}  // namespace engine::test
