/*
 * Checks the parts a frame is made of: integers in a ByteBuffer, a serialized model, the finished
 * frame and the text form of a message. GetBytes returns the buffer's full capacity, not just the
 * written part, so a buffer that has grown can carry trailing zeros, whereas a frame must come out
 * at exactly header plus body.
 */
#include <gtest/gtest.h>

#include "SocketTestSupport.h"
#include "net/socket/ByteBuffer.h"
#include "net/socket/PacketSerializer.h"
#include "net/socket/SocketFrame.h"
#include "net/socket/TcpMessage.h"

using PacketSocket::ByteBuffer;
using PacketSocket::PacketSerializer;
using Bytes_t = std::vector<uint8_t>;

TEST(ByteBufferTest, WriteIntPutsTheMostSignificantByteFirst) {
  const struct {
    int32_t value;
    Bytes_t bytes;
  } cases[] = {{1, {0, 0, 0, 1}}, {-1, {0xFF, 0xFF, 0xFF, 0xFF}}, {0x24824557, {0x24, 0x82, 0x45, 0x57}}};
  for (const auto& c : cases) {
    ByteBuffer buffer = ByteBuffer::Allocate(4);
    buffer.WriteInt(c.value);
    EXPECT_EQ(buffer.GetBytes(), c.bytes) << c.value;
    EXPECT_EQ(buffer.writeIndex(), 4);
  }
}

TEST(ByteBufferTest, AnExactBufferStaysExactAndGrowsInSteps) {
  ByteBuffer buffer = ByteBuffer::Allocate(12);
  for (int i = 1; i <= 3; ++i) buffer.WriteInt(i);
  EXPECT_EQ(buffer.GetBytes().size(), 12u);

  // The fourth int needs 16 bytes, but the capacity goes from 12 to 32. That fits rounding the old
  // capacity up to a power of two and doubling it: 12, 16, 32 here and 100, 128, 256 below.
  buffer.WriteInt(4);
  const Bytes_t& grown = buffer.GetBytes();
  ASSERT_EQ(grown.size(), 32u);
  EXPECT_EQ(Bytes_t(grown.begin() + 12, grown.begin() + 16), (Bytes_t{0, 0, 0, 4}));
  EXPECT_EQ(Bytes_t(grown.begin() + 16, grown.end()), Bytes_t(16, 0));
  EXPECT_EQ(Bytes_t(grown.begin(), grown.begin() + 4), (Bytes_t{0, 0, 0, 1}));

  ByteBuffer hundred = ByteBuffer::Allocate(100);
  hundred.WriteBytes(Bytes_t(101, 7));
  EXPECT_EQ(hundred.capacity(), 256);
  EXPECT_EQ(hundred.writeIndex(), 101);

  ByteBuffer empty = ByteBuffer::Allocate(0);
  empty.WriteInt(9);
  EXPECT_EQ(empty.GetBytes(), (Bytes_t{0, 0, 0, 9}));
}

TEST(ByteBufferTest, AnEmptyWriteChangesNothing) {
  ByteBuffer buffer = ByteBuffer::Allocate(2);
  buffer.WriteBytes(Bytes_t{});
  EXPECT_EQ(buffer.GetBytes(), (Bytes_t{0, 0}));
  EXPECT_EQ(buffer.writeIndex(), 0);
}

TEST(SocketFrameTest, TheHeartbeatIsAHeaderWithoutBody) {
  const auto frame = SocketFrame::Build(TcpMessage(TcpMessage::MessageId::HEART_BEAT, nullptr));
  ASSERT_TRUE(frame);
  // Three big-endian ints make the header: magic, id 3 and body length 0.
  EXPECT_EQ(*frame, (Bytes_t{0x24, 0x82, 0x45, 0x57, 0, 0, 0, 3, 0, 0, 0, 0}));
}

TEST(SocketFrameTest, AFrameIsExactlyTheHeaderAndTheBody) {
  auto push = std::make_shared<SCPushMessage>();
  push->set_jsonstr("abc");  // 0A 03 'a' 'b' 'c'
  const auto frame = SocketFrame::Build(TcpMessage(TcpMessage::MessageId::PUSH, push));
  ASSERT_TRUE(frame);
  // The body length of 5 counts the tag 0A and the length byte 3 besides the letters, so the frame
  // is 17 bytes.
  EXPECT_EQ(*frame, RawFrame(0x24824557, 4, 5, {0x0A, 3, 'a', 'b', 'c'}));
}

TEST(PacketSerializerTest, NoModelGivesNoBytes) {
  const auto bytes = PacketSerializer::Serialize(nullptr);
  // The result is set although its bytes are empty, which tells "no body" apart from a failure to
  // serialize.
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(bytes->empty());
}

TEST(PacketSerializerTest, RejectedBytesAreLoggedAndGiveNone) {
  ErrorLines errors;
  // A string field that declares 5 bytes and carries 1.
  EXPECT_EQ(PacketSerializer::DeSerialize<SCCommonMessage>(Bytes_t{0x12, 0x05, 'a'}), nullptr);
  // A field number 0.
  EXPECT_EQ(PacketSerializer::DeSerialize<SCPushMessage>(Bytes_t{0x00, 0x01}), nullptr);
  EXPECT_EQ(errors.Count("DeSerialize Failed: "), 2);
}

TEST(TcpMessageTest, TextNamesTheIdAndShowsTheBody) {
  EXPECT_EQ(TcpMessage(TcpMessage::MessageId::HEART_BEAT, nullptr).ToString(), "messageId:HEART_BEAT\nmessage:\n");
  auto push = std::make_shared<SCPushMessage>();
  push->set_jsonstr("{\"a\":1}");
  EXPECT_EQ(TcpMessage(TcpMessage::MessageId::PUSH, push).ToString(),
            "messageId:PUSH\nmessage:\nSCPushMessage:\njsonStr:{\"a\":1}");
  // A model with no field set prints its bare name, without the colon and line break that precede
  // a field, while the heartbeat's null body prints nothing after the label.
  EXPECT_EQ(TcpMessage(TcpMessage::MessageId::AUTH, std::make_shared<CSAuthMessage>()).ToString(),
            "messageId:AUTH\nmessage:\nCSAuthMessage");
}
