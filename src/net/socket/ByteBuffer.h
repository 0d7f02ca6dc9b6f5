#pragma once
// A growable byte array written from the front: the socket frames are built in it.
// The array grows in steps (see WriteBytes) and GetBytes gives it whole, so a
// buffer allocated at a frame's exact size gives exactly the frame.

#include <cstdint>
#include <vector>

namespace PacketSocket {

class ByteBuffer {
 public:
  // A buffer of exactly capacity zero bytes (none for a negative capacity), nothing written.
  static ByteBuffer Allocate(int capacity);

  // The four bytes of value, most significant first.
  void WriteInt(int32_t value);
  // Appends every byte; an empty array changes nothing.
  void WriteBytes(const std::vector<uint8_t>& bytes);
  void WriteBytes(const uint8_t* bytes, int count);

  // The whole array at its full length, whatever has been written.
  const std::vector<uint8_t>& GetBytes() const { return buf_; }
  int writeIndex() const { return writeIndex_; }
  int capacity() const { return static_cast<int>(buf_.size()); }

 private:
  // 2 below 3; otherwise the smallest of 8, 16, 32, ... that is not less than n.
  static int64_t FixLength(int64_t n);

  std::vector<uint8_t> buf_;
  int writeIndex_ = 0;
};

}  // namespace PacketSocket
