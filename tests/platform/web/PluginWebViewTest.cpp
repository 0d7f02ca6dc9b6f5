// The plug-in web view: its naming, property writes, page reports and
// transitions over the web view kit; the 46 plugin calls on Android through
// the Java bridge; the main-thread event queue.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/fakes/FakeJava.h"
#include "engine/fakes/FakeWebView.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "platform/web/PluginWebView.h"
#include "platform/web/PluginWebViewBridge.h"
#include "platform/web/PluginWebViewEventQueue.h"
#include "platform/web/RegisterTypes.h"

namespace Client {
namespace {

using engine::WebViewSwitch;

// Drives a plug-in web view from both of its sides: a test calls the component as its owner would,
// plays the page through `host.webview()`, and reads the outcome from the kit's record of that
// view, the log or the fake Java class. The engine host is built anew for each test, while the
// bridge holds static state and is therefore reset before and after. What a page or another thread
// reports is read after `host.Step()`, which runs a frame. Where the Java class is defined on
// Android, the calls go to it and the kit sees no view.
class PluginWebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Web::RegisterTypes();
    // The bridge keeps its Java class reference in static state. A reference left over from
    // another test would break the check that there is none off Android.
    PluginWebViewBridge::Reset();
  }
  void TearDown() override { PluginWebViewBridge::Reset(); }

  // The name given here is just the beginning of the final one, because the living component
  // renames its object. Later look-ups therefore go through `viewName()` and not through "W".
  PluginWebView& MakeView(const std::string& name = "W") {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    return o.AddComponent<PluginWebView>();
  }
  // The view must be known to the kit, since the result of `Find` is used unchecked. The reference
  // is to the kit's own record, so a test may take it once and see later writes in it. After the
  // component is gone, its view has to be found by a name saved before.
  const engine::FakeWebView::View& Rec(PluginWebView& web) { return *host.webview().Find(web.viewName()); }

  engine::TestHost host;
};

TEST_F(PluginWebViewTest, NamedWithAGuidWhileItLivesAndTheSchemeRegistered) {
  PluginWebView& web = MakeView("W");
  const std::string name = web.sceneObject().name();
  // One character for "W" and 36 for the text of the GUID. That text is grouped 8-4-4-4-12, so its
  // first hyphen stands at index 8.
  ASSERT_EQ(name.size(), 1u + 36u);
  EXPECT_EQ(name.substr(1), web.currentGUID());
  EXPECT_EQ(web.currentGUID()[8], '-');
  ASSERT_NE(host.webview().Find(name), nullptr);
  EXPECT_TRUE(Rec(web).schemes.count("hybird"));
  // Taken before the component is destroyed, because `web` may not be used afterwards. The object
  // outlives its component and gets its old name back.
  engine::SceneObject& object = web.sceneObject();
  engine::DestroyImmediate(web);
  EXPECT_EQ(object.name(), "W");
  // The kit keeps the record of a destroyed view under the name it had, so the look-up uses the
  // saved `name` and not the restored "W".
  EXPECT_TRUE(host.webview().Find(name)->destroyed);
}

TEST_F(PluginWebViewTest, PropertyWritesSendOnlyWhatTheySay) {
  PluginWebView& web = MakeView();
  const auto& rec = Rec(web);
  // A new view already has zero insets, so this write changes nothing and no call goes out.
  web.set_insets({0, 0, 0, 0});
  EXPECT_TRUE(rec.insetChanges.empty());
  // The first write differs from the zero insets and is sent; the second equals the stored value
  // and is dropped, which leaves one recorded change.
  web.set_insets({115, 0, 0, 110});
  web.set_insets({115, 0, 0, 110});
  ASSERT_EQ(rec.insetChanges.size(), 1u);
  EXPECT_EQ(rec.insetChanges[0], (engine::WebViewInsets{115, 0, 0, 110}));
  // The hash does not depend on the order of the four sides: 1, 2, 3, 4 and 4, 3, 2, 1 give the
  // same number. Equal hashes therefore don't mean equal insets.
  EXPECT_EQ(PluginWebViewInsets(1, 2, 3, 4).GetHashCode(), PluginWebViewInsets(4, 3, 2, 1).GetHashCode());

  web.set_backButtonEnable(true);  // already on
  // Immersive mode is sent on each write, even when the value repeats, unlike the back button and
  // the insets, which are compared with the stored value first. That is why the list below holds
  // it twice and has no entry for the back button's `true`.
  web.set_immersiveMode(true);
  web.set_immersiveMode(true);
  web.set_backButtonEnable(false);
  web.SetShowSpinnerWhenLoading(false);
  using Call = std::pair<WebViewSwitch, bool>;
  EXPECT_EQ(rec.switchCalls, (std::vector<Call>{{WebViewSwitch::ImmersiveMode, true},
                                                {WebViewSwitch::ImmersiveMode, true},
                                                {WebViewSwitch::BackButton, false},
                                                {WebViewSwitch::SpinnerWhenLoading, false}}));
  // Alpha is clamped to the range 0 to 1 before it arrives in the record, so 1.5 becomes 1 and
  // -0.5 becomes 0.
  web.set_alpha(1.5f);
  EXPECT_FLOAT_EQ(rec.alpha, 1.0f);
  web.set_alpha(-0.5f);
  EXPECT_FLOAT_EQ(rec.alpha, 0.0f);

  // `Load()` without an argument takes this field and trims blanks and tabs at both ends. An empty
  // address is not passed on as it is: it becomes "about:blank".
  web.url = "  https://h5.example.com/pay?x=1 \t";
  web.Load();
  web.Load("");
  EXPECT_EQ(rec.loads, (std::vector<std::string>{"https://h5.example.com/pay?x=1", "about:blank"}));
}

TEST_F(PluginWebViewTest, PageReportsReachTheEventsByName) {
  PluginWebView& web = MakeView();
  web.autoShowWhenLoadComplete = true;
  std::vector<std::string> seen;
  web.OnLoadBegin += [&](PluginWebView*, const std::string& url) { seen.push_back("begin " + url); };
  web.OnLoadComplete += [&](PluginWebView*, bool ok, const std::string& error) {
    seen.push_back(std::string(ok ? "ok" : "failed") + " [" + error + "]");
  };
  web.OnReceivedMessage += [&](PluginWebView*, const PluginWebViewMessage& m) {
    seen.push_back("message " + m.path + " " + m.args.at("productId"));
  };
  web.OnReceivedKeyCode += [&](PluginWebView*, int code) { seen.push_back("key " + std::to_string(code)); };
  // The page side is addressed by name, so one copy serves all the calls to the kit below.
  const std::string view = web.viewName();
  web.Load("https://h5.example.com/pay");
  host.webview().CompleteLoad(view);
  // The scheme is cut off, the part up to the question mark becomes the path "method/encrypt", and
  // the query becomes the named arguments, of which `productId` is read.
  host.webview().SendPageMessage(view, "hybird://method/encrypt?productId=7&channel=wx_wap");
  // The error text is two blanks. It must reach the subscriber untrimmed, as "failed [  ]", and
  // the load still counts as failed although the text looks empty.
  host.webview().FailLoad(view, "  ");
  // Key codes come as text. "4" is parsed into the number 4, while "back" is no number and raises
  // no event, so `seen` ends with "key 4".
  host.webview().PressKey(view, "4");
  host.webview().PressKey(view, "back");
  host.Step();
  // The whole list is compared, so the order matters too: the events must come out in the order in
  // which the page raised them.
  EXPECT_EQ(seen, (std::vector<std::string>{"begin https://h5.example.com/pay", "ok []", "message method/encrypt 7",
                                            "failed [  ]", "key 4"}));
  EXPECT_TRUE(host.log().Contains(engine::LogType::Warning, "Web page load failed: " + view + "; error:  "));
  ASSERT_EQ(Rec(web).shows.size(), 1u);  // shown after the good load only
  EXPECT_FLOAT_EQ(Rec(web).shows[0].duration, 0.4f);

  // Raising without subscribers does nothing; RemoveAllListeners clears every event.
  web.RemoveAllListeners();
  host.webview().CompleteLoad(view);
  host.Step();
  EXPECT_EQ(seen.size(), 5u);
}

// Trusting hosts and sites and the debugging switch stay with the code that
// owns the view: a page reaches none of them, neither by a message nor by name.
TEST_F(PluginWebViewTest, NoPageReachesTrustOrDebugging) {
  PluginWebView& web = MakeView();
  const std::string view = web.viewName();
  std::vector<std::string> paths;
  // The messages below do arrive, as plain messages with a path. The test shows that a path which
  // equals the name of an operation doesn't run that operation.
  web.OnReceivedMessage += [&](PluginWebView*, const PluginWebViewMessage& m) { paths.push_back(m.path); };
  for (const char* raw : {"hybird://AddCertTrustedHost?host=evil.example",
                          "hybird://method/AddPermissionRequestTrustSite?url=https%3A%2F%2Fevil.example",
                          "hybird://SetWebContentsDebuggingEnabled?enabled=true"})
    EXPECT_TRUE(host.webview().SendPageMessage(view, raw));
  host.Step();
  EXPECT_EQ(paths, (std::vector<std::string>{"AddCertTrustedHost", "method/AddPermissionRequestTrustSite",
                                             "SetWebContentsDebuggingEnabled"}));
  // The second road is a message sent to the object by method name. `SendMessage` gives false when
  // nothing on the object takes that name; `ReceivedMessage`, used in a later test, is one that is
  // taken.
  for (const char* op : {"AddCertTrustedHost", "AddPermissionRequestTrustSite", "SetWebContentsDebuggingEnabled"})
    EXPECT_FALSE(host.SendMessage(view, op, "evil.example")) << op;
  // Both lists and the switch are read after the two attempts, so that a call which took effect
  // without an answer would show up here.
  EXPECT_TRUE(Rec(web).certificateHosts.empty());
  EXPECT_TRUE(Rec(web).trustSites.empty());
  EXPECT_FALSE(host.webview().contentsDebugging());

  // The owner's own calls do reach them.
  web.AddCertTrustedHost("pay.example.com");
  web.AddPermissionRequestTrustSite("https://pay.example.com");
  EXPECT_EQ(Rec(web).certificateHosts, std::vector<std::string>{"pay.example.com"});
  EXPECT_EQ(Rec(web).trustSites, std::vector<std::string>{"https://pay.example.com"});
}

TEST_F(PluginWebViewTest, TransitionsRunTheirActionOnceAndCloseAsksFirst) {
  PluginWebView& web = MakeView();
  const std::string view = web.viewName();
  // With automatic finishing off, a transition ends when the test says so, and the end can be
  // reported twice for the same show.
  host.webview().set_autoFinishTransitions(false);
  int shown = 0;
  web.Show(false, PluginWebViewTransitionEdge::None, 0, [&] { ++shown; });
  host.webview().FinishTransition(view, true);
  // The action must be given up when it runs. If it were kept, this second end would run it again
  // and `shown` would be 2.
  host.webview().FinishTransition(view, true);
  host.Step();
  EXPECT_EQ(shown, 1);

  // This is a single function that is assigned, not an event with many listeners, because its
  // result decides: false keeps the view open.
  web.OnWebViewShouldClose = [](PluginWebView*) { return false; };
  host.webview().RequestClose(view);
  // The same two frames are given as in the accepted case below, so a view that is still visible
  // was really refused and not merely waiting for its turn.
  host.Step(2);
  EXPECT_TRUE(Rec(web).visible());
  // With no function set nobody objects, and the request closes the view.
  web.OnWebViewShouldClose = nullptr;
  host.webview().RequestClose(view);
  host.Step(2);
  EXPECT_TRUE(host.webview().Find(view)->destroyed);
  // Closing removes the component and leaves its object. The object is found as "W" because the
  // component gives the name back when it goes.
  EXPECT_EQ(engine::SceneObject::Find("W")->GetComponent<PluginWebView>(), nullptr);
}

TEST_F(PluginWebViewTest, TurningTheScreenResizesWithTheInsetsOfTheNewOrientation) {
  PluginWebView& web = MakeView();
  std::vector<PluginWebViewOrientation> asked;
  web.InsetsForScreenOreitation = [&](PluginWebView*, PluginWebViewOrientation o) {
    asked.push_back(o);
    return o == PluginWebViewOrientation::Portrait ? PluginWebViewInsets(50, 0, 0, 0) : PluginWebViewInsets();
  };
  // A frame without a turn of the screen asks for no insets, so the function is called on a change
  // and not once per frame.
  host.Step();
  EXPECT_TRUE(asked.empty());
  // 750 wide and 1334 high is taller than wide, hence Portrait.
  host.SetScreen(750, 1334);
  host.Step();
  ASSERT_EQ(asked, std::vector<PluginWebViewOrientation>{PluginWebViewOrientation::Portrait});
  // The answer of the function must land in two places: in the kit, which lays out the view, and
  // in the property, with which later inset writes are compared.
  EXPECT_EQ(Rec(web).insets, (engine::WebViewInsets{50, 0, 0, 0}));
  EXPECT_EQ(web.insets(), PluginWebViewInsets(50, 0, 0, 0));
  // The new orientation is already stored as the current one, so asking again reports no further
  // turn.
  EXPECT_FALSE(web.OrientationChanged());
}

// On Android the plugin class gets every call by name, with the view's name first.
TEST_F(PluginWebViewTest, OnAndroidEveryOperationCallsThePluginClass) {
  engine::FakeJava& java = host.java();
  const std::string cls = PluginWebViewBridge::kJavaClassName;
  java.DefineClass(cls);
  // Answers for the operations that give something back. Each differs from the default of its type
  // (true, 0.5, a text that isn't empty), so a call that failed and fell back to the default can't
  // pass for a good one.
  const std::map<std::string, engine::JavaValue> answers = {
      {"CanGoBack", true},           {"CanGoForward", true},          {"GetCurrentUrl", std::string("u")},
      {"GetUserAgent", std::string("ua")}, {"GetAlpha", 0.5f},      {"GetOpenLinksInExternalBrowser", true},
      {"GetCookie", std::string("c")}};
  const std::vector<std::string> ops = {
      "Reload", "Stop", "CleanCache", "Destroy", "GoBack", "GoForward", "CanGoBack", "CanGoForward", "GetCurrentUrl",
      "GetUserAgent", "GetAlpha", "GetOpenLinksInExternalBrowser", "SetBackButtonEnable", "SetBounces",
      "SetZoomEnable", "SetSpinnerShowWhenLoading", "TransparentBackground", "UseWideViewPort",
      "LoadWithOverviewMode", "SetImmersiveModeEnabled", "SetVerticalScrollBarShow", "SetHorizontalScrollBarShow",
      "SetOpenLinksInExternalBrowser", "SetAllowAutoPlay", "Load", "EvaluatingJavaScript", "AddJavaScript",
      "CleanCookie", "SetSpinnerText", "AddUrlScheme", "RemoveUrlScheme", "AddPermissionRequestTrustSite",
      "AddCertTrustedHost", "LoadHTMLString", "SetHeaderField", "Init", "ChangeInsets", "Show", "Hide", "SetAlpha",
      "SetBackgroundColor", "SetUserAgent", "SetWebContentsDebuggingEnabled", "AllowThirdPartyCookies", "GetCookie",
      "SetCookie"};
  // Guards the list itself: a name lost in an edit is noticed here.
  ASSERT_EQ(ops.size(), 46u);
  for (const std::string& op : ops) {
    auto it = answers.find(op);
    // The Java method is the operation's name with a fixed prefix, for example
    // "_PluginWebViewReload". Operations without an entry in `answers` get an empty value, which
    // still defines them; an undefined one would be logged as missing.
    java.DefineStaticResult(cls, "_PluginWebView" + op, it == answers.end() ? engine::JavaValue() : it->second);
  }

  using B = PluginWebViewBridge;
  const std::string n = "W";
  B::Init(n, 1, 2, 3, 4);  // makes the class reference first
  ASSERT_EQ(B::webView().value_or(""), cls);
  // The calls from here on stand in the same order as `expected`, which is compared index by
  // index. A call added here needs its entry at the same place there.
  B::Reload(n); B::Stop(n); B::CleanCache(n); B::Destroy(n); B::GoBack(n); B::GoForward(n);
  EXPECT_TRUE(B::CanGoBack(n));
  EXPECT_TRUE(B::CanGoForward(n));
  EXPECT_EQ(B::GetCurrentUrl(n), "u");
  EXPECT_EQ(B::GetUserAgent(n), "ua");
  EXPECT_FLOAT_EQ(B::GetAlpha(n), 0.5f);
  EXPECT_TRUE(B::GetOpenLinksInExternalBrowser(n));
  B::SetBackButtonEnable(n, false); B::SetBounces(n, true); B::SetZoomEnable(n, false);
  B::SetSpinnerShowWhenLoading(n, true); B::TransparentBackground(n, false); B::UseWideViewPort(n, true);
  B::LoadWithOverviewMode(n, false); B::SetImmersiveModeEnabled(n, true); B::SetVerticalScrollBarShow(n, false);
  B::SetHorizontalScrollBarShow(n, true); B::SetOpenLinksInExternalBrowser(n, false); B::SetAllowAutoPlay(n, true);
  B::Load(n, "url"); B::EvaluatingJavaScript(n, "js1"); B::AddJavaScript(n, "js2"); B::CleanCookie(n, "key");
  B::SetSpinnerText(n, "text"); B::AddUrlScheme(n, "s1"); B::RemoveUrlScheme(n, "s2");
  B::AddPermissionRequestTrustSite(n, "site"); B::AddCertTrustedHost(n, "host");
  B::LoadHTMLString(n, "<p>", "base"); B::SetHeaderField(n, "k", "v");
  B::ChangeInsets(n, 5, 6, 7, 8); B::Show(n, true, 3, 0.25f); B::Hide(n, false, 0, 0.4f);
  B::SetAlpha(n, 0.75f); B::SetBackgroundColor(n, 0.1f, 0.2f, 0.3f, 0.4f);
  // The user agent is set twice, once with a text and once with none, and the missing text must
  // arrive as an empty Java value and not as "". This makes 47 calls from 46 operations. User
  // agent, debugging switch, third-party cookies and the two cookie calls belong to no single view
  // and carry no view name.
  B::SetUserAgent(std::string("agent")); B::SetUserAgent(std::nullopt); B::SetWebContentsDebuggingEnabled(true);
  B::AllowThirdPartyCookies(false);
  EXPECT_EQ(B::GetCookie("cu", "ck"), "c");
  B::SetCookie("cu", "a=1");

  using V = engine::JavaValue;
  using A = engine::JavaArgs;
  // One entry per call: the name without its prefix and the complete arguments. Numbers are
  // compared exactly, so the bridge has to pass floats such as 0.1f on without rounding.
  const std::vector<std::pair<std::string, A>> expected = {
      {"Init", {n, 1, 2, 3, 4}}, {"Reload", {n}}, {"Stop", {n}}, {"CleanCache", {n}}, {"Destroy", {n}},
      {"GoBack", {n}}, {"GoForward", {n}}, {"CanGoBack", {n}}, {"CanGoForward", {n}}, {"GetCurrentUrl", {n}},
      {"GetUserAgent", {n}}, {"GetAlpha", {n}}, {"GetOpenLinksInExternalBrowser", {n}},
      {"SetBackButtonEnable", {n, false}}, {"SetBounces", {n, true}}, {"SetZoomEnable", {n, false}},
      {"SetSpinnerShowWhenLoading", {n, true}}, {"TransparentBackground", {n, false}},
      {"UseWideViewPort", {n, true}}, {"LoadWithOverviewMode", {n, false}}, {"SetImmersiveModeEnabled", {n, true}},
      {"SetVerticalScrollBarShow", {n, false}}, {"SetHorizontalScrollBarShow", {n, true}},
      {"SetOpenLinksInExternalBrowser", {n, false}}, {"SetAllowAutoPlay", {n, true}},
      {"Load", {n, V(std::string("url"))}}, {"EvaluatingJavaScript", {n, V(std::string("js1"))}},
      {"AddJavaScript", {n, V(std::string("js2"))}}, {"CleanCookie", {n, V(std::string("key"))}},
      {"SetSpinnerText", {n, V(std::string("text"))}}, {"AddUrlScheme", {n, V(std::string("s1"))}},
      {"RemoveUrlScheme", {n, V(std::string("s2"))}}, {"AddPermissionRequestTrustSite", {n, V(std::string("site"))}},
      {"AddCertTrustedHost", {n, V(std::string("host"))}},
      {"LoadHTMLString", {n, V(std::string("<p>")), V(std::string("base"))}},
      {"SetHeaderField", {n, V(std::string("k")), V(std::string("v"))}}, {"ChangeInsets", {n, 5, 6, 7, 8}},
      {"Show", {n, true, 3, 0.25f}}, {"Hide", {n, false, 0, 0.4f}}, {"SetAlpha", {n, 0.75f}},
      {"SetBackgroundColor", {n, 0.1f, 0.2f, 0.3f, 0.4f}}, {"SetUserAgent", {V(std::string("agent"))}},
      {"SetUserAgent", {V()}}, {"SetWebContentsDebuggingEnabled", {true}}, {"AllowThirdPartyCookies", {false}},
      {"GetCookie", {V(std::string("cu")), V(std::string("ck"))}},
      {"SetCookie", {V(std::string("cu")), V(std::string("a=1"))}}};
  // Calls to other Java classes are left out, and the prefix is cut off so that the names match
  // the short ones in `expected`.
  std::vector<std::pair<std::string, A>> got;
  for (const auto& call : java.calls())
    if (call.className == cls) got.emplace_back(call.method.substr(std::string("_PluginWebView").size()), call.args);
  // Stops the test on a different count, since the loop below would otherwise read past the end of
  // `expected` when there are too many calls.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, expected[i].first) << i;
    EXPECT_EQ(got[i].second, expected[i].second) << got[i].first;
  }
  EXPECT_TRUE(host.log().Contains("calling eval js js1"));
  EXPECT_TRUE(host.log().Contains("adding js js2"));
  EXPECT_TRUE(host.webview().LiveViews().empty());  // nothing went to the kit
}

TEST_F(PluginWebViewTest, ScriptArgumentsNeverReachTheLog) {
  PluginWebView& web = MakeView();
  // The log gets the script up to the end of its leading name. This one is cut at the bracket and
  // appears as "decrypt(…)", so the name stays useful for tracing while the argument is left out.
  web.EvaluatingJavaScript("decrypt('{\"id\":\"ch_secret\"}')");
  // An assignment is cut after its target: "window.secretToken…" is logged and the value behind
  // the equals sign is not.
  web.AddJavaScript("window.secretToken = 'T0K3N';");
  EXPECT_TRUE(host.log().Contains("calling eval js decrypt(…) ["));
  EXPECT_TRUE(host.log().Contains("adding js window.secretToken… ["));
  EXPECT_FALSE(host.log().Contains("ch_secret"));
  EXPECT_FALSE(host.log().Contains("T0K3N"));
}

TEST_F(PluginWebViewTest, OnAndroidThePluginAnswersByMessagesToTheObject) {
  // The class and its operations must exist before the view is made, because making it already
  // calls into the plugin. `_PluginWebViewCanGoBack` is given no result here, and the last check
  // of the test relies on that.
  host.java().DefineClass(PluginWebViewBridge::kJavaClassName);
  for (const char* op : {"_PluginWebViewInit", "_PluginWebViewAddUrlScheme", "_PluginWebViewLoad",
                         "_PluginWebViewDestroy"})
    host.java().DefineStaticResult(PluginWebViewBridge::kJavaClassName, op, engine::JavaValue());
  PluginWebView& web = MakeView();
  std::vector<std::string> paths;
  web.OnReceivedMessage += [&](PluginWebView*, const PluginWebViewMessage& m) { paths.push_back(m.path); };
  web.Load("https://h5.example.com/pay");
  // The plugin addresses the object by its name, which is the view's name. The message is handled
  // within the call, so `paths` is read without a frame in between.
  ASSERT_TRUE(host.SendMessage(web.viewName(), "ReceivedMessage", "hybird://method/payFinish?result=1"));
  EXPECT_EQ(paths, std::vector<std::string>{"method/payFinish"});
  EXPECT_EQ(host.java().CallsOf("_PluginWebViewLoad").size(), 1u);

  // A missing plugin operation is logged and gives the default.
  EXPECT_FALSE(web.CanGoBack());
  EXPECT_TRUE(host.log().Contains("_PluginWebViewCanGoBack"));
}

TEST_F(PluginWebViewTest, OffAndroidTheKitStandsIn) {
  // The platform is set before the view is made. The Java class is defined all the same, so it is
  // the platform alone that sends the calls to the kit here.
  engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
  host.java().DefineClass(PluginWebViewBridge::kJavaClassName);
  PluginWebView& web = MakeView();
  EXPECT_FALSE(PluginWebViewBridge::webView().has_value());
  EXPECT_NE(host.webview().Find(web.viewName()), nullptr);
  EXPECT_TRUE(host.java().calls().empty());
}

TEST_F(PluginWebViewTest, TheEventQueueRunsActionsFromAnyThreadOnTheMainThreadInOrder) {
  // Asked for on the main thread before the others start, so the queue exists when they begin to
  // feed it. Later calls give the same queue.
  PluginWebViewEventQueue* queue = PluginWebViewEventQueue::instance();
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(PluginWebViewEventQueue::instance(), queue);
  EXPECT_TRUE(queue->sceneObject().survivesSceneLoad());
  const std::thread::id main = std::this_thread::get_id();
  // A plain map without a lock is enough, because the actions touch it on the main thread, after
  // the feeding threads have ended. `offMain` is atomic for the case that this rule is broken.
  std::map<int, std::vector<int>> ran;
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  // Each thread waits until all four have arrived, so their calls overlap instead of running one
  // thread after another.
  std::latch start(4);  // the four feed the queue at once
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int i = 0; i < 200; ++i)
        queue->QueueEvent([&, t, i] {
          if (std::this_thread::get_id() != main) ++offMain;
          ran[t].push_back(i);
        });
    });
  for (auto& th : threads) th.join();
  // `QueueEvent` just stores the action. All 800 are waiting at this point, and none ran on the
  // thread that queued it.
  EXPECT_TRUE(ran.empty());
  // One frame empties the queue, however many actions are waiting.
  host.Step();
  EXPECT_EQ(offMain.load(), 0);
  // How the four threads interleave is open, so the order is checked for each thread alone: its
  // numbers must come out as 0 to 199.
  for (int t = 0; t < 4; ++t) {
    ASSERT_EQ(ran[t].size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ran[t][i], i);
  }
  // An action queued by an action runs in the next frame.
  int later = 0;
  // The inner action is added while the queue is being worked off. It must wait for the next
  // frame, so `later` is 0 after one step and 1 after two; otherwise an action that keeps queueing
  // itself would never let the frame end.
  queue->QueueEvent([&] { queue->QueueEvent([&] { ++later; }); });
  host.Step();
  EXPECT_EQ(later, 0);
  host.Step();
  EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace Client
