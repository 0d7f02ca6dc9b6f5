#include <gtest/gtest.h>

#include "SocketTestSupport.h"
#include "net/socket/PacketSerializer.h"
#include "net/socket/SocketMessages.h"

using PacketSocket::PacketSerializer;
using Bytes_t = std::vector<uint8_t>;

TEST(SocketMessagesTest, AnEmptyBodyIsACommonMessageOfZeroAndNothing) {
  auto message = PacketSerializer::DeSerialize<SCCommonMessage>(Bytes_t{});
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->code(), 0u);
  EXPECT_FALSE(message->has_msg());
  EXPECT_FALSE(message->has_data());
  EXPECT_EQ(GetExtensionObject(*message, false), nullptr);
}

TEST(SocketMessagesTest, ACommandEncodesItsNameThenEachParamInOrder) {
  CSCommandMessage command;
  command.set_cmd("a");
  Param* first = command.add_param();
  first->set_key("k1");
  first->set_val("v1");
  Param* second = command.add_param();
  second->set_key("k2");
  second->set_val("v2");
  const auto bytes = PacketSerializer::Serialize(&command);
  ASSERT_TRUE(bytes);
  // A tag byte is the field number times 8 plus the wire type: 0x0A is field 1 and 0x12 field 2,
  // both length-delimited. Each param is a nested message of 8 bytes: tag, length 2 and two
  // characters for the key, and the same four bytes for the value.
  EXPECT_EQ(*bytes, (Bytes_t{0x0A, 1, 'a',                                          //
                             0x12, 8, 0x0A, 2, 'k', '1', 0x12, 2, 'v', '1',         //
                             0x12, 8, 0x0A, 2, 'k', '2', 0x12, 2, 'v', '2'}));
  auto back = PacketSerializer::DeSerialize<CSCommandMessage>(*bytes);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->param_size(), 2);
  EXPECT_EQ(back->param(1).val(), "v2");
}

TEST(SocketMessagesTest, AnAuthMessageRoundTrips) {
  CSAuthMessage auth;
  auth.set_origin(-3);
  auth.set_token("t");
  auth.set_app(2);
  auth.set_platform(1);
  // Above 2147483647, the largest signed 32-bit value, so the round trip fails if the version is
  // ever held as a signed int.
  auth.set_version(4000000000u);
  auth.set_deviceid("d");
  const auto bytes = PacketSerializer::Serialize(&auth);
  ASSERT_TRUE(bytes);
  auto back = PacketSerializer::DeSerialize<CSAuthMessage>(*bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->origin(), -3);
  EXPECT_EQ(back->version(), 4000000000u);
  EXPECT_EQ(back->deviceid(), "d");
}

TEST(SocketMessagesTest, AnUnknownFieldIsKeptAndWrittenBack) {
  // jsonStr "x", then field 9 as the varint 7.
  const Bytes_t bytes{0x0A, 1, 'x', 0x48, 7};
  auto message = PacketSerializer::DeSerialize<SCPushMessage>(bytes);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->jsonstr(), "x");
  const std::string* extra = GetExtensionObject(*message, false);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(*extra, std::string("\x48\x07", 2));  // field 9, varint 7
  EXPECT_EQ(PacketSerializer::Serialize(message.get()), bytes);

  SCCommonMessage fresh;
  EXPECT_EQ(GetExtensionObject(fresh, false), nullptr);
  EXPECT_NE(GetExtensionObject(fresh, true), nullptr);
}

TEST(SocketMessagesTest, TextFormsForLogs) {
  SCCommonMessage common;
  // The code is printed even when unset. A missing msg still leaves its line break, while missing
  // data adds nothing.
  EXPECT_EQ(ToString(common), "code:0\n\n");
  common.set_code(7);
  common.set_msg("ok");
  common.set_data("{}");
  EXPECT_EQ(ToString(common), "code:7\nmsg:ok\ndata{}");
  common.clear_msg();
  EXPECT_EQ(ToString(common), "code:7\n\ndata{}");

  SCPushMessage push;
  EXPECT_EQ(ToString(push), "SCPushMessage:\njsonStr:");
  push.set_jsonstr("[1]");
  EXPECT_EQ(ToString(push), "SCPushMessage:\njsonStr:[1]");
}
