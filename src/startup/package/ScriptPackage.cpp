/*
 * Turns script packages between their stored bytes and a Package, and holds the cryptography
 * around them. Parse and Write handle the JSON form, Encipher and Decipher share RunCipher, and
 * Sign and Verify share ReadKey. The signature covers the plain bytes, so a reader deciphers
 * first, verifies that result and only then parses it. No state is kept between calls.
 */
#include "startup/package/ScriptPackage.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

namespace ScriptPackageFormat {

namespace {

// One deleter for four OpenSSL types: unique_ptr picks the overload by pointer type, so early
// returns and throws free the handle.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  void operator()(BIO* b) const { BIO_free(b); }
};

// Takes the key length in bytes, not bits. The null for other lengths also serves Decipher and
// Encipher as their key check.
const EVP_CIPHER* CbcFor(size_t keyBytes) {
  switch (keyBytes) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: return nullptr;
  }
}

// A variable that is set but empty counts as unset and gives the fallback.
std::string Setting(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// Gives null for text that is not PEM of the wanted kind and for a key that is not Ed25519. The
// BIO reads pem's own memory without copying it, so pem must outlive the BIO, as it does here.
std::unique_ptr<EVP_PKEY, CtxFree> ReadKey(const std::string& pem, bool isPrivate) {
  std::unique_ptr<BIO, CtxFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  EVP_PKEY* key = isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                            : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
  // Owned before the type test, so a key of another type is freed on the way out.
  std::unique_ptr<EVP_PKEY, CtxFree> owned(key);
  if (owned && EVP_PKEY_id(owned.get()) != EVP_PKEY_ED25519) return nullptr;
  return owned;
}

}  // namespace

std::string Key() { return Setting("MIRVEX_SCRIPT_KEY", kDevelopmentKey); }
std::string Iv() { return Setting("MIRVEX_SCRIPT_IV", kDevelopmentIv); }

bool IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // The unsigned char matters: isalnum is undefined for negative values. The limit of 128 keeps
  // out bytes a locale might count as letters, so UTF-8 names are refused.
  for (unsigned char c : name)
    if (!(std::isalnum(c) && c < 128) && c != '_' && c != '-') return false;
  return true;
}

// Dots are allowed for versions such as "1.0.2", which is why "." and ".." need their own refusal.
bool IsSafeSegment(const std::string& segment) {
  if (segment.empty() || segment.size() > 64 || segment == "." || segment == "..") return false;
  for (unsigned char c : segment)
    if (!(std::isalnum(c) && c < 128) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

Package Parse(const Bytes& plain) {
  // The final false turns parser exceptions off; bad JSON comes back as a discarded value and
  // becomes a PackageError below.
  nlohmann::json j = nlohmann::json::parse(plain.begin(), plain.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw PackageError("the package is not a JSON object");
  auto text = [&](const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) throw PackageError(std::string("the package has no text \"") + key + "\"");
    return it->get<std::string>();
  };
  Package p;
  auto format = j.find("format");
  // Only an integer passes: 1 is accepted, while 1.0 and "1" are refused. Package::format then
  // keeps its default of 1.
  if (format == j.end() || !format->is_number_integer() || format->get<int64_t>() != 1)
    throw PackageError("the package's \"format\" is not 1");
  p.method = text("method");
  p.version = text("version");
  p.main = text("main");
  auto modules = j.find("modules");
  if (modules == j.end() || !modules->is_object() || modules->empty())
    throw PackageError("the package has no \"modules\" object");
  for (auto it = modules->begin(); it != modules->end(); ++it) {
    if (it.key().empty()) throw PackageError("a module of the package has an empty name");
    if (!it.value().is_string()) throw PackageError("the module \"" + it.key() + "\" is not a source text");
    std::string source = it.value().get<std::string>();
    // Precompiled Lua chunks begin with the escape byte 0x1b, so this admits source text only. An
    // empty source is allowed.
    if (!source.empty() && source[0] == '\x1b') throw PackageError("the module \"" + it.key() + "\" is a binary chunk");
    p.modules.emplace(it.key(), std::move(source));
  }
  if (!p.modules.count(p.main)) throw PackageError("the package has no main module \"" + p.main + "\"");
  return p;
}

// Keys keep their insertion order and the module map is sorted by name, so equal packages give
// equal bytes. A signature depends on that: changing the order here changes what gets signed.
Bytes Write(const Package& package) {
  nlohmann::ordered_json j;
  j["format"] = package.format;
  j["method"] = package.method;
  j["version"] = package.version;
  nlohmann::ordered_json modules = nlohmann::ordered_json::object();
  for (const auto& [name, source] : package.modules) modules[name] = source;
  j["modules"] = modules;
  j["main"] = package.main;
  const std::string text = j.dump();
  return Bytes(text.begin(), text.end());
}

static Bytes RunCipher(bool encrypt, const Bytes& input, const std::string& key, const std::string& ivText) {
  const EVP_CIPHER* cipher = CbcFor(key.size());
  // Needs the length checks of Decipher and Encipher, which ensure at least 16 bytes to cut from.
  // Anything after the first 16 bytes of the IV is ignored.
  const std::string iv = ivText.empty() ? key.substr(0, 16) : ivText.substr(0, 16);
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !cipher) throw PackageError("no cipher");
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                        reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1)
    throw PackageError("cipher init failed");
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  // Update and final together write at most one block more than the input, so 32 spare bytes
  // suffice. Enciphering 20 bytes writes 16 in the update and 16 in the final step, 32 in all.
  Bytes out(input.size() + 32);
  int len = 0;
  if (!input.empty() &&
      EVP_CipherUpdate(ctx.get(), out.data(), &len, input.data(), static_cast<int>(input.size())) != 1)
    throw PackageError("cipher update failed");
  int total = len;
  // The final call overwrites len, so the update's count was saved in total first. Deciphering an
  // empty input fails here, since padded data has at least one block.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &len) != 1)
    throw PackageError(encrypt ? "cipher final failed" : "Padding is invalid and cannot be removed.");
  out.resize(static_cast<size_t>(total + len));
  return out;
}

std::optional<Bytes> Decipher(const Bytes& cipher, const std::string& key, const std::string& iv) {
  if (!CbcFor(key.size())) return std::nullopt;
  if (!iv.empty() && iv.size() < 16) return std::nullopt;
  // Exactly 32 MiB still passes. The limit also keeps the size within the int that RunCipher casts
  // it to.
  if (cipher.size() > kMaxPackageBytes) throw PackageError("the package file is over 32 MiB");
  return RunCipher(false, cipher, key, iv);
}

Bytes Encipher(const Bytes& plain, const std::string& key, const std::string& iv) {
  if (!CbcFor(key.size()) || (!iv.empty() && iv.size() < 16)) throw PackageError("bad key or IV length");
  return RunCipher(true, plain, key, iv);
}

bool Verify(const std::string& publicKeyPem, const Bytes& message, const Bytes& signature) {
  if (signature.size() != 64) return false;
  auto key = ReadKey(publicKeyPem, false);
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
  // The digest argument is null because Ed25519 does its own hashing; OpenSSL then requires the
  // one-shot call below instead of piecewise updates.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // The result can also be 0 or negative, so it is compared with 1 and not used as a truth value.
  return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

Bytes Sign(const std::string& privateKeyPem, const Bytes& message) {
  auto key = ReadKey(privateKeyPem, true);
  if (!key) throw PackageError("the signing key is not an Ed25519 private key");
  std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    throw PackageError("signing failed");
  size_t len = 0;
  // The first call, with a null buffer, only asks for the signature length; the second one signs.
  if (EVP_DigestSign(ctx.get(), nullptr, &len, message.data(), message.size()) != 1) throw PackageError("signing failed");
  Bytes sig(len);
  if (EVP_DigestSign(ctx.get(), sig.data(), &len, message.data(), message.size()) != 1)
    throw PackageError("signing failed");
  sig.resize(len);
  return sig;
}

std::string Md5Hex(const Bytes& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    // High four bits first, so byte 0x3f becomes "3f" and the 16 digest bytes give 32 characters.
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

}  // namespace ScriptPackageFormat
