/*
 * Turns messages into frames and a byte stream back into messages. Build encodes the body first,
 * since the header carries its length. On the way in, Append collects bytes and Next takes one
 * frame per call by moving start_ forward, so a caller repeats Next until it gives NeedMore or
 * Lost.
 */
#include "net/socket/SocketFrame.h"

#include <string>

#include "base/LogUtils.h"
#include "net/socket/ByteBuffer.h"
#include "net/socket/PacketSerializer.h"

namespace SocketFrame {

std::optional<std::vector<uint8_t>> Build(const TcpMessage& message) {
  std::optional<std::vector<uint8_t>> body = PacketSocket::PacketSerializer::Serialize(message.message.get());
  // The reader's own limit applies here too, and it keeps the int sum below from overflowing.
  if (!body || body->size() > static_cast<size_t>(kMaxBodyLength)) return std::nullopt;
  const int length = static_cast<int>(body->size());
  PacketSocket::ByteBuffer buffer = PacketSocket::ByteBuffer::Allocate(length + kHeaderLength);
  buffer.WriteInt(kMagic);
  buffer.WriteInt(static_cast<int32_t>(message.messageId));
  buffer.WriteInt(length);
  buffer.WriteBytes(*body);
  return buffer.GetBytes();
}

}  // namespace SocketFrame

namespace {

int32_t ReadInt(const uint8_t* p) {
  // Widening to unsigned first keeps the shift by 24 out of the sign bit: bytes 00 00 01 2C give
  // 300.
  return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]});
}

}  // namespace

void FrameReader::Append(const uint8_t* bytes, size_t count) {
  if (lost_ || count == 0) return;
  // Drop the frames already taken before the buffer grows.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes, bytes + count);
}

FrameReader::Result FrameReader::Next(std::unique_ptr<TcpMessage>& out) {
  out.reset();
  if (lost_) return Result::Lost;
  if (pending() < static_cast<size_t>(SocketFrame::kHeaderLength)) return Result::NeedMore;
  const uint8_t* header = buffer_.data() + start_;
  const int32_t magic = ReadInt(header);
  const int32_t id = ReadInt(header + 4);
  const int32_t length = ReadInt(header + 8);
  if (magic != SocketFrame::kMagic) {
    LogUtils::LogError("Process Tcp Msg Error! magic is " + std::to_string(magic));
    lost_ = true;
    return Result::Lost;
  }
  if (length < 0 || length > SocketFrame::kMaxBodyLength) {
    LogUtils::LogError("Process Tcp Msg Error! body length " + std::to_string(length));
    lost_ = true;
    return Result::Lost;
  }
  // Nothing is consumed yet: with length 100 the frame waits until 112 bytes are pending, and the
  // header is read again next time.
  if (pending() < static_cast<size_t>(SocketFrame::kHeaderLength) + static_cast<size_t>(length)) {
    return Result::NeedMore;
  }
  const uint8_t* body = header + SocketFrame::kHeaderLength;
  // Advanced before decoding, so an unknown id or a bad body is stepped over; body stays valid
  // because the buffer itself is unchanged.
  start_ += static_cast<size_t>(SocketFrame::kHeaderLength) + static_cast<size_t>(length);
  using Id = TcpMessage::MessageId;
  std::shared_ptr<ProtoMessage> message;
  if (id == static_cast<int32_t>(Id::SCCOMMONMESSAGE)) {
    message = PacketSocket::PacketSerializer::DeSerialize<SCCommonMessage>(body, static_cast<size_t>(length));
  } else if (id == static_cast<int32_t>(Id::PUSH)) {
    message = PacketSocket::PacketSerializer::DeSerialize<SCPushMessage>(body, static_cast<size_t>(length));
  } else {
    LogUtils::LogError("Process Tcp Msg Error! Msg id is " + std::to_string(id));
    return Result::Skipped;
  }
  out = std::make_unique<TcpMessage>(static_cast<Id>(id), std::move(message));
  return Result::Message;
}
