// The plain button, the button recolouring, the click sound of UIButtonExtension
// from its resource package, the loaded-object lookup and UI construction
// helpers, and the window path constants.

#include <algorithm>
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/assets/AssetKinds.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "resource/AudioManager.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "resource/ResourceLoader.h"
#include "ui/ButtonTransitionGraphic.h"
#include "ui/PlainButtonExtension.h"
#include "ui/UIButtonExtension.h"
#include "ui/UIWindowType.h"

namespace Client::test {

namespace {

// A button of kind B, 200 x 80, `pos` from the screen centre, under the window root.
template <class B>
B* MakeButton(const std::string& name, engine::Vec2 pos = {0, 0}) {
  engine::SceneObject* o = ButtonExtensionBase::CreateUIObject(name, &WindowRoot::Current()->sceneObject());
  // The cast result is used unchecked, so CreateUIObject has to give the object a RectTransform.
  auto* rt = dynamic_cast<engine::RectTransform*>(&o->transform());
  rt->set_sizeDelta({200, 80});
  rt->set_anchoredPosition(pos);
  // The submit test reads the button's pressed and normal tints back from this Image.
  o->AddComponent<engine::Image>();
  return &o->AddComponent<B>();
}

// The plain button's events carry no pointer data, so these listeners take no argument, and
// entering is recorded too. The listeners hold this, so the probe has to stay in place while the
// button lives.
struct PlainProbe {
  std::vector<std::string> events;
  void Hook(PlainButtonExtension* b) {
    b->onDown().AddListener([this] { events.push_back("down"); });
    b->onUp().AddListener([this] { events.push_back("up"); });
    b->onEnter().AddListener([this] { events.push_back("enter"); });
    b->onExit().AddListener([this] { events.push_back("exit"); });
    b->onClick().AddListener([this] { events.push_back("click"); });
    b->onLongClick().AddListener([this] { events.push_back("long"); });
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// Builds a pointer event by hand, so that a test can call a handler directly with a chosen mouse
// button instead of going through the host's touch input.
engine::PointerEventData PointerWith(engine::PointerEventData::InputButton button) {
  engine::PointerEventData e(engine::EventSystem::current());
  e.set_button(button);
  return e;
}

// Compares each channel, alpha included, within 0.001, because a fade ends on computed floats. A
// channel of 0.5005 matches 0.5, while 0.502 does not.
bool Near(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
         std::abs(a.a - b.a) < 1e-3f;
}

}  // namespace

// ---- PlainButtonExtension ----

class PlainButtonTest : public UiFrameworkTest {
 protected:
  // Googletest builds a new fixture object for each test, so the button is new and the probe's
  // list starts empty.
  void SetUp() override {
    UiFrameworkTest::SetUp();
    button = MakeButton<PlainButtonExtension>("Plain");
    probe.Hook(button);
  }
  PlainButtonExtension* button = nullptr;
  PlainProbe probe;
  const std::string path = "UIWindowRoot/Plain";
};

TEST_F(PlainButtonTest, TapRaisesPlainEventsWithoutScaleOrSound) {
  host().Tap(host().ScreenPointOf(path));
  EXPECT_EQ(probe.events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  host().Advance(0.2);
  // The comparison is exact, without a tolerance, because no scale tween may have touched this
  // button at all.
  EXPECT_EQ(button->transform().localScale(), engine::Vec3(1, 1, 1));
  auto* audio = AudioManager::Singleton();
  // The audio manager may not exist when no sound has been asked for, so a null manager counts as
  // silence just as an empty list does.
  EXPECT_TRUE(audio == nullptr || audio->m_AudioList().empty());
}

TEST_F(PlainButtonTest, LongPressOnceOrRepeatedThenStillClicks) {
  host().LongPress(path, 1.7);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"enter", "down", "long", "up", "click", "exit"}));
  probe.events.clear();
  button->onLongContinue = true;
  host().LongPress(path, 3.2);
  EXPECT_EQ(probe.Count("long"), 2);
  // Repeating affects the long clicks alone: two of them in one press still end in a single click
  // at the release.
  EXPECT_EQ(probe.Count("click"), 1);
}

TEST_F(PlainButtonTest, RepeatedClicksAreNeverLockedAndDragOffGivesNoClick) {
  // The test lets no time pass between the taps, so any lock like canMoreTouchTime on
  // UIButtonExtension would swallow the second and third.
  for (int i = 0; i < 3; ++i) host().Tap(path);
  EXPECT_EQ(probe.Count("click"), 3);
  probe.events.clear();
  engine::Vec2 p = host().ScreenPointOf(path);
  host().Drag(p, p + engine::Vec2(400, 0), 0.3);
  EXPECT_EQ(probe.Count("exit"), 1);
  // The up still reaches the button that was pressed, although the pointer has left it by then;
  // the click needs the release to be over the button.
  EXPECT_EQ(probe.Count("up"), 1);
  EXPECT_EQ(probe.Count("click"), 0);
}

TEST_F(PlainButtonTest, NotInteractableIgnoresPressesAndClicks) {
  button->set_interactable(false);
  host().Tap(path);
  // Enter and exit are left out of the check, since this test is about presses and clicks alone.
  EXPECT_EQ(probe.Count("down"), 0);
  EXPECT_EQ(probe.Count("click"), 0);
}

TEST_F(PlainButtonTest, SubmitClicksAndShowsThePressedColoursForOneFade) {
  engine::BaseEventData e(engine::EventSystem::current());
  auto* image = button->sceneObject().GetComponent<engine::Image>();
  host().Step(1);
  // Submit is called directly, with no pointer involved, so the click is the one event expected:
  // no down or up goes with it.
  button->OnSubmit(e);
  EXPECT_EQ(probe.events, std::vector<std::string>{"click"});
  // No time has been advanced since the submit, so the pressed tint has to be in place at once and
  // not be faded in.
  EXPECT_TRUE(Near(image->canvasRendererColor(), button->colors().pressedColor));
  host().Advance(0.3);
  EXPECT_TRUE(Near(image->canvasRendererColor(), button->colors().normalColor));
  button->set_interactable(false);
  button->OnSubmit(e);
  // The count of 1 is the click from the first submit; the one made while not interactable adds
  // nothing.
  EXPECT_EQ(probe.Count("click"), 1);
}

TEST_F(PlainButtonTest, SecondaryPointerButtonsChangeNothingOnEitherButton) {
  auto* ext = MakeButton<UIButtonExtension>("Ext", {0, 200});
  int extDowns = 0;
  ext->onDown().AddListener([&](engine::PointerEventData&) { ++extDowns; });
  // The handlers are called directly with each button kind, so the buttons themselves have to turn
  // these events away.
  for (auto kind : {engine::PointerEventData::InputButton::Right, engine::PointerEventData::InputButton::Middle}) {
    auto e = PointerWith(kind);
    button->OnPointerDown(e);
    ext->OnPointerDown(e);
    EXPECT_FALSE(button->isDown());
    EXPECT_FALSE(ext->isDown());
    button->OnPointerClick(e);
    ext->OnPointerClick(e);
  }
  // A press wrongly taken by the extension button would have started its scale feedback, and this
  // time lets it show before the scale is compared with 1.
  host().Advance(0.2);
  EXPECT_TRUE(probe.events.empty());
  EXPECT_EQ(extDowns, 0);
  EXPECT_EQ(ext->transform().localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(PlainButtonTest, TextReadsTheChildTextElseTheFirstChild) {
  // text() gives a pointer, and null means that the button has no label.
  EXPECT_EQ(button->text(), nullptr);
  button->set_text("ignored");  // no label: nothing happens
  ButtonExtensionBase::CreateUIText("Label", "first", &button->sceneObject());
  ASSERT_NE(button->text(), nullptr);
  EXPECT_EQ(*button->text(), "first");
  ButtonExtensionBase::CreateUIText("Text", "named", &button->sceneObject());
  // A child named "Text" wins even though "Label" is the earlier child, so the lookup by name
  // comes before the fallback to the first child.
  EXPECT_EQ(*button->text(), "named");
  button->set_text("changed");
  // Writing follows the same choice as reading: the named child changes and "Label" keeps its
  // text.
  EXPECT_EQ(host().TextOf(path + "/Text"), "changed");
  EXPECT_EQ(host().TextOf(path + "/Label"), "first");
}

// ---- ButtonTransitionGraphic ----

class TransitionGraphicTest : public UiFrameworkTest {
 protected:
  // A button with two child pictures recoloured together, built while its
  // object is inactive so the entries are in place when the component is created.
  void Build(bool withEntries, bool transitionOnOwnObject) {
    holderObject = ButtonExtensionBase::CreateUIObject("Holder", &WindowRoot::Current()->sceneObject());
    holderObject->SetActive(false);
    dynamic_cast<engine::RectTransform*>(&holderObject->transform())->set_sizeDelta({200, 80});
    holderObject->AddComponent<engine::Image>();
    button = &holderObject->AddComponent<UIButtonExtension>();
    engine::ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.normalColor = {1, 1, 1, 1};
    colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    colors.fadeDuration = 0.1f;
    button->m_Colors = colors;
    button->onDown().AddListener([this](engine::PointerEventData&) { ++downs; });
    for (const char* name : {"Icon", "Label"}) {
      engine::SceneObject* child = ButtonExtensionBase::CreateUIObject(name, holderObject);
      graphics.push_back(&child->AddComponent<engine::Image>());
      // With raycasts off, a tap goes through the pictures to the holder, which carries the
      // button's own image.
      graphics.back()->set_raycastTarget(false);
    }
    // The component can sit on the button's object, where it finds the button itself, or on a
    // separate child, where the button has to be assigned to it.
    engine::SceneObject* transitionObject =
        transitionOnOwnObject ? holderObject : ButtonExtensionBase::CreateUIObject("Other", holderObject);
    transition = &transitionObject->AddComponent<ButtonTransitionGraphic>();
    if (!transitionOnOwnObject) transition->button = engine::Ref<engine::Selectable>(button);
    if (withEntries) {
      // The colours of an entry are press, default and disable, in that order, and an all-zero
      // colour means unset. The first entry leaves out its press colour, the second its default
      // and disable colours, so between them each kind of fallback is covered.
      transition->targetGraphics.push_back({graphics[0], {0, 0, 0, 0}, {0.9f, 0.9f, 0.9f, 1}, {0.1f, 0.1f, 0.1f, 1}});
      transition->targetGraphics.push_back({graphics[1], {1, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    }
    holderObject->SetActive(true);
  }

  UIButtonExtension* button = nullptr;
  ButtonTransitionGraphic* transition = nullptr;
  engine::SceneObject* holderObject = nullptr;
  std::vector<engine::Image*> graphics;
  int downs = 0;
};

TEST_F(TransitionGraphicTest, UnsetColoursComeFromTheButtonAndGraphicsFadeTogether) {
  Build(true, false);
  // This has to stop the test on failure, because the lines below index both entries.
  ASSERT_EQ(transition->targetGraphics.size(), 2u);
  EXPECT_EQ(transition->targetGraphics[0].pressColor, engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(transition->targetGraphics[1].defaultColor, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(transition->targetGraphics[1].disableColor, engine::Color(0.2f, 0.2f, 0.2f, 0.5f));
  EXPECT_FLOAT_EQ(transition->mDuration, 0.1f);

  auto e = PointerWith(engine::PointerEventData::InputButton::Left);
  transition->OnPointerDown(e);
  EXPECT_EQ(downs, 1);  // handed to the button on the other object
  // The fade takes 0.1 s, so after 0.2 s the colours have reached their end values.
  host().Advance(0.2);
  EXPECT_TRUE(Near(graphics[0]->canvasRendererColor(), {0.5f, 0.5f, 0.5f, 1}));
  // The second picture shows its own red, while the first shows the grey taken from the button:
  // one press, a different source for each entry.
  EXPECT_TRUE(Near(graphics[1]->canvasRendererColor(), {1, 0, 0, 1}));
  transition->OnPointerUp(e);
  EXPECT_FALSE(button->isDown());
  host().Advance(0.2);
  EXPECT_TRUE(Near(graphics[0]->canvasRendererColor(), {0.9f, 0.9f, 0.9f, 1}));

  transition->set_interactable(false);
  host().Advance(0.2);
  EXPECT_TRUE(Near(graphics[0]->canvasRendererColor(), {0.1f, 0.1f, 0.1f, 1}));
  // This entry had no disable colour of its own, so it fades to the button's, including the alpha
  // of 0.5.
  EXPECT_TRUE(Near(graphics[1]->canvasRendererColor(), {0.2f, 0.2f, 0.2f, 0.5f}));
  EXPECT_TRUE(button->interactable());  // the button's own state is left alone
  transition->OnPointerDown(e);
  EXPECT_EQ(downs, 1);  // not usable: nothing passed on
  host().Advance(0.2);
  // The ignored press must not start a fade either, so the picture keeps its disable colour.
  EXPECT_TRUE(Near(graphics[0]->canvasRendererColor(), {0.1f, 0.1f, 0.1f, 1}));
}

TEST_F(TransitionGraphicTest, OnTheButtonsOwnObjectAPressReachesTheButtonOnce) {
  Build(true, true);
  EXPECT_EQ(transition->button.get(), button);  // taken from its own object
  host().Tap(host().ScreenPointOf("UIWindowRoot/Holder"));
  // Button and recolouring component both receive the press here, as they share the object. If the
  // component also handed it on, as it does from another object, downs would be 2.
  EXPECT_EQ(downs, 1);
  host().Advance(0.2);
  EXPECT_TRUE(Near(graphics[0]->canvasRendererColor(), {0.9f, 0.9f, 0.9f, 1}));
}

TEST_F(TransitionGraphicTest, WithoutEntriesItRemovesItself) {
  Build(false, true);
  // A frame runs before the check, and only the recolouring component may be gone afterwards; the
  // button beside it stays.
  host().Step(1);
  EXPECT_EQ(holderObject->GetComponent<ButtonTransitionGraphic>(), nullptr);
  EXPECT_NE(holderObject->GetComponent<UIButtonExtension>(), nullptr);
}

// ---- UIButtonExtension's click sound, from its resource package ----

class ClickSoundTest : public UiFrameworkTest {
 protected:
  // The package and asset registries are singletons that outlive a test, so they are emptied
  // before Init; otherwise a package loaded earlier could make the clip findable too soon.
  void SetUp() override {
    UiFrameworkTest::SetUp();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    // The tests count playing sounds on the virtual mixer, so they cannot run with another audio
    // backend.
    mixer = dynamic_cast<engine::VirtualMixer*>(&engine::Audio::backend());
    ASSERT_NE(mixer, nullptr);
    RBundle::Singleton().Init();
  }
  // Clears the registries before the fixture itself is taken down, the reverse of the order in
  // SetUp.
  void TearDown() override {
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    UiFrameworkTest::TearDown();
  }
  void LoadUiSounds() {
    bool loaded = false;
    ResourceLoader::Singleton()->LoadDynamicBundles({BundleType::uiaudio}, [&] { loaded = true; });
    // Loading ends in a callback, so frames are run until it has set the flag. The flag is a local
    // held by reference, and the log is printed if the wait fails.
    ASSERT_TRUE(host().RunUntil([&] { return loaded; })) << host().log().Dump();
  }
  // Plays of the click sound so far (records stay until the main loop's Tick).
  static int ClickRecords() {
    int n = 0;
    for (const auto& info : AudioManager::Singleton()->m_AudioList())
      if (info.clipName == "commom_click") ++n;
    return n;
  }

  engine::VirtualMixer* mixer = nullptr;
};

TEST_F(ClickSoundTest, TapPlaysTheTableClickFromItsPackageAndTheLockKeepsTheSound) {
  // Finding nothing before the load shows that the clip found after it comes from the package.
  EXPECT_EQ(ButtonExtensionBase::findRes<engine::AudioClip>("commom_click"), nullptr);
  LoadUiSounds();
  engine::AudioClip* clip = ButtonExtensionBase::findRes<engine::AudioClip>("commom_click");
  ASSERT_NE(clip, nullptr);

  auto* button = MakeButton<UIButtonExtension>("Sounding");
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  button->canMoreTouchTime = 0.5f;
  ASSERT_TRUE(host().Tap("UIWindowRoot/Sounding"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ClickRecords(), 1);
  EXPECT_EQ(mixer->playingCount(), 1);
  const auto& records = AudioManager::Singleton()->m_AudioList();
  ASSERT_FALSE(records.empty());
  // The sound played must use the very clip object that the lookup returned, not a second copy of
  // it.
  EXPECT_EQ(records.back().audioSource->clip(), clip);

  // At once, the first click still sounding and the button still locked.
  ASSERT_GT(clip->length, 0.1f);
  ASSERT_TRUE(host().Tap("UIWindowRoot/Sounding"));  // locked: the sound plays, no click
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ClickRecords(), 2);
  // Both sounds are playing, so a new click sound does not cut off the one before it.
  EXPECT_EQ(mixer->playingCount(), 2);
  host().Advance(0.5);
  ASSERT_TRUE(host().Tap("UIWindowRoot/Sounding"));
  EXPECT_EQ(clicks, 2);
  // Each of the three taps left a record, but only two clicked: the sound does not depend on the
  // lock.
  EXPECT_EQ(ClickRecords(), 3);
}

TEST_F(ClickSoundTest, ButtonSoundsFollowTheirTypeAndAnUnknownTypeIsSkipped) {
  LoadUiSounds();
  auto* button = MakeButton<UIButtonExtension>("Quiet");
  // A value outside the known sound types: the click must still be raised, with no sound and no
  // record.
  button->clickAuidoType = static_cast<AUDIO_TYPE>(12345);
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  host().Tap("UIWindowRoot/Quiet");
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(AudioManager::Singleton() == nullptr || AudioManager::Singleton()->m_AudioList().empty());
  EXPECT_EQ(mixer->playingCount(), 0);

  button->clickAuidoType = AUDIO_TYPE::CAN_USE_BTN;
  host().Tap("UIWindowRoot/Quiet");
  // Exactly one record also confirms that the earlier tap with the unknown type left none behind.
  ASSERT_EQ(AudioManager::Singleton()->m_AudioList().size(), 1u);
  EXPECT_EQ(AudioManager::Singleton()->m_AudioList().front().clipName, "can_use_btn");
}

// ---- lookup and construction helpers ----

TEST_F(UiFrameworkTest, FindResFindsInactiveObjectsAndComponentsByObjectName) {
  engine::SceneObject* hidden = ButtonExtensionBase::CreateUIText("Hidden", "x", &WindowRoot::Current()->sceneObject());
  hidden->SetActive(false);
  EXPECT_EQ(ButtonExtensionBase::findRes<engine::SceneObject>("Hidden"), hidden);
  // A component is found by the name of the object that carries it, and the helper can be reached
  // through either button class.
  EXPECT_EQ(PlainButtonExtension::findRes<engine::Text>("Hidden"), hidden->GetComponent<engine::Text>());
  // The name alone is not enough: the object exists but has no Image, so the result is null.
  EXPECT_EQ(ButtonExtensionBase::findRes<engine::Image>("Hidden"), nullptr);
  EXPECT_EQ(ButtonExtensionBase::findRes<engine::SceneObject>("NoSuchObject"), nullptr);
  EXPECT_EQ(ButtonExtensionBase::findRes<engine::Sprite>("NoSuchSprite"), nullptr);
}

TEST_F(UiFrameworkTest, ConstructionHelpersBuildCanvasTextAndLayers) {
  engine::SceneObject* canvas = UIButtonExtension::CreateNewUI();
  EXPECT_EQ(canvas->name(), "Canvas");
  EXPECT_EQ(canvas->layer(), engine::Layers::NameToLayer("UI"));
  ASSERT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_NE(canvas->GetComponent<engine::CanvasScaler>(), nullptr);
  EXPECT_NE(canvas->GetComponent<engine::GraphicRaycaster>(), nullptr);

  engine::SceneObject* root = ButtonExtensionBase::CreateUIElementRoot("Panel", 300, 120);
  auto* rootRt = dynamic_cast<engine::RectTransform*>(&root->transform());
  ASSERT_NE(rootRt, nullptr);
  EXPECT_EQ(rootRt->sizeDelta(), engine::Vec2(300, 120));
  // A new element root hangs under nothing until SetParentAndAlign places it.
  EXPECT_EQ(root->transform().parent(), nullptr);

  engine::SceneObject* text = ButtonExtensionBase::CreateUIText("Caption", "Hello", root);
  auto* label = text->GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Hello");
  EXPECT_EQ(label->alignment(), engine::TextAnchor::MiddleCenter);
  // 0.19607843 is 50/255, a dark grey, compared with a tolerance because it is a rounded fraction.
  EXPECT_NEAR(label->color().r, 0.19607843f, 1e-6);
  EXPECT_NEAR(label->color().b, 0.19607843f, 1e-6);
  EXPECT_EQ(label->color().a, 1);
  auto* rt = dynamic_cast<engine::RectTransform*>(&text->transform());
  EXPECT_EQ(rt->anchorMin(), engine::Vec2(0, 0));
  EXPECT_EQ(rt->anchorMax(), engine::Vec2(1, 1));
  EXPECT_EQ(rt->sizeDelta(), engine::Vec2(0, 0));
  // Anchors from (0, 0) to (1, 1) with a zero sizeDelta stretch the text over its parent, so its
  // rect equals the panel's 300 x 120.
  EXPECT_EQ(rt->rect().size(), engine::Vec2(300, 120));

  // The panel and everything under it take the canvas's layer.
  root->transform().set_localPosition({50, 0, 0});
  ButtonExtensionBase::SetParentAndAlign(root, canvas);
  EXPECT_EQ(root->transform().parent(), &canvas->transform());
  // The local position is carried over unchanged, so 50 now counts from the canvas.
  EXPECT_EQ(root->transform().localPosition().x, 50);
  EXPECT_EQ(root->layer(), canvas->layer());
  EXPECT_EQ(text->layer(), canvas->layer());
  ButtonExtensionBase::SetParentAndAlign(text, nullptr);  // no parent: nothing
  // The text was already under the panel, and a null parent must leave it there instead of
  // detaching it.
  EXPECT_EQ(text->transform().parent(), &root->transform());
}

TEST(UIWindowTypeTest, PathsAreFolderPlusTemplateName) {
  // The constants are C strings, so their characters are compared; EXPECT_EQ would compare the
  // pointers.
  EXPECT_STREQ(UIWindowType::UI_CODING_WINDOW, "Kelmarks/UI/Game/UICodingWindow");
  EXPECT_STREQ(UIWindowType::UI_WEB_IDE_PANEL, "Kelmarks/UI/Main/WebIDEPanel");
  EXPECT_STREQ(UIWindowType::UI_SHOW_PURCHASE_COURSE, "Kelmarks/UI/Main/Alert/PurchaseCourse/AlertPurchaseCourse");
  EXPECT_STREQ(UIWindowType::UI_TITLE_BAR_PANEL, "Kelmarks/UI/Main/PlayerInfo/UITitleBarPanel");
  EXPECT_STREQ(UIWindowType::UI_DIY_BOX_PANEL, "Kelmarks/UI/Main/DIYClass/DIYDialogBox");
  // The folder constant has to end in a slash for this to work. It is made a std::string first
  // because two C strings cannot be joined with +.
  EXPECT_EQ(std::string(UIWindowType::COMMON_PATH) + "Toast", "Kelmarks/UI/Common/Toast");
}

TEST_F(UiFrameworkTest, CommonAndLoadingWindowPathsOpenTheirTemplates) {
  for (const char* path : {UIWindowType::UI_LOADER_PANEL, UIWindowType::UI_NET_LOADER,
                           UIWindowType::UI_RESOURCELOAD_PANEL}) {
    // The path is printed on failure, as the loop would otherwise not tell which window has no
    // template.
    EXPECT_NE(UIManager::Singleton().AddWindow(path, true), nullptr) << path;
  }
}

}  // namespace Client::test
