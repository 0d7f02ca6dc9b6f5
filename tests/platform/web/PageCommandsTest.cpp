// The page commands of the web page, no-bar and tutorial windows, and the
// script calls the app makes in a page.

#include <gtest/gtest.h>

#include <any>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "config/data/PlayerData.h"
#include "app/ClientTypes.h"
#include "core/GlobalEvent.h"
#include "core/session/LoginSession.h"
#include "engine/base/TypeRegistry.h"
#include "engine/device/Reachability.h"
#include "engine/fakes/FakeShareKit.h"
#include "engine/fakes/FakeWebView.h"
#include "engine/kits/ShareKit.h"
#include "platform/web/PageCommandBridge.h"
#include "platform/web/WebTutorialPanel.h"
#include "platform/web/WebUrlNoNavPanel.h"
#include "platform/web/WebUrlPanel.h"
#include "resource/AudioManager.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "resource/ResourceLookup.h"
#include "support/HomeMusic.h"
#include "support/PeerFixture.h"
#include "support/RecordingWindow.h"
#include "ui/UIManager.h"
#include "ui/WorkReleaseSetting.h"

namespace Client::test {
namespace {

using engine::FakeWebView;
using Web::PageCommandBridge;
using Web::WebPageWindow;
using Web::WebTutorialPanel;
using Web::WebUrlNoNavPanel;
using Web::WebUrlPanel;

// SetUp puts this in the login session, and the tests expect it back in the addresses and
// parameter arrays that the commands build.
constexpr const char* kToken = "tok-51c2";

// Stands in for the lesson video window: its two flags and ExitAll, by name.
class VideoStandIn : public WWindow {
 public:
  // Both flags start false so that a test can see learnNext turn them on; exits is a count, so a
  // doubled call would show as 2.
  bool IsNeedRefresh = false;
  bool IsLearnNext = false;
  int exits = 0;
  void ExitAll() { ++exits; }
};

// Counts the global back-to-app signal, which tells a close by the hide routine from a close by
// another road.
struct BackToApp {
  int count = 0;
  void On() { ++count; }
};

// Fixture for both page windows: the peer gives the addresses of our pages, the fake web view
// takes loads and page messages, and the parameter's callbacks are counted in closes and
// refreshes. The tutorial tests build on it too.
class PageCommandsTest : public PeerFixture {
 protected:
  // The base goes first because the page addresses below are built from peer().root().
  void SetUp() override {
    PeerFixture::SetUp();
    RegisterClientTypes();
    // The strings must equal the member names that other code looks up; a member left out here
    // could not be reached by name.
    engine::TypeRegistry::Get()
        .Add<VideoStandIn, WWindow>("Client.Test.VideoStandIn")
        .Field("IsNeedRefresh", &VideoStandIn::IsNeedRefresh)
        .Field("IsLearnNext", &VideoStandIn::IsLearnNext)
        .Method("ExitAll", &VideoStandIn::ExitAll);
    // The slot is process-wide, so the old lookup is saved before the test one replaces it, and
    // TearDown puts it back.
    g_storeLookup = detail::ResourceLookupSlot();
    detail::ResourceLookupSlot() = &TestTemplateLookup;
    DataManager::Singleton().Init();
    LoginSession::Current().SetToken(kToken);
    // Three page bases follow: ide for openScratch, preview for the callback after a release, and
    // codeweb for weixinbind and the no-bar window's home button.
    GameData::ConfigData().set_BianChengApiH5IdeUrl(peer().root() + "/h5/ide");
    GameData::ConfigData().set_BianChengApiH5WorkPreviewUrl(peer().root() + "/h5/preview");
    auto config = std::make_shared<GetConfigData>();
    config->codewebUrl = peer().root() + "/h5/codeweb";
    GameData::DIYClassData().set_configData(config);
    // The share test needs a ShareKit in the scene, under the kit's own object name, before the
    // page sends its command.
    kitObject = &engine::SceneObject::Create(engine::ShareKit::kObjectName);
    kitObject->AddComponent<engine::ShareKit>();
    GlobalEvent::OnBackToAppEvent.AddListener({&backToApp, &BackToApp::On});
  }
  // The event, the lookup slot, the session and the config outlive a test, so whatever SetUp put
  // there is taken out again; a value left behind would reach the next test.
  void TearDown() override {
    // The pair must equal the one added in SetUp. The event holds the address of a fixture member,
    // which is gone once the test object is destroyed.
    GlobalEvent::OnBackToAppEvent.RemoveListener({&backToApp, &BackToApp::On});
    detail::ResourceLookupSlot() = g_storeLookup;
    RecordedPaths().clear();
    LoginSession::Current().SetToken("");
    GameData::DIYClassData().set_configData(nullptr);
    GameData::ConfigData().set_BianChengApiH5IdeUrl("");
    GameData::ConfigData().set_BianChengApiH5WorkPreviewUrl("");
    PeerFixture::TearDown();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
  }

  FakeWebView& fake() { return host().webview(); }
  void LoadMusic() { LoadHomeMusic(host()); }
  // An address on the peer counts as one of our pages; the tests use another host where a foreign
  // page is needed.
  std::string Page(const std::string& rest) { return peer().root() + rest; }
  // Asks whether the window is active, not whether it exists: a hidden window keeps its object,
  // and several tests go on using the pointer.
  static bool Shown(const char* path) { return UIManager::Singleton().GetWindowActive(path); }

  // A page window shown with a parameter counting its callbacks, its page loaded.
  template <class W>
  W* Open(const char* path) {
    // A new parameter for each opening, because the hide routine empties the callbacks of the one
    // it closes with; a reused one would count nothing.
    param = std::make_shared<WebUrlParam>();
    param->m_params = {Page("/h5/course")};
    param->CloseCallBack = [this] { ++closes; };
    param->RefreshCallBack = [this] { ++refreshes; };
    auto* window = UIManager::ShowWindow<W>(path, param);
    EXPECT_NE(window, nullptr);
    // The page must be finished before the first command, since the web page window ignores
    // commands until then. The steps before and after the load let the window take in the showing
    // and the page events.
    host().Step();
    fake().CompleteLoad(window->webView()->viewName());
    host().Step();
    return window;
  }
  // The expectation covers only that the view accepted the message, which holds for unknown
  // commands too; what the window did with it is for the caller to check.
  void Command(WebPageWindow* window, const std::string& raw) {
    EXPECT_TRUE(fake().SendPageMessage(window->webView()->viewName(), raw)) << raw;
    host().Step();
  }

  // Kept so that a test can compare the window's parameter with the one it was opened with.
  std::shared_ptr<WebUrlParam> param;
  // Running totals: Open does not reset them, so a test with several openings sets both to zero
  // itself.
  int closes = 0;
  int refreshes = 0;
  BackToApp backToApp;
  engine::SceneObject* kitObject = nullptr;
};

// What a command did: the callbacks, whether the window closed and whether by the hide routine.
struct Outcome {
  int closes = 0;
  int refreshes = 0;
  bool closed = false;
  // Read together with closed: a closed window with 1 signal went through the hide routine, and a
  // closed window with 0 signals did not.
  int signals = 0;
};

struct CommandCase {
  std::string raw;
  Outcome web;    // in the web page window
  Outcome noBar;  // in the no-bar window
};

// Runs the whole table in the web page window, then again in the no-bar window. The rows that
// expect nothing matter as well: they show that a command meant for the other window, or lacking
// an argument, leaves callbacks, window and signal alone.
TEST_F(PageCommandsTest, EachCommandInTheWebPageAndNoBarWindows) {
  const Outcome none{};
  // The values stand for closes, refreshes, closed and signals, so this is a window that closed by
  // the hide routine without calling back.
  const Outcome hidden{0, 0, true, 1};
  const Outcome both{1, 1, true, 1};
  const CommandCase cases[] = {
      {"hybird://method/exit", hidden, hidden},
      {"hybird://method/closeH5", both, both},
      {"hybird://method/learnNext", both, none},
      {"hybird://method/goHome", {1, 0, true, 1}, none},
      {"hybird://method/share", none, none},  // no platform
      {"hybird://method/weixinbind", none, none},
      {"hybird://method/weixinbind?platform=0", {0, 0, true, 0}, {0, 0, true, 0}},  // back, not the routine
      {"hybird://method/webcam", none, none},
      {"hybird://method/microphone", none, none},
      {"hybird://method/setWorkInfoToPublish?worksType=2", none, none},
      {"hybird://method/setWorkInfoToPublish?worksType=2&workId=", none, none},
      {"hybird://method/openScratch?workId=4", none, none},
      {"hybird://method/Exit", none, none},  // paths are case-sensitive
      {"hybird://method/unknown", none, none},
      {"hybird://", none, none},
  };
  for (bool noBar : {false, true}) {
    for (const CommandCase& c : cases) {
      const Outcome& want = noBar ? c.noBar : c.web;
      // Zeroed for each row, which also drops the signal from closing the previous row's window by
      // hand.
      closes = refreshes = backToApp.count = 0;
      // The branches give pointers to different classes, so one is cast to the shared base to give
      // the conditional a single type.
      WebPageWindow* window = noBar ? static_cast<WebPageWindow*>(Open<WebUrlNoNavPanel>(WebUrlNoNavPanel::kPath))
                                    : Open<WebUrlPanel>(WebUrlPanel::kPath);
      const char* path = noBar ? WebUrlNoNavPanel::kPath : WebUrlPanel::kPath;
      Command(window, c.raw);
      const std::string where = c.raw + (noBar ? " (no bar)" : "");
      EXPECT_EQ(closes, want.closes) << where;
      EXPECT_EQ(refreshes, want.refreshes) << where;
      EXPECT_EQ(!Shown(path), want.closed) << where;
      EXPECT_EQ(backToApp.count, want.signals) << where;
      // A window that the command left open is closed here, after the checks, so that the next row
      // starts from a hidden one.
      if (Shown(path)) window->OnWebViewHide();
    }
  }
  // The full list is compared, so a command that newly raised a toast would fail here even if its
  // own row passed.
  EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"绑定失败！", "绑定失败！"}));
}

// The music is started before the window opens. That gives the first check something to lose, and
// the second can then only be met by the exit command starting it again.
TEST_F(PageCommandsTest, ExitStopsTheMusicAndStartsTheHomeMusic) {
  LoadMusic();
  AudioManager::Singleton()->Play("Sound/Music/game_start_main_bg", true, false, nullptr, false, 0);
  WebUrlPanel* window = Open<WebUrlPanel>(WebUrlPanel::kPath);
  EXPECT_FALSE(AudioManager::Singleton()->IsPlay("game_start_main_bg"));  // showing stops every music
  Command(window, "hybird://method/exit");
  EXPECT_TRUE(AudioManager::Singleton()->IsPlay("game_start_main_bg"));
}

// The page's argument is spelt "tittle": the first row passes T through, while the second, with
// the usual spelling, ends with an empty title. The third adds a path, which turns the content
// from a web page into an image.
TEST_F(PageCommandsTest, ShareTakesTittleAsItsTitle) {
  struct Case {
    std::string args;
    engine::SharePlatformType platform;
    std::string title;
    engine::ShareContentType type;
  };
  const Case cases[] = {
      {"platform=22&tittle=T&url=U", engine::SharePlatformType::WeChat, "T", engine::ShareContentType::Webpage},
      {"platform=22&title=T&url=U", engine::SharePlatformType::WeChat, "", engine::ShareContentType::Webpage},
      {"platform=24&tittle=T&url=U&path=/tmp/p.png", engine::SharePlatformType::QQ, "T",
       engine::ShareContentType::Image},
  };
  WebUrlPanel* window = Open<WebUrlPanel>(WebUrlPanel::kPath);
  for (const Case& c : cases) {
    // Cleared for each case, so a size of 1 means that this command shared once, and the first
    // entry is its own.
    host().share().Clear();
    Command(window, "hybird://method/share?" + c.args);
    ASSERT_EQ(host().share().shares().size(), 1u) << c.args;
    const auto& share = host().share().shares()[0];
    EXPECT_EQ(share.platform, c.platform) << c.args;
    EXPECT_EQ(share.content.title, c.title) << c.args;
    EXPECT_EQ(share.content.url, "U") << c.args;
    EXPECT_EQ(share.content.type, c.type) << c.args;
  }
  // No text gives -1, text that is no number gives 0, and digits give their value. The difference
  // shows in weixinbind: without a platform the window stays open, with platform=0 it closes.
  EXPECT_EQ(PageCommandBridge::PlatformNumber(""), -1);
  EXPECT_EQ(PageCommandBridge::PlatformNumber("wx"), 0);
  EXPECT_EQ(PageCommandBridge::PlatformNumber("23"), 23);
}

TEST_F(PageCommandsTest, WeixinBindLoadsTheCodeWebPageWithTheToken) {
  WebUrlPanel* window = Open<WebUrlPanel>(WebUrlPanel::kPath);
  Command(window, "hybird://method/weixinbind?platform=22");
  // The record holds the course page's load from Open as well, so the command's address is the
  // last one. The two shows are likewise one from opening and one from the command.
  const FakeWebView::View& view = *fake().Find(window->webView()->viewName());
  EXPECT_EQ(view.loads.back(), Page("/h5/codeweb") + "?token=" + kToken);
  EXPECT_EQ(view.shows.size(), 2u);
  EXPECT_TRUE(Shown(WebUrlPanel::kPath));
  EXPECT_EQ(window->webUrlParam(), param);  // the window keeps its own parameter
}

TEST_F(PageCommandsTest, LearnNextAndGoHomeReachTheLessonVideoWindow) {
  VideoStandIn* video = StandInAt<VideoStandIn>(PageCommandBridge::kVideoWindow);
  ASSERT_NE(video, nullptr);
  Command(Open<WebUrlPanel>(WebUrlPanel::kPath), "hybird://method/learnNext");
  EXPECT_TRUE(video->IsNeedRefresh);
  EXPECT_TRUE(video->IsLearnNext);
  // learnNext sets the flags and leaves the video window open; ExitAll belongs to goHome.
  EXPECT_EQ(video->exits, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(refreshes, 1);

  // exits is not reset because it is still 0, so the 1 below is goHome's alone. goHome runs the
  // close callback but not the refresh one.
  closes = refreshes = 0;
  Command(Open<WebUrlPanel>(WebUrlPanel::kPath), "hybird://method/goHome");
  EXPECT_EQ(video->exits, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(refreshes, 0);
}

// Follows a publication all the way: the command puts the page aside and hands a setting to the
// release window, then the test calls the setting's two callbacks itself, in place of that window.
TEST_F(PageCommandsTest, PublishingOpensTheReleaseWindowAndItsCallbacksComeBack) {
  RecordingWindow* release = StandInAt<RecordingWindow>(PageCommandBridge::kReleaseWindow);
  WebUrlPanel* window = Open<WebUrlPanel>(WebUrlPanel::kPath);
  Command(window, "hybird://method/setWorkInfoToPublish?worksType=2&workId=31");
  EXPECT_FALSE(window->sceneObject().activeSelf());  // inactive, the page kept
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(backToApp.count, 0);
  ASSERT_EQ(release->params.size(), 1u);
  // A cast to a value throws if the any holds another type, so the setting must be passed as
  // exactly this shared pointer.
  auto request = std::any_cast<std::shared_ptr<WorkReleaseSetting>>(release->params[0]);
  EXPECT_EQ(request->WorkId, "31");
  EXPECT_EQ(request->WorksType, "2");

  // The view has its own visibility beside the window object's, so both are checked when the page
  // comes back.
  request->CloseCallBack();
  EXPECT_TRUE(window->sceneObject().activeSelf());
  EXPECT_TRUE(fake().Find(window->webView()->viewName())->visible());

  // Hiding the page first makes the next check meaningful: if the window is shown again,
  // ReleaseCallBack opened it. It also shows that the callback works after the hide routine has
  // ended the showing.
  window->OnWebViewHide();
  request->ReleaseCallBack();  // the preview page through OpenH5Page
  ASSERT_TRUE(Shown(WebUrlPanel::kPath));
  const std::shared_ptr<WebUrlParam>& preview = window->webUrlParam();
  ASSERT_NE(preview, nullptr);
  // The array is an address followed by name and value pairs, so its length is odd: here 1 + 3 * 2
  // = 7.
  EXPECT_EQ(preview->m_params, (std::vector<std::string>{Page("/h5/preview"), "workId", "31", "worksType", "2",
                                                         "token", kToken}));
  EXPECT_FALSE(preview->isNeedNav);
  EXPECT_FALSE(preview->isProtrait);
}

TEST_F(PageCommandsTest, TheReleaseWindowItselfGetsTheSetting) {
  WebUrlPanel* window = Open<WebUrlPanel>(WebUrlPanel::kPath);
  Command(window, "hybird://method/setWorkInfoToPublish?worksType=2&workId=31");
  WWindow* release = UIManager::GetWWindow(PageCommandBridge::kReleaseWindow);
  ASSERT_NE(release, nullptr);
  EXPECT_EQ(engine::TypeRegistry::Get().FindFor(*release)->name, "Client.DIYWorkReleaseSettingPanel");
  ASSERT_TRUE(Shown(PageCommandBridge::kReleaseWindow));
  // A cast through a pointer gives null for a wrong type instead of throwing, so the assertion
  // below can report it.
  const auto* setting = std::any_cast<std::shared_ptr<WorkReleaseSetting>>(&release->param());
  ASSERT_NE(setting, nullptr);
  EXPECT_EQ((*setting)->WorkId, "31");
  EXPECT_EQ((*setting)->WorksType, "2");
}

// The window that got the command shows the programming page itself, under a new parameter. A
// worksType is needed: with a workId alone the command does nothing, as the table of all commands
// has it.
TEST_F(PageCommandsTest, OpenScratchOpensTheProgrammingPage) {
  struct Case {
    std::string args;
    std::vector<std::string> params;
  };
  // An absent workId and an empty one give the same array of five entries: the pair is dropped,
  // not sent with an empty value.
  const Case cases[] = {
      {"worksType=2&workId=9", {"/h5/ide", "workId", "9", "worksType", "2", "token", kToken}},
      {"worksType=1", {"/h5/ide", "worksType", "1", "token", kToken}},
      {"worksType=1&workId=", {"/h5/ide", "worksType", "1", "token", kToken}},
  };
  for (const Case& c : cases) {
    closes = refreshes = 0;
    WebUrlPanel* window = Open<WebUrlPanel>(WebUrlPanel::kPath);
    Command(window, "hybird://method/openScratch?" + c.args);
    EXPECT_EQ(closes, 1) << c.args;
    EXPECT_EQ(refreshes, 1) << c.args;
    ASSERT_TRUE(Shown(WebUrlPanel::kPath)) << c.args;
    std::vector<std::string> want = c.params;
    // The table holds only the path, so the peer's root is put in front here.
    want[0] = Page(want[0]);
    ASSERT_NE(window->webUrlParam(), nullptr);
    EXPECT_EQ(window->webUrlParam()->m_params, want) << c.args;
    EXPECT_FALSE(window->webUrlParam()->isNeedNav);
    window->OnWebViewHide();
  }
}

TEST_F(PageCommandsTest, TheNoBarWindowTakesCommandsWhileLoadingButOnlyFromOurPages) {
  closes = 0;
  WebUrlNoNavPanel* window = Open<WebUrlNoNavPanel>(WebUrlNoNavPanel::kPath);
  const std::string view = window->webView()->viewName();
  // What counts is the page now in the view, not the address the window was opened with, which was
  // ours.
  fake().StartPage(view, "https://pages.elsewhere.example/");
  host().Step();
  Command(window, "hybird://method/closeH5");
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(host().log().Contains("page command method/closeH5 ignored"));
  // One of ours again, started but not finished. The command works at once, whereas the web page
  // window would hold it back until a finish with status 200.
  fake().StartPage(view, Page("/h5/other"));  // loading, not finished
  host().Step();
  Command(window, "hybird://method/closeH5");
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Shown(WebUrlNoNavPanel::kPath));
}

TEST_F(PageCommandsTest, TheNoBarWindowsAgentBarButtonsAndHome) {
  // The home address checked at the end carries the iswx pair for this kind of login.
  LoginSession::Current().SetKind(PLAYERLOGINTYPE::WX_LOGIN);
  WebUrlNoNavPanel* window = nullptr;
  // Two showings, because an agent built on its previous value would carry the suffix twice the
  // second time. Only the first is closed; the rest of the test uses the second.
  for (int showing = 0; showing < 2; ++showing) {
    window = Open<WebUrlNoNavPanel>(WebUrlNoNavPanel::kPath);
    EXPECT_EQ(fake().Find(window->webView()->viewName())->userAgent, fake().defaultAgent() + " mirvexapp");
    if (showing == 0) window->OnExitClick();
  }
  const std::string view = window->webView()->viewName();
  // Nothing behind and something ahead: back sends no script, and forward moves once.
  fake().SetHistory(view, false, true);
  window->OnBackClick();
  window->OnGoClick();
  EXPECT_TRUE(fake().Find(view)->scripts.empty());
  EXPECT_EQ(fake().Find(view)->forwards, 1);
  // The history is turned round, and the finished page makes the window set its two buttons from
  // it.
  fake().SetHistory(view, true, false);
  fake().FinishPage(view);
  host().Step();
  EXPECT_TRUE(window->m_Back->interactable());
  EXPECT_FALSE(window->m_Go->interactable());
  window->OnBackClick();
  EXPECT_EQ(fake().Find(view)->scripts, std::vector<std::string>{"goBack()"});
  EXPECT_EQ(fake().Find(view)->backs, 0);  // the page walks its own history

  // Home leaves this window and opens the web page window, which is fetched by its path to read
  // the parameter it was given.
  window->OnHomeClick();
  EXPECT_FALSE(Shown(WebUrlNoNavPanel::kPath));
  auto* page = dynamic_cast<WebUrlPanel*>(UIManager::GetWWindow(WebUrlPanel::kPath));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Shown(WebUrlPanel::kPath));
  EXPECT_EQ(page->webUrlParam()->m_params,
            (std::vector<std::string>{Page("/h5/codeweb"), "token", kToken, "iswx", "1"}));
  EXPECT_FALSE(window->m_Home->interactable());
  // The lock ends after about a second even though the window is already hidden.
  host().Advance(1.1);
  EXPECT_TRUE(window->m_Home->interactable());
}

// The values land between single quotes in a script, so a quote, backslash or line end let through
// would end the string early.
TEST(PageScriptsTest, ValuesAreEscapedForAJavaScriptString) {
  EXPECT_EQ(PageCommandBridge::VideoScript("https://v.example/a.mp4", "第一关"),
            "video('https://v.example/a.mp4','第一关')");
  // The last bytes are the UTF-8 forms of U+2028 and U+2029, which older JavaScript treats as line
  // ends inside a string.
  EXPECT_EQ(PageCommandBridge::VideoScript("a'b\\c\"d", "x\ny\r</script>\xE2\x80\xA8\xE2\x80\xA9{1}"),
            "video('a\\'b\\\\c\\\"d','x\\ny\\r<\\/script>\\u2028\\u2029{1}')");
  // Filling in the values one after the other would put the title into the address and give
  // video('t','t').
  EXPECT_EQ(PageCommandBridge::VideoScript("{1}", "t"), "video('{1}','t')");  // a value is never a mark
  // The length is given because the text holds a zero byte, where a plain C string would stop
  // after the a.
  EXPECT_EQ(PageCommandBridge::EscapeScriptString(std::string("a\0b\x1f", 4)), "a\\x00b\\x1f");
  EXPECT_EQ(PageCommandBridge::NetStatusScript(0), "netStatus('0')");
}

class TutorialTest : public PageCommandsTest {
 protected:
  // The apostrophe in the address and the line break in the title are there to be escaped in the
  // video call.
  std::shared_ptr<MapListData> Level() {
    auto level = std::make_shared<MapListData>();
    level->Videourl = "https://v.example/l'1.mp4";
    level->Maptitle = "冰雪\n第一关";
    return level;
  }
  // Takes any value so that a test can pass a wrong type. Unlike Open it does not finish the page,
  // since the tests choose the status and the moment.
  WebTutorialPanel* ShowTutorial(std::any param) {
    auto* window = UIManager::ShowWindow<WebTutorialPanel>(WebTutorialPanel::kPath, std::move(param));
    host().Step();
    return window;
  }
  std::string ViewOf(WebTutorialPanel* w) { return w->webView()->viewName(); }
  // Refers to the fake's own list, so each call sees the scripts sent up to then.
  const std::vector<std::string>& Scripts(WebTutorialPanel* w) { return fake().Find(ViewOf(w))->scripts; }
};

// Follows one window from load to close. The poll tests the network about once a second and sends
// a script only when the value differs from the last one sent.
TEST_F(TutorialTest, TheVideoCallOnceAfterA200AndTheNetworkPollUntilClosed) {
  engine::Reachability::set_internetReachability(engine::NetworkReachability::NotReachable);
  WebTutorialPanel* window = ShowTutorial(Level());
  ASSERT_NE(window, nullptr);
  const std::string view = ViewOf(window);
  const FakeWebView::View& rec = *fake().Find(view);
  EXPECT_EQ(rec.loads, std::vector<std::string>{GameConfig::Singleton().VideoBaseURL()});
  EXPECT_TRUE(rec.Switch(engine::WebViewSwitch::AutoPlay));
  EXPECT_TRUE(rec.Switch(engine::WebViewSwitch::InlinePlay));
  EXPECT_TRUE(rec.Switch(engine::WebViewSwitch::OverviewMode));
  EXPECT_TRUE(rec.visible());

  fake().CompleteLoad(view, 200);
  fake().CompleteLoad(view, 200);  // a second finish makes no second call
  host().Step();
  const std::string video = "video('https://v.example/l\\'1.mp4','冰雪\\n第一关')";
  EXPECT_EQ(Scripts(window), std::vector<std::string>{video});
  // Slightly more than a second takes in the first test; each further second takes in one more, at
  // about 2.05, 3.05 and 4.05 s.
  host().Advance(1.05);  // the first test: a value even when it is the first (no network: 2)
  EXPECT_EQ(Scripts(window), (std::vector<std::string>{video, "netStatus('2')"}));
  host().Advance(1.0);  // unchanged: nothing
  EXPECT_EQ(Scripts(window).size(), 2u);
  engine::Reachability::set_internetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  host().Advance(1.0);
  engine::Reachability::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  host().Advance(1.0);
  EXPECT_EQ(Scripts(window), (std::vector<std::string>{video, "netStatus('2')", "netStatus('0')", "netStatus('1')"}));

  window->OnButtonCloseClicked();
  EXPECT_FALSE(Shown(WebTutorialPanel::kPath));
  // The network changes after the close, so a poll still running would have a new value to send
  // and would add a fifth script.
  engine::Reachability::set_internetReachability(engine::NetworkReachability::NotReachable);
  host().Advance(2.0);
  EXPECT_EQ(fake().Find(view)->scripts.size(), 4u);  // the poll ended with the window
  EXPECT_TRUE(fake().Find(view)->destroyed);
}

// Zero is the likely trap: a poll that compared with a starting value of 0 would take the first
// result for unchanged and stay silent.
TEST_F(TutorialTest, TheFirstPollSendsZeroToo) {
  engine::Reachability::set_internetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  WebTutorialPanel* window = ShowTutorial(Level());
  fake().CompleteLoad(ViewOf(window), 200);
  host().Step();
  host().Advance(1.05);
  ASSERT_EQ(Scripts(window).size(), 2u);
  EXPECT_EQ(Scripts(window)[1], "netStatus('0')");
}

TEST_F(TutorialTest, AFailedPageGetsNoCallAndExitClosesEvenWhileLoading) {
  WebTutorialPanel* window = ShowTutorial(Level());
  // The failed status holds back both the video call and the poll, which would otherwise have sent
  // a value within the two seconds.
  fake().CompleteLoad(ViewOf(window), 404);
  host().Step();
  host().Advance(2.0);
  EXPECT_TRUE(Scripts(window).empty());
  EXPECT_TRUE(host().log().Contains("statusCode : 404"));

  // Starting a page without finishing it puts the window back into loading, where exit must still
  // work.
  fake().StartPage(ViewOf(window));
  host().Step();
  fake().SendPageMessage(ViewOf(window), "hybird://method/closeH5");  // not the tutorial's
  host().Step();
  EXPECT_TRUE(Shown(WebTutorialPanel::kPath));
  fake().SendPageMessage(ViewOf(window), "hybird://method/exit");
  host().Step();
  EXPECT_FALSE(Shown(WebTutorialPanel::kPath));
}

TEST_F(TutorialTest, OnlyOurPageMayCloseIt) {
  WebTutorialPanel* window = ShowTutorial(Level());
  fake().StartPage(ViewOf(window), "https://pages.elsewhere.example/");
  host().Step();
  fake().SendPageMessage(ViewOf(window), "hybird://method/exit");
  host().Step();
  EXPECT_TRUE(Shown(WebTutorialPanel::kPath));
}

TEST_F(TutorialTest, SoundsPauseAndResumeAndEachShowingHasAFreshView) {
  LoadMusic();
  // The source is kept so that the test can watch this one stop for the tutorial and play again
  // afterwards.
  engine::AudioSource* music = AudioManager::Singleton()->Play("Sound/Music/game_start_main_bg", true, false, nullptr,
                                                               false, 0);
  ASSERT_NE(music, nullptr);
  WebTutorialPanel* window = ShowTutorial(Level());
  EXPECT_FALSE(music->isPlaying());
  const std::string first = ViewOf(window);
  window->Result(1);
  EXPECT_TRUE(music->isPlaying());
  host().Step();

  // The parameter has the wrong type, so there is no level to take an address and title from, and
  // even a page finished with 200 gets no script.
  window = ShowTutorial(std::string("not a level"));  // the page loads, no video call follows
  const std::string second = ViewOf(window);
  EXPECT_NE(first, second);
  EXPECT_TRUE(fake().Find(first)->destroyed);
  fake().CompleteLoad(second, 200);
  host().Step();
  EXPECT_TRUE(Scripts(window).empty());
  // Each event is handled once at the second showing.
  fake().SendPageMessage(second, "hybird://method/exit");
  host().Step();
  EXPECT_FALSE(Shown(WebTutorialPanel::kPath));
}

}  // namespace
}  // namespace Client::test
