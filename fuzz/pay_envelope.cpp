// fuzz-max-len: 65536
// Payment texts from outside: an enciphered answer handed back by the payment
// page, deciphered under the current envelope pair and under given key texts,
// and the certificate file the envelope's public key comes from. Each gives
// its plain text, nothing or false; nothing may leave.

#include <algorithm>
#include <string_view>

#include "support/FuzzHost.h"
#include "account/pay/PaySecurityHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string text = fuzz::Text(data, size);
  using Client::PaySecurityHelper;
  PaySecurityHelper::DecryptParam(text);
  // The first bytes as the key and IV texts, the rest as the answer.
  const std::string_view all(text);
  const size_t keyLength = size > 0 ? static_cast<size_t>(data[0] % 40) : 0;
  const std::string_view key = all.substr(std::min(all.size(), size_t{1}), keyLength);
  const std::string_view rest = all.substr(std::min(all.size(), 1 + keyLength));
  PaySecurityHelper::AesDecryptWithKey(rest, key, rest.substr(0, std::min<size_t>(16, rest.size())));
  PaySecurityHelper::ReadCertificate(text);
  return 0;
}
