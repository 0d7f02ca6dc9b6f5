/*
 * Turns a payment request into three Base64 texts and deciphers answers with the same key.
 * EncryptParam and EncryptParamBackDicData both go through MakeEnvelope, which draws a new IV and
 * key, wraps the pair with RSA, then enciphers the body and the signature under it. The pair, the
 * RSA key and the last chosen field list live in one process-wide State without a lock, so calls
 * must not overlap. Inner steps throw StepFailure; the public enciphering methods catch it, log
 * the step and return an empty result.
 */
#include "account/pay/PaySecurityHelper.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "base/LogManager.h"
#include "config/GameConfig.h"
#include "core/utils/Digest.h"
#include "core/utils/PathUtils.h"

namespace Client {

namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxDeleter {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct X509Deleter {
  void operator()(X509* x) const { X509_free(x); }
};

// The process-wide envelope state.
struct State {
  std::string ivStr;
  std::string keyStr;
  std::unique_ptr<EVP_PKEY, KeyDeleter> rsaParameters;
  std::string certificatePath;  // the file rsaParameters came from
  // Null until the first signature; afterwards it points at one of the two static sequences, so it
  // owns nothing.
  const std::vector<std::string>* signArray = nullptr;
};

State& state() {
  static State s;
  return s;
}

// A failure inside a step; its text names the step, never a secret.
struct StepFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void LogFailure(const std::string& what) { LogManager::LogException("PaySecurityHelper: " + what); }

// Each character uniformly from the alphabet: bytes at or above the largest
// multiple of the alphabet's size are drawn again.
std::string RandomText(const std::string& alphabet, size_t length) {
  const unsigned n = static_cast<unsigned>(alphabet.size());
  // For n = 10 the limit is 250: bytes 250 to 255 are dropped, since b % 10 would otherwise favour
  // the first six characters. The two alphabets here have 16 and 32 characters, which divide 256,
  // so no byte is dropped. The alphabet must hold 1 to 256 characters: 0 divides by zero, and more
  // than 256 makes the limit 0 and the loop endless.
  const unsigned limit = 256u - 256u % n;
  std::string out;
  out.reserve(length);
  unsigned char buffer[64];
  while (out.size() < length) {
    if (RAND_bytes(buffer, sizeof buffer) != 1) throw StepFailure("random source failed");
    for (unsigned char b : buffer) {
      if (b >= limit) continue;
      out.push_back(alphabet[b % n]);
      // Leaves the inner loop only; the while condition then ends the outer one, and the unused
      // random bytes are thrown away.
      if (out.size() == length) break;
    }
  }
  return out;
}

// The length counts the bytes of the key text itself, not of something decoded from it, so the
// 32-character envelope key selects AES-256.
const EVP_CIPHER* CbcFor(size_t keyBytes) {
  switch (keyBytes) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw StepFailure("key is not 16, 24 or 32 bytes");
  }
}

std::string Cbc(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
  const EVP_CIPHER* cipher = CbcFor(key.size());
  // OpenSSL takes the IV as a bare pointer and reads 16 bytes from it, so a shorter text would be
  // read past its end.
  if (iv.size() != 16) throw StepFailure("IV is not 16 bytes");
  // The cipher calls take int lengths; the margin of 32 keeps the output size within int as well.
  if (input.size() > static_cast<size_t>(INT_MAX - 32)) throw StepFailure("input too long");
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw StepFailure("cipher context failed");
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                        reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1)
    throw StepFailure("cipher init failed");
  // Padding adds 1 to 16 bytes: 16 bytes of input become 32, and an empty input becomes 16. The 32
  // spare bytes cover this in both directions.
  std::string out(input.size() + 32, '\0');
  int len = 0;
  int total = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  // An empty input skips this call and leaves len at 0. Enciphering then still yields one block of
  // padding from the final step, while deciphering nothing fails there.
  if (!input.empty() && EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(input.data()),
                                         static_cast<int>(input.size())) != 1)
    throw StepFailure("cipher update failed");
  total = len;
  // Writes behind what the update produced. When deciphering, the padding is checked and stripped
  // here, hence the different failure text.
  if (EVP_CipherFinal_ex(ctx.get(), o + total, &len) != 1)
    throw StepFailure(encrypt ? "cipher final failed" : "wrong padding or key");
  total += len;
  out.resize(static_cast<size_t>(total));
  return out;
}

// Throws where AesEncryptWithKey returns an empty text, so that MakeEnvelope stops at the first
// failure instead of carrying an empty member.
std::string EncryptOrThrow(std::string_view str, std::string_view key, std::string_view iv) {
  return Digest::Base64Encode(Cbc(true, str, key, iv));
}

std::string Decrypt(std::string_view str, std::string_view key, std::string_view iv) {
  try {
    std::optional<std::string> bytes = Digest::Base64Decode(str);
    if (!bytes) throw StepFailure("deciphering: not Base64");
    std::string plain = Cbc(false, *bytes, key, iv);
    plain.erase(std::remove(plain.begin(), plain.end(), '\0'), plain.end());
    return plain;
  } catch (const std::exception& e) {
    // Not deciphered: the text is given back as it came.
    LogFailure(e.what());
    return std::string(str);
  }
}

// No indent and no line breaks. The members keep the order in which they were added, non-ASCII
// text stays UTF-8, and invalid UTF-8 is replaced instead of throwing.
std::string Compact(const PaySecurityHelper::Json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The signature's text of one value: a string as its characters, a number
// as its digits, null as nothing.
std::string ValueText(const PaySecurityHelper::Json& v) {
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  // The number 12 gives "12", true gives "true", and a nested object its compact JSON. Strings are
  // handled above because a dump would add quotes and escapes.
  return Compact(v);
}

// Needs the current key in place, since the key closes the signed text. For verify, a token "t"
// and an identity 5 begin the text as "tokentidentity5".
std::string SignatureDigest(const PaySecurityHelper::Json& param, SecurityType type) {
  if (!param.is_object()) throw StepFailure("signing: the parameters are not an object");
  const auto& sequence = PaySecurityHelper::SequenceFor(type);
  state().signArray = &sequence;
  std::string text;
  for (const std::string& name : sequence) {
    auto it = param.find(name);
    // An absent field stops the signature, but a field present as null is accepted and adds its
    // name alone.
    if (it == param.end()) throw StepFailure("signing: missing field " + name);
    text += name;
    text += ValueText(*it);
  }
  text += state().keyStr;
  std::string digest = PaySecurityHelper::GetMd5Str(text);
  // GetMd5Str gives upper-case digits while the signature uses lower case; the case of the letters
  // changes the enciphered text.
  std::transform(digest.begin(), digest.end(), digest.begin(),
                 [](char c) { return static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c); });
  return digest;
}

// This padding takes 11 bytes of the key's size, so a 2048-bit key holds at most 245 bytes of
// content. The IV and key text is 66 bytes long; longer content fails in the RSA call.
std::string RsaEncryptOrThrow(std::string_view content) {
  if (!PaySecurityHelper::GetRSAKeyFromFile()) throw StepFailure("no RSA public key");
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter> ctx(EVP_PKEY_CTX_new(state().rsaParameters.get(), nullptr));
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
    throw StepFailure("RSA init failed");
  const auto* in = reinterpret_cast<const unsigned char*>(content.data());
  size_t outLen = 0;
  // With no output buffer the call only reports the largest size needed. The second call writes
  // the bytes and sets the real length, to which the text is then cut.
  if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLen, in, content.size()) <= 0) throw StepFailure("RSA failed");
  std::string out(outLen, '\0');
  if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &outLen, in, content.size()) <= 0)
    throw StepFailure("RSA failed");
  out.resize(outLen);
  return Digest::Base64Encode(out);
}

std::string IvAndKeyText() {
  PaySecurityHelper::Json pair;
  pair["iv"] = state().ivStr;
  pair["key"] = state().keyStr;
  return Compact(pair);
}

struct Envelope {
  std::string key, data, signature;
};

// The new pair must come first, as all three members depend on it. It replaces the old pair even
// when a later step throws, so answers to the previous envelope can't be deciphered after a failed
// call either.
Envelope MakeEnvelope(const PaySecurityHelper::Json& param, SecurityType type, const PaySecurityHelper::Json* data) {
  PaySecurityHelper::RandomIvAndKey();
  Envelope e;
  e.key = RsaEncryptOrThrow(IvAndKeyText());
  e.data = EncryptOrThrow(Compact(data ? *data : param), state().keyStr, state().ivStr);
  e.signature = EncryptOrThrow(SignatureDigest(param, type), state().keyStr, state().ivStr);
  return e;
}

}  // namespace

const std::string PaySecurityHelper::ivInitString = "0123456789abcdef";
const std::string PaySecurityHelper::keyInitString = "0123456789abcdefghijklmnopqrstuv";
// The order and spelling of these names are part of the signed text: moving, renaming or adding
// one changes every digest of its type.
const std::vector<std::string> PaySecurityHelper::verifySignatureSequence = {"token", "identity", "chargeId",
                                                                             "chargeContent", "type"};
const std::vector<std::string> PaySecurityHelper::paySignatureSequence = {
    "token",         "identity",      "userSource",  "productID",   "payChannel", "bill",     "charge",
    "clientChannel", "clientVersion", "deviceBrand", "deviceModel", "OSName",     "OSVersion"};

void PaySecurityHelper::RandomIvAndKey() {
  State& s = state();
  // Both or neither: a failed draw leaves no half-new pair.
  std::string iv = RandomText(ivInitString, 16);
  // The lengths match what Cbc demands: 16 bytes of IV, and 32 bytes of key for AES-256.
  std::string key = RandomText(keyInitString, 32);
  s.ivStr = std::move(iv);
  s.keyStr = std::move(key);
}

// Uses the pair as it stands and draws none. Before the first RandomIvAndKey the key is empty, so
// Cbc refuses it and the result is "".
std::string PaySecurityHelper::AesEncrypt64(std::string_view str) {
  return AesEncryptWithKey(str, state().keyStr, state().ivStr);
}

std::string PaySecurityHelper::AesDecrypt64(std::string_view str) {
  return Decrypt(str, state().keyStr, state().ivStr);
}

std::string PaySecurityHelper::AesEncryptWithKey(std::string_view str, std::string_view key, std::string_view iv) {
  try {
    return EncryptOrThrow(str, key, iv);
  } catch (const std::exception& e) {
    LogFailure(std::string("enciphering: ") + e.what());
    return {};
  }
}

std::string PaySecurityHelper::AesDecryptWithKey(std::string_view str, std::string_view key, std::string_view iv) {
  return Decrypt(str, key, iv);
}

bool PaySecurityHelper::ReadCertificate(std::string_view der) {
  if (der.empty() || der.size() > static_cast<size_t>(LONG_MAX)) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  // The parser moves the pointer it is given, hence the separate p. The key taken from the
  // certificate holds its own reference and outlives it.
  std::unique_ptr<X509, X509Deleter> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
  if (!cert) return false;
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(X509_get_pubkey(cert.get()));
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_RSA) return false;
  // Replaced only after every check has passed, so bad bytes leave an earlier key untouched.
  state().rsaParameters = std::move(key);
  state().certificatePath.clear();  // a key from bytes belongs to no file
  return true;
}

bool PaySecurityHelper::GetRSAKeyFromFile() {
  State& s = state();
  const std::string& name = GameConfig::Singleton().CertificateName();
  // The configuration refuses folder parts already; a name that slipped
  // through any other way must not lead out of the data folder either.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
    LogFailure("the certificate name is not a bare file name");
    return false;
  }
  std::string path = CombinePath({PathUtils::BaseDataWWWPath(), name});
  // A key that came straight from bytes has an empty path, so it never matches and the certificate
  // file's key replaces it.
  if (s.rsaParameters && s.certificatePath == path) return true;
  // Dropped before reading, so that a failure can't leave the key of another certificate in use.
  s.rsaParameters.reset();
  std::optional<std::string> bytes = ReadFileByBytes(path);
  if (!bytes) {
    LogFailure("no certificate at " + path);
    return false;
  }
  if (!ReadCertificate(*bytes)) {
    LogFailure("the certificate " + path + " holds no RSA public key");
    return false;
  }
  // Must follow ReadCertificate, which clears the path; set earlier it would be lost and the file
  // read again at each call.
  s.certificatePath = path;
  return true;
}

std::string PaySecurityHelper::RSAEncrypt(std::string_view content) {
  try {
    return RsaEncryptOrThrow(content);
  } catch (const std::exception& e) {
    LogFailure(e.what());
    return {};
  }
}

std::string PaySecurityHelper::RSAEncryptIvAndKey() { return RSAEncrypt(IvAndKeyText()); }

std::string PaySecurityHelper::AESEncryptParam(const Json& param) { return AesEncrypt64(Compact(param)); }

std::string PaySecurityHelper::GetMd5Str(std::string_view str) { return Digest::ToHex(Digest::Md5(str), true); }

// Signs under the current pair without drawing a new one, unlike EncryptParam.
std::string PaySecurityHelper::AESEncryptSign(const Json& param, SecurityType type) {
  try {
    return EncryptOrThrow(SignatureDigest(param, type), state().keyStr, state().ivStr);
  } catch (const std::exception& e) {
    LogFailure(e.what());
    return {};
  }
}

std::string PaySecurityHelper::EncryptParam(const Json& param, SecurityType type, const Json* data) {
  LogManager::Log("PayEncrypt EncryptParam");
  try {
    Envelope e = MakeEnvelope(param, type, data);
    Json out;
    out["key"] = e.key;
    out["data"] = e.data;
    out["signature"] = e.signature;
    return Compact(out);
  } catch (const std::exception& e) {
    LogFailure(e.what());
    return {};
  }
}

std::map<std::string, std::string> PaySecurityHelper::EncryptParamBackDicData(const Json& param, SecurityType type) {
  LogManager::Log("PayEncrypt EncryptParam");
  try {
    Envelope e = MakeEnvelope(param, type, nullptr);
    return {{"key", e.key}, {"data", e.data}, {"signature", e.signature}};
  } catch (const std::exception& e) {
    LogFailure(e.what());
    return {};
  }
}

std::string PaySecurityHelper::DecryptParam(std::string_view decryptStr) { return AesDecrypt64(decryptStr); }

std::optional<std::string> PaySecurityHelper::ReadFileByBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || bytes.empty()) return std::nullopt;
  return bytes;
}

// {"C:\data\", "/a/", "b"} gives "C:/data/a/b". A single part "a" gives "a/", and an empty middle
// part leaves a double slash.
std::string PaySecurityHelper::CombinePath(const std::vector<std::string>& paths) {
  std::string out;
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string part = paths[i];
    std::replace(part.begin(), part.end(), '\\', '/');
    if (i == 0) {
      if (part.empty() || part.back() != '/') part += '/';
    } else if (!part.empty() && part.front() == '/') {
      part.erase(0, 1);
    }
    if (i + 1 < paths.size() && i > 0) {
      if (!part.empty() && part.back() == '/') part.pop_back();
      part += '/';
    }
    out += part;
  }
  return out;
}

// Any value other than pay gets the verify list.
const std::vector<std::string>& PaySecurityHelper::SequenceFor(SecurityType type) {
  return type == SecurityType::pay ? paySignatureSequence : verifySignatureSequence;
}

const std::vector<std::string>& PaySecurityHelper::sign_array() {
  static const std::vector<std::string> none;
  return state().signArray ? *state().signArray : none;
}

}  // namespace Client
