// The toggle marker that follows the toggle that is on, and the colour
// dressing that fades a toggle's label or picture between its two colours.

#include <string>

#include "UiFrameworkFixture.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/ToggleGroupMarker.h"
#include "ui/ToggleTransitionGraphic.h"
#include "ui/WObject.h"

namespace Client::test {

namespace {

// Switches toggles in a test scene, lets time pass and compares positions or colours within a
// small tolerance, because they are computed floats. The marker tests work on a template and
// compare the marker with a goal derived from the toggle's place in the world. The colour tests
// build a toggle by hand, then activate its dressings and follow their fade. In both groups the
// checks fall before and after the end of a movement, so a jump straight to the goal would fail.
bool Near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-3f) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}
// Alpha counts as well, so two colours that differ only in transparency are not near: {1, 1, 1, 0}
// and {1, 1, 1, 1} differ by 1.
bool Near(engine::Color a, engine::Color b, float eps = 1e-3f) {
  return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
         std::abs(a.a - b.a) < eps;
}

}  // namespace

class ToggleMarkerTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    root = WObject::Create<WObject>(Test("UITestToggleMarker"), &WindowRoot::Current()->transform());
    ASSERT_NE(root, nullptr) << host().log().Dump();
    marker = root->GetComponentInChildren<ToggleGroupMarker>(true);
    ASSERT_NE(marker, nullptr);
    host().Step(3);  // start, then the start-up frame
  }
  // Looks the toggle up by name below Group on each call; the name has to exist there.
  engine::Toggle& Toggle(const std::string& name) {
    return *root->transform().Find("Group/" + name)->sceneObject().GetComponent<engine::Toggle>();
  }
  engine::SceneObject& Marker() { return *marker->target; }
  // The marker is compared by local position, so the toggle's world position is first brought into
  // the space of the marker's parent and the offset is added there. It is worked out anew on each
  // call and follows a toggle that has moved.
  engine::Vec3 Goal(const std::string& name) {
    const engine::Transform* parent = Marker().transform().parent();
    return parent->InverseTransformPoint(Toggle(name).transform().position()) + marker->offset;
  }

  WObject* root = nullptr;
  ToggleGroupMarker* marker = nullptr;
};

// isMoving is true as soon as t2 is switched on, before any frame. The marker is still on its way
// after 0.15 s and has arrived by 0.35 s.
TEST_F(ToggleMarkerTest, MarkerSitsOnTheToggleThatIsOnAndSlidesToTheNext) {
  EXPECT_EQ(marker->currentToggle(), &Toggle("t1"));
  EXPECT_TRUE(Marker().activeSelf());
  EXPECT_TRUE(Near(Marker().transform().localPosition(), Goal("t1")));

  Toggle("t2").set_isOn(true);
  EXPECT_TRUE(marker->isMoving());
  host().Advance(0.15);
  EXPECT_FALSE(Near(Marker().transform().localPosition(), Goal("t2"))) << "half way after 0.15 s";
  host().Advance(0.2);
  EXPECT_FALSE(marker->isMoving());
  EXPECT_TRUE(Near(Marker().transform().localPosition(), Goal("t2")));

  // Once the slide has ended the marker is placed exactly every frame.
  auto* rt = dynamic_cast<engine::RectTransform*>(&Toggle("t2").transform());
  // Moves t2 itself while it stays on. One frame must be enough for the marker to follow, which a
  // new slide could not do.
  rt->set_anchoredPosition(rt->anchoredPosition() + engine::Vec2(40, 0));
  host().Step(1);
  EXPECT_TRUE(Near(Marker().transform().localPosition(), Goal("t2")));
}

TEST_F(ToggleMarkerTest, MarkerHidesWhenNothingIsOn) {
  Toggle("t1").set_isOn(false);
  host().Step(1);
  EXPECT_FALSE(Marker().activeSelf());
}

// t1 is switched off silently and before the first frame, so no event tells the marker about it.
// It has to find the empty group by itself at start-up.
TEST_F(ToggleMarkerTest, AGroupWithEverythingOffHidesTheMarkerAtStartUp) {
  WObject* other = WObject::Create<WObject>(Test("UITestToggleMarker"), &WindowRoot::Current()->transform());
  other->transform().Find("Group/t1")->sceneObject().GetComponent<engine::Toggle>()->SetIsOnWithoutNotify(false);
  auto* otherMarker = other->GetComponentInChildren<ToggleGroupMarker>(true);
  // Confirms that the target is visible beforehand, so its hiding can be put down to the start-up
  // frames.
  ASSERT_TRUE(otherMarker->target->activeSelf());
  host().Step(3);
  EXPECT_EQ(otherMarker->currentToggle(), nullptr);
  EXPECT_FALSE(otherMarker->target->activeSelf());
}

// t3 is inactive while the fixture runs its start-up frames, and the marker does not take it up
// when it comes alive later. Switching t1 off first hides the marker, so following t3 would be
// seen as the marker showing again.
TEST_F(ToggleMarkerTest, AToggleInactiveAtStartUpIsNeverFollowed) {
  Toggle("t1").set_isOn(false);
  host().Step(1);
  ASSERT_FALSE(Marker().activeSelf());
  engine::Toggle& late = Toggle("t3");
  late.sceneObject().SetActive(true);
  late.set_isOn(true);
  host().Advance(0.5);
  EXPECT_FALSE(Marker().activeSelf());
  EXPECT_NE(marker->currentToggle(), &late);
}

// ---- colour dressing ----

class ToggleColourTest : public UiFrameworkTest {
 protected:
  // A toggle with a picture and a label, each dressed.
  void Build(engine::Selectable::Transition transition, engine::Color labelOn) {
    engine::SceneObject* o = ButtonExtensionBase::CreateUIObject("Tog", &WindowRoot::Current()->sceneObject());
    auto& background = o->AddComponent<engine::Image>();
    // The unset-colour test expects exactly this colour to be taken over by the label's dressing.
    background.set_color({0.2f, 0.4f, 0.6f, 1});
    toggle = &o->AddComponent<engine::Toggle>();
    toggle->set_targetGraphic(&background);
    toggle->set_transition(transition);
    engine::ColorBlock colors = toggle->colors();
    // The dressing takes its own fade time from this value, so the waits in the fade test are
    // chosen around 0.4 s.
    colors.fadeDuration = 0.4f;
    toggle->set_colors(colors);
    engine::SceneObject* check = ButtonExtensionBase::CreateUIObject("check", o);
    auto& checkImage = check->AddComponent<engine::Image>();
    checkImage.set_color({0.9f, 0.1f, 0.1f, 1});
    toggle->set_graphic(&checkImage);

    // The dressings are set up before they come alive, as a template would.
    engine::SceneObject* labelObj = ButtonExtensionBase::CreateUIObject("label", o);
    labelObj->SetActive(false);
    label = &labelObj->AddComponent<engine::Text>();
    labelDress = &labelObj->AddComponent<ToggleTransitionGraphic>();
    labelDress->onColor = labelOn;
    labelDress->offColor = {0, 0, 0, 1};

    engine::SceneObject* iconObj = ButtonExtensionBase::CreateUIObject("icon", o);
    iconObj->SetActive(false);
    icon = &iconObj->AddComponent<engine::Image>();
    iconDress = &iconObj->AddComponent<ToggleTransitionGraphic>();
    iconDress->onColor = {0, 1, 0, 1};
    iconDress->offColor = {0, 0, 1, 1};
    labelObj->SetActive(true);
    iconObj->SetActive(true);
    host().Step(2);
  }

  engine::Toggle* toggle = nullptr;
  engine::Text* label = nullptr;
  engine::Image* icon = nullptr;
  ToggleTransitionGraphic* labelDress = nullptr;
  ToggleTransitionGraphic* iconDress = nullptr;
};

// With a fade of 0.4 s, both graphics must still differ from their on colours at 0.2 s and match
// them at 0.45 s. Only the label's dressing has a text component; the icon's stays null and its
// picture is coloured.
TEST_F(ToggleColourTest, FadesTextAndPictureOverTheToggleFadeTime) {
  Build(engine::Selectable::Transition::ColorTint, {1, 1, 1, 1});
  EXPECT_FLOAT_EQ(labelDress->mDuration, 0.4f);
  EXPECT_EQ(labelDress->mTextComp.get(), label);
  EXPECT_EQ(iconDress->mTextComp.get(), nullptr);
  EXPECT_TRUE(Near(label->color(), {0, 0, 0, 1})) << "off colour at start";
  EXPECT_TRUE(Near(icon->color(), {0, 0, 1, 1}));

  toggle->set_isOn(true);
  host().Advance(0.2);
  EXPECT_FALSE(Near(label->color(), {1, 1, 1, 1})) << "still fading";
  EXPECT_FALSE(Near(icon->color(), {0, 1, 0, 1}));
  host().Advance(0.25);
  EXPECT_TRUE(Near(label->color(), {1, 1, 1, 1}));
  EXPECT_TRUE(Near(icon->color(), {0, 1, 0, 1}));
}

// An alpha of 0 marks the on colour as unset, even though its other parts are 1. It is replaced by
// the background's colour, including that colour's alpha of 1.
TEST_F(ToggleColourTest, UnsetColoursComeFromTheToggle) {
  Build(engine::Selectable::Transition::ColorTint, {1, 1, 1, 0});
  EXPECT_TRUE(Near(labelDress->onColor, {0.2f, 0.4f, 0.6f, 1})) << "the target graphic's colour";
}

// Under a transition other than ColorTint the label's dressing is gone after the frames in Build.
// labelDress must not be used from then on, so the test looks at the label itself and checks that
// switching the toggle leaves its colour alone.
TEST_F(ToggleColourTest, AnotherTransitionRemovesTheDressing) {
  Build(engine::Selectable::Transition::SpriteSwap, {1, 1, 1, 1});
  EXPECT_EQ(label->sceneObject().GetComponent<ToggleTransitionGraphic>(), nullptr);
  const engine::Color before = label->color();
  toggle->set_isOn(true);
  host().Advance(0.5);
  EXPECT_TRUE(Near(label->color(), before));
}

}  // namespace Client::test
