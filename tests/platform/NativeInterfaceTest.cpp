// Host calls: the call text (unescaped, separators refused), the host activity's answers, the
// adapters, and the native web-view facade.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/LogUtils.h"
#include "engine/fakes/FakeJava.h"
#include "engine/testing/TestHost.h"
#include "platform/NativeCallAdapters.h"
#include "platform/NativeInterface.h"
#include "platform/NativeWebView.h"
#include "support/FakeAndroidApp.h"

namespace {

// Runs host calls against a fake Android app that records the texts reaching it, so a test can
// compare the built text, the answer and the log lines together. The adapter behind
// NativeInterface is static state, and so is the log flag; both are set before a test and put back
// after it. Calls pass through the current adapter, and the default one forwards them to the host
// activity. The web-view part needs no Java side: its facade is driven once without an adapter and
// once with one that notes each call.
class NativeInterfaceTest : public ::testing::Test {
 protected:
  // The call line checked below is a log line, so the flag is switched on first. A null adapter
  // stands for the default one, which drops whatever an earlier test had installed.
  void SetUp() override {
    LogUtils::set_showLogFlag(true);
    NativeInterface::SetAdapter(nullptr);
  }
  void TearDown() override {
    NativeInterface::SetAdapter(nullptr);
    LogUtils::set_showLogFlag(false);
  }
  engine::TestHost host;
};

// One call and its expected outcome. An empty text switches the loop to the refusal checks: no
// host call, an empty answer and the logged reason.
struct CallCase {
  const char* name;
  std::string funName, methodName;
  NativeArgs args;
  std::string text;     // "" when nothing may reach the host
  const char* refused = "";  // the logged reason when nothing does
};

TEST_F(NativeInterfaceTest, CallTextsAreBuiltAsTheyStandAndReachTheHostActivity) {
  // The arguments are a flat list read two at a time as key and value: a, 1, b, 2 becomes
  // &&a==1&&b==2. With three elements even the complete first pair is dropped, and the call still
  // goes out. A null or a separator inside a part stops the whole call instead.
  const std::vector<CallCase> cases = {
      {"no arguments", "GetResourceUrl", "m", {}, "client://method/GetResourceUrl?methodName==m"},
      {"a pair", "OnGameInitFailed", "m", {std::string("reason"), std::string("url_error x")},
       "client://method/OnGameInitFailed?methodName==m&&reason==url_error x"},
      {"two pairs", "F", "m", {std::string("a"), int64_t{1}, std::string("b"), int64_t{2}},
       "client://method/F?methodName==m&&a==1&&b==2"},
      {"odd length drops every pair", "F", "m", {std::string("a"), int64_t{1}, std::string("b")},
       "client://method/F?methodName==m"},
      {"one element", "F", "m", {std::string("a")}, "client://method/F?methodName==m"},
      {"a boolean", "F", "m", {std::string("flag"), true, std::string("off"), false},
       "client://method/F?methodName==m&&flag==True&&off==False"},
      {"a fraction", "F", "m", {std::string("x"), 0.5}, "client://method/F?methodName==m&&x==0.5"},
      {"question mark, slash, blanks and UTF-8 go as they are", "F", "Mirvex_1.0-~", {std::string("名 k?"), std::string("a/b")},
       "client://method/F?methodName==Mirvex_1.0-~&&名 k?==a/b"},
      {"an empty value", "F", "m", {std::string("k"), std::string("")}, "client://method/F?methodName==m&&k=="},
      {"a null value", "F", "m", {std::string("k"), std::monostate{}}, "", "null argument"},
      {"a null key", "F", "m", {std::monostate{}, std::string("v")}, "", "null argument"},
      {"a value holding &&", "F", "m", {std::string("k"), std::string("v&&w")}, "", "holds a separator"},
      {"a key holding ==", "F", "m", {std::string("k==x"), std::string("v")}, "", "holds a separator"},
      {"a method name holding &&", "F", "a&&b", {}, "", "holds a separator"},
  };
  Client::test::FakeAndroidApp app(host.java());
  // This is the only name given an answer, so the other accepted calls must come back as an empty
  // string.
  app.hostAnswers["GetResourceUrl"] = std::string("http://cdn.example/x");
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both records are emptied for each case; otherwise the count of one call and the searched log
    // lines could come from the case before.
    app.hostCalls.clear();
    host.log().Clear();
    const std::string answer = NativeInterface::CallClientFunc(c.funName, c.methodName, c.args);
    if (c.text.empty()) {
      EXPECT_TRUE(app.hostCalls.empty());
      EXPECT_EQ(answer, "");
      EXPECT_TRUE(host.log().Contains(engine::LogType::Exception, c.refused));
      continue;
    }
    ASSERT_EQ(app.hostCalls.size(), 1u);
    EXPECT_EQ(app.hostCalls[0], c.text);
    EXPECT_TRUE(host.log().Contains("callClientFunc:" + c.text));
    EXPECT_EQ(answer, c.funName == "GetResourceUrl" ? "http://cdn.example/x" : "");
  }
  // The host reads the pairs back as the client gave them.
  const auto call = Client::test::FakeAndroidApp::Parse(cases[7].text);
  // Index 7 is the case with the question mark, the slash and the UTF-8 key, so a case inserted
  // before it moves the index. The key itself holds a question mark, and the host must still find
  // where the arguments begin.
  EXPECT_EQ(call.methodName, "Mirvex_1.0-~");
  ASSERT_EQ(call.args.size(), 1u);
  EXPECT_EQ(call.args[0].first, "名 k?");
  EXPECT_EQ(call.args[0].second, "a/b");
  // The key/value form the start-up uses.
  app.hostCalls.clear();
  NativeInterface::CallClientFunc("OnGameInitFailed", "Mirvex", NativeInterface::KeyValues{{"reason", "a b"}});
  EXPECT_EQ(app.hostCalls, std::vector<std::string>{"client://method/OnGameInitFailed?methodName==Mirvex&&reason==a b"});
}

// The stages build on each other: first no Java class, then a class whose m_instance is null, then
// a full fake app. What is defined in the fake stays there, so the missing class can only be
// checked at the start.
TEST_F(NativeInterfaceTest, WithoutARunningActivityOrClassTheAnswerIsEmpty) {
  const std::string hostClass = NativeInterface::HostActivityClassName();
  // No class at all: logged, empty.
  EXPECT_EQ(NativeInterface::CallClientFunc("GetResourceUrl", "m"), "");
  EXPECT_TRUE(host.log().Contains(engine::LogType::Exception, hostClass));

  // The class without a running activity: only the call line.
  host.java().SetStaticField(hostClass, "m_instance", engine::JavaValue{});
  // The first stage left an exception line in the log, which would spoil the count of zero below.
  host.log().Clear();
  EXPECT_EQ(NativeInterface::CallClientFunc("GetResourceUrl", "m"), "");
  EXPECT_TRUE(host.log().Contains("callClientFunc:client://method/GetResourceUrl?methodName==m"));
  EXPECT_EQ(host.log().Count(engine::LogType::Exception), 0u);
  EXPECT_TRUE(host.java().CallsOf("receiveFromGame").empty());

  // The activity answers null, or throws.
  Client::test::FakeAndroidApp app(host.java());
  // A null Java value is an answer too and becomes an empty string.
  app.hostAnswers["GetResourceUrl"] = engine::JavaValue{};
  EXPECT_EQ(NativeInterface::CallClientFunc("GetResourceUrl", "m"), "");
  // Replaces the fake app's own method with one that throws. The call has to catch the Java error,
  // log its message and return an empty string rather than let it reach the caller.
  host.java().DefineMethod(hostClass, "receiveFromGame", [](const engine::JavaObject&, const engine::JavaArgs&) -> engine::JavaValue {
    throw engine::JavaError("java.lang.IllegalStateException: host busy");
  });
  EXPECT_EQ(NativeInterface::CallClientFunc("GetResourceUrl", "m"), "");
  EXPECT_TRUE(host.log().Contains(engine::LogType::Exception, "host busy"));
}

TEST_F(NativeInterfaceTest, AnotherAdapterTakesTheCallsUntilTheDefaultIsBack) {
  Client::test::FakeAndroidApp app(host.java());
  app.hostAnswers["F"] = std::string("from host");
  EXPECT_EQ(NativeInterface::CallClientFunc("F", "m"), "from host");
  ASSERT_NE(dynamic_cast<DefaultNativeCallAdapter*>(NativeInterface::Adapter()), nullptr);

  auto mirvex = std::make_shared<MirvexNativeAdapter>();
  NativeInterface::SetAdapter(mirvex);
  mirvex->SetVideo();
  EXPECT_EQ(NativeInterface::CallClientFunc("F", "m"), "");
  // The count is still 1 from the first call, which shows that the installed adapter did not pass
  // the second one on. It becomes 2 only once the default is back.
  EXPECT_EQ(app.hostCalls.size(), 1u);

  NativeInterface::SetAdapter(nullptr);
  EXPECT_EQ(NativeInterface::CallClientFunc("F", "m"), "from host");
  EXPECT_EQ(app.hostCalls.size(), 2u);
}

// Notes each call as one line and runs the callbacks at once, inside the call, so the test can
// count them without waiting.
class RecordingWebView : public INativeWebViewAdapter {
 public:
  void Init(engine::SceneObject*, engine::Vec2 size) override { calls.push_back("Init " + std::to_string(int(size.x))); }
  void Load(const std::string& url, Callback complete, Callback) override {
    calls.push_back("Load " + url);
    // Only the first callback is run. The second is left unnamed and never called, which keeps the
    // expected count at one for a load.
    if (complete) complete(url, "ok");
  }
  void LoadHtml(const std::string& html, const std::string& base) override { calls.push_back("LoadHtml " + html + " " + base); }
  void RegisterFunction(const std::string& name, FunctionCallback callback) override {
    calls.push_back("RegisterFunction " + name);
    if (callback) callback({{"k", "v"}});
  }
  void Hide() override { calls.push_back("Hide"); }
  void Destory() override { calls.push_back("Destory"); }
  std::vector<std::string> calls;
};

TEST_F(NativeInterfaceTest, TheWebViewFacadeDoesNothingWithoutAnAdapterAndPassesEverythingToOne) {
  NativeWebView view;
  int callbacks = 0;
  auto count = [&](const std::string&, const std::string&) { ++callbacks; };
  // The same sequence runs twice, before and after the adapter is set, so a difference in the
  // results can only come from the adapter.
  auto all = [&] {
    view.Init(nullptr, {320, 200});
    view.Load("https://a/b", count, count);
    view.LoadHtml("<p>", "https://a/");
    view.RegisterFunction("f", [&](const std::map<std::string, std::string>&) { ++callbacks; });
    view.Hide();
    view.Destory();
  };
  all();
  EXPECT_EQ(callbacks, 0);
  auto adapter = std::make_shared<RecordingWebView>();
  view.SetAdapter(adapter);
  all();
  EXPECT_EQ(adapter->calls, (std::vector<std::string>{"Init 320", "Load https://a/b", "LoadHtml <p> https://a/",
                                                      "RegisterFunction f", "Hide", "Destory"}));
  // One callback comes from Load and one from RegisterFunction. The first pass without an adapter
  // added none.
  EXPECT_EQ(callbacks, 2);
}

}  // namespace
