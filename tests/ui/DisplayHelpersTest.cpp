// The shared display helpers: scale figures, the window utilities (text
// shortening, pictures by type, growth-number checks, head pictures), the
// image-effect material, rounded corners, the full-screen fade and the
// self-hiding countdown.

#include <memory>
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "config/data/GameData.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Resources.h"
#include "engine/device/Screen.h"
#include "engine/fakes/FakeHttp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "resource/RTexture.h"
#include "resource/StringHashCode.h"
#include "ui/AutoHide.h"
#include "ui/Fader.h"
#include "ui/ResolutionUtils.h"
#include "ui/Rounded.h"
#include "ui/Toast.h"
#include "ui/UIExtend.h"
#include "ui/UITools.h"
#include "ui/UITrainPanel.h"

namespace Client::test {

namespace {

// The picture tests compare these pointers, so they count on two loads of one name giving the same
// sprite. An equality would also hold if both sides were null, which is why a few names are
// checked against null as well.
engine::Sprite* Texture(const std::string& name) { return RTexture::LoadSprite("Kelmarks/Textures/" + name); }

// The object is made active and switched off afterwards, so with active = false a test can add
// components and fill in their fields first; SetActive(true) or a call on the component then
// starts them with those values.
engine::SceneObject* UiObject(const std::string& name, bool active = true) {
  engine::SceneObject* o = ButtonExtensionBase::CreateUIObject(name, &WindowRoot::Current()->sceneObject());
  if (!active) o->SetActive(false);
  return o;
}

}  // namespace

using DisplayHelpersTest = UiFrameworkTest;

TEST_F(DisplayHelpersTest, ScaleFactorEqualsTheRootCanvasScaler) {
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1334, 750}, {1920, 1080}, {2048, 1536}}) {
    host().SetScreen(w, h);
    host().Step(1);
    engine::Canvas* canvas = WindowRoot::Current()->canvas.get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_NEAR(ResolutionUtils::scaleFactor(), canvas->scaleFactor(), 1e-5) << w << "x" << h;
    // The expected value is taken against the reference height: on a 1536 pixel high screen it is
    // 750 / 1536, about 0.488, times matchWidthOrHeight.
    EXPECT_NEAR(ResolutionUtils::ScalerResolutionY(),
                ResolutionUtils::matchWidthOrHeight() * ResolutionUtils::ReferenceHeight() / static_cast<float>(h), 1e-6);
  }
  EXPECT_FLOAT_EQ(ResolutionUtils::ReferenceWidth(), 1334);
  EXPECT_FLOAT_EQ(ResolutionUtils::ReferenceHeight(), 750);
}

TEST_F(DisplayHelpersTest, ScreenCanDarkenSetsTheSleepSetting) {
  ResolutionUtils::set_ScreenCanDarken(false);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  ResolutionUtils::set_ScreenCanDarken(true);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
}

TEST_F(DisplayHelpersTest, TextsAndAddresses) {
  // The limit is twice `length`, counted in units where a plain letter is 1 and an ideograph 2;
  // text within it comes back without dots. For 一二三 with length 2 the sums run 2, 4, 6: 6 passes
  // the limit of 4, so two ideographs stay.
  struct Cut {
    std::string text;
    int length;
    std::string expected;
  };
  const std::vector<Cut> cuts{
      {"abcdefgh", 3, "abcdef..."},     // the seventh letter makes the sum 7 > 6
      {"abcdef", 3, "abcdef"},          // 6 is not more than 6
      {"abc", 3, "abc"},                // no more units than the length
      {"一二三", 2, "一二..."},          // ideographs count 2
      {"ab中文cd", 3, "ab中文..."},      // mixed: c makes 7 > 6
      {"中a中a中", 4, "中a中a中"},       // 8 never passes 8
      {"a\xF0\x9F\x98\x80" "b", 1, "a..."},  // the cut would split the emoji's surrogate pair: left out whole
      {"", 0, ""},
  };
  for (const Cut& c : cuts) EXPECT_EQ(UITools::CutUotStr(c.text, c.length), c.expected) << c.text << " / " << c.length;

  // The loose test that web-page opening relies on: "http" anywhere counts.
  for (auto [url, expected] : std::vector<std::pair<std::string, bool>>{
           {"", false}, {"ftp://files.example", false}, {"https://a.example", true}, {"http://a", true},
           {"file:///sdcard/myhttpdoc", true}}) {
    EXPECT_EQ(UITools::IsURLHttpsOrHttp(url), expected) << url;
  }
}

TEST_F(DisplayHelpersTest, PicturesByTypeLevelAndGrade) {
  // Levels outside the medals are pulled to the nearest one: 0 and -2 give picture 1, 9 gives
  // picture 6, while 3 keeps its own number.
  EXPECT_EQ(UITools::GetAbilityIconSpriteByLevel(0), Texture("UI_medal_1"));
  EXPECT_EQ(UITools::GetAbilityIconSpriteByLevel(3), Texture("UI_medal_3"));
  EXPECT_EQ(UITools::GetAbilityIconSpriteByLevel(9), Texture("UI_medal_6"));
  EXPECT_EQ(UITools::GetLightAbilityIconByLevel(-2), Texture("UI_medal_light_1"));
  EXPECT_EQ(UITools::GetGraDeImageByType("s"), Texture("ui_grade_S"));
  EXPECT_EQ(UITools::GetRewardImageByType(REWARDITEMTYPE::LIFE), Texture("ui_item_rewad_sgin_2"));
  EXPECT_EQ(UITools::GetRewardLightImageByType(REWARDITEMTYPE::TUTORIAL), Texture("ui_item_rewad_light_4"));
  EXPECT_EQ(UITools::GetSystemRewardImageByType(REWARDITEMTYPE::COIN), Texture("ui_item_rewad_sys_1"));
  EXPECT_NE(Texture("UI_medal_3"), nullptr);
  EXPECT_NE(Texture("ui_grade_S"), nullptr);
  EXPECT_NE(Texture("UI_medal_3"), Texture("UI_medal_6"));

  auto& image = UiObject("Tinted")->AddComponent<engine::Image>();
  // 9 tints, with green at 0xD3 = 211, so 211 / 255 or about 0.827; 12 has no tint and must put
  // white back over the colour left by 9.
  UITools::SetImgColor(&image, 9);
  EXPECT_NEAR(image.color().g, 0xD3 / 255.0f, 1e-6);
  UITools::SetImgColor(&image, 12);
  EXPECT_EQ(image.color(), engine::Color::white());
  UITools::SetImgColor(nullptr, 1);
}

TEST_F(DisplayHelpersTest, CheckEnoughForEachType) {
  // The three stocks are set here because the growth data is shared: 5 coins, 1 life, 2 cards. A
  // need equal to the stock is enough, so each of these types is asked once at its stock and once
  // at one more.
  auto& growth = GameData::growthNumData();
  growth.set_GoldCoins(5);
  growth.set_LifeCount(1);
  growth.set_LearningCard(2);
  auto toasts = [] { return Toast::Singleton() ? Toast::Singleton()->toastDatas.size() : 0u; };

  const size_t before = toasts();
  EXPECT_EQ(UITools::CheckEnough(GROWTHTYPE::LEARNINGCARD, 3), UITools::RESULT::LACK);
  EXPECT_EQ(toasts(), before) << "cards say nothing";
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UITools::kCardExchangePanel));
  EXPECT_EQ(UITools::CheckEnough(GROWTHTYPE::LEARNINGCARD, 2), UITools::RESULT::OK);

  EXPECT_EQ(UITools::CheckEnough(GROWTHTYPE::GOLDCOINS, 5), UITools::RESULT::OK);
  EXPECT_EQ(UITools::CheckEnough(GROWTHTYPE::GOLDCOINS, 6), UITools::RESULT::LACK);
  ASSERT_EQ(toasts(), before + 1);
  EXPECT_EQ(Toast::Singleton()->toastDatas.front()->m_sText, "Brinnel币不足，赶紧闯关赚取吧！");

  EXPECT_EQ(UITools::CheckEnough(GROWTHTYPE::LIFECOUNT, 1), UITools::RESULT::OK);
  EXPECT_FALSE(UIManager::Singleton().GetWindowActive(UITools::kCardExchangePanel));
  // Short of lives: the card exchange window is asked for (the window itself
  // comes with the purchases, whose types these tests do not register).
  const std::string asked = "ShowWindow path=" + std::string(UITools::kCardExchangePanel);
  auto askedCount = [&] {
    const std::string log = host().log().Dump();
    size_t n = 0;
    for (size_t at = log.find(asked); at != std::string::npos; at = log.find(asked, at + 1)) ++n;
    return n;
  };
  const size_t askedBefore = askedCount();
  EXPECT_EQ(UITools::CheckEnough(GROWTHTYPE::LIFECOUNT, 2), UITools::RESULT::LACK);
  EXPECT_EQ(askedCount(), askedBefore + 1);
  // The count still stands at the one message for coins: a lack of lives asks for the window
  // instead of showing a toast.
  EXPECT_EQ(toasts(), before + 1);

  EXPECT_EQ(UITools::CheckEnough(GROWTHTYPE::ABILITY, 1000), UITools::RESULT::OK);
}

TEST_F(DisplayHelpersTest, AddListenerAndVoiceKeepsOnlyTheNewListener) {
  auto& button = UiObject("Btn")->AddComponent<UIButtonExtension>();
  int old = 0, fresh = 0;
  // This listener is there to be dropped: AddListenerAndVoice replaces what the button had, so one
  // Invoke leaves old at 0 and brings fresh to 1. Had it only added, both would be 1.
  button.onClick().AddListener([&] { ++old; });
  UITools::AddListenerAndVoice(&button, [&] { ++fresh; });
  button.onClick().Invoke();
  EXPECT_EQ(old, 0);
  EXPECT_EQ(fresh, 1);
  UITools::AddListenerAndVoice(nullptr, [] {});
}

// The member `host` hides the host() of the base fixture inside these tests, so they reach the
// test host through host_.
class HeadPictureTest : public UiFrameworkTest {
 protected:
  void SetUp() override {
    UiFrameworkTest::SetUp();
    // The picture cache belongs to the shared player data and outlives one test; a picture left in
    // it could be shown without the request that another test looks for.
    GameData::playerInfoData().ClearHeadImages();
    host = &UiObject("Host")->AddComponent<UIButtonExtension>();
    image = &UiObject("Head")->AddComponent<engine::Image>();
    fallback = &UiObject("Default")->AddComponent<engine::Image>();
    image->sceneObject().SetActive(false);
  }
  void TearDown() override {
    GameData::playerInfoData().ClearHeadImages();
    UiFrameworkTest::TearDown();
  }
  engine::SceneBehaviour* host = nullptr;
  engine::Image* image = nullptr;
  engine::Image* fallback = nullptr;
};

TEST_F(HeadPictureTest, EmptyUrlShowsTheDefaultWithoutARequest) {
  UITools::SetHeadImgByURL("", image, host, fallback, "default_head");
  EXPECT_EQ(image->sprite(), Texture("default_head"));
  EXPECT_TRUE(image->sceneObject().activeSelf());
  host_->Step(3);
  EXPECT_TRUE(host_->http().requests().empty());
}

TEST_F(HeadPictureTest, CachedPictureShowsAtOnce) {
  const std::string url = "https://cdn.example/head/7.png";
  auto tex = std::make_unique<engine::Texture2D>();
  // The cache is keyed by the hash code of the URL, so the entry must be stored under the code
  // that the lookup computes. The texture is moved into the sprite, which owns it from then on.
  GameData::playerInfoData().SetHeadImage(StringHashCode(url), engine::Sprite::CreateOwning(std::move(tex)));
  UITools::SetHeadImgByURL(url, image, host, fallback, "default_head");
  EXPECT_EQ(image->sprite(), GameData::playerInfoData().GetHeadImage(StringHashCode(url)));
  EXPECT_TRUE(image->sceneObject().activeSelf());
  EXPECT_FALSE(fallback->sceneObject().activeSelf());
  EXPECT_TRUE(host_->http().requests().empty());
}

TEST_F(HeadPictureTest, FailedDownloadShowsTheDefaultWithBothImages) {
  const std::string url = "https://cdn.example/head/missing.png";
  host_->http().FailWith(url, "connection refused");
  UITools::SetHeadImgByURL(url, image, host, fallback, "default_head");
  // The image has no sprite at the start, so the first one it gets ends the wait, whichever it is;
  // the next line tells whether it is the default.
  ASSERT_TRUE(host_->RunUntil([&] { return image->sprite() != nullptr; }, 2.0)) << host_->log().Dump();
  EXPECT_EQ(image->sprite(), Texture("default_head"));
  EXPECT_TRUE(image->sceneObject().activeSelf());
  EXPECT_TRUE(fallback->sceneObject().activeSelf());
  EXPECT_EQ(host_->http().CountFor(url), 1);
}

TEST_F(DisplayHelpersTest, ImageEffectMaterial) {
  auto& image = UiObject("Effect")->AddComponent<engine::Image>();
  UIExtend::SetSaturation(&image, 0.5f);  // the default material: nothing to write into
  UIExtend::CloneSelfMaterial(&image);
  auto* first = dynamic_cast<engine::Material*>(image.material());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "cloneMatEffect");
  ASSERT_TRUE(first->shader);
  EXPECT_EQ(first->shader.get(), engine::Resources::Load<engine::Shader>(UIExtend::kShader));
  UIExtend::CloneSelfMaterial(&image);
  EXPECT_EQ(image.material(), first) << "a second call makes no second copy";

  struct Case {
    // Each setter is checked through the property it writes. Tone intensity is held to -1 to 1 and
    // saturation to 0 to 1, so 5 becomes 1 and -1 becomes 0; contrast is not cut in this way, and
    // 7 goes through unchanged.
    void (*set)(engine::Image*, float);
    const char* property;
    float in, out;
  };
  for (const Case& c : std::vector<Case>{{UIExtend::SetToneIntensity, "_ToneIntensity", 5, 1},
                                         {UIExtend::SetToneIntensity, "_ToneIntensity", -3, -1},
                                         {UIExtend::SetToneIntensity, "_ToneIntensity", 0.25f, 0.25f},
                                         {UIExtend::SetSaturation, "_Saturation", 2, 1},
                                         {UIExtend::SetSaturation, "_Saturation", -1, 0},
                                         {UIExtend::setContrast, "_Contrast", 7, 7}}) {
    c.set(&image, c.in);
    EXPECT_FLOAT_EQ(first->GetFloat(c.property), c.out) << c.property << " " << c.in;
  }
  UIExtend::SetToneColor(&image, {1, 0, 0, 1});
  EXPECT_EQ(first->GetColor("_ToneColor"), engine::Color(1, 0, 0, 1));
  // The loop left tone intensity 0.25, saturation 0 and contrast 7, and the colour is red, so each
  // of the four values has to change to reach its default.
  UIExtend::ResetDefaultImageEffect(&image);
  EXPECT_FLOAT_EQ(first->GetFloat("_ToneIntensity"), 0);
  EXPECT_FLOAT_EQ(first->GetFloat("_Contrast"), 1);
  EXPECT_FLOAT_EQ(first->GetFloat("_Saturation"), 1);
  EXPECT_EQ(first->GetColor("_ToneColor"), engine::Color::white());
  UIExtend::CloneSelfMaterial(nullptr);
  UIExtend::SetSaturation(nullptr, 1);
}

TEST_F(DisplayHelpersTest, RoundedSetsThePictureSizeOnCreateEnableAndFocus) {
  // Built switched off so that size, radius and shader are in place before the component is first
  // enabled; SetActive(true) then gives the first refresh.
  engine::SceneObject* o = UiObject("Rounded", false);
  dynamic_cast<engine::RectTransform*>(&o->transform())->set_sizeDelta({120, 80});
  auto& image = o->AddComponent<engine::Image>();
  auto& rounded = o->AddComponent<Rounded>();
  rounded.radius = 12;
  rounded.roundedShader = engine::Ref<engine::Shader>(engine::Resources::Load<engine::Shader>("Custom/UI/RoundedCorners"));
  ASSERT_TRUE(rounded.roundedShader);
  o->SetActive(true);
  auto size = [&] { return dynamic_cast<engine::Material*>(image.material())->GetVector("pic_size"); };
  ASSERT_NE(image.material(), nullptr);
  // pic_size packs width, height, a flag and the radius. The third value is 1 with isHideLeft as
  // it starts and 0 once it is false.
  EXPECT_EQ(size(), engine::Vec4(120, 80, 1, 12));

  rounded.isHideLeft = false;
  rounded.set_enabled(false);
  rounded.set_enabled(true);
  EXPECT_EQ(size(), engine::Vec4(120, 80, 0, 12));

  rounded.radius = 30;
  // A focus change refreshes too, even when focus is lost: radius 30 arrives without enabling the
  // component again.
  host().SetFocus(false);
  host().Step(1);
  EXPECT_EQ(size(), engine::Vec4(120, 80, 0, 30));

  rounded.roundedShader.reset();
  engine::Object* kept = image.material();
  rounded.Refresh();
  EXPECT_EQ(image.material(), kept) << "no shader: nothing changes";
}

TEST_F(DisplayHelpersTest, FadeOutInDarkensThenBrightensAndCompletesOnce) {
  engine::SceneObject* o = UiObject("Fade", false);
  auto& image = o->AddComponent<engine::Image>();
  image.set_color({0.1f, 0.2f, 0.3f, 0});
  auto& fader = o->AddComponent<Fader>();
  fader.fadeImage = engine::Ref<engine::Image>(&image);
  int completed = 0;
  float darkest = 0;
  fader.FadeOutIn([&] { ++completed; });
  EXPECT_TRUE(o->activeSelf());
  const bool done = host().RunUntil(
      [&] {
        // The condition is polled while the fade runs, so this keeps the highest alpha seen on the
        // way. It peaks at 0.9, not 1: the screen is darkened but not fully covered.
        darkest = std::max(darkest, image.color().a);
        return completed > 0;
      },
      60);
  ASSERT_TRUE(done);
  EXPECT_FLOAT_EQ(darkest, 0.9f);
  EXPECT_FLOAT_EQ(fader.alpha, 0);
  EXPECT_FALSE(o->activeSelf()) << "the image is put away at the end of the fade in";
  EXPECT_NEAR(image.color().r, 0.1f, 1e-6) << "only the alpha changes";
  host().Advance(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(DisplayHelpersTest, HideNowClearsTheFadeAtOnce) {
  engine::SceneObject* o = UiObject("Fade", false);
  auto& image = o->AddComponent<engine::Image>();
  auto& fader = o->AddComponent<Fader>();
  fader.fadeImage = engine::Ref<engine::Image>(&image);
  int completed = 0;
  fader.FadeIn([&] { ++completed; });
  host().Step(5);
  fader.HideNow();
  EXPECT_FLOAT_EQ(image.color().a, 0);
  // A fade still running would write its own alpha again in these frames.
  host().Step(5);
  EXPECT_FLOAT_EQ(image.color().a, 0) << "the next GUI passes keep it clear";
  EXPECT_TRUE(o->activeSelf());
  // Hiding in this way does not count as finishing the fade: the callback is not run and the
  // object stays on, unlike at the end of FadeOutIn.
  EXPECT_EQ(completed, 0);
}

TEST_F(DisplayHelpersTest, AutoHideAfterItsTime) {
  auto& plain = UiObject("Tip")->AddComponent<AutoHide>();
  auto& stopped = UiObject("Kept")->AddComponent<AutoHide>();
  auto& handed = UiObject("Handed")->AddComponent<AutoHide>();
  std::vector<engine::SceneObject*> given;
  plain.Init(2);
  stopped.Init(2);
  handed.Init(2, [&](engine::SceneObject* o) { given.push_back(o); });
  // At 1.9 of the 2 all three are still waiting, so Stop comes just in time; the next 0.2 brings
  // the total to 2.1 and lets the other two run out.
  host().Advance(1.9);
  EXPECT_TRUE(plain.sceneObject().activeSelf());
  stopped.Stop();
  host().Advance(0.2);
  EXPECT_FALSE(plain.sceneObject().activeSelf());
  EXPECT_TRUE(stopped.sceneObject().activeSelf());
  EXPECT_TRUE(handed.sceneObject().activeSelf()) << "a callback takes the object instead";
  EXPECT_EQ(given, std::vector<engine::SceneObject*>{&handed.sceneObject()});
  host().Advance(1);
  EXPECT_EQ(given.size(), 1u);
}

TEST_F(DisplayHelpersTest, TrainPanelOpensFromItsTemplate) {
  auto* panel = UIManager::ShowWindow<UITrainPanel>(UITrainPanel::kPath);
  ASSERT_NE(panel, nullptr) << host().log().Dump();
  host().Step(2);
  // activeInHierarchy also needs the parents to be on, so this covers the place the panel is hung
  // under as well as the panel.
  EXPECT_TRUE(panel->activeInHierarchy());
}

}  // namespace Client::test
