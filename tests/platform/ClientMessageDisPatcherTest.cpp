// The host-message entry: listeners in list order, one log line per message,
// a throwing listener ending the pass, the list walked by index as it changes, the
// application's own messages, and what goes with the component.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/LogUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/TestHost.h"
#include "platform/ClientMessageDisPatcher.h"

namespace {

// Puts one dispatcher component on a scene object in a test host, with log output switched on, and
// runs a frame before the test body. Tests push std::function listeners straight into the list
// that ClientCallBackAction returns by reference, then send texts through ClientCallBack or let
// the host raise them. Record's listeners append "name message" to got, so comparing one vector
// checks both who was called and in what order. The host's log is the second thing observed. Tests
// that destroy the component must not use the dispatcher pointer or list reference afterwards.
class ClientMessageDisPatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogUtils::set_showLogFlag(true);
    dispatcher = &engine::SceneObject::Create("dispatcher").AddComponent<ClientMessageDisPatcher>();
    host.Step(1);
  }
  // The flag is static state in LogUtils, so it is put back for tests that run later in the same
  // process.
  void TearDown() override { LogUtils::set_showLogFlag(false); }
  ClientMessageDisPatcher::Listener Record(const std::string& name) {
    // The name is captured by value because the parameter refers to a caller's temporary that is
    // gone by the time a message arrives.
    return [this, name](const std::string& m) { got.push_back(name + " " + m); };
  }

  engine::TestHost host;
  ClientMessageDisPatcher* dispatcher = nullptr;
  std::vector<std::string> got;
};

TEST_F(ClientMessageDisPatcherTest, AThrowingListenerIsLoggedAndEndsThePass) {
  ASSERT_EQ(ClientMessageDisPatcher::Singleton(), dispatcher);
  auto& list = dispatcher->ClientCallBackAction();
  list.push_back(Record("first"));
  list.push_back([&](const std::string& m) {
    got.push_back("second " + m);
    // Throwing only on "boom" lets the same listener pass the second message, which shows that the
    // failure does not remove it.
    if (m == "boom") throw std::runtime_error("listener failed");
  });
  list.push_back(nullptr);  // an empty entry is passed over
  list.push_back(Record("third"));

  dispatcher->ClientCallBack("boom");
  EXPECT_EQ(got, (std::vector<std::string>{"first boom", "second boom"})) << "the third does not get this message";
  EXPECT_TRUE(host.log().Contains("ClientCallBack:boom"));
  EXPECT_TRUE(host.log().Contains(engine::LogType::Exception, "listener failed"));
  got.clear();
  dispatcher->ClientCallBack("not json {");
  EXPECT_EQ(got, (std::vector<std::string>{"first not json {", "second not json {", "third not json {"}))
      << "the next message reaches all three again";
}

TEST_F(ClientMessageDisPatcherTest, APassWalksTheListByIndexAsItIsNow) {
  auto& list = dispatcher->ClientCallBackAction();
  // The first removes itself: the second moves to its place and is passed over for this message.
  list.push_back([&](const std::string& m) {
    got.push_back("remover " + m);
    // Erasing is the last statement because it removes the list entry this closure was called
    // from; nothing captured is used after it.
    list.erase(list.begin());
  });
  list.push_back(Record("skipped"));
  // The third adds a listener once: the new one gets the same message in this pass.
  list.push_back([&](const std::string& m) {
    got.push_back("adder " + m);
    // After the removal the list holds three entries, so the addition happens on "a"; on "b" it
    // holds four and nothing is added.
    if (list.size() == 3) list.push_back(Record("added"));
  });
  list.push_back(Record("last"));
  dispatcher->ClientCallBack("a");
  // Index 0 runs the remover, leaving skipped, adder, last. Index 1 is then the adder, index 2 is
  // last, and index 3 is the entry just added.
  EXPECT_EQ(got, (std::vector<std::string>{"remover a", "adder a", "last a", "added a"}));
  got.clear();
  dispatcher->ClientCallBack("b");
  EXPECT_EQ(got, (std::vector<std::string>{"skipped b", "adder b", "last b", "added b"}));
}

TEST_F(ClientMessageDisPatcherTest, AListenerMayClearTheListOrDestroyTheDispatcher) {
  auto& list = dispatcher->ClientCallBackAction();
  list.push_back([&](const std::string& m) {
    got.push_back("clearer " + m);
    list.clear();
  });
  list.push_back(Record("gone"));
  dispatcher->ClientCallBack("x");
  EXPECT_EQ(got, std::vector<std::string>{"clearer x"});

  got.clear();
  list.push_back([&](const std::string& m) {
    got.push_back("destroyer " + m);
    // This destroys the component while its own ClientCallBack is running. From here list and
    // dispatcher dangle, so the checks use got and the static Singleton().
    engine::DestroyImmediate(dispatcher->sceneObject());
  });
  list.push_back(Record("after"));
  dispatcher->ClientCallBack("y");
  EXPECT_EQ(got, std::vector<std::string>{"destroyer y"});
  EXPECT_EQ(ClientMessageDisPatcher::Singleton(), nullptr);
}

TEST_F(ClientMessageDisPatcherTest, TheApplicationsPauseFocusAndQuitArriveAsTheirExactTexts) {
  dispatcher->ClientCallBackAction().push_back(Record("got"));
  host.SetPaused(true);
  host.SetPaused(false);
  host.SetFocus(false);
  host.SetFocus(true);
  host.engine().Quit();
  // Pause is written as "True" or "False" but visibility as "1" or "0", and the comparison is
  // exact, including key order and the absence of spaces.
  EXPECT_EQ(got, (std::vector<std::string>{
                     R"(got {"funName":"OnClientPause","bPause":"True"})",
                     R"(got {"funName":"OnClientPause","bPause":"False"})",
                     R"(got {"funName":"OnVisibleChange","isVisible":"0"})",
                     R"(got {"funName":"OnVisibleChange","isVisible":"1"})",
                     R"(got {"funName":"OnClientQuit"})",
                 }));
  EXPECT_TRUE(host.log().Contains(R"(ClientCallBack:{"funName":"OnClientQuit"})"));
}

TEST_F(ClientMessageDisPatcherTest, WithoutListenersAMessageIsOnlyLogged) {
  dispatcher->ClientCallBack("alone");
  EXPECT_TRUE(host.log().Contains("ClientCallBack:alone"));
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

class RecordingAdapter : public ILogAdapter {
 public:
  void Init() override {}
  void Clear() override { ++clears; }
  void SetAddLogInConsoleDelegate(AddLogInConsoleDelegate) override {}
  int clears = 0;
};

TEST_F(ClientMessageDisPatcherTest, DestructionClearsTheSingletonTheListAndTheLaunchLogAdapter) {
  auto adapter = std::make_shared<RecordingAdapter>();
  // The test keeps its own shared_ptr to the adapter, so the count can still be read after the
  // component is gone.
  LogUtils::Init(adapter);
  // The listener's captures go with the emptied list, before the component is freed.
  auto held = std::make_shared<int>(0);
  dispatcher->ClientCallBackAction().push_back([held](const std::string&) {});
  std::weak_ptr<int> watch = held;
  // Now the listener's captured copy is the sole owner, so watch expires only once that listener
  // is destroyed.
  held.reset();
  engine::DestroyImmediate(dispatcher->sceneObject());
  EXPECT_EQ(ClientMessageDisPatcher::Singleton(), nullptr);
  EXPECT_EQ(adapter->clears, 1);
  EXPECT_TRUE(watch.expired());
  // LogUtils is static and would otherwise carry this adapter into later tests.
  LogUtils::Init(nullptr);
}

}  // namespace
