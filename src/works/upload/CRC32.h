#pragma once
// The CRC-32 of IEEE 802.3 (as zlib computes it): a table of the reflected
// polynomial, the running value inverted before and after each update, so
// that successive writes continue one checksum.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace QiNiuTools {

class CRC32 {
 public:
  using Table256 = std::array<uint32_t, 256>;
  static constexpr uint32_t IEEE = 0xEDB88320u;

  CRC32();
  // Folds count bytes of p from offset into Value; a range outside p throws std::out_of_range.
  void Write(const std::vector<uint8_t>& p, size_t offset, size_t count);
  uint32_t Sum() const { return Value; }

  static Table256 makeTable(uint32_t poly);
  static uint32_t Update(uint32_t crc, const Table256& table, const uint8_t* p, size_t count);
  static uint32_t Update(uint32_t crc, const Table256& table, const std::vector<uint8_t>& p, size_t offset,
                         size_t count);
  static uint32_t CheckSumBytes(const std::vector<uint8_t>& data);
  static uint32_t CheckSumSlice(const std::vector<uint8_t>& data, size_t offset, size_t count);
  // Reads the file in blocks of 32768 bytes; throws std::runtime_error when it cannot be read.
  static uint32_t checkSumFile(const std::string& filePath);

  Table256 Table;
  uint32_t Value = 0;
};

}  // namespace QiNiuTools
