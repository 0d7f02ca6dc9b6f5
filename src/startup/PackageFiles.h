#pragma once
// The script package's files on the content server and on the device, and
// the checks every package passes before any of it runs.
//
// Server: content base / method / client version / "method" / platform /
//   "methodversion.xml", and .../<package version>/<method>.bytes (+ ".sig").
// Device: archive / client version / method / "method" / "methodversion.xml",
//   and .../<package version>/<method>.bytes (+ ".sig").
// Downloaded files are written through a temporary name and renamed into
// place: the package, then its signature, then the version file.

#include <optional>
#include <string>
#include <vector>

#include "startup/package/ScriptPackage.h"

namespace PackageFiles {

using ScriptPackageFormat::Bytes;

std::string ServerVersionFile(const std::string& base, const std::string& method, const std::string& clientVersion);
std::string ServerPackage(const std::string& base, const std::string& method, const std::string& clientVersion,
                          const std::string& packageVersion);
std::string DeviceVersionFile(const std::string& clientVersion, const std::string& method);
std::string DevicePackage(const std::string& clientVersion, const std::string& method,
                          const std::string& packageVersion);
inline std::string SignatureOf(const std::string& packagePath) { return packagePath + ".sig"; }

// The public keys a package may be signed with (PEM texts):
//   - the release key: the file named by the setting MIRVEX_SCRIPT_SIGN_PUB,
//     else "Config/script_sign.pub" of the base data folder, which packaging
//     puts there (its private half is never in the repository);
//   - the development key "Config/script_sign_dev.pub" (its private half is
//     data/Peer/keys/script_sign_dev.pem, with which the test peers sign),
//     only while TrustDevelopmentKey is on: in tests, and in a client run
//     against the embedded test peer or with its development switch.
// Keys that cannot be read are left out.
std::vector<std::string> SigningKeys();
void TrustDevelopmentKey(bool trusted);
bool DevelopmentKeyTrusted();

// The deciphered, verified and parsed package; throws PackageError naming
// the fault. `expectMethod`/`expectVersion` (when not empty) must be the
// package's own.
ScriptPackageFormat::Package Open(const Bytes& cipher, const Bytes& signature, const std::string& expectMethod = {},
                                  const std::string& expectVersion = {});
// The same for the files on the device; a package file over 32 MiB is refused unread.
ScriptPackageFormat::Package OpenDevice(const std::string& packagePath, const std::string& expectMethod = {},
                                        const std::string& expectVersion = {});
// Whether the device holds that package with a signature that verifies.
bool DeviceHasVerified(const std::string& packagePath, const std::string& method, const std::string& version);

// Writes a whole file through "<path>.part" and a rename; false (logged) on failure.
bool WriteReplacing(const std::string& path, const Bytes& bytes);

// Reads a file of at most `limit` bytes; nullopt when missing, unreadable or larger.
std::optional<Bytes> ReadLimited(const std::string& path, uint64_t limit);

}  // namespace PackageFiles
