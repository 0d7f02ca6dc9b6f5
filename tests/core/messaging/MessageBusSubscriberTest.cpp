/*
 * Drives the subscriber component that ties a scene object to the message bus, using a headless
 * engine and the static MessageBusManager. A test subscribes an object to keys, posts with
 * AddMessage and then looks at what the handlers recorded. On-demand items call their handlers
 * inside the post; the others queue until the pass of their update interval, run by a frame or
 * called directly. Activity, suspension and destruction of the object decide whether a post
 * reaches it at all. The bus outlives a single test, so the fixture clears it before and after
 * each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/messaging/MessageBusSubscriber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

using Client::Messaging::Bus::MessageBusManager;
using Client::Messaging::Extensions::Types::ProcessingType;
using Client::Messaging::Extensions::Types::UpdateInterval;

namespace {

// A fresh headless engine per test.
struct Host {
  Host() { engine::Engine::Create(); }
  ~Host() { engine::Engine::Shutdown(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Engine::Get().RunFrame();
  }
};

using Received = std::vector<std::pair<std::string, int>>;

class SubscriberTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageBusManager::ClearSubscriptionService(); }
  void TearDown() override { MessageBusManager::ClearSubscriptionService(); }

  // What the window layer does: subscribe on demand and attach a handler.
  // The handler is attached with the object's first key only.
  static void SubscribeOnDemand(engine::SceneObject& obj, const std::string& key, Received& out) {
    // Has to be read before the subscribe call below, which gives the object its subscriber. Asked
    // afterwards, it would be false even for the first key and no handler would ever be attached.
    // For a later key the same item is reused, so a second handler would record each message
    // twice.
    const bool first = MessageBusSceneObjectExtensions::GetSubscriber(obj) == nullptr;
    auto* subscriber = MessageBusSceneObjectExtensions::SubcribeToMessage<int>(obj, key);
    auto* item = subscriber->GetSubscriberItem<int>();
    item->set_ProcessingType(ProcessingType::OnDemand);
    // The handler keeps a reference to the caller's vector, so that vector must outlive every post
    // that can still reach this item.
    if (first) item->OnMessagesReceived += [&out](const std::string& k, const int& v) { out.emplace_back(k, v); };
  }

  // As a fixture member the engine exists before SetUp and goes after TearDown, so the bus is
  // cleared while the engine is still up.
  Host host;
};

TEST_F(SubscriberTest, TwoObjectsOnDemandThenOneDestroyed) {
  auto& a = engine::SceneObject::Create("a");
  auto& b = engine::SceneObject::Create("b");
  Received gotA, gotB;
  SubscribeOnDemand(a, "update_lifeCount", gotA);
  SubscribeOnDemand(b, "update_lifeCount", gotB);
  host.Step();
  MessageBusManager::AddMessage<int>("update_lifeCount", 5);
  EXPECT_EQ(gotA, (Received{{"update_lifeCount", 5}})) << "delivered inside the post";
  EXPECT_EQ(gotB, (Received{{"update_lifeCount", 5}}));

  // Destroy is checked only after a further frame, unlike DestroyImmediate in the next test, where
  // the count must fall with no frame in between.
  engine::Destroy(b);
  host.Step();
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("update_lifeCount"), 1);
  MessageBusManager::AddMessage<int>("update_lifeCount", 4);
  // The object a has now recorded 5 and 4, while b stays at the single 5 from before its
  // destruction.
  EXPECT_EQ(gotA.size(), 2u);
  EXPECT_EQ(gotB.size(), 1u);
}

TEST_F(SubscriberTest, DestroyImmediateDropsTheCountAtOnce) {
  auto& a = engine::SceneObject::Create("a");
  Received got;
  SubscribeOnDemand(a, "k1", got);
  // The second key goes to the same item, so destroying the object must take it off both key
  // lists, not just the first.
  SubscribeOnDemand(a, "k2", got);
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("k1"), 1);
  engine::DestroyImmediate(a);
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("k1"), 0);
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("k2"), 0);
}

TEST_F(SubscriberTest, BulkItemIsDrainedInItsPassUpToMaxMessages) {
  auto& obj = engine::SceneObject::Create("bulk");
  auto* subscriber = MessageBusSceneObjectExtensions::SubcribeToMessage<int>(obj, "loading_end");
  auto* item = subscriber->GetSubscriberItem<int>();
  // The item keeps its default processing type, so posts queue. With room for 2, posting 1, 2, 3
  // pushes out 1, and the next frame delivers 2 and 3.
  item->Subscription()->set_MaxMessages(2);
  Received got;
  item->OnMessagesReceived += [&](const std::string& k, const int& v) { got.emplace_back(k, v); };
  host.Step();
  for (int v : {1, 2, 3}) MessageBusManager::AddMessage<int>("loading_end", v);
  EXPECT_TRUE(got.empty()) << "bulk messages wait for the pass";
  host.Step();
  EXPECT_EQ(got, (Received{{"loading_end", 2}, {"loading_end", 3}}));
}

TEST_F(SubscriberTest, PassesServeOnlyTheirInterval) {
  auto& obj = engine::SceneObject::Create("late");
  auto* subscriber = MessageBusSceneObjectExtensions::SubcribeToMessage<int>(obj, "k");
  auto* item = subscriber->GetSubscriberItem<int>();
  item->set_UpdateInterval(UpdateInterval::LatePass);
  host.Step();
  MessageBusManager::AddMessage<int>("k", 1);
  // The passes are called by hand to tell them apart. The item belongs to the late pass, so the
  // frame and physics passes must leave its message queued. No handler is attached, which makes
  // HasMessages the only sign that the message was taken.
  subscriber->OnFrame();
  EXPECT_TRUE(item->HasMessages());
  subscriber->OnPhysicsStep();
  EXPECT_TRUE(item->HasMessages());
  subscriber->OnLateFrame();
  EXPECT_FALSE(item->HasMessages()) << "drained (dropped: no handler)";
}

TEST_F(SubscriberTest, OneItemPerPayloadTypeServesEveryKey) {
  auto& obj = engine::SceneObject::Create("window");
  Received got;
  for (const char* key : {"coding_init_game", "coding_restart", "coding_start_game"}) SubscribeOnDemand(obj, key, got);
  MessageBusSceneObjectExtensions::SubcribeToMessage<bool>(obj, "coding_levelscene");
  auto* subscriber = MessageBusSceneObjectExtensions::GetSubscriber(obj);
  ASSERT_NE(subscriber, nullptr);
  // Three int keys share one item and the bool key adds a second, so the count follows payload
  // types, not keys.
  EXPECT_EQ(subscriber->ItemCount(), 2u);
  MessageBusManager::AddMessage<int>("coding_restart", 1);
  MessageBusManager::AddMessage<int>("coding_start_game", 2);
  MessageBusManager::AddMessage<int>("coding_init_game", 3);
  // Attaching the same on-demand handler twice leaves one attachment.
  subscriber->GetSubscriberItem<int>()->set_ProcessingType(ProcessingType::OnDemand);
  MessageBusManager::AddMessage<int>("coding_init_game", 4);
  // The order is that of posting, not of subscribing: "coding_init_game" was subscribed first but
  // is posted third. A doubled attachment would show here as two entries for 4.
  EXPECT_EQ(got, (Received{{"coding_restart", 1}, {"coding_start_game", 2}, {"coding_init_game", 3},
                           {"coding_init_game", 4}}));
}

TEST_F(SubscriberTest, UnsubscribingOneKeyKeepsTheHandlerForTheOthers) {
  auto& obj = engine::SceneObject::Create("w");
  Received got;
  SubscribeOnDemand(obj, "update_lifeCount", got);
  SubscribeOnDemand(obj, "update_lifeCountDown", got);
  // The handler was attached along with this very key, but it belongs to the item, so it goes on
  // serving the other key.
  MessageBusSceneObjectExtensions::GetSubscriber(obj)->Unsubscribe<int>("update_lifeCount");
  MessageBusManager::AddMessage<int>("update_lifeCount", 1);
  MessageBusManager::AddMessage<int>("update_lifeCountDown", 1);
  EXPECT_EQ(got, (Received{{"update_lifeCountDown", 1}}));
}

TEST_F(SubscriberTest, MessagesPostedWhileInactiveAreNeverDelivered) {
  auto& obj = engine::SceneObject::Create("hidden");
  Received got;
  SubscribeOnDemand(obj, "k", got);
  host.Step();
  obj.SetActive(false);
  // An inactive object's message is dropped rather than queued, so neither the reactivation nor
  // the frame after it brings 1 back.
  MessageBusManager::AddMessage<int>("k", 1);
  obj.SetActive(true);
  host.Step();
  EXPECT_TRUE(got.empty());
  MessageBusManager::AddMessage<int>("k", 2);
  EXPECT_EQ(got, (Received{{"k", 2}}));
}

TEST_F(SubscriberTest, SuspensionOutlastsReactivation) {
  auto& obj = engine::SceneObject::Create("s");
  Received got;
  SubscribeOnDemand(obj, "k", got);
  host.Step();
  auto* subscriber = MessageBusSceneObjectExtensions::GetSubscriber(obj);
  // Suspension is kept apart from the active state: switching the object off and on must not
  // resume it. The message 1 posted meanwhile is lost, and only 2, posted after
  // EnableSubscriptions, arrives.
  subscriber->SuspendSubscriptions();
  obj.SetActive(false);
  obj.SetActive(true);
  MessageBusManager::AddMessage<int>("k", 1);
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(subscriber->IsSuspended());
  subscriber->EnableSubscriptions();
  MessageBusManager::AddMessage<int>("k", 2);
  EXPECT_EQ(got, (Received{{"k", 2}}));
}

TEST_F(SubscriberTest, SwitchingToOnDemandDeliversQueuedFirst) {
  auto& obj = engine::SceneObject::Create("q");
  auto* subscriber = MessageBusSceneObjectExtensions::SubcribeToMessage<int>(obj, "a");
  subscriber->Subcribe<int>("b");
  auto* item = subscriber->GetSubscriberItem<int>();
  Received got;
  item->OnMessagesReceived += [&](const std::string& k, const int& v) { got.emplace_back(k, v); };
  MessageBusManager::AddMessage<int>("a", 1);
  MessageBusManager::AddMessage<int>("a", 2);
  item->set_ProcessingType(ProcessingType::OnDemand);
  MessageBusManager::AddMessage<int>("b", 3);
  // The check follows the third post, so it fixes the order across both keys but not the moment at
  // which the two queued messages are handed over.
  EXPECT_EQ(got, (Received{{"a", 1}, {"a", 2}, {"b", 3}}));
}

TEST_F(SubscriberTest, UnsubscribeFromAllKeysWithDestroyRemovesTheItem) {
  auto& obj = engine::SceneObject::Create("u");
  Received got;
  SubscribeOnDemand(obj, "k", got);
  auto* subscriber = MessageBusSceneObjectExtensions::GetSubscriber(obj);
  // Passing true removes the item as well as its keys, so item pointers taken earlier must not be
  // used again. Subscribing once more builds a new item without handlers, and callers have to
  // attach theirs anew.
  subscriber->UnsubscribeFromAllKeys<int>(true);
  EXPECT_EQ(subscriber->GetSubscriberItem<int>(), nullptr);
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("k"), 0);
  subscriber->Subcribe<int>("k");
  auto* fresh = subscriber->GetSubscriberItem<int>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->OnMessagesReceived.HasHandlers());
}

TEST_F(SubscriberTest, ObjectThatNeverSubscribedHasNoSubscriber) {
  auto& obj = engine::SceneObject::Create("plain");
  EXPECT_EQ(MessageBusSceneObjectExtensions::GetSubscriber(obj), nullptr);
}

TEST_F(SubscriberTest, HandlerDestroyingAnotherSubscriberDuringPostIsSafe) {
  auto& a = engine::SceneObject::Create("a");
  auto& b = engine::SceneObject::Create("b");
  Received gotB;
  auto* sa = MessageBusSceneObjectExtensions::SubcribeToMessage<int>(a, "k");
  sa->GetSubscriberItem<int>()->set_ProcessingType(ProcessingType::OnDemand);
  // The object a subscribes before b, so its handler runs first and destroys b while the same post
  // is still under way. With the order reversed, b would already have been served.
  sa->GetSubscriberItem<int>()->OnMessagesReceived += [&](const std::string&, const int&) {
    engine::DestroyImmediate(b);
  };
  SubscribeOnDemand(b, "k", gotB);
  MessageBusManager::AddMessage<int>("k", 1);
  EXPECT_TRUE(gotB.empty()) << "a destroyed object's handlers are not called";
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("k"), 1);
}

}  // namespace
