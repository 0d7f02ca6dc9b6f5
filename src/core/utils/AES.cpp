/*
 * Enciphers text to Base64 and back through one routine that drives an OpenSSL cipher context in
 * either direction. The process shares a single key behind a mutex; each run works on its own
 * copy, so a key change midway affects later runs only, and the key's length picks the AES
 * variant. Failures surface as exceptions, and the smart pointer frees the context on those paths
 * too.
 */
#include "core/utils/AES.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "core/utils/Digest.h"
#include "core/utils/FormatError.h"

namespace {

struct CipherDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::mutex& KeyMutex() {
  static std::mutex m;
  return m;
}

// The environment is read once, at the first get or set of the key, and an empty variable counts
// as unset. Callers must hold KeyMutex while they use the reference.
std::string& KeyStorage() {
  static std::string k = [] {
    const char* env = std::getenv("MIRVEX_AES_KEY");
    return std::string(env && *env ? env : AES::kDefaultKey);
  }();
  return k;
}

const EVP_CIPHER* CipherFor(size_t keyBytes) {
  switch (keyBytes) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: throw std::runtime_error("Specified key is not a valid size for this algorithm.");
  }
}

std::string Run(bool encrypt, std::string_view input) {
  std::string k = AES::key();
  const EVP_CIPHER* cipher = CipherFor(k.size());
  std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw std::runtime_error("cipher context failed");
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(k.data());
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
    throw std::runtime_error("cipher init failed");
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  // Padding adds 1 to 16 bytes, so 16 bytes of input encipher to 32 and empty input to 16. The
  // spare 32 bytes cover this, and the resize below cuts the string to what was written.
  std::string out(input.size() + 32, '\0');
  int len = 0;
  int total = 0;
  if (!input.empty() &&
      EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                       reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1)
    throw std::runtime_error("cipher update failed");
  total = len;
  if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &len) != 1)
    throw std::runtime_error(encrypt ? "cipher final failed" : "Padding is invalid and cannot be removed.");
  total += len;
  out.resize(static_cast<size_t>(total));
  return out;
}

}  // namespace

std::string AES::key() {
  std::lock_guard<std::mutex> lock(KeyMutex());
  return KeyStorage();
}

// The length is not checked here; a wrong one makes the next Encrypt or Decrypt throw.
void AES::set_key(std::string value) {
  std::lock_guard<std::mutex> lock(KeyMutex());
  KeyStorage() = std::move(value);
}

std::string AES::Encrypt(std::string_view toEncrypt) {
  return Client::Digest::Base64Encode(Run(true, toEncrypt));
}

std::string AES::Decrypt(std::string_view toDecrypt) {
  auto bytes = Client::Digest::Base64Decode(toDecrypt);
  // FormatError is itself a runtime_error, so a handler that tells the two apart must catch it
  // first.
  if (!bytes) throw Client::FormatError("The input is not a valid Base-64 string.");
  return Run(false, *bytes);
}
