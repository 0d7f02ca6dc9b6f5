// The slide switch, the password field buttons, the keyboard lift and the
// bounded drag, on the window root of the scene "Start".

#include <memory>
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/assets/AssetKinds.h"
#include "engine/device/Application.h"
#include "engine/fakes/FakeJava.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "ui/ButtonExtensionBase.h"
#include "ui/DeviceKeyboardAdapt.h"
#include "ui/DragUI.h"
#include "ui/InputControl.h"
#include "ui/SliderButton.h"

namespace Client::test {

namespace {

engine::RectTransform* Rect(engine::SceneObject* o) { return dynamic_cast<engine::RectTransform*>(&o->transform()); }

// A rectangle of `size`, `pos` from its parent's centre, under parent.
engine::SceneObject* MakeRect(const std::string& name, engine::SceneObject* parent, engine::Vec2 pos,
                              engine::Vec2 size) {
  engine::SceneObject* o = ButtonExtensionBase::CreateUIObject(name, parent);
  Rect(o)->set_sizeDelta(size);
  Rect(o)->set_anchoredPosition(pos);
  return o;
}

engine::SceneObject* RootObject() { return &WindowRoot::Current()->sceneObject(); }

}  // namespace

// ---- SliderButton ----

class SliderButtonTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    // Four blank sprites that serve only to be told apart by address: 0 and 1 for the background,
    // 2 and 3 for the handle, highlighted before pressed. The fixture owns them; the slider gets
    // bare pointers.
    for (int i = 0; i < 4; ++i) sprites.push_back(std::make_unique<engine::Sprite>());
    engine::SceneObject* sw = MakeRect("Switch", RootObject(), {0, 0}, {120, 60});
    // Switched off while the parts are assigned, so that enabling and the first frame see a
    // complete switch.
    sw->SetActive(false);
    auto* bg = &sw->AddComponent<engine::Image>();
    engine::SceneObject* track = MakeRect("Track", sw, {0, 0}, {80, 40});
    engine::SceneObject* knob = MakeRect("Handle", track, {0, 0}, {40, 30});
    auto* knobImage = &knob->AddComponent<engine::Image>();
    // Without this the handle could take the tap meant for the switch object that carries
    // SliderButton.
    knobImage->set_raycastTarget(false);
    slider = &sw->AddComponent<SliderButton>();
    slider->BgImg = bg;
    slider->handleImg = knobImage;
    slider->BgHighlightedSprite = sprites[0].get();
    slider->BgPressedSprite = sprites[1].get();
    slider->handleHighlightedSprite = sprites[2].get();
    slider->handlePressedSprite = sprites[3].get();
    slider->handleParent = Rect(track);
    slider->handle = Rect(knob);
    slider->color = {0.5f, 0.6f, 0.7f, 1};
    slider->OnChange.AddListener([this] { ++changes; });
    sw->SetActive(true);
    host().Step(1);  // start
  }
  // Frames until the travel ends (at most 30).
  int FramesToArrive() {
    int frames = 0;
    while (slider->isMove && frames < 30) {
      host().Step(1);
      ++frames;
    }
    return frames;
  }

  std::vector<std::unique_ptr<engine::Sprite>> sprites;
  SliderButton* slider = nullptr;
  int changes = 0;
};

TEST_F(SliderButtonTest, ClickGlidesTheHandleToTheOtherEndInTenFramesEachWay) {
  EXPECT_FLOAT_EQ(slider->handleParentWidth, 200);
  EXPECT_FLOAT_EQ(slider->handlePosX, 40);
  EXPECT_FLOAT_EQ(slider->handlePosY, 30);

  ASSERT_TRUE(host().Tap("UIWindowRoot/Switch"));
  // The tap's own frames count towards the travel.
  int frames = FramesToArrive();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(slider->state(), SliderButton::handlerState::right);
  EXPECT_FLOAT_EQ(slider->value, 1);
  EXPECT_EQ(slider->BgImg->sprite(), sprites[1].get());
  EXPECT_EQ(slider->handleImg->sprite(), sprites[3].get());
  host().Step(1);
  EXPECT_EQ(slider->handle->anchoredPosition(), engine::Vec2(200, 0));
  EXPECT_LE(frames, 10);

  // Called directly, the click uses up no frame, so the travel can be counted exactly: ten steps
  // of 0.1 from 1 down to 0.
  slider->OnClick();
  EXPECT_EQ(FramesToArrive(), 10);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(slider->state(), SliderButton::handlerState::left);
  // Compared exactly: the end must be a true 0, without the small rest that ten float steps of 0.1
  // can leave.
  EXPECT_EQ(slider->value, 0);
  EXPECT_EQ(slider->BgImg->sprite(), sprites[0].get());
  EXPECT_EQ(slider->handle->anchoredPosition(), engine::Vec2(0, 0));

  slider->OnClick();
  EXPECT_EQ(FramesToArrive(), 10);
  EXPECT_EQ(slider->state(), SliderButton::handlerState::right);
}

TEST_F(SliderButtonTest, ASecondClickWhileTravellingKeepsTheDirectionAndChangesOnce) {
  slider->OnClick();
  host().Step(4);
  // After four frames value is 0.4. The second click neither turns the handle round nor restarts
  // it, so it runs on through the remaining six tenths to the right end and OnChange fires once.
  slider->OnClick();
  EXPECT_FLOAT_EQ(slider->value, 0.4f);
  FramesToArrive();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(slider->state(), SliderButton::handlerState::right);
  host().Step(5);
  EXPECT_EQ(changes, 1);

  // StartMove only steps, without starting the travel.
  slider->StartMove();
  EXPECT_FLOAT_EQ(slider->value, 0.9f);
  EXPECT_FALSE(slider->isMove);
}

TEST_F(SliderButtonTest, PressTintsOnlyWithLucency) {
  engine::PointerEventData e(engine::EventSystem::current());
  // First without lucency: the press leaves the colour alone. With it, the slider's colour is used
  // with its alpha replaced, 0.9 for the background and 0.95 for the handle; release brings the
  // alpha back to 1.
  slider->OnPointerDown(e);
  EXPECT_EQ(slider->BgImg->color(), engine::Color::white());
  slider->lucency = true;
  slider->OnPointerDown(e);
  EXPECT_EQ(slider->BgImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 0.9f));
  EXPECT_EQ(slider->handleImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 0.95f));
  slider->OnPointerUp(e);
  EXPECT_EQ(slider->BgImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 1));
  EXPECT_EQ(slider->handleImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 1));
}

// ---- InputControl ----

class InputControlTest : public UiFrameworkTest {
 protected:
  void Build(bool withShowButton) {
    panel = MakeRect("Login", RootObject(), {0, 0}, {400, 200});
    // The field is given text and the panel stays off until the links are set, so what the tests
    // find afterwards is the work of InputControl being enabled.
    panel->SetActive(false);
    engine::SceneObject* fieldObject = MakeRect("Password", panel, {0, 0}, {300, 50});
    fieldObject->AddComponent<engine::Image>();
    field = &fieldObject->AddComponent<engine::InputField>();
    field->m_Text = "secret";
    show = MakeRect("Show", panel, {180, 0}, {40, 40});
    hide = MakeRect("Hide", panel, {180, 0}, {40, 40});
    control = &panel->AddComponent<InputControl>();
    if (withShowButton) control->showPassWord = show;
    control->hidePassWord = hide;
    control->inputField = field;
    panel->SetActive(true);
  }
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* show = nullptr;
  engine::SceneObject* hide = nullptr;
  engine::InputField* field = nullptr;
  InputControl* control = nullptr;
};

TEST_F(InputControlTest, EnablingClearsAndMasksAndTheButtonsSwitchTheContentType) {
  Build(true);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->contentType(), engine::InputField::ContentType::Password);
  // Hide is the object seen while the text is masked and Show the one seen while it is readable;
  // here one is on and the other off.
  EXPECT_TRUE(hide->activeSelf());
  EXPECT_FALSE(show->activeSelf());
  EXPECT_TRUE(field->enabled());

  control->SetPassWordShow();
  EXPECT_EQ(field->contentType(), engine::InputField::ContentType::Standard);
  EXPECT_TRUE(show->activeSelf());
  EXPECT_FALSE(hide->activeSelf());

  field->set_text("abc");
  // Switching the panel off and on enables the control again, which must undo both the readable
  // type and the typed text.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->contentType(), engine::InputField::ContentType::Password);
}

TEST_F(InputControlTest, WithoutTheShowButtonTheTypeStaysButTheTextIsCleared) {
  Build(false);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->contentType(), engine::InputField::ContentType::Standard);
  // Even an explicit call leaves the type at Standard and Hide visible while showPassWord is
  // unset.
  control->SetPassWordHide();
  EXPECT_EQ(field->contentType(), engine::InputField::ContentType::Standard);
  EXPECT_TRUE(hide->activeSelf());
}

// ---- DeviceKeyboardAdapt ----

class KeyboardAdaptTest : public UiFrameworkTest {
 protected:
  void TearDown() override {
    // The platform is static and outlives a test. The Android cases do not set it themselves, so a
    // test that changes it must have it put back.
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    UiFrameworkTest::TearDown();
  }
  // A panel at (30, 20) holding a field whose centre is `fieldY` above the screen's bottom.
  void Build(float fieldY) {
    panelObject = MakeRect("Panel", RootObject(), {30, 20}, {600, 300});
    // Positions count from the screen's centre, 375 above the bottom of a 750 high screen: a
    // fieldY of 40 becomes -335.
    engine::SceneObject* fieldObject = MakeRect("Field", RootObject(), {0, fieldY - 375}, {300, 50});
    fieldObject->AddComponent<engine::Image>();
    field = &fieldObject->AddComponent<engine::InputField>();
    adapt = DeviceKeyboardAdapt::Create(panelObject, field);
    ASSERT_NE(adapt, nullptr);
    host().Step(1);  // start
  }
  void FakeKeyboard(int visibleFrameHeight) {
    engine::FakeJava& java = host().java();
    engine::JavaObject activity = java.NewObject("Activity");
    engine::JavaObject view = java.NewObject("PlayerView");
    engine::JavaObject frame = java.NewObject("Rect");
    // The answers form a chain: the player class gives the activity, the activity its view, the
    // view a rectangle, and the rectangle its height, where the test's figure comes out.
    java.SetStaticField(DeviceKeyboardAdapt::kPlayerClass, "currentActivity", activity);
    java.DefineMethod("Activity", "getPlayerView", [view](const engine::JavaObject&, const engine::JavaArgs&) {
      return engine::JavaValue(view);
    });
    java.DefineMethod("PlayerView", "getWindowVisibleDisplayFrame",
                      [frame](const engine::JavaObject&, const engine::JavaArgs&) { return engine::JavaValue(frame); });
    java.DefineMethod("Rect", "height", [visibleFrameHeight](const engine::JavaObject&, const engine::JavaArgs&) {
      return engine::JavaValue(int32_t{visibleFrameHeight});
    });
  }
  engine::Vec2 PanelPos() const { return Rect(panelObject)->anchoredPosition(); }

  engine::SceneObject* panelObject = nullptr;
  engine::InputField* field = nullptr;
  DeviceKeyboardAdapt* adapt = nullptr;
};

TEST_F(KeyboardAdaptTest, WithoutAKeyboardTheLiftIsTheMarginAboveTheFieldOnly) {
  engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
  Build(40);
  EXPECT_FLOAT_EQ(adapt->offsetY, 40);
  EXPECT_EQ(adapt->_adaptPanelOriginPos, engine::Vec2(30, 20));
  host().Step(2);
  EXPECT_EQ(PanelPos(), engine::Vec2(30, 20));  // not editing
  field->ActivateInputField();
  host().Step(1);
  // No keyboard counts as height 0, so the lift is 0 + 100 - 40 = 60, with 100 as the margin. The
  // panel is set to (0, 60), not moved by 60 from (30, 20); the end of editing restores the stored
  // origin.
  EXPECT_EQ(PanelPos(), engine::Vec2(0, 60));
  host().EndEdit();
  EXPECT_EQ(PanelPos(), engine::Vec2(30, 20));

  // A field higher than the margin is never lifted.
  Rect(&field->sceneObject())->set_anchoredPosition({0, 150 - 375});
  // offsetY still holds the old height of the field, so it is set by hand to match the new place.
  // 0 + 100 - 150 is below zero, and the panel stays.
  adapt->offsetY = 150;
  field->ActivateInputField();
  host().Step(2);
  EXPECT_EQ(PanelPos(), engine::Vec2(30, 20));
}

TEST_F(KeyboardAdaptTest, OnAndroidTheKeyboardIsTheScreenMinusTheVisibleFrame) {
  FakeKeyboard(450);  // 300 of 750 pixels covered
  Build(40);
  field->ActivateInputField();
  host().Step(1);
  EXPECT_EQ(PanelPos(), engine::Vec2(0, 360));  // 300 + 100 - 40
  EXPECT_TRUE(host().log().Contains("keyboard height=300 screen height=750"));
  host().EndEdit();
  EXPECT_EQ(PanelPos(), engine::Vec2(30, 20));
}

TEST_F(KeyboardAdaptTest, AnUnansweringBridgeCountsAsNoKeyboardAndIsLoggedOnce) {
  Build(40);  // Android, no player class behind the bridge
  field->ActivateInputField();
  // Three frames of editing give the component repeated occasions to ask the bridge, yet only one
  // warning is allowed.
  host().Step(3);
  EXPECT_EQ(PanelPos(), engine::Vec2(0, 60));
  int warnings = 0;
  for (const auto& e : host().log().entries())
    if (e.message.find("keyboard height unknown") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(DeviceKeyboardAdapt::Create(panelObject, nullptr), nullptr);
}

// ---- DragUI ----

TEST_F(UiFrameworkTest, DragUIFollowsThePointerInsideTheFourBounds) {
  // Bounds in screen pixels: top 600, bottom 100, left 200, right 900.
  struct Bound {
    const char* name;
    // Each object counts with one coordinate: y for Top and Down, x for Left and Right; the other
    // is left at 0.
    engine::Vec2 at;
  } bounds[] = {{"Top", {0, 600}}, {"Down", {0, 100}}, {"Left", {200, 0}}, {"Right", {900, 0}}};
  // The bound objects must exist before the component is added: _bound is already filled right
  // after AddComponent.
  for (const Bound& b : bounds) {
    engine::SceneObject& o = engine::SceneObject::Create(b.name);
    o.transform().set_position({b.at.x, b.at.y, 0});
  }
  engine::SceneObject* element = MakeRect("Knob", RootObject(), {0, 0}, {80, 80});
  element->AddComponent<engine::Image>();
  auto& drag = element->AddComponent<DragUI>();
  EXPECT_EQ(drag._bound, engine::Vec4(600, 100, 200, 900));

  const engine::Vec2 start = host().ScreenPointOf("UIWindowRoot/Knob");
  // The two axes are limited separately: x stops at 900 on the way to 1100 while y reaches 450,
  // which lies between 100 and 600.
  host().Drag(start, {1100, 450}, 0.5);
  EXPECT_NEAR(element->transform().position().x, 900, 1e-3);  // held at "Right"
  EXPECT_NEAR(element->transform().position().y, 450, 1e-3);  // still follows vertically
  // The second drag starts where the element was left, at (900, 450), since it has to press on it
  // again; y then stops at 100 on the way to 20.
  host().Drag({900, 450}, {500, 20}, 0.5);
  EXPECT_NEAR(element->transform().position().x, 500, 1e-3);
  EXPECT_NEAR(element->transform().position().y, 100, 1e-3);  // held at "Down"
}

TEST_F(UiFrameworkTest, DragUIWithoutItsBoundObjectsLogsAndDoesNotLimit) {
  engine::SceneObject* element = MakeRect("Loose", RootObject(), {0, 0}, {80, 80});
  element->AddComponent<engine::Image>();
  element->AddComponent<DragUI>();
  EXPECT_TRUE(host().log().Contains("DragUI: bound object not found: Top"));
  // This target lies beyond the limits used in the test above, x 1200 over 900 and y 700 over 600,
  // and is reached in full.
  host().Drag(host().ScreenPointOf("UIWindowRoot/Loose"), {1200, 700}, 0.5);
  EXPECT_NEAR(element->transform().position().x, 1200, 1e-3);
  EXPECT_NEAR(element->transform().position().y, 700, 1e-3);
}

}  // namespace Client::test
