// The web page window against the local test peer: the address and user agent
// a page gets (the token only for our pages), the view's set-up, the loading
// state, the hide routine, repeated showings, the back key and the home button.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ClientTypes.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "config/data/PlayerData.h"
#include "core/GlobalEvent.h"
#include "core/session/LoginSession.h"
#include "core/utils/PathUtils.h"
#include "engine/fakes/FakeWebView.h"
#include "engine/ui/RectTransform.h"
#include "platform/web/WebUrlPanel.h"
#include "resource/AudioManager.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "support/HomeMusic.h"
#include "support/PeerFixture.h"
#include "ui/UIManager.h"

namespace Client::test {
namespace {

using engine::FakeWebView;
using Web::WebUrlPanel;

constexpr const char* kToken = "tok-7f3a";
// What the window adds to the view's default agent for one of our pages. For any other page the
// token part is missing and the rest stays.
constexpr const char* kAgentSuffix = " mirvexapp token/tok-7f3a system/prod";

// A listener of the global back-to-app signal.
struct BackToApp {
  // Lets a test look at the state at the very moment of the signal. It is empty by default, and
  // calling an empty std::function throws, hence the test in On.
  std::function<void()> onSignal;
  int count = 0;
  void On() {
    ++count;
    if (onSignal) onSignal();
  }
};

// Fixture for the web page window alone. Showing and loading are separate steps here, because
// several tests need a window whose page has not finished.
class WebUrlPanelTest : public PeerFixture {
 protected:
  void SetUp() override {
    PeerFixture::SetUp();
    RegisterClientTypes();
    DataManager::Singleton().Init();
    LoginSession::Current().SetToken(kToken);
    // The hide routine sends the view to this page after a server page, so the tests can recognise
    // a close by the last load.
    GameData::ConfigData().set_BianChengAPIH5LoadingUrl(peer().root() + "/h5/loading.html");
    GlobalEvent::OnBackToAppEvent.AddListener({&backToApp, &BackToApp::On});
  }
  void TearDown() override {
    // Removed while the listener still exists: the event keeps a pointer to this fixture's member.
    GlobalEvent::OnBackToAppEvent.RemoveListener({&backToApp, &BackToApp::On});
    LoginSession::Current().SetToken("");
    GameData::ConfigData().set_BianChengAPIH5LoadingUrl("");
    PeerFixture::TearDown();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
  }

  FakeWebView& fake() { return host().webview(); }
  void LoadMusic() { LoadHomeMusic(host()); }
  std::string Page(const std::string& rest = "/h5/course") { return peer().root() + rest; }

  // The array holds the page address, then names and values in turn. The callbacks stay empty
  // unless a test sets them.
  std::shared_ptr<WebUrlParam> Param(std::vector<std::string> params) {
    auto p = std::make_shared<WebUrlParam>();
    p->m_params = std::move(params);
    return p;
  }
  // Stops once the window is shown; its page has neither started nor finished, so commands are
  // still ignored.
  WebUrlPanel* Show(const std::shared_ptr<WebUrlParam>& param, const char* path = WebUrlPanel::kPath) {
    auto* window = UIManager::ShowWindow<WebUrlPanel>(path, param);
    host().Step();
    return window;
  }
  std::string ViewOf(WebUrlPanel* window) { return window->webView()->viewName(); }
  // A reference to the fake's live record: it shows later loads too, and the window must already
  // have a view.
  const FakeWebView::View& Record(WebUrlPanel* window) { return *fake().Find(ViewOf(window)); }
  // The page of the window started and finished with the status.
  void Load(WebUrlPanel* window, int status = 200, const std::string& url = {}) {
    // Without a url the tests count on the page being the one the window asked for, that is, one
    // of ours.
    fake().StartPage(ViewOf(window), url);
    fake().FinishPage(ViewOf(window), status);
    host().Step();
  }
  void Command(WebUrlPanel* window, const std::string& raw) {
    fake().SendPageMessage(ViewOf(window), raw);
    host().Step();
  }
  bool Shown(const char* path = WebUrlPanel::kPath) { return UIManager::Singleton().GetWindowActive(path); }

  BackToApp backToApp;
};

TEST_F(WebUrlPanelTest, AServerPageGetsItsAddressTheUserAndAViewOverTheScreen) {
  WebUrlPanel* window = Show(Param({Page(), "token", kToken, "sectionId", "5 6"}));
  ASSERT_NE(window, nullptr);
  const FakeWebView::View& view = Record(window);
  // The pairs follow in array order, and the space in the value 5 6 is encoded as %20.
  EXPECT_EQ(view.loads, std::vector<std::string>{Page() + "?token=tok-7f3a&sectionId=5%206"});
  EXPECT_EQ(view.userAgent, fake().defaultAgent() + kAgentSuffix);
  // The bar strip takes 88 of the 750 units in height, which leaves a view 662 high that starts at
  // 88.
  EXPECT_EQ(view.frame, engine::Rect(0, 88, 1334, 750 - 88));  // the layout rectangle over the bar strip
  EXPECT_TRUE(view.schemes.count("hybird"));
  EXPECT_FALSE(view.Switch(engine::WebViewSwitch::BackButton, true));
  EXPECT_TRUE(view.Switch(engine::WebViewSwitch::Zoom));  // a phone
  EXPECT_FALSE(view.Switch(engine::WebViewSwitch::Bounces, true));
  EXPECT_TRUE(view.visible());
  EXPECT_TRUE(view.Switch(engine::WebViewSwitch::SpinnerWhenLoading));
  ASSERT_EQ(view.shows.size(), 1u);
  EXPECT_FLOAT_EQ(view.shows[0].duration, 0);
  EXPECT_EQ(window->_packageType, " system/prod");
  EXPECT_EQ(window->webView()->layoutRect()->offsetMin().y, 88);
  EXPECT_FALSE(host().log().Contains(kToken));  // neither the address nor the agent is logged
}

TEST_F(WebUrlPanelTest, AddressesOfTheParameter) {
  struct Case {
    std::vector<std::string> params;
    bool combine;
    std::vector<std::string> loads;
  };
  const std::string base = Page("/h5/x");
  // With combining on, the pairs open a query with a question mark. The third row turns it off
  // because its address already has a query, so the pairs join with an ampersand.
  const Case cases[] = {
      {{base}, true, {base}},
      {{base, "token", "t"}, true, {base + "?token=t"}},
      {{base + "?a=1", "token", "t"}, false, {base + "?a=1&token=t"}},
      {{base, "token"}, true, {}},  // an even array gives no address
      {{}, true, {}},
      // Not one of ours: the token pair stays behind, the others go.
      {{"https://pages.elsewhere.example/p", "token", "t", "id", "3"}, true,
       {"https://pages.elsewhere.example/p?id=3"}},
      {{"https://pages.elsewhere.example/p", "token", "t"}, true, {"https://pages.elsewhere.example/p"}},
  };
  for (const Case& c : cases) {
    auto param = Param(c.params);
    param->isCombinParams = c.combine;
    WebUrlPanel* window = Show(param);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Record(window).loads, c.loads) << (c.params.empty() ? "none" : c.params[0]);
    window->OnExitClick();
    // The view and its record serve the next row again, and the exit may have added a load of the
    // loading page, so the list is emptied after the exit and not before.
    fake().Find(ViewOf(window))->loads.clear();
  }
  // The log gives the name of the pair that was held back, not its value.
  EXPECT_TRUE(host().log().Contains("the pair \"token\" is not sent to the page https://pages.elsewhere.example/p"));
}

TEST_F(WebUrlPanelTest, AnUnknownPageGetsNoTokenInItsAgent) {
  // Elsewhere, and another program on this machine beside the peer.
  const std::string otherPort = "http://127.0.0.1:" + std::to_string(peer().httpPort() + 1) + "/h5/course";
  // The second address differs from the peer's only in its port, one higher, so a matching host
  // alone does not make a page ours.
  for (const std::string& page : {std::string("https://pages.elsewhere.example/p"), otherPort}) {
    WebUrlPanel* window = Show(Param({page}));
    EXPECT_EQ(Record(window).userAgent, fake().defaultAgent() + " mirvexapp system/prod") << page;
  }
}

TEST_F(WebUrlPanelTest, ShownThreeTimesTheAgentCarriesTheSuffixOnceAndEachCommandRunsOnce) {
  int closes = 0;
  for (int showing = 0; showing < 3; ++showing) {
    auto param = Param({Page()});
    param->CloseCallBack = [&] { ++closes; };
    WebUrlPanel* window = Show(param);
    // An agent built on the previous showing's value would carry the suffix twice by the second
    // round.
    EXPECT_EQ(Record(window).userAgent, fake().defaultAgent() + kAgentSuffix);
    Load(window);
    Command(window, "hybird://method/closeH5");
    // The total runs 1, 2, 3. A handler left from an earlier showing would run the command again
    // and push it ahead.
    EXPECT_EQ(closes, showing + 1);
    EXPECT_FALSE(Shown());
  }
  EXPECT_EQ(backToApp.count, 3);
}

TEST_F(WebUrlPanelTest, WithoutTheBarTheLowerEdgeIsMinusOne) {
  auto param = Param({Page()});
  param->isNeedNav = false;
  param->isProtrait = true;
  WebUrlPanel* window = Show(param);
  // With the bar the edge is at 88; without it the layout reaches just past the bottom of the
  // screen.
  EXPECT_EQ(window->webView()->layoutRect()->offsetMin().y, -1);
  EXPECT_TRUE(window->isProtrait);
}

// The checks sit inside the listener, so they see what is done by the time the signal goes out; a
// step moved behind the signal would fail them.
TEST_F(WebUrlPanelTest, TheHideRoutineEndsWithTheSignal) {
  LoadMusic();
  auto param = Param({Page()});
  param->isExitNeedPlayAudio = true;
  int refreshes = 0;
  param->CloseCallBack = [] {};
  param->RefreshCallBack = [&] { ++refreshes; };
  WebUrlPanel* window = Show(param);
  Load(window);
  const std::string view = ViewOf(window);
  backToApp.onSignal = [&] {
    const FakeWebView::View& rec = *fake().Find(view);
    EXPECT_EQ(rec.cacheCleans, 1);
    // ASSERT leaves only the lambda when it fails, so the checks after the exit still run.
    ASSERT_EQ(rec.hides.size(), 1u);
    EXPECT_FLOAT_EQ(rec.hides[0].duration, 0.4f);
    EXPECT_FALSE(rec.visible());
    EXPECT_EQ(rec.loads.back(), Page("/h5/loading.html"));
    // The window lets go of the parameter, and the parameter, which the test still holds, loses
    // its callbacks.
    EXPECT_EQ(window->webUrlParam(), nullptr);
    EXPECT_FALSE(param->CloseCallBack);
    EXPECT_FALSE(param->RefreshCallBack);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(AudioManager::Singleton()->IsPlay("game_start_main_bg"));
  };
  window->OnExitClick();
  // This also proves that the listener ran; without a signal none of the checks inside it would
  // have been made.
  EXPECT_EQ(backToApp.count, 1);
  EXPECT_EQ(refreshes, 0);  // the bar's exit gives no callbacks
  // The handlers went with the routine: a late page message reaches nobody.
  fake().SendPageMessage(view, "hybird://method/exit");
  host().Step();
  EXPECT_EQ(backToApp.count, 1);
}

TEST_F(WebUrlPanelTest, ClosingTheLocalPageLoadsNoLoadingPage) {
  // A page under the archive path counts as ours, which is why its token pair stays in the
  // address.
  const std::string local = "file://" + PathUtils::ArchivePath() + "/build/index.html";
  WebUrlPanel* window = Show(Param({local, "token", kToken}), WebUrlPanel::kIdePath);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Record(window).loads, std::vector<std::string>{local + "?token=tok-7f3a"});  // ours: the token stays
  window->OnExitClick();
  // Still the one load from the showing: closing a local page does not send the view to the
  // loading page.
  EXPECT_EQ(Record(window).loads.size(), 1u);

  // A server page in capitals counts as one.
  WebUrlPanel* page = Show(Param({"HTTPS://PAGES.ELSEWHERE.EXAMPLE/p"}));
  page->OnExitClick();
  EXPECT_EQ(Record(page).loads.back(), Page("/h5/loading.html"));
}

// Commands are tried in three states: while the page loads, after a finish with 404 and after a
// finish with 200. Only the last lets them through.
TEST_F(WebUrlPanelTest, CommandsWaitForAPageFinishedWithStatus200) {
  int closes = 0;
  auto param = Param({Page()});
  param->CloseCallBack = [&] { ++closes; };
  WebUrlPanel* window = Show(param);
  fake().StartPage(ViewOf(window));
  host().Step();
  Command(window, "hybird://method/exit");
  Command(window, "hybird://method/closeH5");
  EXPECT_TRUE(Shown());
  fake().FinishPage(ViewOf(window), 404);
  host().Step();
  EXPECT_TRUE(host().log().Contains("statusCode : 404"));
  Command(window, "hybird://method/closeH5");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(closes, 0);
  // A finish with 200 is enough to admit commands; no new start is needed after the failed one.
  fake().FinishPage(ViewOf(window), 200);
  host().Step();
  Command(window, "hybird://method/closeH5");
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Shown());
}

TEST_F(WebUrlPanelTest, CommandsFromAPageThatIsNotOursAreLoggedAndIgnored) {
  int closes = 0;
  auto param = Param({Page()});
  param->CloseCallBack = [&] { ++closes; };
  WebUrlPanel* window = Show(param);
  EXPECT_EQ(Record(window).userAgent, fake().defaultAgent() + kAgentSuffix);
  Load(window, 200, "https://pages.elsewhere.example/landing");  // the page led elsewhere
  EXPECT_EQ(Record(window).userAgent, fake().defaultAgent() + " mirvexapp system/prod") << "no token elsewhere";
  // The page has finished with 200, so its origin is the only reason left to ignore the command.
  Command(window, "hybird://method/closeH5");
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(host().log().Contains("page command method/closeH5 ignored"));
  window->OnHomeClick();  // the home button leads back to ours before its page starts
  EXPECT_EQ(Record(window).userAgent, fake().defaultAgent() + kAgentSuffix);
  // Led away once more, so that the next load tests the way back by a link and not by the home
  // button.
  Load(window, 200, "https://pages.elsewhere.example/landing");
  Load(window, 200, Page("/h5/back"));  // and back to ours by the page's own link
  EXPECT_EQ(Record(window).userAgent, fake().defaultAgent() + kAgentSuffix);
  Command(window, "hybird://method/closeH5");
  EXPECT_EQ(closes, 1);
}

TEST_F(WebUrlPanelTest, TheBackKeyClosesByTheFrameworksRoadAndLeavesNoStrayHandler) {
  int closes = 0;
  auto param = Param({Page()});
  param->CloseCallBack = [&] { ++closes; };
  WebUrlPanel* window = Show(param);
  Load(window);
  // The framework closes the window without the hide routine, so the parameter keeps its callback
  // and the same one can be shown again below.
  UIManager::Singleton().OnEscPress();
  host().Step();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Record(window).visible());  // the view follows its window
  EXPECT_EQ(backToApp.count, 0);           // not the hide routine
  Show(param);
  EXPECT_TRUE(Record(window).visible());
  Load(window);
  Command(window, "hybird://method/closeH5");
  // One and not two: the handlers of the first showing went with it, although the hide routine did
  // not run.
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(backToApp.count, 1);
}

TEST_F(WebUrlPanelTest, BarButtonsAndTheHomeButtonLockedForOneSecond) {
  WebUrlPanel* window = Show(Param({Page(), "token", kToken}));
  window->OnBackClick();
  window->OnGoClick();
  window->OnRefreshClick();
  EXPECT_EQ(Record(window).backs, 1);
  EXPECT_EQ(Record(window).forwards, 1);
  EXPECT_EQ(Record(window).reloads, 1);

  // Home loads the address of the showing again, pairs included, and shows the view a second time.
  window->OnHomeClick();
  EXPECT_FALSE(window->m_Home->interactable());
  EXPECT_EQ(Record(window).loads,
            (std::vector<std::string>{Page() + "?token=tok-7f3a", Page() + "?token=tok-7f3a"}));
  EXPECT_EQ(Record(window).shows.size(), 2u);
  // The two waits bracket the second: still locked at 0.9 s, free at 1.1 s.
  host().Advance(0.9);
  EXPECT_FALSE(window->m_Home->interactable());
  host().Advance(0.2);
  EXPECT_TRUE(window->m_Home->interactable());
}

// The window object exists all the same and has a view, but with a parameter of another type
// nothing is loaded and the view is never shown.
TEST_F(WebUrlPanelTest, AShowWithoutAWebUrlParamShowsNothing) {
  auto* window = UIManager::ShowWindow<WebUrlPanel>(WebUrlPanel::kPath, std::string("not a parameter"));
  host().Step();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->webUrlParam(), nullptr);
  EXPECT_TRUE(Record(window).loads.empty());
  EXPECT_FALSE(Record(window).shown);
}

}  // namespace
}  // namespace Client::test
