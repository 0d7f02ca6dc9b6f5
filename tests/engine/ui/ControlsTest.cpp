/*
 * Checks buttons, toggles and input fields by driving them as a player would, with taps, keys and
 * typed text, and reading back state and listener calls. Controls are built under the fixture's
 * canvas with MakeRect, stepped for a frame or two, and then addressed by a path such as
 * "Canvas/btn". The host delivers input and runs the frames in which the controls react. The last
 * test has listeners destroy their own control in the middle of an event.
 */
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::test {
namespace {

TEST_F(UiTest, ButtonListenersAndInteractable) {
  SceneObject& o = MakeRect("btn", canvasObject_->transform(), {}, {100, 60});
  o.AddComponent<Image>();
  auto& b = o.AddComponent<Button>();
  std::vector<std::string> calls;
  b.onClick().AddPersistentListener([&] { calls.push_back("bound"); });
  b.onClick().AddListener([&] { calls.push_back("code"); });
  host_->Step(1);
  host_->Tap("Canvas/btn");
  EXPECT_EQ(calls, (std::vector<std::string>{"bound", "code"}));
  // Drops only the listeners added with AddListener. The persistent one stays, so the next tap
  // still logs "bound".
  b.onClick().RemoveAllListeners();
  calls.clear();
  host_->Tap("Canvas/btn");
  EXPECT_EQ(calls, (std::vector<std::string>{"bound"}));
  b.set_interactable(false);
  calls.clear();
  host_->Tap("Canvas/btn");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(UiTest, ButtonTintFollowsItsStateAndSubmitClicksTheSelectedOne) {
  SceneObject& o = MakeRect("btn", canvasObject_->transform(), {}, {100, 60});
  auto& image = o.AddComponent<Image>();
  auto& b = o.AddComponent<Button>();
  auto& trigger = o.AddComponent<EventTrigger>();
  std::vector<std::string> calls;
  b.onClick().AddListener([&] { calls.push_back("click"); });
  EventTrigger::Entry entry;
  entry.eventID = EventTriggerType::PointerDown;
  entry.callback.AddListener([&](BaseEventData&) { calls.push_back("trigger down"); });
  trigger.triggers().push_back(std::move(entry));
  host_->Step(1);
  const ColorBlock colors = b.colors();
  auto tint = [&] { return image.canvasRendererColor(); };

  // Held down: the pressed tint after the fade (real time).
  auto& input = *dynamic_cast<ScriptedInput*>(Input::source());
  input.TouchBegin(0, host_->ScreenPointOf("Canvas/btn"));
  // The tint fades over time instead of jumping; 0.3 s is enough for it to arrive, and an earlier
  // check would see a mix of two colours.
  host_->Advance(0.3);
  EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(tint(), colors.pressedColor);
  input.TouchEnd(0, host_->ScreenPointOf("Canvas/btn"));
  host_->Advance(0.3);
  // The trigger hears the press and the button clicks only on release. Both sit on the same
  // object, and neither keeps the event from the other.
  EXPECT_EQ(calls, (std::vector<std::string>{"trigger down", "click"}));
  EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Selected);
  EXPECT_EQ(tint(), colors.selectedColor);

  // The selected button takes the submit key as a click.
  host_->Key(KeyCode::Return);
  // Only one call is added: submitting clicks the button but sends no pointer press, so the
  // trigger stays quiet.
  EXPECT_EQ(calls.size(), 3u);

  b.set_interactable(false);
  host_->Advance(0.3);
  EXPECT_EQ(tint(), colors.disabledColor);
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  SceneObject& g = MakeRect("group", canvasObject_->transform(), {}, {400, 100});
  auto& group = g.AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    SceneObject& t = MakeRect("t" + std::to_string(i), g.transform(), {-120.0f + i * 120, 0}, {100, 100});
    t.AddComponent<Image>();
    auto& toggle = t.AddComponent<Toggle>();
    toggle.set_group(&group);
    toggles.push_back(&toggle);
  }
  host_->Step(2);
  // No toggle has been tapped or set by the test, yet after these frames the first one of the
  // group is on.
  EXPECT_TRUE(toggles[0]->isOn());
  std::vector<std::string> changes;
  // Added only now, so that settling the group's first state does not count as a change.
  toggles[0]->onValueChanged().AddListener([&](bool on) { changes.push_back(on ? "0 on" : "0 off"); });
  host_->Tap("Canvas/group/t2");
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  // Tapping t2 makes the group switch t0 off, and that toggle's own listener hears about it with
  // `false`.
  EXPECT_EQ(changes, (std::vector<std::string>{"0 off"}));
  host_->Tap("Canvas/group/t2");  // switching the only one off is not allowed
  EXPECT_TRUE(toggles[2]->isOn());
  // Silent for listeners, but the group rule still holds: toggle 2 goes off. The log hears only
  // toggle 0, which was off already, so it keeps its single entry.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_TRUE(changes.size() == 1);
}

TEST_F(UiTest, InputFieldTypingLimitPasswordAndEndEdit) {
  SceneObject& o = MakeRect("field", canvasObject_->transform(), {}, {300, 60});
  o.AddComponent<Image>();
  // No call here hands the two Text children to the field, yet the checks below read the field's
  // text from `label` and its empty state from `ph`.
  auto& label = MakeRect("Text", o.transform(), {}, {300, 60}).AddComponent<Text>();
  auto& ph = MakeRect("Placeholder", o.transform(), {}, {300, 60}).AddComponent<Text>();
  // Both texts cover the whole field. With their raycast target off they do not catch the tap
  // meant for the field.
  label.set_raycastTarget(false);
  ph.set_raycastTarget(false);
  auto& field = o.AddComponent<InputField>();
  field.set_characterLimit(5);
  std::vector<std::string> changed, ended;
  field.onValueChanged().AddListener([&](const std::string& s) { changed.push_back(s); });
  field.onEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });
  host_->Step(1);
  EXPECT_TRUE(ph.enabled());
  host_->Tap("Canvas/field");
  EXPECT_TRUE(field.isFocused());
  host_->Type("你好abcdef");
  // The limit counts characters, not bytes: two Chinese characters and "abc" make 5, though they
  // take 9 bytes in UTF-8. The rest, "def", is dropped.
  EXPECT_EQ(field.text(), "你好abc");
  EXPECT_EQ(host_->TextOf("Canvas/field"), "你好abc");
  EXPECT_FALSE(ph.enabled());
  host_->Key(KeyCode::Backspace);
  EXPECT_EQ(field.text(), "你好ab");
  field.set_contentType(InputField::ContentType::Password);
  // One star for each of the four characters, so a mask built from bytes would come out too long.
  EXPECT_EQ(label.text(), "****");
  host_->EndEdit();
  EXPECT_FALSE(field.isFocused());
  // The listener gets the real text, not the stars that the label shows.
  EXPECT_EQ(ended, (std::vector<std::string>{"你好ab"}));
  EXPECT_EQ(changed.back(), "你好ab");
  // Escape cancels back to the text before the edit.
  host_->Tap("Canvas/field");
  host_->Type("x");
  host_->Key(KeyCode::Escape);
  EXPECT_EQ(field.text(), "你好ab");
  // Would hold the added "x" if the cancelled text were reported.
  EXPECT_EQ(ended.back(), "你好ab");
}

TEST_F(UiTest, AControlWhoseListenerDestroysItAtOnceIsLeftAlone) {
  // A dialog's OK button or name field that closes the dialog at once.
  {
    SceneObject& o = MakeRect("btn", canvasObject_->transform(), {}, {100, 60});
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    int clicks = 0;
    // The button holds this listener, so destroying `o` can free the lambda while it runs. The
    // count is therefore raised first, and nothing is touched after the destruction.
    b.onClick().AddListener([&] {
      ++clicks;
      DestroyImmediate(o);
    });
    host_->Step(1);
    EventSystem::current()->SetSelectedGameObject(&o);
    host_->Key(KeyCode::Return);  // submit
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(host_->Find("Canvas/btn"), nullptr);
  }
  {
    SceneObject& o = MakeRect("field", canvasObject_->transform(), {}, {300, 60});
    o.AddComponent<Image>();
    auto& field = o.AddComponent<InputField>();
    int changes = 0;
    field.onValueChanged().AddListener([&](const std::string&) {
      ++changes;
      DestroyImmediate(o);
    });
    host_->Step(1);
    host_->Tap("Canvas/field");
    // The first change already destroys the field, so the line end that follows finds no field to
    // act on.
    host_->Type("ok\n");  // the value changes, then the line ends
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(host_->Find("Canvas/field"), nullptr);
  }
  {
    SceneObject& o = MakeRect("name", canvasObject_->transform(), {}, {300, 60});
    o.AddComponent<Image>();
    auto& field = o.AddComponent<InputField>();
    field.onEndEdit().AddListener([&](const std::string&) { DestroyImmediate(o); });
    host_->Step(1);
    host_->Tap("Canvas/name");
    host_->EndEdit();  // the selection moves away
    EXPECT_EQ(host_->Find("Canvas/name"), nullptr);
  }
  // The controls above were selected or being edited when they went. The selection has to read as
  // empty rather than point to a destroyed object.
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
  {
    // Leaving a tab closes the whole tab bar at once.
    SceneObject& g = MakeRect("tabs", canvasObject_->transform(), {}, {400, 100});
    auto& group = g.AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    for (int i = 0; i < 2; ++i) {
      SceneObject& t = MakeRect("t" + std::to_string(i), g.transform(), {-100.0f + i * 200, 0}, {100, 100});
      t.AddComponent<Image>();
      tabs.push_back(&t.AddComponent<Toggle>());
      tabs.back()->set_group(&group);
    }
    host_->Step(2);
    // Tapping t1 makes the group switch t0 off, and this listener then destroys the group and both
    // tabs while t1 is still handling its tap. The test on `on` limits it to the moment the tab is
    // left.
    tabs[0]->onValueChanged().AddListener([&](bool on) {
      if (!on) DestroyImmediate(g);
    });
    host_->Tap("Canvas/tabs/t1");
    EXPECT_EQ(host_->Find("Canvas/tabs"), nullptr);
  }
}

}  // namespace
}  // namespace engine::test
