// The cloud-upload client: its encodings, checksums, digests, signatures and
// token forms, and uploads against the peer's cloud-storage stand-in.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/utils/Digest.h"
#include "core/utils/FormatError.h"
#include "peer/CloudStore.h"
#include "support/PeerFixture.h"
#include "works/upload/Auth.h"
#include "works/upload/Base64.h"
#include "works/upload/CRC32.h"
#include "works/upload/CloudSettings.h"
#include "works/upload/Hashing.h"
#include "works/upload/PutPolicy.h"
#include "works/upload/QiNiuUpLoad.h"
#include "works/upload/UnixTimestamp.h"
#include "works/upload/UpToken.h"
#include "works/upload/ZoneHelper.h"

namespace {

using namespace QiNiuTools;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
// The last argument selects lower-case digits, which the reference digests below are written in.
std::string Hex(const std::vector<uint8_t>& b) { return Client::Digest::ToHex(b.data(), b.size(), false); }

TEST(CloudEncodingTest, UrlSafeBase64KeepsPaddingAndRoundTrips) {
  // The bits of FB FF split into 62, 63 and 60, which this alphabet writes as "-", "_" and "8".
  // The standard alphabet differs only in the first two, as the next line shows.
  EXPECT_EQ(Base64::UrlSafeBase64Encode(std::vector<uint8_t>{0xFB, 0xFF}), "-_8=");
  EXPECT_EQ(Client::Digest::Base64Encode(std::string("\xFB\xFF")), "+/8=");
  // The two-argument form joins its parts with a colon before encoding, which is the scope form of
  // bucket and key.
  EXPECT_EQ(Base64::UrlSafeBase64Encode("bucket", "a/b"), Base64::UrlSafeBase64Encode("bucket:a/b"));
  EXPECT_EQ(Base64::UrlsafeBase64Decode("-_8="), (std::vector<uint8_t>{0xFB, 0xFF}));
  // The padding is required: three characters are refused although the missing "=" could be worked
  // out. The next input has the right length but holds a character outside the alphabet.
  EXPECT_THROW(Base64::UrlsafeBase64Decode("-_8"), std::runtime_error);
  EXPECT_THROW(Base64::UrlsafeBase64Decode("a*b="), std::runtime_error);
}

TEST(CloudEncodingTest, Crc32GivesTheCheckValueAndContinuesOverWrites) {
  const std::vector<uint8_t> digits = Bytes("123456789");
  // This is the well-known CRC-32 check value for the digits 1 to 9. The split write and the slice
  // below must arrive at the same number.
  EXPECT_EQ(CRC32::CheckSumBytes(digits), 0xCBF43926u);
  EXPECT_EQ(CRC32::CheckSumBytes({}), 0u);
  CRC32 crc;
  crc.Write(digits, 0, 4);
  // The arguments are an offset and a count, so the two writes cover bytes 0 to 3 and 4 to 8 with
  // no gap or overlap.
  crc.Write(digits, 4, 5);
  EXPECT_EQ(crc.Sum(), 0xCBF43926u);
  EXPECT_EQ(CRC32::CheckSumSlice(Bytes("xx123456789yy"), 2, 9), 0xCBF43926u);
  // Offset 8 plus 2 bytes reaches 10 in a buffer of 9, and the range is refused rather than
  // shortened.
  EXPECT_THROW(crc.Write(digits, 8, 2), std::out_of_range);
  EXPECT_EQ(CRC32::makeTable(CRC32::IEEE)[1], 0x77073096u);

  // A file longer than one 32768-byte block.
  const std::string path = testing::TempDir() + "/crc_input.bin";
  std::string content;
  // 70000 bytes are two full blocks of 32768 and a rest of 4464, so both the carrying over between
  // blocks and a short last read are covered.
  for (int i = 0; i < 70000; ++i) content += static_cast<char>('0' + i % 10);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the checksum reads it.
  std::ofstream(path, std::ios::binary) << content;
  EXPECT_EQ(CRC32::checkSumFile(path), CRC32::CheckSumBytes(Bytes(content)));
  std::filesystem::remove(path);
  EXPECT_THROW(CRC32::checkSumFile(path), std::runtime_error);
}

TEST(CloudEncodingTest, BothMd5sAgreeWithTheReferenceDigests) {
  // An empty digest means that only the agreement of the two implementations is checked. The
  // lengths sit at the padding limit: 55 bytes, one marker byte and 8 length bytes fill a 64-byte
  // block exactly, and 56 no longer fit.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(55, 'x'), ""},  // one block with the length
      {std::string(56, 'x'), ""},  // the length spills into a second block
      {std::string(64, 'x'), ""},
      {"作品", ""},
  };
  for (const auto& [text, digest] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Hashing::CalcMD5X(text), Hashing::CalcMD5(text));
    if (!digest.empty()) {
      EXPECT_EQ(Hashing::CalcMD5(text), digest);
    }
  }
}

TEST(CloudEncodingTest, Sha1AndHmacSha1MatchTheRfcVectors) {
  EXPECT_EQ(Hex(Hashing::CalcSHA1(Bytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Hex(Hashing::CalcSHA1({})), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  // RFC 2202, cases 1, 2 and 6.
  auto hmac = [](const std::string& key, const std::string& data) {
    auto d = Client::Digest::HmacSha1(key, data);
    return Client::Digest::ToHex(d.data(), d.size(), false);
  };
  EXPECT_EQ(hmac(std::string(20, '\x0b'), "Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00");
  EXPECT_EQ(hmac("Jefe", "what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  // The key of 80 bytes is longer than SHA-1's 64-byte block, so HMAC hashes it first; the two
  // cases above use their keys directly.
  EXPECT_EQ(hmac(std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
            "aa4ae5e15272d00e95705637ce8a3b55ed402112");
}

TEST(CloudSigningTest, SignaturesAndTokenForms) {
  // The key and the data are those of the second RFC case above, so the expected signature rests
  // on a digest already checked against a published one.
  const Mac mac("ak", "Jefe");
  const Signature sig(mac);
  const std::string data = "what do ya want for nothing?";
  const auto expected = Client::Digest::HmacSha1("Jefe", data);
  const std::string encoded =
      Base64::UrlSafeBase64Encode(std::vector<uint8_t>(expected.begin(), expected.end()));
  EXPECT_EQ(sig.encodedSign(data), encoded);
  EXPECT_EQ(sig.Sign(data), "ak:" + encoded);
  const std::string e = Base64::UrlSafeBase64Encode(std::string("{}"));
  // What is signed is the encoded data, not the raw text, and the same encoded text is appended as
  // the third part.
  EXPECT_EQ(sig.SignWithData("{}"), "ak:" + sig.encodedSign(e) + ":" + e);
  // The request's path and query, a line feed, then the body when there is one.
  EXPECT_EQ(sig.SignRequest("https://rs.example/move/a?x=1", "body"), sig.Sign("/move/a?x=1\nbody"));
  EXPECT_EQ(sig.SignRequest("https://rs.example/stat", ""), sig.Sign("/stat\n"));
  EXPECT_EQ(Auth::CreateManageToken(mac, "https://rs.example/stat"), "QBox " + sig.Sign("/stat\n"));
  EXPECT_EQ(Auth::CreateUploadToken(mac, "{}"), sig.SignWithData("{}"));
  EXPECT_EQ(Auth::CreateDownloadToken(mac, "u"), sig.Sign("u"));
  EXPECT_EQ(Auth::CreateStreamPublishToken(mac, "p"), sig.Sign("p"));
  // The member and the static function of this name give different tokens: the member's carries
  // the encoded data as a third part, the static one's holds only the access key and the
  // signature.
  EXPECT_EQ(Auth(mac).CreateStreamManageToken("d"), "Qiniu " + sig.SignWithData("d"));
  EXPECT_EQ(Auth::CreateStreamManageToken(mac, "d"), "Qiniu " + sig.Sign("d"));
}

TEST(CloudSigningTest, TokensAreReadByTheirThreeParts) {
  // The signature part is a plain word, since reading a token does not verify it.
  auto token = [](const std::string& policy) { return "ak:sign:" + Base64::UrlSafeBase64Encode(policy); };
  struct Case {
    std::string token;
    std::optional<std::string> ak, bucket;
  };
  // The access key needs only the count of three parts, while the bucket also needs a policy that
  // decodes, parses and has a string scope. The bucket is the scope up to its colon, so
  // "photos:a/b.jpg" gives "photos". A deadline of 1e30 fits no integer and makes the policy
  // unreadable.
  const std::vector<Case> cases = {
      {token(R"({"scope":"photos:a/b.jpg","deadline":1})"), "ak", "photos"},
      {token(R"({"scope":"photos","deadline":1})"), "ak", "photos"},
      {token(R"({"scope":"photos"})"), "ak", "photos"},
      {"ak:sign", std::nullopt, std::nullopt},
      {"ak:sign:" + Base64::UrlSafeBase64Encode(std::string("{}")) + ":x", std::nullopt, std::nullopt},
      {"ak:sign:not base64!", "ak", std::nullopt},
      {token("not json"), "ak", std::nullopt},
      {token(R"({"scope":7})"), "ak", std::nullopt},
      {token(R"({"scope":"p","deadline":1e30})"), "ak", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(UpToken::GetAccessKeyFromUpToken(c.token), c.ak);
    EXPECT_EQ(UpToken::GetBucketFromUpToken(c.token), c.bucket);
  }
}

class CloudClockTest : public ::testing::Test {
 protected:
  engine::TestHost host_;
  // The host's clock gives milliseconds, while policies and timestamps count in seconds.
  int64_t Now() { return host_.clock().WallClockMillis() / 1000; }
};

TEST_F(CloudClockTest, PolicyDeadlineAndExpiry) {
  PutPolicy policy;
  policy.scope = "photos";
  // Without a deadline of its own the policy gets one an hour ahead, and fields that are not set
  // are left out. The comparison is exact, so both readings of the clock must fall in the same
  // second.
  EXPECT_EQ(policy.ToJsonString(), R"({"scope":"photos","deadline":)" + std::to_string(Now() + 3600) + "}");
  policy.deadline = 5;
  EXPECT_EQ(policy.ToJsonString(), R"({"scope":"photos","deadline":5})");

  // Zero stands for no expiry and never counts as expired. Otherwise a context is given up early:
  // 23 hours ahead is already expired and 25 hours is not, so the limit lies about a day before
  // the real end.
  EXPECT_FALSE(UnixTimestamp::IsContextExpired(0));
  EXPECT_TRUE(UnixTimestamp::IsContextExpired(Now() + 23 * 3600));
  EXPECT_FALSE(UnixTimestamp::IsContextExpired(Now() + 25 * 3600));

  const Client::LocalDateTime at = UnixTimestamp::ConvertToDateTime("86400");
  EXPECT_EQ(UnixTimestamp::ConvertToTimestamp(at), 86400);
  // The braces pick the numeric overload, which must agree with the one that reads text.
  EXPECT_EQ(UnixTimestamp::ConvertToDateTime(int64_t{86400}), at);
  EXPECT_THROW(UnixTimestamp::ConvertToDateTime("12x"), Client::FormatError);
  EXPECT_THROW(UnixTimestamp::ConvertToDateTime(""), Client::FormatError);
}

TEST(CloudZoneTest, TheIoHostNamesTheRegion) {
  // The region is found by searching the host for a marker, in a fixed order, and a host without
  // one, even an empty one, falls back to East China.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"iovip-z1-z2.example", CloudSettings::kCnNorth},  // "z1" is tested first
      {"iovip-z2.example", CloudSettings::kCnSouth},
      {"iovip-na0.example", CloudSettings::kUsNorth},
      {"iovip-as0.example", CloudSettings::kAsSingapore},
      {"iovip.example", CloudSettings::kCnEast},
      {"", CloudSettings::kCnEast},
  };
  for (const auto& [host, region] : cases) {
    SCOPED_TRACE(host);
    const std::string answer = R"({"ttl":1,"io":{"src":{"main":[")" + host +
                               R"("]}},"up":{"acc":{"main":["a1","a2"]},"src":{"main":["s1"]}}})";
    const auto zone = ZoneHelper::ZoneOfAnswer(answer);
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->ApiHost, CloudSettings::Current().Region(region).ApiHost);
    EXPECT_EQ(zone->RsHost, CloudSettings::Current().Region(region).RsHost);
    EXPECT_EQ(zone->IovipHost, host);
    // The "acc" hosts of the answer become the CDN upload hosts and the "src" hosts the source
    // ones, both in the order given.
    EXPECT_EQ(zone->CdnUpHosts, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(zone->SrcUpHosts, (std::vector<std::string>{"s1"}));
  }
  EXPECT_EQ(Zone::ZONE_CN_East().SrcUpHosts.size(), 3u);
  EXPECT_EQ(Zone::ZONE_CN_North().CdnUpHosts.size(), 1u);
  // Text that is not JSON, a wrong top-level type and wrong member types all give an empty result,
  // not an exception. That covers a number in a host list and a ttl with a fraction.
  for (const char* bad : {"", "[]", "not json", R"({"up":{"acc":{"main":[1]}}})", R"({"io":7})", R"({"ttl":1.5})"})
    EXPECT_FALSE(ZoneHelper::ZoneOfAnswer(bad)) << bad;
}

TEST(CloudZoneTest, OnlyHttpsOrLoopbackHttpAddresses) {
  EXPECT_TRUE(CloudSettings::IsAllowedAddress("https://up.example/"));
  EXPECT_TRUE(CloudSettings::IsAllowedAddress("http://127.0.0.1:8080/cloud"));
  EXPECT_TRUE(CloudSettings::IsAllowedAddress("http://localhost/x"));
  EXPECT_TRUE(CloudSettings::IsAllowedAddress("http://[::1]:9/x"));
  EXPECT_FALSE(CloudSettings::IsAllowedAddress("http://up.example/"));
  // The host must match as a whole, so a name that merely begins with the loopback address is
  // refused. In the next address the part before "@" is user information and the host is what
  // follows it.
  EXPECT_FALSE(CloudSettings::IsAllowedAddress("http://127.0.0.1.example/"));
  EXPECT_FALSE(CloudSettings::IsAllowedAddress("http://127.0.0.1@evil.example/"));
  EXPECT_FALSE(CloudSettings::IsAllowedAddress("ftp://127.0.0.1/"));
}

// ---- uploads against the peer ----

class CloudUploadPeerTest : public Client::test::PeerFixture {
 protected:
  void SetUp() override {
    PeerFixture::SetUp();
    // The cache outlives a single test, so a zone left in it would spare the query and spoil the
    // counts of queries.
    ZoneHelper::zoneCache().clear();
    ASSERT_TRUE(CloudSettings::Current().Load(Client::GameConfig::GameConfigFile()));
  }
  void TearDown() override {
    ZoneHelper::zoneCache().clear();
    PeerFixture::TearDown();
  }
  std::string Token(const std::string& scope = peer::cloud::kBucket) {
    // The deadline is taken from the peer's clock, the one it is checked against, and leaves an
    // hour.
    return peer::cloud::MakeUploadToken(scope, peer::cloud::NowSeconds() + 3600);
  }
  int64_t Count(const std::string& what) { return peer().db().SettingInt(what, 0); }

  // The endings of one upload, counted.
  struct Endings {
    // Counters instead of flags, so that a callback that runs twice shows as 2.
    int callBacks = 0, failures = 0, completedTrue = 0, completedFalse = 0;
    std::string answer;
    int total() const { return callBacks + failures + completedTrue + completedFalse; }
  };
  void Start(Endings& e, const std::vector<uint8_t>& bytes, const std::string& key, const std::string& token) {
    // The callbacks hold the Endings by reference, so it must live until the upload can no longer
    // call back.
    QiNiuUpLoad::UpLoad(
        bytes, key, token, [&e](bool ok) { ++(ok ? e.completedTrue : e.completedFalse); },
        [&e](const std::string& a) {
          ++e.callBacks;
          e.answer = a;
        },
        [&e] { ++e.failures; });
  }
  // Frames for a while after the ending, so that a second ending would show.
  void Settle() {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // The condition is the elapsed time alone, so this runs frames for 300 milliseconds whatever
    // happens in them.
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
  }
  std::optional<std::string> Stored(const std::string& key) {
    auto rows = peer().db().Query("SELECT content FROM file_blob WHERE path = ?", {std::string("head/") + key});
    // No row and a content that is not text both give an empty result, while a stored empty text
    // gives an empty string.
    if (rows.empty()) return std::nullopt;
    const auto* text = std::get_if<std::string>(&rows[0]["content"]);
    return text ? std::optional<std::string>(*text) : std::nullopt;
  }
};

TEST_F(CloudUploadPeerTest, UploadsStoreTheBytesAndTheZoneIsCachedAfterItsAnswer) {
  std::vector<uint8_t> bytes;
  // Steps of 7 wrapped to a byte go through all 256 values, zero included, so a body treated as
  // terminated text would arrive cut.
  for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
  Endings first;
  Start(first, bytes, "work_1.jpg", Token());
  ASSERT_TRUE(PumpUntil([&] { return first.total() > 0; }));
  Settle();
  EXPECT_EQ(first.callBacks, 1);
  EXPECT_EQ(first.total(), 1) << "a success goes to callBack alone";
  EXPECT_NE(first.answer.find("work_1.jpg"), std::string::npos);
  EXPECT_EQ(Stored("work_1.jpg"), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(Count("cloud.queries"), 1);

  Endings second;
  Start(second, Bytes("two"), "work_2.jpg", Token());
  ASSERT_TRUE(PumpUntil([&] { return second.total() > 0; }));
  EXPECT_EQ(second.callBacks, 1);
  EXPECT_EQ(Count("cloud.queries"), 1);  // from the cache
  EXPECT_EQ(Count("cloud.uploads"), 2);
}

TEST_F(CloudUploadPeerTest, TwoUploadsBeforeTheZoneAnswerBothQuery) {
  Endings a, b;
  Start(a, Bytes("a"), "a.jpg", Token());
  // No frames are run between the two starts, so the first answer is not in the cache yet and the
  // second upload has to ask for itself.
  Start(b, Bytes("b"), "b.jpg", Token());
  ASSERT_TRUE(PumpUntil([&] { return a.total() > 0 && b.total() > 0; }));
  EXPECT_EQ(a.callBacks + b.callBacks, 2);
  EXPECT_EQ(Count("cloud.queries"), 2);
  EXPECT_EQ(Stored("b.jpg"), "b");
}

TEST_F(CloudUploadPeerTest, EveryFailureEndsTheUploadOnce) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string token;
    bool completion = false;  // ended by completion(false), else by failedAction
  };
  // The two malformed tokens end through completion(false), and the other cases through the
  // failure callback.
  const std::vector<Case> cases = {
      {"a token of two parts", [] {}, "ak:sign", true},
      {"a token of four parts", [] {}, "ak:sign:policy:more", true},
      {"the zone query fails", [this] { peer().faults().Add({"/cloud/v2/query", "status", "500", 1}); }, Token()},
      {"the zone answer is not a zone", [this] { peer().faults().Add({"/cloud/v2/query", "body", "[]", 1}); }, Token()},
      {"the zone has no upload host",
       [this] {
         peer().faults().Add({"/cloud/v2/query", "body", R"({"ttl":1,"up":{"acc":{"main":[]}}})", 1});
       },
       Token()},
      {"the upload is refused", [] {}, peer::cloud::MakeUploadToken(peer::cloud::kBucket, 1)},  // expired
      {"the upload request fails", [this] { peer().faults().Add({"/cloud/upload", "drop", "", 1}); }, Token()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that got its zone leaves it in the cache. The next upload would then skip the query,
    // and a fault set on the query would not be met.
    ZoneHelper::zoneCache().clear();
    c.arrange();
    Endings e;
    Start(e, Bytes("x"), "x.jpg", c.token);
    ASSERT_TRUE(PumpUntil([&] { return e.total() > 0; }));
    Settle();
    EXPECT_EQ(e.total(), 1) << "one ending, through one callback";
    EXPECT_EQ(c.completion ? e.completedFalse : e.failures, 1);
  }
  EXPECT_FALSE(Stored("x.jpg"));
}

TEST_F(CloudUploadPeerTest, AnAddressOutsideTheAllowedOnesIsNotAsked) {
  // Plain http is accepted only for loopback hosts, so this address is refused before a request is
  // made and the upload ends as a failure.
  CloudSettings::Current().zoneQueryUrl = "http://cloud.example.invalid";
  Endings e;
  Start(e, Bytes("x"), "x.jpg", Token());
  ASSERT_TRUE(PumpUntil([&] { return e.total() > 0; }));
  EXPECT_EQ(e.failures, 1);
  EXPECT_EQ(Count("cloud.queries"), 0);
}

TEST_F(CloudUploadPeerTest, TheKeysFormUploadsWithTheKeysItIsGiven) {
  // The peer checks the deadline against its own clock.
  host().clock().SetWallClock(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
  struct Case {
    const char* name;
    std::string accessKey, secretKey;
    bool stored;
    bool asked;  // whether the zone is asked at all
  };
  // The colon in the first key makes a token of four parts, which stops the upload before the zone
  // query. The wrong secret shows only at the upload, so there the zone has been asked.
  const std::vector<Case> cases = {
      {"an access key holding a colon makes a token that cannot be read", "ak:x", peer::cloud::kSecretKey, false,
       false},
      {"a wrong secret key: the service refuses the signature", peer::cloud::kAccessKey, "not-the-secret", false, true},
      {"the service's keys", peer::cloud::kAccessKey, peer::cloud::kSecretKey, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoneHelper::zoneCache().clear();
    // The counter runs on over the cases, so each case compares it with the value before its own
    // upload.
    const int64_t queries = Count("cloud.queries");
    Endings e;
    std::string answer;
    QiNiuUpLoad::UpLoad(
        c.accessKey, c.secretKey, "cover.jpg", peer::cloud::kBucket, Bytes("cover bytes"),
        [&](const std::string& a) {
          ++e.callBacks;
          answer = a;
        },
        [&] { ++e.failures; });
    ASSERT_TRUE(PumpUntil([&] { return e.total() > 0; }));
    Settle();
    EXPECT_EQ(e.total(), 1);
    EXPECT_EQ(Count("cloud.queries") > queries, c.asked);
    // Checked in every case, before the failing ones leave the loop.
    EXPECT_FALSE(host().log().Contains(c.secretKey)) << "the secret key is never logged";
    if (!c.stored) {
      EXPECT_EQ(e.failures, 1);
      continue;
    }
    ASSERT_EQ(e.callBacks, 1);
    // With exceptions turned off a bad answer parses to a discarded value, which the is_object()
    // check below catches.
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    ASSERT_TRUE(parsed.is_object() && parsed.contains("key") && parsed["key"].is_string()) << answer;
    const std::string key = parsed["key"].get<std::string>();
    // The stored name is not the given one: something ending in an underscore is put before it, so
    // the content is looked up by the key in the answer.
    EXPECT_NE(key.find("_cover.jpg"), std::string::npos);
    EXPECT_EQ(Stored(key), "cover bytes");
  }
}

}  // namespace
