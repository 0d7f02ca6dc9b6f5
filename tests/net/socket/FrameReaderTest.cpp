/*
 * Feeds byte streams to a FrameReader and checks what Next gives for whole, split, unknown,
 * undecodable and broken frames. Well-formed frames come from SocketFrame::Build, the writing
 * side, while RawFrame lays down headers whose length need not match the body. Bytes enter through
 * Append and stay pending until Next takes them, one frame per call.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SocketTestSupport.h"
#include "net/socket/SocketFrame.h"

using Bytes_t = std::vector<uint8_t>;
using Result = FrameReader::Result;

namespace {

constexpr int32_t kMagic = 0x24824557;

Bytes_t PushFrame(const std::string& json) {
  auto push = std::make_shared<SCPushMessage>();
  push->set_jsonstr(json);
  return *SocketFrame::Build(TcpMessage(TcpMessage::MessageId::PUSH, push));
}

Bytes_t CommonFrame(uint32_t code) {
  auto common = std::make_shared<SCCommonMessage>();
  common->set_code(code);
  return *SocketFrame::Build(TcpMessage(TcpMessage::MessageId::SCCOMMONMESSAGE, common));
}

void Feed(FrameReader& reader, const Bytes_t& bytes) { reader.Append(bytes.data(), bytes.size()); }

}  // namespace

TEST(FrameReaderTest, FramesComeOutInOrderWhateverTheSplit) {
  Bytes_t stream = PushFrame("first");
  const Bytes_t second = CommonFrame(42);
  stream.insert(stream.end(), second.begin(), second.end());

  // The first frame is 19 bytes: a 12-byte header, a field tag, a length byte and five letters.
  // Pieces of 13 thus end one byte into its body, and the next piece carries the last six bytes
  // plus seven of the second header. Pieces of 5 cut the header itself.
  for (size_t piece : {stream.size(), size_t{1}, size_t{5}, size_t{13}}) {
    FrameReader reader;
    std::vector<std::unique_ptr<TcpMessage>> got;
    for (size_t at = 0; at < stream.size(); at += piece) {
      reader.Append(stream.data() + at, std::min(piece, stream.size() - at));
      std::unique_ptr<TcpMessage> message;
      while (reader.Next(message) == Result::Message) got.push_back(std::move(message));
    }
    ASSERT_EQ(got.size(), 2u) << piece;
    EXPECT_EQ(got[0]->messageId, TcpMessage::MessageId::PUSH);
    EXPECT_EQ(static_cast<SCPushMessage&>(*got[0]->message).jsonstr(), "first");
    EXPECT_EQ(got[1]->messageId, TcpMessage::MessageId::SCCOMMONMESSAGE);
    EXPECT_EQ(static_cast<SCCommonMessage&>(*got[1]->message).code(), 42u);
    EXPECT_EQ(reader.pending(), 0u);
  }
}

TEST(FrameReaderTest, AnUnknownIdIsLoggedAndItsBodySkipped) {
  ErrorLines errors;
  FrameReader reader;
  Feed(reader, RawFrame(kMagic, 3, 4, {1, 2, 3, 4}));
  Feed(reader, CommonFrame(5));
  std::unique_ptr<TcpMessage> message;
  // Skipped is not NeedMore: another frame may already be waiting, so the caller has to call Next
  // again.
  EXPECT_EQ(reader.Next(message), Result::Skipped);
  EXPECT_EQ(errors.Count("Process Tcp Msg Error! Msg id is 3"), 1);
  ASSERT_EQ(reader.Next(message), Result::Message);
  EXPECT_EQ(static_cast<SCCommonMessage&>(*message->message).code(), 5u);
  EXPECT_EQ(reader.Next(message), Result::NeedMore);
}

TEST(FrameReaderTest, ABodyThatDoesNotDecodeGivesAMessageWithoutBody) {
  ErrorLines errors;
  FrameReader reader;
  // 0x12 announces a length-delimited field 2 and 0x05 its five bytes, which are absent. The frame
  // itself is whole, so the reader keeps its place and hands out the id with a null body, which
  // callers must check for.
  Feed(reader, RawFrame(kMagic, 5, 2, {0x12, 0x05}));
  std::unique_ptr<TcpMessage> message;
  ASSERT_EQ(reader.Next(message), Result::Message);
  EXPECT_EQ(message->messageId, TcpMessage::MessageId::SCCOMMONMESSAGE);
  EXPECT_EQ(message->message, nullptr);
  EXPECT_EQ(errors.Count("DeSerialize Failed: "), 1);
}

TEST(FrameReaderTest, ABrokenHeaderEndsTheStream) {
  const struct {
    int32_t magic;
    int32_t length;
    const char* log;
  } cases[] = {
      {0x24824558, 0, "Process Tcp Msg Error! magic is 612517208"},
      {kMagic, -1, "Process Tcp Msg Error! body length -1"},
      {kMagic, std::numeric_limits<int32_t>::max(), "Process Tcp Msg Error! body length 2147483647"},
      {kMagic, (1 << 20) + 1, "Process Tcp Msg Error! body length 1048577"},
  };
  for (const auto& c : cases) {
    ErrorLines errors;
    FrameReader reader;
    Feed(reader, RawFrame(c.magic, 5, c.length, {}));
    // A good frame behind the bad header must stay unread: once the frame boundary is lost, Next
    // repeats Lost and logs no second line.
    Feed(reader, CommonFrame(1));
    std::unique_ptr<TcpMessage> message;
    EXPECT_EQ(reader.Next(message), Result::Lost) << c.log;
    EXPECT_EQ(reader.Next(message), Result::Lost) << c.log;
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(errors.Count(c.log), 1) << c.log;
  }
}

TEST(FrameReaderTest, ABodyOfOneMebibyteIsAwaited) {
  FrameReader reader;
  // A length of 1 << 20 is accepted, one less than the 1048577 refused above. Id 9 is unknown too,
  // yet Next waits for the whole body before it reports Skipped.
  Feed(reader, RawFrame(kMagic, 9, 1 << 20, {}));
  std::unique_ptr<TcpMessage> message;
  EXPECT_EQ(reader.Next(message), Result::NeedMore);
  Feed(reader, Bytes_t(1 << 20, 0));
  EXPECT_EQ(reader.Next(message), Result::Skipped);
  EXPECT_EQ(reader.pending(), 0u);
}
