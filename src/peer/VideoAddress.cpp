/*
 * Turns a lesson section's video path into the enciphered address the client reads.
 * SectionVideoAddress picks between the stored text and a fresh encipherment, for which it joins
 * the root and the path and passes them to EncipherVideoAddress with the configured key.
 */
#include "peer/VideoAddress.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace peer {

std::string EncipherVideoAddress(const std::string& text, const std::string& key) {
  const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_ecb()
                             : key.size() == 24 ? EVP_aes_192_ecb()
                             : key.size() == 32 ? EVP_aes_256_ecb()
                                                : nullptr;
  if (!cipher) throw std::runtime_error("the video address key is not 16, 24 or 32 bytes long");
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so 32 spare bytes are enough: a text of 32 bytes enciphers to 48.
  std::string out(text.size() + 32, '\0');
  int n = 0, tail = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                 nullptr) != 1 ||
      EVP_EncryptUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), dst + n, &tail) != 1)
    throw std::runtime_error("the video address cannot be enciphered");
  out.resize(static_cast<size_t>(n + tail));
  // Four characters per three bytes, rounded up, plus one for the NUL that EVP_EncodeBlock writes
  // but does not count: 48 bytes need 64 + 1.
  std::string base64(4 * ((out.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                      reinterpret_cast<const unsigned char*>(out.data()), static_cast<int>(out.size()));
  base64.resize(static_cast<size_t>(written));
  return base64;
}

std::string SectionVideoAddress(PeerContext& ctx, const std::string& videoPath, const std::string& stored) {
  // Without a root no full address can be formed, so the stored text is answered then too.
  if (videoPath.empty() || videoPath[0] != '/' || ctx.root.empty()) return stored;
  return EncipherVideoAddress(ctx.root + videoPath, ctx.db.Setting("VideoAddressKey", kDefaultVideoAddressKey));
}

}  // namespace peer
