// The payment envelope, opened with the payment service's private key.

#include "account/pay/PaySecurityHelper.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "config/GameConfig.h"
#include "core/utils/Digest.h"
#include "engine/device/Folders.h"
#include "engine/scene/Log.h"
#include "BuildPaths.h"

namespace Client {
namespace {

namespace fs = std::filesystem;
using Json = PaySecurityHelper::Json;

std::string DataDir() { return MIRVEX_DATA_DIR; }

// RSA PKCS#1 v1.5 decryption with the service's development key.
std::string RsaDecrypt(const std::string& base64) {
  FILE* f = std::fopen((DataDir() + "/Peer/keys/pay_dev.pem").c_str(), "r");
  EXPECT_NE(f, nullptr);
  // ASSERT macros return without a value and cannot be used in a function that returns a string,
  // hence the EXPECT followed by a plain return.
  if (!f) return {};
  // The smart pointers carry OpenSSL's own free functions, so the key and the context are released
  // on the early return as well.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr),
                                                         EVP_PKEY_free);
  std::fclose(f);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                  EVP_PKEY_CTX_free);
  EVP_PKEY_decrypt_init(ctx.get());
  EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING);
  // Text that is not base64 becomes an empty input, and the decryption below then has nothing
  // valid to open.
  std::string in = Digest::Base64Decode(base64).value_or("");
  size_t len = 0;
  // With a null output this call only reports how much room the result may need. That is an upper
  // bound set by the key size, not the length of the text.
  EVP_PKEY_decrypt(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(in.data()), in.size());
  std::string out(len, '\0');
  // The second call writes the text and sets len to its true length.
  if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                       reinterpret_cast<const unsigned char*>(in.data()), in.size()) <= 0)
    return {};
  // Without this cut the string would keep trailing zero bytes from the larger buffer, and the
  // pair text would not measure its 66 characters.
  out.resize(len);
  return out;
}

// The pair is kept as raw text beside its parsed values, so a test can check its exact spelling.
// digest is the signature after deciphering, which is the MD5 in hex.
struct Opened {
  std::string pairText, iv, key, data, digest;
};

// What the service reads from an envelope.
Opened Open(const std::string& envelope) {
  Json e = Json::parse(envelope);
  Opened o;
  // The pair has to be opened first, since data and signature are both enciphered under it. An
  // empty envelope already throws in the parse above, which fails the test.
  o.pairText = RsaDecrypt(e.at("key").get<std::string>());
  Json pair = Json::parse(o.pairText);
  o.iv = pair.at("iv").get<std::string>();
  o.key = pair.at("key").get<std::string>();
  // AesDecryptWithKey hands its input back on failure, so a wrong pair shows up as unreadable text
  // in data or digest, not as an exception.
  o.data = PaySecurityHelper::AesDecryptWithKey(e.at("data").get<std::string>(), o.key, o.iv);
  o.digest = PaySecurityHelper::AesDecryptWithKey(e.at("signature").get<std::string>(), o.key, o.iv);
  return o;
}

std::string Md5Lower(const std::string& text) { return Digest::ToHex(Digest::Md5(text), false); }

// The fields are not set in the order in which they are signed: the signature text starts with
// token, identity and userSource. A signature built in insertion order would therefore not match.
Json PayParam() {
  Json p;
  p["identity"] = "student";
  p["payChannel"] = "wx_wap";
  p["bill"] = "1";
  p["clientChannel"] = "H5";
  p["productID"] = "7";
  p["charge"] = "1";
  p["token"] = "T";
  p["clientVersion"] = "1.2.0";
  p["deviceModel"] = "M";
  p["deviceBrand"] = "B";
  p["OSName"] = "Android";
  p["OSVersion"] = "12";
  p["userSource"] = "MIRVEX";
  return p;
}

Json VerifyParam() {
  Json p;
  p["identity"] = "student";
  p["chargeId"] = "ch_1";
  p["type"] = "pingxx";
  p["chargeContent"] = "";
  p["token"] = "T";
  return p;
}

// The data path and the certificate name are process-wide state. They are set before a test and
// put back afterwards, because the certificate test points the path at a temporary folder that it
// deletes.
class PaySecurityHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Folders::set_dataPath(DataDir());
    GameConfig::Singleton().set_CertificateName("public_key.der");
  }
  void TearDown() override {
    engine::Folders::set_dataPath(DataDir());
    GameConfig::Singleton().set_CertificateName("public_key.der");
  }
};

TEST_F(PaySecurityHelperTest, EnvelopeOpensWithTheServiceKey) {
  Json param = PayParam();
  std::string envelope = PaySecurityHelper::EncryptParam(param, SecurityType::pay);
  ASSERT_FALSE(envelope.empty());
  // The order of the members is checked on the raw text, because a parsed object would no longer
  // show it.
  EXPECT_EQ(envelope.rfind("{\"key\":\"", 0), 0u);
  EXPECT_LT(envelope.find("\"data\":"), envelope.find("\"signature\":"));

  Opened o = Open(envelope);
  // 16 characters of iv and 32 of key, plus 18 for the braces, names, quotes, colons and comma,
  // make 66.
  EXPECT_EQ(o.pairText.size(), 66u);
  EXPECT_EQ(o.pairText, "{\"iv\":\"" + o.iv + "\",\"key\":\"" + o.key + "\"}");
  ASSERT_EQ(o.iv.size(), 16u);
  ASSERT_EQ(o.key.size(), 32u);
  // Finding no character outside the alphabet means the iv is drawn entirely from ivInitString;
  // the key is held to keyInitString in the same way.
  EXPECT_EQ(o.iv.find_first_not_of(PaySecurityHelper::ivInitString), std::string::npos);
  EXPECT_EQ(o.key.find_first_not_of(PaySecurityHelper::keyInitString), std::string::npos);
  EXPECT_EQ(o.data, param.dump());

  // Names and values are joined without separators, so token "T" and identity "student" give
  // "tokenTidentitystudent". The envelope's AES key comes last, which ties the digest to this one
  // envelope.
  std::string text =
      "tokenTidentitystudentuserSourceMIRVEXproductID7payChannelwx_wapbill1charge1clientChannelH5"
      "clientVersion1.2.0deviceBrandBdeviceModelMOSNameAndroidOSVersion12" + o.key;
  EXPECT_EQ(o.digest, Md5Lower(text));
  EXPECT_EQ(PaySecurityHelper::sign_array(), PaySecurityHelper::paySignatureSequence);

  // An answer enciphered with the envelope's pair comes back in the clear.
  std::string answer = PaySecurityHelper::AesEncryptWithKey("{\"id\":\"ch_1\"}", o.key, o.iv);
  // DecryptParam takes no key and relies on the pair kept from the last envelope. This check must
  // therefore stand before the verification envelope, which replaces that pair.
  EXPECT_EQ(PaySecurityHelper::DecryptParam(answer), "{\"id\":\"ch_1\"}");

  // The verification signature.
  Opened v = Open(PaySecurityHelper::EncryptParam(VerifyParam(), SecurityType::verify));
  // An empty chargeContent leaves just its name, so "chargeContent" runs straight into "type".
  EXPECT_EQ(v.digest, Md5Lower("tokenTidentitystudentchargeIdch_1chargeContenttypepingxx" + v.key));
  EXPECT_EQ(PaySecurityHelper::EncryptParamBackDicData(VerifyParam(), SecurityType::verify).size(), 3u);
}

TEST_F(PaySecurityHelperTest, EveryEnvelopeHasItsOwnKeyAndOldAnswersNoLongerOpen) {
  Opened first = Open(PaySecurityHelper::EncryptParam(PayParam(), SecurityType::pay));
  // AesEncrypt64 enciphers with the pair currently held, which is the first envelope's. Moved
  // below the next EncryptParam, the answer would open and the test would prove nothing.
  std::string answer = PaySecurityHelper::AesEncrypt64("{\"id\":\"ch_1\"}");
  Opened second = Open(PaySecurityHelper::EncryptParam(PayParam(), SecurityType::pay));
  EXPECT_NE(first.key, second.key);
  EXPECT_NE(first.iv, second.iv);
  // Under the second pair the old answer does not open: nearly always a padding error (the text
  // given back), and for about one pair in 256 a padding that happens to check out, giving other bytes.
  EXPECT_NE(PaySecurityHelper::DecryptParam(answer), "{\"id\":\"ch_1\"}");
}

TEST_F(PaySecurityHelperTest, SignatureCoversTheSignedFieldsAndTheKeyOnly) {
  // AESEncryptSign uses the current pair without drawing a new one. The base and the cases thus
  // share one key, and a difference can come only from the fields.
  PaySecurityHelper::RandomIvAndKey();
  const std::string base = PaySecurityHelper::AESEncryptSign(PayParam(), SecurityType::pay);
  struct Case {
    const char* field;
    Json value;
    bool changes;
  };
  // A field outside the sequence, such as "extra", leaves the signature as it was. A null OSName
  // changes it, because "OSNameAndroid" shrinks to "OSName".
  const std::vector<Case> cases = {
      {"token", "T2", true},       {"OSVersion", "13", true}, {"productID", "8", true},
      {"extra", "anything", false}, {"OSName", nullptr, true},
  };
  for (const Case& c : cases) {
    Json p = PayParam();
    p[c.field] = c.value;
    EXPECT_EQ(PaySecurityHelper::AESEncryptSign(p, SecurityType::pay) != base, c.changes) << c.field;
  }
  // The fields stay the same and only the pair is new, so this difference comes from the key and
  // iv alone.
  PaySecurityHelper::RandomIvAndKey();
  EXPECT_NE(PaySecurityHelper::AESEncryptSign(PayParam(), SecurityType::pay), base);

  // A null value adds nothing, a number its digits.
  Json p = VerifyParam();
  p["chargeId"] = nullptr;
  p["chargeContent"] = 42;
  // EncryptParam draws its own pair, so the expected digest is built with the key taken from this
  // envelope and not with the one drawn above.
  Opened o = Open(PaySecurityHelper::EncryptParam(p, SecurityType::verify));
  EXPECT_EQ(o.digest, Md5Lower("tokenTidentitystudentchargeIdchargeContent42typepingxx" + o.key));
}

TEST_F(PaySecurityHelperTest, DataObjectIsEncipheredWhileTheParameterIsSigned) {
  Json data;
  data["order"] = "x";
  // The service would read the order object here, while the digest still covers the verification
  // fields, none of which appear in the data.
  Opened o = Open(PaySecurityHelper::EncryptParam(VerifyParam(), SecurityType::verify, &data));
  EXPECT_EQ(o.data, "{\"order\":\"x\"}");
  EXPECT_EQ(o.digest, Md5Lower("tokenTidentitystudentchargeIdch_1chargeContenttypepingxx" + o.key));
}

TEST_F(PaySecurityHelperTest, MissingSignedFieldMakesNoEnvelope) {
  Json p = PayParam();
  // An absent signed field stops the whole envelope, unlike a null one, which is signed by its
  // name alone. Callers see an empty string or an empty dictionary.
  p.erase("deviceModel");
  EXPECT_EQ(PaySecurityHelper::EncryptParam(p, SecurityType::pay), "");
  EXPECT_TRUE(PaySecurityHelper::EncryptParamBackDicData(p, SecurityType::pay).empty());
  EXPECT_EQ(PaySecurityHelper::EncryptParam(Json::array(), SecurityType::verify), "");
}

TEST_F(PaySecurityHelperTest, CertificateIsReadAgainUntilItHoldsAnRsaKey) {
  // The process id keeps parallel runs apart, and clearing the folder first removes what an
  // interrupted run may have left.
  fs::path dir = fs::temp_directory_path() / ("pay_cert_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  engine::Folders::set_dataPath(dir.string());

  // The folder is still empty, so there is no certificate to read. This failure must not be
  // remembered, or the last step would fail too.
  EXPECT_EQ(PaySecurityHelper::EncryptParam(PayParam(), SecurityType::pay), "");
  EXPECT_EQ(PaySecurityHelper::RSAEncrypt("x"), "");

  // Now a certificate exists, but it holds an elliptic curve key, which cannot encipher the pair
  // by RSA.
  fs::copy_file(fs::path(MIRVEX_TEST_DIR) / "ec_certificate.der", dir / "public_key.der");
  EXPECT_EQ(PaySecurityHelper::EncryptParam(PayParam(), SecurityType::pay), "");

  // copy_file refuses to overwrite by default, so the wrong certificate has to go first.
  fs::remove(dir / "public_key.der");
  fs::copy_file(DataDir() + "/public_key.der", dir / "public_key.der");
  // The same call now succeeds with no reset in between, which shows that the file is read again
  // after a failure.
  std::string envelope = PaySecurityHelper::EncryptParam(PayParam(), SecurityType::pay);
  ASSERT_FALSE(envelope.empty());
  EXPECT_EQ(Open(envelope).data, PayParam().dump());

  // A name with folder parts is never followed.
  GameConfig::Singleton().set_CertificateName("public_key.der");
  EXPECT_FALSE(GameConfig::Singleton().set_CertificateName("../public_key.der"));
  fs::remove_all(dir);
}

TEST_F(PaySecurityHelperTest, DecryptionRemovesNulsAndAFailureGivesTheTextBack) {
  const std::string key(32, 'k');
  const std::string iv(16, '0');
  // The explicit length of 4 keeps both NULs in the string; built from the literal alone it would
  // end after "a".
  std::string withNul = PaySecurityHelper::AesEncryptWithKey(std::string("a\0b\0", 4), key, iv);
  EXPECT_EQ(PaySecurityHelper::AesDecryptWithKey(withNul, key, iv), "ab");

  struct Case {
    std::string text, key, iv;
  };
  // Whatever goes wrong, the caller gets exactly the text it passed in. "AAAA" is valid base64 but
  // decodes to three bytes, short of the 16-byte AES block.
  const std::vector<Case> failures = {
      {"not base64!", key, iv},
      {withNul, std::string(32, 'j'), iv},  // another key: the padding is wrong
      {"AAAA", key, iv},                   // not a whole block
      {withNul, "short", iv},
      {withNul, key, "short"},
  };
  for (const Case& c : failures) EXPECT_EQ(PaySecurityHelper::AesDecryptWithKey(c.text, c.key, c.iv), c.text) << c.text;
  EXPECT_EQ(PaySecurityHelper::DecryptParam("not base64!"), "not base64!");
  // Enciphering fails differently: it gives an empty string, so plain text is never returned as if
  // it were enciphered.
  EXPECT_EQ(PaySecurityHelper::AesEncryptWithKey("plain", "short", iv), "");
  // AES-128 and -192 by the key's length.
  for (size_t n : {16u, 24u}) {
    std::string k(n, 'q');
    EXPECT_EQ(PaySecurityHelper::AesDecryptWithKey(PaySecurityHelper::AesEncryptWithKey("x", k, iv), k, iv), "x");
  }
}

TEST_F(PaySecurityHelperTest, NothingSecretIsLogged) {
  std::vector<std::string> lines;
  int id = engine::Log::AddListener([&](const engine::LogEntry& e) { lines.push_back(e.message + e.stack); });
  Json p = PayParam();
  p["token"] = "secret-token-value";
  std::string envelope = PaySecurityHelper::EncryptParam(p, SecurityType::pay);
  // The failing paths are listened to as well: a bill without a signed field, then text that
  // cannot be deciphered.
  p.erase("OSVersion");
  PaySecurityHelper::EncryptParam(p, SecurityType::pay);
  PaySecurityHelper::DecryptParam("garbage");
  // The listener holds a reference to the local list, so it must be removed before the test ends.
  engine::Log::RemoveListener(id);

  Opened o = Open(envelope);
  for (const std::string& line : lines) {
    // The whole data text is searched for as well as the token alone, so a line that quotes only
    // that one field is still caught.
    for (const std::string& secret : {o.key, o.iv, o.digest, o.data, std::string("secret-token-value")})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

TEST(PaySecurityHelperPath, CombinePath) {
  struct Case {
    std::vector<std::string> parts;
    std::string joined;
  };
  // Backslashes become slashes and doubled separators collapse. A single part gets a closing
  // slash, while the last of several keeps its own ending: "f.der" stays bare and "c/" keeps its
  // slash.
  const std::vector<Case> cases = {
      {{}, ""},
      {{"a"}, "a/"},
      {{"/data/", "public_key.der"}, "/data/public_key.der"},
      {{"C:\\data", "\\sub\\", "/f.der"}, "C:/data/sub/f.der"},
      {{"a/", "b", "c/"}, "a/b/c/"},
  };
  for (const Case& c : cases) EXPECT_EQ(PaySecurityHelper::CombinePath(c.parts), c.joined);
}

}  // namespace
}  // namespace Client
