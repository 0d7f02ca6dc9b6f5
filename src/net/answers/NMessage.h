#pragma once
// The message bases of the HTTP API: NMessage (two digests offered to the
// script package; requests are not signed) and NMessageKey (the envelope's key
// names). NHSender and NHReceiver derive from NMessageKey.

#include <array>
#include <cstdint>
#include <string>

#include "base/MJson.h"

namespace Client::Framework {

class NMessage : public MJson {
 public:
  NMessage();

  // MD5 of the UTF-8 bytes of text + textKey, lower-case hex.
  static std::string Encrypto(const std::string& text, const std::string& textKey);
  // The 16-byte MD5 of: hex(status byte, subStatus as 2 big-endian bytes, data bytes) + dataKey.
  static std::array<uint8_t, 16> Encrypto(uint8_t status, uint16_t subStatus, const std::string& data,
                                          const std::string& dataKey);

 protected:
  static constexpr const char* kPrivateKey = "mvx1";
  static constexpr const char* kDefault = "mirvex-client-defaul";
  std::string m_Signature32;
  std::string m_Signature16;
};

class NMessageKey : public NMessage {
 public:
  static constexpr const char* kCodeKey = "code";
  static constexpr const char* kMsgKey = "msg";
  static constexpr const char* kDataKey = "data";
  static constexpr const char* kTokenKey = "token";
};

}  // namespace Client::Framework
