/*
 * Appends bytes at writeIndex_ and enlarges the array when the next write would pass its end.
 */
#include "net/socket/ByteBuffer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace PacketSocket {

ByteBuffer ByteBuffer::Allocate(int capacity) {
  ByteBuffer buffer;
  buffer.buf_.assign(static_cast<size_t>(std::max(capacity, 0)), 0);
  return buffer;
}

void ByteBuffer::WriteInt(int32_t value) {
  // Shifts are done on the unsigned form, so negative values split cleanly: -2 gives FF FF FF FE.
  const auto bits = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16),
                            static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
  WriteBytes(bytes, 4);
}

void ByteBuffer::WriteBytes(const std::vector<uint8_t>& bytes) {
  WriteBytes(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), std::numeric_limits<int>::max())));
}

int64_t ByteBuffer::FixLength(int64_t n) {
  if (n < 3) return 2;
  int64_t length = 8;
  while (length < n) length <<= 1;
  return length;
}

void ByteBuffer::WriteBytes(const uint8_t* bytes, int count) {
  if (count < 1) return;
  // Computed in 64 bits, since the sum of two ints could overflow before the size check.
  const int64_t end = static_cast<int64_t>(writeIndex_) + count;
  const auto length = static_cast<int64_t>(buf_.size());
  if (end > length) {
    int64_t grown = length < 3 ? 4 : 2 * FixLength(length);
    // Doubling may still be too little for one large write. Writing 5 bytes to an empty buffer
    // first gives 4, then 2 * FixLength(5) = 16.
    if (grown < end) grown = end < 3 ? 4 : 2 * FixLength(end);
    if (grown > std::numeric_limits<int>::max()) throw std::length_error("ByteBuffer: more than 2 GiB");
    buf_.resize(static_cast<size_t>(grown), 0);
  }
  std::copy(bytes, bytes + count, buf_.begin() + writeIndex_);
  writeIndex_ = static_cast<int>(end);
}

}  // namespace PacketSocket
