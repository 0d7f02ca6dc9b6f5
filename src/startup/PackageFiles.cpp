#include "startup/PackageFiles.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/LogUtils.h"
#include "core/utils/LaunchFileUtils.h"
#include "core/utils/LaunchPathUtils.h"
#include "core/utils/Tools.h"

namespace PackageFiles {

namespace fs = std::filesystem;
using ScriptPackageFormat::PackageError;

// On the server the method comes before the client version; the device helpers below put the
// client version first, so the two layouts cannot be swapped for each other.
std::string ServerVersionFile(const std::string& base, const std::string& method, const std::string& clientVersion) {
  return PathUtils::CombinePath(base, method, clientVersion, "method", Tools::GetPlatformDefines(),
                                "methodversion.xml");
}

std::string ServerPackage(const std::string& base, const std::string& method, const std::string& clientVersion,
                          const std::string& packageVersion) {
  return PathUtils::CombinePath(base, method, clientVersion, "method", Tools::GetPlatformDefines(), packageVersion,
                                method + ".bytes");
}

std::string DeviceVersionFile(const std::string& clientVersion, const std::string& method) {
  return PathUtils::CombinePath(PathUtils::ArchivePath(), clientVersion, method, "method", "methodversion.xml");
}

std::string DevicePackage(const std::string& clientVersion, const std::string& method,
                          const std::string& packageVersion) {
  return PathUtils::CombinePath(PathUtils::ArchivePath(), clientVersion, method, "method", packageVersion,
                                method + ".bytes");
}

namespace {

// Relaxed order is enough for this flag, as no other data is published through it.
std::atomic<bool> s_DevelopmentKeyTrusted{false};
constexpr uint64_t kKeyFileLimit = 16 * 1024;

// A key file the setting names.
std::string ReadKey(const std::string& path) {
  // A missing, unreadable or larger file gives an empty text, which SigningKeys leaves out.
  auto bytes = ReadLimited(path, kKeyFileLimit);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A key file of the shipped data ("" when there is none).
std::string ShippedKey(const char* name) {
  return FileUtils::ReadAllText(PathUtils::CombinePath(PathUtils::GameConfigWWWPath(), name));
}

}  // namespace

std::vector<std::string> SigningKeys() {
  std::vector<std::string> keys;
  const char* setting = std::getenv("MIRVEX_SCRIPT_SIGN_PUB");
  // A non-empty setting replaces the shipped release key altogether: if the file it names cannot
  // be read, there is no fall back to the shipped one. An empty setting counts as unset.
  std::string release = setting && *setting ? ReadKey(setting) : ShippedKey("script_sign.pub");
  if (!release.empty()) keys.push_back(std::move(release));
  if (DevelopmentKeyTrusted()) {
    std::string development = ShippedKey("script_sign_dev.pub");
    if (!development.empty()) keys.push_back(std::move(development));
  }
  return keys;
}

void TrustDevelopmentKey(bool trusted) { s_DevelopmentKeyTrusted.store(trusted, std::memory_order_relaxed); }

bool DevelopmentKeyTrusted() { return s_DevelopmentKeyTrusted.load(std::memory_order_relaxed); }

std::optional<Bytes> ReadLimited(const std::string& path, uint64_t limit) {
  std::error_code ec;
  // The size is checked before anything is allocated, and the limit is inclusive: with 16384, a
  // file of 16384 bytes is read and one of 16385 is not. An empty file gives an empty result, not
  // nullopt. If the file shrinks before the read, the read comes up short and the result is
  // nullopt.
  const auto size = fs::file_size(path, ec);
  if (ec || size > limit) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return std::nullopt;
  return bytes;
}

ScriptPackageFormat::Package Open(const Bytes& cipher, const Bytes& signature, const std::string& expectMethod,
                                  const std::string& expectVersion) {
  if (cipher.size() > ScriptPackageFormat::kMaxPackageBytes) throw PackageError("the package file is over 32 MiB");
  const std::vector<std::string> keys = SigningKeys();
  if (keys.empty()) throw PackageError("the client has no key to check packages with");
  auto plain = ScriptPackageFormat::Decipher(cipher, ScriptPackageFormat::Key(), ScriptPackageFormat::Iv());
  if (!plain) throw PackageError("the deciphering key or IV setting has a wrong length");
  // The signature is checked over the deciphered bytes, and one matching key is enough. Parse
  // comes after this step, so it does not run on content that no key has signed.
  if (std::none_of(keys.begin(), keys.end(),
                   [&](const std::string& key) { return ScriptPackageFormat::Verify(key, *plain, signature); }))
    throw PackageError("the package's signature does not verify");
  ScriptPackageFormat::Package p = ScriptPackageFormat::Parse(*plain);
  if (!expectMethod.empty() && p.method != expectMethod)
    throw PackageError("the package is of method \"" + p.method + "\", not \"" + expectMethod + "\"");
  if (!expectVersion.empty() && p.version != expectVersion)
    throw PackageError("the package is version \"" + p.version + "\", not \"" + expectVersion + "\"");
  return p;
}

ScriptPackageFormat::Package OpenDevice(const std::string& packagePath, const std::string& expectMethod,
                                        const std::string& expectVersion) {
  std::error_code ec;
  // The separate checks for existence and size give each fault its own message; ReadLimited alone
  // would answer nullopt for both.
  if (!fs::exists(packagePath, ec)) throw PackageError("no package file at " + packagePath);
  if (fs::file_size(packagePath, ec) > ScriptPackageFormat::kMaxPackageBytes)
    throw PackageError("the package file is over 32 MiB: " + packagePath);
  auto cipher = ReadLimited(packagePath, ScriptPackageFormat::kMaxPackageBytes);
  if (!cipher) throw PackageError("the package file cannot be read: " + packagePath);
  auto signature = ReadLimited(SignatureOf(packagePath), ScriptPackageFormat::kMaxSignatureBytes);
  if (!signature) throw PackageError("the package has no signature file: " + SignatureOf(packagePath));
  return Open(*cipher, *signature, expectMethod, expectVersion);
}

// Does the full work of opening and drops the parsed package, so each call costs a read, a
// decipher and a signature check. An empty method or version would skip that comparison.
bool DeviceHasVerified(const std::string& packagePath, const std::string& method, const std::string& version) {
  try {
    OpenDevice(packagePath, method, version);
    return true;
  } catch (const std::exception& e) {
    LogUtils::LogWarning(std::string("device package not usable: ") + e.what());
    return false;
  }
}

bool WriteReplacing(const std::string& path, const Bytes& bytes) {
  std::error_code ec;
  const fs::path target(path);
  // A failure here is not tested on its own; it shows when the temporary file cannot be opened.
  fs::create_directories(target.parent_path(), ec);
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) {
      LogUtils::LogError("cannot write " + part);
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Writes are buffered, so the flush has to come before the test for a full disk to show in the
    // stream's state. The block then closes the file before the rename, which Windows may refuse
    // for an open file.
    out.flush();
    if (!out) {
      LogUtils::LogError("cannot write " + part);
      fs::remove(part, ec);
      return false;
    }
  }
  // Both names are in the same folder, so this is a rename within one file system and readers find
  // either the old file or the whole new one.
  fs::rename(part, target, ec);
  if (ec) {
    LogUtils::LogError("cannot move " + part + " into place: " + ec.message());
    fs::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace PackageFiles
