// The share manager: what each operation hands the kit and to which platform,
// the menus, mini programs and installed checks, and a scene without a kit.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "engine/fakes/FakeShareKit.h"
#include "engine/kits/ShareKit.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "platform/ShareManeger.h"

namespace Client {
namespace {

using engine::ShareContentType;
using engine::SharePlatformType;

// Calls the share manager's static operations and checks what the fake kit behind the scene's
// ShareKit component receives. An operation finds the kit through the scene object with the kit's
// name, so SetUp creates that object, adds the component and steps a frame before anything is
// shared. Direct shares land in shares(), menus in menus() and installed questions in
// installedChecks(); answers travel back to the component's shareHandler. The last test builds its
// own host, because it takes the backend away.
class ShareManegerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kitObject = &engine::SceneObject::Create(engine::ShareKit::kObjectName);
    kitObject->AddComponent<engine::ShareKit>();
    host.Step(1);
  }
  engine::FakeShareKit& kit() { return host.share(); }

  engine::TestHost host;
  // Not owned here, so the test that destroys the object must not touch this pointer afterwards.
  engine::SceneObject* kitObject = nullptr;
};

// A call paired with the platform number and content expected from it. The call is wrapped in a
// function so that it runs inside the loop, after the records are cleared.
struct ShareCase {
  const char* name;
  std::function<void()> call;
  int platform;
  engine::ShareKitContent content;
};

TEST_F(ShareManegerTest, EachShareHandsItsContentToItsPlatform) {
  // ShareTxetByPlatform takes no image, so the configured thumbnail is expected in its place.
  const std::string thumb = GameConfig::Singleton().Share().thumbnail;
  // Takes the values in the order of the share functions' arguments, so each row repeats the same
  // four. titleUrl stays empty, unlike in the contents built by C.
  auto W = [](std::string text, std::string imageUrl, std::string url, std::string title) {
    engine::ShareKitContent c;
    c.text = text;
    c.imageUrl = imageUrl;
    c.url = url;
    c.title = title;
    c.type = ShareContentType::Webpage;
    return c;
  };
  auto C = [](std::string title, std::string titleUrl, std::string text, std::string url, std::string imageUrl,
              std::string imagePath, ShareContentType type) {
    engine::ShareKitContent c;
    c.title = title;
    c.titleUrl = titleUrl;
    c.text = text;
    c.url = url;
    c.imageUrl = imageUrl;
    c.imagePath = imagePath;
    c.type = type;
    return c;
  };
  // The path decides the kind in ShareByPlatform: with /tmp/p.png the content is an Image and the
  // address "i" is dropped, without it a Webpage that keeps "i". ShareImageByPlatform stays an
  // Image even with an empty path.
  const std::vector<ShareCase> cases = {
      {"ShareWechat", [] { ShareManeger::ShareWechat("m", "i", "u", "t"); }, 22, W("m", "i", "u", "t")},
      {"ShareWechatMoment", [] { ShareManeger::ShareWechatMoment("m", "i", "u", "t"); }, 23, W("m", "i", "u", "t")},
      {"ShareQQ", [] { ShareManeger::ShareQQ("m", "i", "u", "t"); }, 24, W("m", "i", "u", "t")},
      {"ShareQZone", [] { ShareManeger::ShareQZone("m", "i", "u", "t"); }, 6, W("m", "i", "u", "t")},
      {"ShareImageByPlatform", [] { ShareManeger::ShareImageByPlatform(23, "t", "u", "/tmp/p.png"); }, 23,
       C("t", "u", "零基础趣味自学编程", "u", "", "/tmp/p.png", ShareContentType::Image)},
      {"ShareImageByPlatform without a path", [] { ShareManeger::ShareImageByPlatform(6, "t", "u", ""); }, 6,
       C("t", "u", "零基础趣味自学编程", "u", "", "", ShareContentType::Image)},
      {"ShareTxetByPlatform", [] { ShareManeger::ShareTxetByPlatform(24, "t", "m", "u"); }, 24,
       C("t", "u", "m", "u", thumb, "", ShareContentType::Webpage)},
      {"ShareByPlatform without a path", [] { ShareManeger::ShareByPlatform(22, "t", "m", "u", "i", ""); }, 22,
       C("t", "u", "m", "u", "i", "", ShareContentType::Webpage)},
      {"ShareByPlatform with a path", [] { ShareManeger::ShareByPlatform(22, "t", "m", "u", "i", "/tmp/p.png"); },
       22, C("t", "u", "m", "u", "", "/tmp/p.png", ShareContentType::Image)},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit().Clear();
    host.log().Clear();
    c.call();
    ASSERT_EQ(kit().shares().size(), 1u);
    const auto& got = kit().shares()[0];
    EXPECT_EQ(static_cast<int>(got.platform), c.platform);
    EXPECT_EQ(got.content.text, c.content.text);
    EXPECT_EQ(got.content.imageUrl, c.content.imageUrl);
    EXPECT_EQ(got.content.imagePath, c.content.imagePath);
    EXPECT_EQ(got.content.title, c.content.title);
    EXPECT_EQ(got.content.titleUrl, c.content.titleUrl);
    EXPECT_EQ(got.content.url, c.content.url);
    EXPECT_EQ(got.content.type, c.content.type);
    EXPECT_TRUE(got.content.hidePlatforms.empty());
    EXPECT_TRUE(kit().menus().empty());
  }
  // The four fixed-platform shares name themselves on the console.
  host.log().Clear();
  ShareManeger::ShareQZone("m", "i", "u", "t");
  EXPECT_TRUE(host.log().Contains(engine::LogType::Log, "ShareQZone"));
}

TEST_F(ShareManegerTest, MenusHideTheKitsOtherPlatformsAndOfferTheFourAtTheirPoint) {
  // Platform numbers as text, compared as a whole list, so the order counts too. 6, 22, 23 and 24
  // are left out because those are the four the menu offers.
  const std::vector<std::string> hidden = {"1",  "2",  "5",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
                                           "15", "16", "17", "18", "19", "20", "21", "25", "26", "27", "30",
                                           "34", "35", "36", "37", "38", "39", "40", "41", "42", "43", "44",
                                           "45", "46", "48", "50", "51", "52", "53", "54"};
  ASSERT_EQ(hidden.size(), 41u);
  const std::vector<SharePlatformType> four = {SharePlatformType::WeChat, SharePlatformType::WeChatMoments,
                                               SharePlatformType::QQ, SharePlatformType::QZone};

  // Three menus in a fixed order, which the indexes below rely on: a page, a page with a picture
  // path, and a picture.
  ShareManeger::SharePlatforms("m", "i", "u", "t", "");
  ShareManeger::SharePlatforms("m", "i", "u", "t", "/tmp/p.png");
  ShareManeger::SharePlatformsImage("t", "u", "/tmp/q.png");
  ASSERT_EQ(kit().menus().size(), 3u);
  EXPECT_TRUE(kit().shares().empty());
  for (const auto& menu : kit().menus()) {
    EXPECT_EQ(menu.content.hidePlatforms, hidden);
    EXPECT_EQ(menu.platforms, four);
    EXPECT_FLOAT_EQ(menu.popoverPoint.x, 730);
    EXPECT_FLOAT_EQ(menu.popoverPoint.y, 400);
  }
  const auto& page = kit().menus()[0].content;
  EXPECT_EQ(page.type, ShareContentType::Webpage);
  EXPECT_EQ(page.text, "m");
  EXPECT_EQ(page.imageUrl, "i");
  EXPECT_EQ(page.title, "t");
  EXPECT_EQ(page.titleUrl, "u");
  EXPECT_EQ(page.url, "u");
  EXPECT_EQ(page.imagePath, "");
  EXPECT_EQ(kit().menus()[1].content.imagePath, "/tmp/p.png");
  const auto& picture = kit().menus()[2].content;
  EXPECT_EQ(picture.type, ShareContentType::Image);
  // SharePlatformsImage takes no message, so the title serves as the text.
  EXPECT_EQ(picture.text, "t");
  EXPECT_EQ(picture.imagePath, "/tmp/q.png");
  EXPECT_EQ(picture.imageUrl, "");
}

TEST_F(ShareManegerTest, MiniProgramsDifferOnlyInIdAndPathAndGoToWeChat) {
  const GameConfig::ShareSettings& s = GameConfig::Singleton().Share();
  // Each enum value stands for a fixed id and page: NEW for worksMiniProgram, OLD for
  // payMiniProgram. The third call passes its own id and page, and all three must end in the same
  // kind of share.
  EXPECT_TRUE(ShareManeger::OpenMiniProgram(ShareManeger::MiniProgram::NEW));
  EXPECT_TRUE(ShareManeger::OpenMiniProgram(ShareManeger::MiniProgram::OLD));
  EXPECT_TRUE(ShareManeger::OpenMiniProgram("gh_remind", "pages/a/b", 0));
  ASSERT_EQ(kit().shares().size(), 3u);
  const struct {
    std::string id, path;
  } want[] = {{s.worksMiniProgram, "pages/works/works"}, {s.payMiniProgram, "pages/payV2/payV2"},
              {"gh_remind", "pages/a/b"}};
  for (size_t i = 0; i < 3; ++i) {
    const auto& share = kit().shares()[i];
    EXPECT_EQ(share.platform, SharePlatformType::WeChat);
    EXPECT_EQ(share.content.type, ShareContentType::OpenMiniProgram);
    EXPECT_EQ(share.miniProgram.userName, want[i].id);
    EXPECT_EQ(share.miniProgram.path, want[i].path);
    EXPECT_EQ(share.miniProgram.miniProgramType, 0);
  }
  EXPECT_NE(s.worksMiniProgram, s.payMiniProgram);
}

TEST_F(ShareManegerTest, InstalledChecksAskTheKitAndAnswerFalseWithoutOne) {
  kit().SetInstalled(SharePlatformType::WeChat, true);
  EXPECT_TRUE(ShareManeger::HasInstalled_WX());
  EXPECT_FALSE(ShareManeger::HasInstalled_QQ());
  // The kit was asked about QQ as well, so its false is an answer and not a shortcut.
  EXPECT_EQ(kit().installedChecks(), (std::vector<SharePlatformType>{SharePlatformType::WeChat, SharePlatformType::QQ}));

  // The object without its kit component.
  engine::DestroyImmediate(*kitObject->GetComponent<engine::ShareKit>());
  // The object is still there, so the log names the missing kit; once the object is gone too, the
  // line names the object instead.
  EXPECT_FALSE(ShareManeger::HasInstalled_WX());
  EXPECT_TRUE(host.log().Contains("has no share kit"));

  // No object at all: every operation is logged and sends nothing.
  engine::DestroyImmediate(*kitObject);
  // The two installed checks from above are still recorded; without this the empty expectation
  // below would fail.
  kit().Clear();
  host.log().Clear();
  EXPECT_FALSE(ShareManeger::HasInstalled_WX());
  EXPECT_FALSE(ShareManeger::HasInstalled_QQ());
  EXPECT_FALSE(ShareManeger::OpenMiniProgram(ShareManeger::MiniProgram::NEW));
  ShareManeger::ShareWechat("m", "i", "u", "t");
  ShareManeger::SharePlatforms("m", "i", "u", "t", "");
  ShareManeger::ShareByPlatform(22, "t", "m", "u", "i", "");
  EXPECT_TRUE(kit().shares().empty());
  EXPECT_TRUE(kit().menus().empty());
  EXPECT_TRUE(kit().installedChecks().empty());
  EXPECT_TRUE(host.log().Contains("no scene object \"ShareKit\""));
  // With a kit, a fixed-platform share logs its own name; here the call must end before that line
  // is written.
  EXPECT_FALSE(host.log().Contains(engine::LogType::Log, "ShareWechat"));
}

TEST_F(ShareManegerTest, KitAnswersReachTheHandlerOnTheMainThreadInALaterFrame) {
  auto* component = kitObject->GetComponent<engine::ShareKit>();
  std::vector<std::string> got;
  // Makes one text per answer, id:state:platform:msg. The count test is needed because at throws
  // when the result has no msg.
  component->shareHandler = [&](int reqID, engine::ShareResponseState state, SharePlatformType platform,
                                const engine::ShareResultTable& result) {
    got.push_back(std::to_string(reqID) + ":" + std::to_string(static_cast<int>(state)) + ":" +
                  std::to_string(static_cast<int>(platform)) + ":" + (result.count("msg") ? result.at("msg") : ""));
  };
  ShareManeger::ShareQQ("m", "i", "u", "t");
  ShareManeger::ShareWechat("m", "i", "u", "t");
  const int first = kit().shares()[0].reqID;
  const int second = kit().shares()[1].reqID;
  EXPECT_NE(first, second);
  // Answered in the reverse order of the requests, so the ids and not the order tie answers to
  // shares. They are handed over as raised: the second share comes first, with Cancel as 3 and
  // WeChat as 22.
  kit().RaiseResult(second, engine::ShareResponseState::Cancel, SharePlatformType::WeChat);
  kit().RaiseResult(first, engine::ShareResponseState::Fail, SharePlatformType::QQ, {{"msg", "x"}});
  // Raising a result alone must not run the handler; the frame stepped next does.
  EXPECT_TRUE(got.empty());
  host.Step(1);
  EXPECT_EQ(got, (std::vector<std::string>{std::to_string(second) + ":3:22:", std::to_string(first) + ":2:24:x"}));
}

TEST(ShareKitDefaultTest, WithoutABackendSharesAreLoggedAndNothingIsInstalled) {
  engine::TestHost host;
  // Takes the backend away before the component is created, so the shares below meet a component
  // with nothing behind it.
  engine::ShareKit::Install(nullptr);
  auto& kit = engine::SceneObject::Create(engine::ShareKit::kObjectName).AddComponent<engine::ShareKit>();
  host.Step(1);
  ShareManeger::ShareWechat("m", "i", "u", "t");
  EXPECT_TRUE(host.log().Contains(engine::LogType::Warning, "no share kit"));
  EXPECT_FALSE(ShareManeger::HasInstalled_WX());
  EXPECT_FALSE(kit.IsClientValid(SharePlatformType::QQ));
}

}  // namespace
}  // namespace Client
