/*
 * Pins the exact results of the MD5, AES and Base64 helpers against fixed texts. The MD5 tests
 * compare several entry points that differ in letter case, in text encoding and in where a stream
 * is read from. The AES tests share one process-wide key, so a test that changes it has to put the
 * default back.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "config/ToolsFunctions.h"
#include "core/utils/AES.h"
#include "core/utils/Digest.h"
#include "core/utils/FormatError.h"
#include "core/utils/MD5Util.h"
#include "core/utils/StringUtils.h"
#include "core/utils/Tools.h"
#include "engine/testing/TestHost.h"

namespace {

constexpr const char* kAbcMd5 = "900150983cd24fb0d6963f7d28e17f72";

struct DigestTest : ::testing::Test {
  engine::TestHost host;
};

TEST_F(DigestTest, Md5Forms) {
  EXPECT_EQ(Client::MD5Util::encode("abc"), kAbcMd5);
  EXPECT_EQ(Client::MD5Util::encode(""), "");
  EXPECT_EQ(Client::StringUtils::GetMd5Str("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Client::ToolsFunctions::GetStringMd5("abc"), kAbcMd5);
  EXPECT_EQ(Client::MD5Util::byteToHexString(0xAF), "af");
  // non-ASCII: the ASCII form digests "?" per character, the UTF-8 form the bytes
  EXPECT_EQ(Client::ToolsFunctions::GetStringMd5("编程a"), Client::MD5Util::encode("??a"));
  EXPECT_EQ(Tools::GetStringMd5("编程a"), Client::MD5Util::encode("??a"));
  // Here the seven UTF-8 bytes are digested, three for each ideograph and one for the letter.
  EXPECT_NE(Client::MD5Util::encode("编程a"), Client::MD5Util::encode("??a"));
}

TEST_F(DigestTest, StreamDigestStartsAtTheCurrentPosition) {
  std::istringstream s("xxabc");
  // Skips the two x's, leaving "abc" to be digested.
  s.seekg(2);
  EXPECT_EQ(Client::ToolsFunctions::GetMemoryFileHash(&s), kAbcMd5);
  std::istringstream end("abc");
  end.seekg(0, std::ios::end);
  // Nothing is left to read, so this is the MD5 of zero bytes.
  EXPECT_EQ(Client::ToolsFunctions::GetMemoryFileHash(&end), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Client::ToolsFunctions::GetMemoryFileHash(nullptr), "");
}

TEST_F(DigestTest, FileHashesOfMissingFiles) {
  // Starts at a value other than 0, so the check below proves that a failed call writes it.
  int64_t size = 99;
  EXPECT_EQ(Client::ToolsFunctions::GetFileHashAndSize((host.persistentDir() / "none.bin").string(), size), "");
  EXPECT_EQ(size, 0);
  EXPECT_EQ(Client::ToolsFunctions::GetFileHash((host.persistentDir() / "none.bin").string()), "");
}

TEST_F(DigestTest, AesRoundTripWithTheDefaultKey) {
  EXPECT_EQ(AES::key(), AES::kDefaultKey);
  for (std::string t : {std::string(), std::string("https://video.example/lesson/1.mp4?x=1"), std::string("编程课")}) {
    std::string enc = AES::Encrypt(t);
    EXPECT_EQ(AES::Decrypt(enc), t);
  }
  // 16 bytes of ciphertext make six Base64 groups of four characters, hence 24.
  EXPECT_EQ(AES::Encrypt("").size(), 24u);  // one block of padding
  EXPECT_THROW(AES::Decrypt("not base64!"), Client::FormatError);
  // Valid Base64 of 16 bytes, so decoding succeeds and the throw comes from decryption.
  EXPECT_THROW(AES::Decrypt(Client::Digest::Base64Encode("0123456789abcdef")), std::runtime_error);
}

TEST_F(DigestTest, AesKeyIsASetting) {
  std::string enc = AES::Encrypt("hello");
  AES::set_key("0123456789abcdef");  // AES-128
  EXPECT_EQ(AES::Decrypt(AES::Encrypt("hello")), "hello");
  EXPECT_NE(AES::Encrypt("hello"), enc);
  // Setting a key of a wrong length does not throw; the next Encrypt does.
  AES::set_key("short");
  EXPECT_THROW(AES::Encrypt("hello"), std::runtime_error);
  AES::set_key(AES::kDefaultKey);
  EXPECT_EQ(AES::Decrypt(enc), "hello");
}

}  // namespace

TEST(DigestBase64, LineWrappedTextDecodesAndBadTextDoesNot) {
  using Client::Digest::Base64Decode;
  // Line breaks and spaces are skipped wherever they stand, even between groups.
  EXPECT_EQ(Base64Decode("aGVs\r\nbG8g\n d29y bGQ="), std::optional<std::string>("hello world"));
  EXPECT_EQ(Base64Decode(""), std::optional<std::string>(""));
  // In turn: a last group without its padding, a character outside the alphabet, padding inside a
  // group, and data after the padding.
  for (const char* bad : {"aGVsbG8", "aGV*bG8=", "a=Vs", "aGVsbG8=aGVs"}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}
