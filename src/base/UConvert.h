#pragma once
// Byte and text conversions: big-endian integers, length-prefixed strings,
// base64 (RFC 4648) and enumeration names.
//
// The readers taking an index read at that index and advance it past what they
// read; reading past the end throws std::out_of_range.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace Client::Framework {

class UConvert {
 public:
  using Bytes = std::span<const uint8_t>;

  static int16_t GetShort(Bytes bytes, int32_t& index);
  static int32_t GetInt(Bytes bytes, int32_t& index);
  static int64_t GetLong(Bytes bytes, int32_t& index);

  static std::vector<uint8_t> GetBytes(int16_t value);
  static std::vector<uint8_t> GetBytes(int32_t value);
  static std::vector<uint8_t> GetBytes(int64_t value);
  static std::vector<uint8_t> GetBytes(const std::string& text);

  // The whole content as UTF-8.
  static std::string GetString(Bytes bytes);
  // A signed 16-bit big-endian byte count at the index, then that many UTF-8 bytes.
  static std::string GetString(Bytes bytes, int32_t& index);

  // "(x,y,z)": three parts give the vector (a part that is not a number throws
  // std::invalid_argument); any other count gives the zero vector.
  static engine::Vec3 GetVector3(const std::string& text);

  static bool IsBase64(const std::string& text);
  // Text already in base64 form is returned unchanged.
  static std::string EncodeBase64(const std::string& text);
  // Text not in base64 form is returned unchanged.
  static std::string DecodeBase64(const std::string& text);

  // Whether bit (index modulo 32) of the byte is set.
  static bool GetBitIndex(uint8_t value, int32_t index);
  // Set bits of a positive value; 0 for zero and negative values.
  static int32_t ByteHasCount(int32_t value);

  // The value of an enumeration member by its exact name, from the enumeration's
  // name table; -1 for an unknown name, and for a missing one with a debug line.
  using NameTable = std::initializer_list<std::pair<std::string_view, int32_t>>;
  static int32_t Translate(NameTable names, const std::string& name);
};

}  // namespace Client::Framework
