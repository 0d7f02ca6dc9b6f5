// Which keys a script package may be signed with: the release key always,
// the development key (its private half is in the repository) only where the
// development key is trusted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/Folders.h"
#include "engine/testing/TestHost.h"
#include "StartupSupport.h"

namespace {

using namespace startup_test;
namespace fs = std::filesystem;

// A key pair of the tests standing in for the release key: its private half is
// OtherKey().
constexpr const char* kReleasePublic =
    "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEAvgS67afXtgLk7dEHTiWeYz6d5l3Njuf+3kObrKI/WXQ=\n-----END PUBLIC KEY-----\n";

class PackageKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = engine::Folders::MakeTempDirectory("mirvex-keys");
    std::ofstream(dir_ / "release.pub") << kReleasePublic;
  }
  void TearDown() override {
    unsetenv("MIRVEX_SCRIPT_SIGN_PUB");
    PackageFiles::TrustDevelopmentKey(false);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Whether a package signed with the private key opens.
  static bool Opens(const std::string& privateKey) {
    peer::BuiltPackage b = peer::PackageBuilder::Build(Package("3", {{"main", "x = 1"}}), privateKey);
    try {
      PackageFiles::Open(b.bytes, b.signature, "Mirvex", "3");
      return true;
    } catch (const ScriptPackageFormat::PackageError& e) {
      EXPECT_NE(std::string(e.what()).find("signature does not verify"), std::string::npos) << e.what();
      return false;
    }
  }

  engine::TestHost host_;
  fs::path dir_;
};

TEST_F(PackageKeysTest, AReleaseClientTrustsOnlyTheReleaseKey) {
  struct Case {
    const char* name;
    bool releaseKeySet;
    bool developmentTrusted;
    bool releaseSignedOpens;
    bool developmentSignedOpens;
  } cases[] = {
      {"release client", true, false, true, false},
      {"development run", true, true, true, true},
      {"development run without a release key", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.releaseKeySet) setenv("MIRVEX_SCRIPT_SIGN_PUB", (dir_ / "release.pub").c_str(), 1);
    else unsetenv("MIRVEX_SCRIPT_SIGN_PUB");
    PackageFiles::TrustDevelopmentKey(c.developmentTrusted);
    EXPECT_EQ(Opens(OtherKey()), c.releaseSignedOpens);
    EXPECT_EQ(Opens(DevKey()), c.developmentSignedOpens);
  }
}

TEST_F(PackageKeysTest, WithoutAnyTrustedKeyNothingOpens) {
  // The shipped data holds no release key; the development key is not trusted.
  PackageFiles::TrustDevelopmentKey(false);
  EXPECT_TRUE(PackageFiles::SigningKeys().empty());
  peer::BuiltPackage b = peer::PackageBuilder::Build(Package("3", {{"main", "x = 1"}}), DevKey());
  try {
    PackageFiles::Open(b.bytes, b.signature);
    ADD_FAILURE() << "opened";
  } catch (const ScriptPackageFormat::PackageError& e) {
    EXPECT_NE(std::string(e.what()).find("no key"), std::string::npos) << e.what();
  }
  // A setting naming a file that cannot be read gives no key either.
  setenv("MIRVEX_SCRIPT_SIGN_PUB", (dir_ / "missing.pub").c_str(), 1);
  EXPECT_TRUE(PackageFiles::SigningKeys().empty());
}

}  // namespace
