// The script package's form, cipher and signature.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "peer/PackageBuilder.h"
#include "startup/package/ScriptPackage.h"
#include "BuildPaths.h"

using namespace ScriptPackageFormat;

namespace {

std::string DevKey() { return peer::PackageBuilder::ReadText(std::string(MIRVEX_DATA_DIR) + "/Peer/keys/script_sign_dev.pem"); }
std::string DevPublic() { return peer::PackageBuilder::ReadText(std::string(MIRVEX_DATA_DIR) + "/Config/script_sign_dev.pub"); }
Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

TEST(ScriptPackageTest, ReadsAPackageAndNamesWhatIsWrongWithABadOne) {
  Package p;
  p.method = "Mirvex";
  p.version = "7";
  p.modules = {{"main", "x = 1"}, {"A.B", "return {}"}};
  p.main = "main";
  const Package back = Parse(Write(p));
  EXPECT_EQ(back.method, "Mirvex");
  EXPECT_EQ(back.version, "7");
  EXPECT_EQ(back.modules, p.modules);

  const struct {
    const char* text;
    const char* part;
  } bad[] = {
      {"not json", "not a JSON object"},
      {"[1]", "not a JSON object"},
      {R"({"format":2,"method":"M","version":"1","modules":{"main":""},"main":"main"})", "format"},
      {R"({"method":"M","version":"1","modules":{"main":""},"main":"main"})", "format"},
      {R"({"format":1,"version":"1","modules":{"main":""},"main":"main"})", "method"},
      {R"({"format":1,"method":"M","version":1,"modules":{"main":""},"main":"main"})", "version"},
      {R"({"format":1,"method":"M","version":"1","modules":{},"main":"main"})", "modules"},
      {R"({"format":1,"method":"M","version":"1","modules":{"main":5},"main":"main"})", "not a source"},
      {R"({"format":1,"method":"M","version":"1","modules":{"x":""},"main":"main"})", "no main module"},
      {"{\"format\":1,\"method\":\"M\",\"version\":\"1\",\"modules\":{\"main\":\"\\u001bLua\"},\"main\":\"main\"}",
       "binary chunk"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    try {
      Parse(B(c.text));
      ADD_FAILURE() << "accepted";
    } catch (const PackageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptPackageTest, DeciphersWithTheKeyRulesOfTheLoader) {
  const Bytes plain = B("{\"hello\": \"world\"}");
  const std::string key = "0123456789abcdefghijklmnopqrstuv";
  const Bytes cipher = Encipher(plain, key, "abcdefghij;klmno");
  EXPECT_EQ(*Decipher(cipher, key, "abcdefghij;klmno"), plain);
  EXPECT_FALSE(Decipher(cipher, "01234567890123456789", "abcdefghij;klmno"));  // 20 characters
  EXPECT_FALSE(Decipher(cipher, key, "short"));
  // A 16-character key without IV uses itself as the IV.
  const std::string k16 = "0123456789abcdef";
  EXPECT_EQ(*Decipher(Encipher(plain, k16, k16), k16, ""), plain);
  // Another key: the padding does not check out.
  EXPECT_THROW(Decipher(cipher, "vutsrqponmlkjihgfedcba9876543210", "abcdefghij;klmno"), PackageError);
  EXPECT_EQ(Md5Hex(B("abc")), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(ScriptPackageTest, OnlyTheSignatureOfTheDevelopmentKeyVerifies) {
  const Bytes message = B("the plain package");
  const Bytes sig = Sign(DevKey(), message);
  EXPECT_TRUE(Verify(DevPublic(), message, sig));
  Bytes changed = message;
  changed[3] ^= 1;
  EXPECT_FALSE(Verify(DevPublic(), changed, sig));
  EXPECT_FALSE(Verify(DevPublic(), message, Bytes(sig.begin(), sig.begin() + 40)));
  EXPECT_FALSE(Verify(DevPublic(), message, {}));
  EXPECT_FALSE(Verify("not a key", message, sig));
  // A signature of another key.
  const std::string other =
      "-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEIFs9bqBqdkJ2g8y6yWv4n0i3gk8gk1mXvM2cTq0o8i0A\n-----END PRIVATE KEY-----\n";
  EXPECT_FALSE(Verify(DevPublic(), message, Sign(other, message)));
}

TEST(ScriptPackageTest, SafeNamesAreShortPlainSegments) {
  for (const char* good : {"Mirvex", "a", "v_1-2", "0123456789012345678901234567890123456789012345678901234567890123"})
    EXPECT_TRUE(IsSafeName(good)) << good;
  for (const char* bad : {"", "../x", "a/b", "a\\b", ".", "..", "1.0", "a b", "é",
                          "01234567890123456789012345678901234567890123456789012345678901234"})
    EXPECT_FALSE(IsSafeName(bad)) << bad;
}
