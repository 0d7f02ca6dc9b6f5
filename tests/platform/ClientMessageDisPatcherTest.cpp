// The host-message entry: listeners in list order, one log line per message,
// a throwing listener ends the pass, and the list may change during a pass.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/LogUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestHost.h"
#include "platform/ClientMessageDisPatcher.h"

namespace {

class ClientMessageDisPatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogUtils::set_showLogFlag(true);
    dispatcher = &engine::SceneObject::Create("dispatcher").AddComponent<ClientMessageDisPatcher>();
    host.Step(1);
  }
  void TearDown() override { LogUtils::set_showLogFlag(false); }

  engine::TestHost host;
  ClientMessageDisPatcher* dispatcher = nullptr;
  std::vector<std::string> got;
};

TEST_F(ClientMessageDisPatcherTest, HandsEachMessageToTheListenersInOrderAndAThrowEndsThePass) {
  ASSERT_EQ(ClientMessageDisPatcher::Singleton(), dispatcher);
  auto& list = dispatcher->ClientCallBackAction();
  list.push_back([&](const std::string& m) { got.push_back("first " + m); });
  list.push_back([&](const std::string& m) {
    got.push_back("second " + m);
    if (m == "boom") throw std::runtime_error("listener failed");
  });
  list.push_back([&](const std::string& m) { got.push_back("third " + m); });

  dispatcher->ClientCallBack("boom");
  dispatcher->ClientCallBack(R"({"funName":"NetError"})");
  EXPECT_EQ(got, (std::vector<std::string>{"first boom", "second boom", R"(first {"funName":"NetError"})",
                                           R"(second {"funName":"NetError"})", R"(third {"funName":"NetError"})"}));
  EXPECT_TRUE(host.log().Contains("ClientCallBack:boom"));
  EXPECT_TRUE(host.log().Contains("listener failed"));
}

TEST_F(ClientMessageDisPatcherTest, ListenersAddedDuringAPassGetTheMessageAndARemovedOneShiftsTheNext) {
  auto& list = dispatcher->ClientCallBackAction();
  // The first removes itself: the second moves to its index and misses this message.
  list.push_back([&](const std::string& m) {
    got.push_back("self-removing " + m);
    list.erase(list.begin());
  });
  list.push_back([&](const std::string& m) { got.push_back("skipped once " + m); });
  list.push_back([&](const std::string& m) {
    got.push_back("adder " + m);
    if (list.size() == 2) list.push_back([&](const std::string& x) { got.push_back("added " + x); });
  });
  dispatcher->ClientCallBack("a");
  EXPECT_EQ(got, (std::vector<std::string>{"self-removing a", "adder a", "added a"}));
  got.clear();
  dispatcher->ClientCallBack("b");
  EXPECT_EQ(got, (std::vector<std::string>{"skipped once b", "adder b", "added b"}));
}

TEST_F(ClientMessageDisPatcherTest, WithoutListenersAMessageIsOnlyLoggedAndTheSingletonEndsWithItsComponent) {
  dispatcher->ClientCallBack("alone");
  EXPECT_TRUE(host.log().Contains("ClientCallBack:alone"));
  engine::DestroyImmediate(dispatcher->sceneObject());
  EXPECT_EQ(ClientMessageDisPatcher::Singleton(), nullptr);
}

}  // namespace
