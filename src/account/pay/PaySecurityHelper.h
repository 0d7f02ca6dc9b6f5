#pragma once
// The payment envelope: a payment request (a JSON object) becomes three
// Base64 texts for the payment service, and answers enciphered with the same
// envelope key are deciphered again.
//
// The scheme is hybrid. Every envelope draws a fresh AES-256 key (32
// characters) and IV (16 hexadecimal digits) from OpenSSL's random source;
//   "key"       = RSA (PKCS#1 v1.5) of {"iv":IV,"key":KEY} under the public key
//                 of the certificate file GameConfig.CertificateName in the
//                 base data folder (DER X.509, RSA key),
//   "data"      = AES-CBC/PKCS#7 of the request's compact JSON text,
//   "signature" = AES-CBC/PKCS#7 of the lower-case MD5 of the signed fields
//                 (name, value, name, value, ... then KEY; no separators).
// The pair of the most recent envelope stays current: an answer must be
// deciphered before the next envelope is made.
//
// Failures are logged as exceptions and give an empty result, never the
// plain input. Nothing secret (key, IV, plain text, signature text, digest)
// is ever logged. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Client {

// Selects the list of signed fields.
enum class SecurityType { verify = 0, pay = 1 };

class PaySecurityHelper {
 public:
  using Json = nlohmann::ordered_json;

  PaySecurityHelper() = delete;

  static const std::string ivInitString;   // the IV's alphabet
  static const std::string keyInitString;  // the envelope key's alphabet
  static const std::vector<std::string> verifySignatureSequence;
  static const std::vector<std::string> paySignatureSequence;

  // A new current IV and envelope key.
  static void RandomIvAndKey();

  // AES-CBC/PKCS#7 under the current pair, Base64 outside.
  static std::string AesEncrypt64(std::string_view str);
  // Deciphers, then removes every NUL character; the text unchanged on a failure.
  static std::string AesDecrypt64(std::string_view str);
  // The same with given key and IV texts: the key's byte length (16, 24, 32)
  // picks AES-128, -192 or -256; the IV must be 16 bytes.
  static std::string AesEncryptWithKey(std::string_view str, std::string_view key, std::string_view iv);
  static std::string AesDecryptWithKey(std::string_view str, std::string_view key, std::string_view iv);

  // True once the certificate has given an RSA public key (read on first
  // use, again after a failure or when the certificate's path changes).
  static bool GetRSAKeyFromFile();
  // Takes the RSA public key of a DER X.509 certificate; false (nothing
  // kept) when the bytes are no certificate or its key is not RSA.
  static bool ReadCertificate(std::string_view der);
  // RSA PKCS#1 v1.5 under the certificate's key, Base64 outside; "" on a failure.
  static std::string RSAEncrypt(std::string_view content);
  static std::string RSAEncryptIvAndKey();

  static std::string AESEncryptParam(const Json& param);
  // MD5 as 32 upper-case hexadecimal digits.
  static std::string GetMd5Str(std::string_view str);
  // The enciphered lower-case digest of the signed fields of param; "" when
  // a signed field is missing or the cipher fails.
  static std::string AESEncryptSign(const Json& param, SecurityType type);

  // The envelope {"key","data","signature"} as compact JSON text; "data"
  // enciphers `data` when given, else `param`; the signature is always over
  // `param`. "" when any step fails.
  static std::string EncryptParam(const Json& param, SecurityType type, const Json* data = nullptr);
  // The same three members as a map; empty on a failure.
  static std::map<std::string, std::string> EncryptParamBackDicData(const Json& param, SecurityType type);
  // Deciphers an answer under the current pair (the text unchanged on a failure).
  static std::string DecryptParam(std::string_view decryptStr);

  // The whole file, or nothing for a missing, unreadable or empty file.
  static std::optional<std::string> ReadFileByBytes(const std::string& name);
  // Joins with "/": back-slashes become "/", the first part ends in "/",
  // each later part loses one leading "/", every part but the last loses one
  // trailing "/" and then gets one.
  static std::string CombinePath(const std::vector<std::string>& paths);

  // The fields signed for a type, in order; the sequence chosen last.
  static const std::vector<std::string>& SequenceFor(SecurityType type);
  static const std::vector<std::string>& sign_array();
};

}  // namespace Client
