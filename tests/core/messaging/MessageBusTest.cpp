/*
 * Pins down the rules of the static message bus. Each exact payload type has its own bus, and each
 * bus keeps a list of subscriptions per key. AddMessage runs synchronously through the
 * subscriptions listed when it starts: one with a handler is served at once, one without queues
 * the message for GetNextMessage. The caller owns a subscription through a shared pointer, and the
 * bus does not keep it alive. Because the buses are shared by the whole process, the fixture
 * clears them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/messaging/MessageBusManager.h"

using namespace Client::Messaging;
using namespace Client::Messaging::Bus;

namespace {

// Shares its underlying type with int, yet it must get a bus of its own under the same key.
enum class ErrorCode { Success = 0, Failure = 1 };

using Received = std::vector<std::pair<std::string, int>>;

template <class T>
auto Recorder(std::vector<std::pair<std::string, T>>& out) {
  // Holds the vector by reference, so the vector must live as long as the handler can be called.
  return [&out](const std::string& key, const T& v) { out.emplace_back(key, v); };
}

class MessageBusTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageBusManager::ClearSubscriptionService(); }
  void TearDown() override { MessageBusManager::ClearSubscriptionService(); }
};

TEST_F(MessageBusTest, PostWithoutListOrBusDoesNothingAndIsNotKept) {
  MessageBusManager::AddMessage<int>("nobody", 1);
  EXPECT_EQ(MessageBusManager::BusCount(), 0u) << "posting never creates a bus";
  auto sub = MessageBusManager::Subscribe<int>("nobody");
  EXPECT_FALSE(sub->HasMessages());
  // The int bus exists by now, but the key "other" has no list on it, so this post is dropped too.
  MessageBusManager::AddMessage<int>("other", 2);
  EXPECT_FALSE(sub->HasMessages());
}

TEST_F(MessageBusTest, ExactPayloadTypeSeparatesBuses) {
  auto ints = MessageBusManager::Subscribe<int>("coding_game_over");
  auto codes = MessageBusManager::Subscribe<ErrorCode>("coding_game_over");
  MessageBusManager::AddMessage<ErrorCode>("coding_game_over", ErrorCode::Failure);
  EXPECT_FALSE(ints->HasMessages());
  ASSERT_EQ(codes->MessageCount(), 1);
  EXPECT_EQ(codes->GetNextMessage().MessageObject, ErrorCode::Failure);
  MessageBusManager::AddMessage<int>("coding_game_over", 3);
  EXPECT_FALSE(codes->HasMessages());
  EXPECT_EQ(ints->GetNextMessage().MessageObject, 3);
}

TEST_F(MessageBusTest, TextLiteralGoesToStringBus) {
  auto sub = MessageBusManager::Subscribe<std::string>("update_userIcon");
  // No payload type is given here. The literal has to end up as std::string, or it would go to a
  // bus on which nobody listens.
  MessageBusManager::AddMessage("update_userIcon", "a.png");
  ASSERT_TRUE(sub->HasMessages());
  EXPECT_EQ(sub->GetNextMessage().MessageObject, "a.png");
}

TEST_F(MessageBusTest, KeysAreCaseSensitive) {
  auto sub = MessageBusManager::Subscribe<int>("update_lifeCount");
  MessageBusManager::AddMessage<int>("update_lifecount", 1);
  EXPECT_FALSE(sub->HasMessages());
}

TEST_F(MessageBusTest, LastUnsubscribeKeepsTheKeyListButCountsZero) {
  auto sub = MessageBusManager::Subscribe<int>("k");
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("k"), 1);
  MessageBusManager::Unsubscribe<int>(sub, "k");
  // The emptied list stays, so MessageKeyHasSubscribers answers true with nobody left.
  // SubscriberCount is the one that tells whether someone is listening.
  EXPECT_TRUE(MessageBusManager::MessageKeyHasSubscribers<int>("k"));
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("k"), 0);
  MessageBusManager::AddMessage<int>("k", 1);
  EXPECT_FALSE(sub->HasMessages());
}

TEST_F(MessageBusTest, SubscribingTwiceDeliversOnceAndTwoKeysKeepPostingOrder) {
  auto sub = MessageBusManager::CreateSubscription<int>();
  MessageBusManager::Subscribe<int>(sub, "a");
  // Repeating a subscription changes nothing; otherwise the messages 1 and 3 would each be queued
  // twice. Both keys feed one queue, which is why the posting order a, b, a survives.
  MessageBusManager::Subscribe<int>(sub, "a");
  MessageBusManager::Subscribe<int>(sub, "b");
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("a"), 1);
  MessageBusManager::AddMessage<int>("a", 1);
  MessageBusManager::AddMessage<int>("b", 2);
  MessageBusManager::AddMessage<int>("a", 3);
  Received got;
  while (sub->HasMessages()) {
    auto m = sub->GetNextMessage();
    got.emplace_back(m.MessageKey, m.MessageObject);
  }
  EXPECT_EQ(got, (Received{{"a", 1}, {"b", 2}, {"a", 3}}));
}

TEST_F(MessageBusTest, InactiveSubscriptionNeitherReceivesNorQueues) {
  auto sub = MessageBusManager::Subscribe<int>("k");
  Received got;
  sub->OnMessageReceived += Recorder(got);
  sub->set_Active(false);
  MessageBusManager::AddMessage<int>("k", 1);
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(sub->HasMessages());
  // Reactivation does not recover the message 1; being inactive discards posts instead of delaying
  // them.
  sub->set_Active(true);
  MessageBusManager::AddMessage<int>("k", 2);
  EXPECT_EQ(got, (Received{{"k", 2}}));
}

TEST_F(MessageBusTest, MaxMessagesKeepsTheNewestAndCapacityIsAtLeastOne) {
  struct Case {
    int64_t capacity;
    int64_t expectedLimit;
    std::vector<int> kept;
  };
  // A capacity below one counts as one: with 0 or -5, posting 1, 2, 3 leaves only 3, while 2
  // leaves 2 and 3. Each round's subscription is released at the end of the loop body, so the
  // rounds can share one key.
  for (const Case& c : {Case{2, 2, {2, 3}}, Case{0, 1, {3}}, Case{-5, 1, {3}}}) {
    auto sub = MessageBusManager::Subscribe<int>("k");
    sub->set_MaxMessages(c.capacity);
    EXPECT_EQ(sub->MaxMessages(), c.expectedLimit);
    for (int v : {1, 2, 3}) MessageBusManager::AddMessage<int>("k", v);
    std::vector<int> kept;
    while (sub->HasMessages()) kept.push_back(sub->GetNextMessage().MessageObject);
    EXPECT_EQ(kept, c.kept) << "capacity " << c.capacity;
  }
}

TEST_F(MessageBusTest, ShrinkingCapacityDropsOldestQueued) {
  auto sub = MessageBusManager::Subscribe<int>("k");
  for (int v : {1, 2, 3, 4}) MessageBusManager::AddMessage<int>("k", v);
  // With four queued and room for two, the oldest ones, 1 and 2, go, and 3 is next in line.
  sub->ChangeCapacity(2);
  EXPECT_EQ(sub->MessageCount(), 2);
  EXPECT_EQ(sub->GetNextMessage().MessageObject, 3);
}

TEST_F(MessageBusTest, AttachingAHandlerDeliversQueuedFirstThenTheNewMessage) {
  auto sub = MessageBusManager::Subscribe<int>("k");
  MessageBusManager::AddMessage<int>("k", 1);
  MessageBusManager::AddMessage<int>("k", 2);
  Received got;
  sub->OnMessageReceived += Recorder(got);
  // The record is compared only after this post. It shows that the queued 1 and 2 are never
  // overtaken by 3, whichever step hands them over.
  MessageBusManager::AddMessage<int>("k", 3);
  EXPECT_EQ(got, (Received{{"k", 1}, {"k", 2}, {"k", 3}}));
  EXPECT_FALSE(sub->HasMessages());
}

TEST_F(MessageBusTest, ReleasedSubscriptionIsSkippedAndNotCounted) {
  auto kept = MessageBusManager::Subscribe<int>("k");
  auto dropped = MessageBusManager::Subscribe<int>("k");
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("k"), 2);
  // Dropping the last shared pointer ends the subscription without an Unsubscribe call. Code that
  // wants messages must therefore keep the pointer.
  dropped.reset();
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("k"), 1);
  MessageBusManager::AddMessage<int>("k", 7);
  EXPECT_EQ(kept->MessageCount(), 1);
}

TEST_F(MessageBusTest, NullSubscriptionIsReportedAndUnsubscribeOfNullDoesNothing) {
  // Caught by hand instead of with EXPECT_THROW because the parameter name and the message text
  // are checked as well.
  try {
    MessageBusManager::Subscribe<int>(MessageBusManager::SubscriptionPtr<int>(), "k");
    FAIL() << "expected an argument-null error";
  } catch (const ArgumentNullError& e) {
    EXPECT_EQ(e.ParamName(), "subscription");
    EXPECT_STREQ(e.what(), "Parameter subscription cannot be null");
  }
  EXPECT_NO_THROW(MessageBusManager::Unsubscribe<int>(MessageBusManager::SubscriptionPtr<int>(), "k"));
  EXPECT_NO_THROW(MessageBusManager::UnsubscribeFromAllKeys(static_cast<const Base::IMessageSubscription*>(nullptr)));
}

TEST_F(MessageBusTest, GetNextMessageOnEmptyQueueFails) {
  auto sub = MessageBusManager::CreateSubscription<int>();
  // An empty queue is an error, not an empty result, so readers have to ask HasMessages first.
  EXPECT_THROW(sub->GetNextMessage(), InvalidOperationError);
}

TEST_F(MessageBusTest, ChangesDuringDeliveryTakeEffectFromTheNextPost) {
  auto first = MessageBusManager::Subscribe<int>("k");
  MessageBusManager::SubscriptionPtr<int> late;
  auto second = MessageBusManager::Subscribe<int>("k");
  Received gotSecond;
  second->OnMessageReceived += Recorder(gotSecond);
  first->OnMessageReceived += [&](const std::string&, const int&) {
    // The handler runs for both posts. Without this guard the second run would replace the
    // subscription in late by one too new for that post, and its count would be 0 instead of 1.
    if (!late) late = MessageBusManager::Subscribe<int>("k");
    // The list is changed while the post is still going through it. The first subscription is
    // served before the second, so this removal comes before the second one's turn and still must
    // not cost it the current message.
    MessageBusManager::Unsubscribe<int>(second, "k");
  };
  MessageBusManager::AddMessage<int>("k", 1);
  EXPECT_EQ(gotSecond, (Received{{"k", 1}})) << "the unsubscribed one still gets this post";
  EXPECT_FALSE(late->HasMessages()) << "the new one waits for the next post";
  MessageBusManager::AddMessage<int>("k", 2);
  EXPECT_EQ(gotSecond.size(), 1u);
  EXPECT_EQ(late->MessageCount(), 1);
}

TEST_F(MessageBusTest, HandlerPostingAgainIsServedInsideItsOwnCall) {
  auto sub = MessageBusManager::Subscribe<int>("k");
  std::vector<int> order;
  sub->OnMessageReceived += [&](const std::string&, const int& v) {
    order.push_back(v);
    // The nested post is complete before this call returns: 1 goes in, then 2 and -2 from the
    // inner call, then -1. The condition on 1 keeps the handler from posting without end.
    if (v == 1) MessageBusManager::AddMessage<int>("k", 2);
    order.push_back(-v);
  };
  MessageBusManager::AddMessage<int>("k", 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, -2, -1}));
}

TEST_F(MessageBusTest, HandlerExceptionReachesPosterAndLaterSubscriptionsMissIt) {
  auto a = MessageBusManager::Subscribe<int>("k");
  auto b = MessageBusManager::Subscribe<int>("k");
  // The subscription a is served first, and its exception leaves AddMessage before b is reached,
  // so b does not even queue the message.
  a->OnMessageReceived += [](const std::string&, const int&) { throw std::runtime_error("boom"); };
  EXPECT_THROW(MessageBusManager::AddMessage<int>("k", 1), std::runtime_error);
  EXPECT_FALSE(b->HasMessages());
}

TEST_F(MessageBusTest, UnsubscribeFromAllKeysAndTypeRemoval) {
  auto sub = MessageBusManager::CreateSubscription<int>();
  MessageBusManager::Subscribe<int>(sub, "a");
  MessageBusManager::Subscribe<int>(sub, "b");
  // Through the untyped interface the manager gets no payload type and must find both keys by the
  // subscription alone.
  const Base::IMessageSubscription* untyped = sub.get();
  MessageBusManager::UnsubscribeFromAllKeys(untyped);
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("a"), 0);
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("b"), 0);

  MessageBusManager::Subscribe<int>(sub, "a");
  // Empties the list but leaves the key, like a last Unsubscribe. RemoveSubscriptionType below
  // goes further and drops the whole bus along with its keys.
  MessageBusManager::RemoveSubscribers<int>("a");
  EXPECT_TRUE(MessageBusManager::MessageKeyHasSubscribers<int>("a"));
  EXPECT_EQ(MessageBusManager::SubscriberCount<int>("a"), 0);

  MessageBusManager::RemoveSubscriptionType<int>();
  EXPECT_FALSE(MessageBusManager::MessageKeyHasSubscribers<int>("a"));
  EXPECT_EQ(MessageBusManager::BusCount(), 0u);
}

TEST_F(MessageBusTest, HandlerDetachedDuringRaiseStillRunsThisTime) {
  auto sub = MessageBusManager::Subscribe<int>("k");
  int secondCalls = 0;
  // Needs a name so that the same delegate can be given to both += and -=.
  Client::Delegate<const std::string&, const int&> second([&](const std::string&, const int&) { ++secondCalls; });
  // Attached before second, so it runs first and detaches it in mid-raise. The raise still calls
  // every handler it started with: the count becomes 1 on the first post and stays 1 on the
  // second.
  sub->OnMessageReceived += [&](const std::string&, const int&) { sub->OnMessageReceived -= second; };
  sub->OnMessageReceived += second;
  MessageBusManager::AddMessage<int>("k", 1);
  EXPECT_EQ(secondCalls, 1);
  MessageBusManager::AddMessage<int>("k", 2);
  EXPECT_EQ(secondCalls, 1);
}

}  // namespace
