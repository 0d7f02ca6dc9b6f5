#pragma once
// Script packages on the device for the start-up tests: made from Lua sources
// with the development key (or another one) and written where the script host
// looks for them.

#include <map>
#include <string>

#include "app/LowerLayerWiring.h"
#include "engine/ui/RegisterTypes.h"
#include "peer/PackageBuilder.h"
#include "platform/RegisterTypes.h"
#include "startup/PackageFiles.h"
#include "startup/RegisterTypes.h"
#include "startup/SingleManager.h"
#include "ui/RegisterTypes.h"
#include "BuildPaths.h"

namespace startup_test {

inline std::string DevKey() {
  return peer::PackageBuilder::ReadText(std::string(MIRVEX_DATA_DIR) + "/Peer/keys/script_sign_dev.pem");
}
inline const char* OtherKey() {
  return "-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEIFs9bqBqdkJ2g8y6yWv4n0i3gk8gk1mXvM2cTq0o8i0A\n-----END PRIVATE KEY-----\n";
}

inline ScriptPackageFormat::Package MirvexPackage(const std::string& version) {
  return peer::PackageBuilder::FromFolder(std::string(MIRVEX_DATA_DIR) + "/../method/Mirvex", "Mirvex", version);
}

inline ScriptPackageFormat::Package Package(const std::string& version, std::map<std::string, std::string> modules) {
  ScriptPackageFormat::Package p;
  p.method = "Mirvex";
  p.version = version;
  p.modules = std::move(modules);
  p.main = "main";
  return p;
}

// Writes the package, its signature and the version file on the device.
inline void Install(const ScriptPackageFormat::Package& p, const std::string& key = DevKey(),
                    const std::string& clientVersion = "1.0.0") {
  peer::BuiltPackage b = peer::PackageBuilder::Build(p, key);
  const std::string path = PackageFiles::DevicePackage(clientVersion, p.method, p.version);
  PackageFiles::WriteReplacing(path, b.bytes);
  PackageFiles::WriteReplacing(PackageFiles::SignatureOf(path), b.signature);
  PackageFiles::WriteReplacing(PackageFiles::DeviceVersionFile(clientVersion, p.method),
                               ScriptPackageFormat::Bytes(b.versionFile.begin(), b.versionFile.end()));
}

// The start-up's types; packages signed with the development key are trusted,
// as in every test run.
inline void RegisterAll() {
  PackageFiles::TrustDevelopmentKey(true);
  engine::ui::RegisterTypes();
  Client::ui::RegisterTypes();
  Client::WireLowerLayers();  // what the client hands the lower layers
  Client::startup::RegisterTypes();
  Client::Bridges::RegisterTypes();
}

// The registry ready for "Mirvex" with the shipped game.xml.
inline MethodManager& Registry() {
  SingleManager::Singleton().Init("Mirvex");
  SingleManager::Singleton().GetGameConfig()->Init("Mirvex");
  MethodManager* m = SingleManager::Singleton().GetMethodManager();
  m->Clear();
  return *m;
}

}  // namespace startup_test
