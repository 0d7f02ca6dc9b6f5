// The web view kit: the embedded web view over the recording fake, the
// headless default, page messages and reports from other threads.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/fakes/FakeWebView.h"
#include "engine/kits/EmbeddedWebView.h"
#include "engine/kits/WebViewKit.h"
#include "engine/kits/WebViewMessage.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtil.h"

namespace engine {
namespace {

class WebViewTest : public ::testing::Test {
 protected:
  TestHost host_;
  // Refers into host_, so it must stay declared after it: members are initialised in order of
  // declaration.
  FakeWebView& fake_ = host_.webview();

  // The scene object owns the returned component, so the reference is good only until that object
  // is destroyed.
  EmbeddedWebView& MakeView(const std::string& name = "Web") {
    SceneObject& o = SceneObject::Create(name);
    return o.AddComponent<EmbeddedWebView>();
  }
};

TEST_F(WebViewTest, DrivesItsNativeViewAndHearsThePage) {
  EmbeddedWebView& web = MakeView();
  const std::string view = web.viewName();
  // This record is updated in place, so the one pointer serves the whole test and shows later
  // loads, frames and switches.
  const FakeWebView::View* rec = fake_.Find(view);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->frame, Rect(0, 0, 1334, 750));  // the whole screen until told otherwise

  std::vector<std::string> seen;
  web.OnPageStarted.AddListener([&](EmbeddedWebView*, const std::string& url) { seen.push_back("start " + url); });
  web.OnPageFinished.AddListener(
      [&](EmbeddedWebView*, int status, const std::string& url) { seen.push_back(std::to_string(status) + " " + url); });
  std::vector<WebViewMessage> messages;
  web.OnMessageReceived.AddListener([&](EmbeddedWebView*, const WebViewMessage& m) { messages.push_back(m); });

  web.AddUrlScheme("hybird");
  // The last argument tells whether the address is already escaped. With false the space becomes
  // %20 and 中 becomes its three UTF-8 bytes, %E4%B8%AD; with true the text goes through untouched,
  // so an existing %20 does not turn into %2520.
  web.Load("https://h5.example.com/a b?q=中", false);
  web.Load("https://h5.example.com/x?token=a%20b", true);
  EXPECT_EQ(rec->loads, (std::vector<std::string>{"https://h5.example.com/a%20b?q=%E4%B8%AD",
                                                   "https://h5.example.com/x?token=a%20b"}));
  // Completes the latest load only: the listeners hear one start and one finish, both for the
  // second address, and nothing for the first.
  fake_.CompleteLoad(view, 404);
  // The scheme was registered with AddUrlScheme above, so the page's navigation is taken as a
  // message and true comes back.
  EXPECT_TRUE(fake_.SendPageMessage(view, "hybird://method/share/?platform=22&tittle=T%20x"));
  EXPECT_FALSE(fake_.SendPageMessage(view, "other://method/exit"));  // not registered: the page would load it
  EXPECT_TRUE(seen.empty());  // reports arrive with the next frame
  host_.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"start https://h5.example.com/x?token=a%20b",
                                            "404 https://h5.example.com/x?token=a%20b"}));
  ASSERT_EQ(messages.size(), 1u);
  // Parsing has dropped the slash before the question mark, and the argument below has its %20
  // turned back into a space.
  EXPECT_EQ(messages[0].path, "method/share");
  EXPECT_EQ(messages[0].Arg("tittle"), "T x");
  EXPECT_EQ(web.currentUrl(), "https://h5.example.com/x?token=a%20b");

  fake_.SetHistory(view, true, false);
  EXPECT_TRUE(web.CanGoBack());
  EXPECT_FALSE(web.CanGoForward());
  web.GoBack();
  web.Reload();
  web.CleanCache();
  web.EvaluateJavaScript("goBack()");
  web.SetBackButtonEnabled(false);
  web.SetZoomEnabled(true);
  EXPECT_EQ(rec->backs, 1);
  EXPECT_EQ(rec->reloads, 1);
  EXPECT_EQ(rec->cacheCleans, 1);
  EXPECT_EQ(rec->scripts, std::vector<std::string>{"goBack()"});
  EXPECT_FALSE(rec->Switch(WebViewSwitch::BackButton, true));
  EXPECT_TRUE(rec->Switch(WebViewSwitch::Zoom));

  EXPECT_EQ(web.GetUserAgent(), fake_.defaultAgent());
  // Setting replaces the whole agent string, so the extra word is appended to the one just read to
  // keep the default part.
  web.SetUserAgent(web.GetUserAgent() + " mirvexapp");
  EXPECT_EQ(web.GetUserAgent(), fake_.defaultAgent() + " mirvexapp");
}

TEST_F(WebViewTest, ShowAndHideFinishOnceAndTheViewFollowsItsObject) {
  EmbeddedWebView& web = MakeView();
  const std::string view = web.viewName();
  int shown = 0, hidden = 0;
  // With automatic finishing off, the transition stays open until FinishTransition is called,
  // which lets the test tell being visible from having finished.
  fake_.set_autoFinishTransitions(false);
  web.Show(false, WebViewEdge::None, 0, [&] { ++shown; });
  EXPECT_TRUE(fake_.Find(view)->visible());
  fake_.FinishTransition(view, true);
  // A second finish report for the same Show must not run the callback again; shown stays at 1.
  fake_.FinishTransition(view, true);
  host_.Step();
  EXPECT_EQ(shown, 1);

  // An inactive object hides the native view but leaves its shown flag set. That flag is what
  // brings the view back on reactivation without another Show.
  web.sceneObject().SetActive(false);
  EXPECT_FALSE(fake_.Find(view)->visible());
  EXPECT_TRUE(fake_.Find(view)->shown);
  web.sceneObject().SetActive(true);
  EXPECT_TRUE(fake_.Find(view)->visible());

  fake_.set_autoFinishTransitions(true);
  web.Hide(false, WebViewEdge::None, 0.4f, [&] { ++hidden; });
  host_.Step();
  EXPECT_EQ(hidden, 1);
  ASSERT_EQ(fake_.Find(view)->hides.size(), 1u);
  EXPECT_FLOAT_EQ(fake_.Find(view)->hides[0].duration, 0.4f);

  // Gone with its object; a late report reaches nobody.
  int finished = 0;
  web.OnPageFinished.AddListener([&](EmbeddedWebView*, int, const std::string&) { ++finished; });
  // The report is only queued here. The object goes before the next frame could deliver it, so the
  // listener is not called.
  fake_.FinishPage(view);
  // From here on web is a dangling reference; the checks below use the copied view name instead.
  DestroyImmediate(web.sceneObject());
  host_.Step();
  EXPECT_TRUE(fake_.Find(view)->destroyed);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(fake_.LiveViews().empty());
}

// The window lays the view out: a frame in screen pixels, or a layout
// rectangle followed each frame; the page's switches and history steps reach the view.
TEST_F(WebViewTest, FrameLayoutRectangleSwitchesAndHistory) {
  SceneObject& canvas = SceneObject::Create("Canvas");
  // The canvas has the same 1334 x 750 size as the host's screen.
  canvas.AddComponent<RectTransform>().SetAll({0, 0}, {0, 0}, {0, 0}, {0, 0}, {1334, 750});
  canvas.AddComponent<Canvas>();
  SceneObject& area = SceneObject::Create("Area", &canvas.transform());
  RectTransform& rect = area.AddComponent<RectTransform>();
  rect.SetAll({0, 0}, {0, 0}, {0, 0}, {10, 88}, {400, 300});

  EmbeddedWebView& web = MakeView();
  const FakeWebView::View* rec = fake_.Find(web.viewName());
  // A frame reaches the native view at once, with no step needed, and so does a layout rectangle
  // when it is assigned below. The layout rectangle then takes over from the fixed frame.
  web.set_frame(Rect(0, 0, 800, 600));
  EXPECT_EQ(rec->frame, Rect(0, 0, 800, 600));
  web.set_layoutRect(&rect);
  EXPECT_EQ(rec->frame, RectUtil::ScreenRectOf(rect));
  // Counts the frames sent so far, so the checks below can tell a repeated send from none even
  // when the values are equal.
  const size_t sent = rec->frames.size();
  host_.Step(2);
  EXPECT_EQ(rec->frames.size(), sent) << "an unchanged rectangle is not sent again";
  // Moving y from 88 to 120 changes the screen rectangle, so the next step sends exactly one more
  // frame.
  rect.set_anchoredPosition({10, 120});
  host_.Step();
  EXPECT_EQ(rec->frames.size(), sent + 1);
  EXPECT_EQ(rec->frame, RectUtil::ScreenRectOf(rect));

  web.SetBouncesEnabled(false);
  web.SetAllowAutoPlay(true);
  web.SetAllowInlinePlay(true);
  web.SetLoadWithOverviewMode(true);
  web.SetShowSpinnerWhileLoading(true);
  EXPECT_FALSE(rec->Switch(WebViewSwitch::Bounces, true));
  for (WebViewSwitch on : {WebViewSwitch::AutoPlay, WebViewSwitch::InlinePlay, WebViewSwitch::OverviewMode,
                           WebViewSwitch::SpinnerWhenLoading})
    EXPECT_TRUE(rec->Switch(on)) << static_cast<int>(on);
  fake_.SetHistory(web.viewName(), false, true);
  EXPECT_FALSE(web.CanGoBack());
  EXPECT_TRUE(web.CanGoForward());
  web.GoForward();
  EXPECT_EQ(rec->forwards, 1);
}

TEST_F(WebViewTest, HeadlessEveryLoadFailsWithALogLine) {
  // Must come before MakeView, so that the view is made with the headless default instead of the
  // fake.
  WebViewKit::Install(nullptr);
  EmbeddedWebView& web = MakeView();
  std::vector<int> statuses;
  web.OnPageFinished.AddListener([&](EmbeddedWebView*, int status, const std::string&) { statuses.push_back(status); });
  int shown = 0;
  web.Load("https://h5.example.com/page?token=SECRET", true);
  web.Show(false, WebViewEdge::None, 0, [&] { ++shown; });
  host_.Step();
  // Status 0 marks the failed load. It arrives with the step, like a real report, so code waiting
  // for a page to finish is not left hanging.
  EXPECT_EQ(statuses, std::vector<int>{0});
  EXPECT_EQ(shown, 1);
  // The log line holds the address only up to the question mark: /page?token=SECRET is written as
  // /page, which keeps query values out of the log.
  EXPECT_TRUE(host_.log().Contains(LogType::Warning, "https://h5.example.com/page fails"));
  EXPECT_FALSE(host_.log().Contains("SECRET"));
  EXPECT_FALSE(web.CanGoBack());
  // Puts the fake back for the rest of the fixture's life. The deleter does nothing because the
  // fake is not this pointer's to free.
  WebViewKit::Install(std::shared_ptr<FakeWebView>(&fake_, [](FakeWebView*) {}));
}

TEST_F(WebViewTest, ReportsFromOtherThreadsArriveInOrderOnTheMainThread) {
  const std::thread::id main = std::this_thread::get_id();
  // The map and the flag below need no lock: the listeners run on the main thread, inside Step,
  // after the reporting threads have been joined.
  std::map<std::string, std::vector<int>> got;
  bool offMain = false;
  std::vector<int> ids;
  for (int t = 0; t < 4; ++t) {
    const std::string view = "v" + std::to_string(t);
    // The name is captured by value because it lives for one turn of the loop only, while the
    // listener is called after the loop has ended.
    ids.push_back(WebViewKit::Listen(view, [&, view](const WebViewEvent& e) {
      offMain |= std::this_thread::get_id() != main;
      got[view].push_back(e.status);
    }));
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // Reports of different threads may interleave freely. Each thread writes to its own view, so
      // order can be checked per view as 0, 1, 2 up to 99.
      for (int i = 0; i < 100; ++i)
        WebViewKit::Report("v" + std::to_string(t), {WebViewEvent::Kind::PageFinished, {}, i, {}});
    });
  // All 400 reports must be queued before the single step that delivers them.
  for (auto& th : threads) th.join();
  host_.Step();
  for (int id : ids) WebViewKit::Unlisten(id);
  EXPECT_FALSE(offMain);
  for (int t = 0; t < 4; ++t) {
    const auto& seq = got["v" + std::to_string(t)];
    // An assert, not an expect, as the loop below indexes the sequence up to 99.
    ASSERT_EQ(seq.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seq[i], i);
  }
}

TEST(WebViewMessageTest, SplitsAddresses) {
  struct Case {
    std::string raw, scheme, path;
    std::map<std::string, std::string> args;
    // True unless a row says otherwise; the last two rows, which have no scheme separator, set it
    // to false.
    bool split = true;
  };
  // The rows fix how odd input is read. Slashes at the end of the path go; a repeated key keeps
  // its last value, so k=1&k=2 gives 2; a key without an equals sign is dropped; a value ends at a
  // second equals sign and the arguments end at a second question mark; a later :// is cut out of
  // the path, leaving xy. Broken escapes such as %zz stay as written, and a plus sign is not a
  // space.
  const std::vector<Case> cases = {
      {"hybird://method/payResult?result=1", "hybird", "method/payResult", {{"result", "1"}}},
      {"hybird://method/encrypt/?productId=7&channel=wx", "hybird", "method/encrypt",
       {{"productId", "7"}, {"channel", "wx"}}},
      {"hybird://method/exit///", "hybird", "method/exit", {}},
      {"hybird://a?k=1&k=2", "hybird", "a", {{"k", "2"}}},
      {"hybird://a?flag&k=v", "hybird", "a", {{"k", "v"}}},
      {"hybird://a?k=x=y", "hybird", "a", {{"k", "x"}}},
      {"hybird://a?u=%2Fpath%20x", "hybird", "a", {{"u", "/path x"}}},
      {"hybird://a?k=v?w=z", "hybird", "a", {{"k", "v"}}},
      {"hybird://a", "hybird", "a", {}},
      {"hybird://x://y?k=v", "hybird", "xy", {{"k", "v"}}},
      {"hybird://a?bad=%zz&end=%&half=%4&plus=a+b&utf=%E4%B8%AD", "hybird", "a",
       {{"bad", "%zz"}, {"end", "%"}, {"half", "%4"}, {"plus", "a+b"}, {"utf", "中"}}},
      {"no scheme", "", "", {}, false},
      {"", "", "", {}, false},
  };
  for (const Case& c : cases) {
    WebViewMessage m = WebViewMessage::Parse(c.raw);
    // The raw text is kept even when it could not be split and the other fields are empty.
    EXPECT_EQ(m.rawMessage, c.raw);
    EXPECT_EQ(m.scheme, c.scheme) << c.raw;
    EXPECT_EQ(m.path, c.path) << c.raw;
    EXPECT_EQ(m.args, c.args) << c.raw;
    EXPECT_EQ(m.split, c.split) << c.raw;
  }
}

}  // namespace
}  // namespace engine
