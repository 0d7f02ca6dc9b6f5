/*
 * Computes checksums of memory ranges and files by table lookup, one byte at a time. The work ends
 * up in the pointer form of Update; Write chains its results through Value, while the static
 * checksums start from 0 and share one table.
 */
#include "works/upload/CRC32.h"

#include <fstream>
#include <stdexcept>

namespace QiNiuTools {

namespace {
const CRC32::Table256& IeeeTable() {
  static const CRC32::Table256 table = CRC32::makeTable(CRC32::IEEE);
  return table;
}

void CheckRange(const std::vector<uint8_t>& p, size_t offset, size_t count) {
  // Subtracting, rather than adding offset and count, keeps a huge count from wrapping round. With
  // 10 bytes, offset 8 and count 3 throws as 3 > 2, while offset 10 and count 0 passes.
  if (offset > p.size() || count > p.size() - offset) throw std::out_of_range("CRC32: range outside the data");
}
}  // namespace

CRC32::CRC32() : Table(IeeeTable()) {}

void CRC32::Write(const std::vector<uint8_t>& p, size_t offset, size_t count) {
  Value = Update(Value, Table, p, offset, count);
}

CRC32::Table256 CRC32::makeTable(uint32_t poly) {
  Table256 table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t crc = i;
    // Entry i is i after eight shifts, low bit first as the reflected polynomial needs.
    for (int j = 0; j < 8; ++j) crc = (crc & 1) ? (crc >> 1) ^ poly : crc >> 1;
    table[i] = crc;
  }
  return table;
}

uint32_t CRC32::Update(uint32_t crc, const Table256& table, const uint8_t* p, size_t count) {
  // This undoes the inversion that ended the previous call, so a checksum of A carried into B
  // equals that of A followed by B. A count of 0 returns crc unchanged.
  crc = ~crc;
  for (size_t i = 0; i < count; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t CRC32::Update(uint32_t crc, const Table256& table, const std::vector<uint8_t>& p, size_t offset,
                       size_t count) {
  CheckRange(p, offset, count);
  return Update(crc, table, p.data() + offset, count);
}

uint32_t CRC32::CheckSumBytes(const std::vector<uint8_t>& data) { return Update(0, IeeeTable(), data.data(), data.size()); }

uint32_t CRC32::CheckSumSlice(const std::vector<uint8_t>& data, size_t offset, size_t count) {
  return Update(0, IeeeTable(), data, offset, count);
}

uint32_t CRC32::checkSumFile(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) throw std::runtime_error("CRC32: cannot read " + filePath);
  uint32_t crc = 0;
  char block[32768];
  while (in) {
    in.read(block, sizeof block);
    // A short last read fails the stream but still delivers bytes, so the count decides: 40000
    // bytes arrive as 32768 and 7232.
    const std::streamsize got = in.gcount();
    if (got > 0) crc = Update(crc, IeeeTable(), reinterpret_cast<const uint8_t*>(block), static_cast<size_t>(got));
  }
  if (in.bad()) throw std::runtime_error("CRC32: reading " + filePath + " failed");
  return crc;
}

}  // namespace QiNiuTools
