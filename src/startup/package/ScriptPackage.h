#pragma once
// The script package and its files.
//
// Plain package: one JSON object
//   {"format": 1, "method": "<method name>", "version": "<package version>",
//    "modules": {"<module name>": "<Lua source>", ...}, "main": "<module name>"}
// "<method>.bytes": the plain package enciphered with AES-256-CBC and PKCS#7
// padding (the key and IV settings below). "<method>.bytes.sig": a detached
// Ed25519 signature over the plain package. Nothing of a package runs unless
// its signature verifies with the client's public key.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ScriptPackageFormat {

using Bytes = std::vector<uint8_t>;

// A package file over this size is refused unread.
constexpr uint64_t kMaxPackageBytes = uint64_t{32} << 20;
constexpr uint64_t kMaxSignatureBytes = 1024;

// A package or signature that must not be used; the message says why.
class PackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Package {
  int format = 1;
  std::string method;
  std::string version;
  std::map<std::string, std::string> modules;
  std::string main;
};

// Reads a plain package; throws PackageError naming the fault (not JSON, a
// missing or mistyped key, another format, no such main module, a module
// name or source that is not text, a module that is a binary chunk).
Package Parse(const Bytes& plain);
Bytes Write(const Package& package);

// The deciphering settings: MIRVEX_SCRIPT_KEY (32 characters) and
// MIRVEX_SCRIPT_IV (16 characters) from the environment, else the
// development values the shipped sample package is made with.
std::string Key();
std::string Iv();
constexpr const char* kDevelopmentKey = "m1rvexdev0scr1pt0k3y0f0r0t3sts00";
constexpr const char* kDevelopmentIv = "m1rvex;dev0iv000";

// AES-CBC with PKCS#7 under the UTF-8 bytes of key (16, 24 or 32 long) and
// iv (16 long; an empty iv takes the first 16 characters of the key).
// Decipher gives nullopt for a bad key or IV length; a bad padding or wrong
// key throws PackageError.
std::optional<Bytes> Decipher(const Bytes& cipher, const std::string& key, const std::string& iv);
Bytes Encipher(const Bytes& plain, const std::string& key, const std::string& iv);

// Ed25519 over the message. The keys are PEM texts (a public key for Verify,
// a private one for Sign). Verify is false for any bad key, signature or message.
bool Verify(const std::string& publicKeyPem, const Bytes& message, const Bytes& signature);
Bytes Sign(const std::string& privateKeyPem, const Bytes& message);

// Lower-case hex MD5 of the bytes (the version file's "md5").
std::string Md5Hex(const Bytes& bytes);

// A method name or package version that may become a path segment: 1 to 64
// characters of A-Z, a-z, 0-9, '_' and '-'.
bool IsSafeName(const std::string& name);
// A client version of the shipped configuration as a path segment: the same
// characters and '.', but not "." or "..".
bool IsSafeSegment(const std::string& segment);

}  // namespace ScriptPackageFormat
