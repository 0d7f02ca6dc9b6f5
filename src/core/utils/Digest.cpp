#include "core/utils/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>
#include <stdexcept>

namespace Client::Digest {
namespace {

struct MdCtxDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxDeleter>;

MdCtx NewMd5Context() {
  MdCtx ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 init failed");
  return ctx;
}

Md5Bytes Finish(EVP_MD_CTX* ctx) {
  Md5Bytes out{};
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx, out.data(), &len) != 1 || len != out.size()) throw std::runtime_error("MD5 final failed");
  return out;
}

}  // namespace

Md5Bytes Md5(const void* data, size_t size) {
  MdCtx ctx = NewMd5Context();
  // An empty view or vector may hold a null pointer, so size 0 makes no update and the result is
  // the digest of no bytes.
  if (size > 0 && EVP_DigestUpdate(ctx.get(), data, size) != 1) throw std::runtime_error("MD5 update failed");
  return Finish(ctx.get());
}

Md5Bytes Md5(std::istream& in) {
  MdCtx ctx = NewMd5Context();
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and sets failbit and eofbit, yet its bytes count, so
    // gcount decides what is hashed, not the stream's state.
    std::streamsize got = in.gcount();
    if (got > 0 && EVP_DigestUpdate(ctx.get(), buffer, static_cast<size_t>(got)) != 1)
      throw std::runtime_error("MD5 update failed");
  }
  if (in.bad()) throw std::runtime_error("stream read failed");
  // Reaching the end is normal here; clearing these two flags lets the caller seek back and read
  // the stream again.
  in.clear(in.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
  return Finish(ctx.get());
}

Sha1Bytes Sha1(const void* data, size_t size) {
  Sha1Bytes out{};
  unsigned int len = 0;
  // Gives OpenSSL a valid address when the data is empty and its pointer may be null; the size
  // stays 0, so the byte is not read.
  static const unsigned char kNothing = 0;
  if (EVP_Digest(size > 0 ? data : &kNothing, size, out.data(), &len, EVP_sha1(), nullptr) != 1 || len != out.size())
    throw std::runtime_error("SHA-1 failed");
  return out;
}

Sha1Bytes HmacSha1(std::string_view key, const void* data, size_t size) {
  Sha1Bytes out{};
  unsigned int len = 0;
  static const unsigned char kNothing = 0;
  // HMAC takes the key's size as an int, and a larger size_t would not survive the cast below.
  if (key.size() > static_cast<size_t>(INT32_MAX)) throw std::runtime_error("HMAC-SHA1 key too long");
  const unsigned char* mac =
      HMAC(EVP_sha1(), key.empty() ? static_cast<const void*>(&kNothing) : key.data(), static_cast<int>(key.size()),
           size > 0 ? static_cast<const unsigned char*>(data) : &kNothing, size, out.data(), &len);
  if (!mac || len != out.size()) throw std::runtime_error("HMAC-SHA1 failed");
  return out;
}

std::string ToHex(const uint8_t* bytes, size_t size, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 0x0F];
  }
  return out;
}

}  // namespace Client::Digest
