#pragma once
// Script packages as the content server holds them, made from a folder of Lua
// sources: every "*.lua" below the folder is a module named by its path with
// "/" as "." and without ".lua" ("SharedLibary/ClientApp.lua" is
// "SharedLibary.ClientApp"); "main.lua" is the main module.

#include <map>
#include <string>

#include "startup/package/ScriptPackage.h"

namespace peer {

struct BuiltPackage {
  ScriptPackageFormat::Bytes plain;
  ScriptPackageFormat::Bytes bytes;      // "<method>.bytes"
  ScriptPackageFormat::Bytes signature;  // "<method>.bytes.sig"
  std::string versionFile;               // "methodversion.xml"
};

class PackageBuilder {
 public:
  // Throws std::runtime_error when the folder has no main.lua or cannot be read.
  static ScriptPackageFormat::Package FromFolder(const std::string& folder, const std::string& method,
                                                 const std::string& version);
  // Enciphers with the key and IV settings, signs with the PEM private key and
  // writes the version file (with the package's MD5 unless withMd5 is false).
  static BuiltPackage Build(const ScriptPackageFormat::Package& package, const std::string& signingKeyPem,
                            bool withMd5 = true);
  // Writes the server layout below outDir: <method>/<clientVersion>/method/Android/...
  static void WriteLayout(const BuiltPackage& built, const std::string& outDir, const std::string& method,
                          const std::string& clientVersion, const std::string& version);
  static std::string ReadText(const std::string& path);
};

}  // namespace peer
