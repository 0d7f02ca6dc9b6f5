/*
 * Checks UConvert's byte, text, vector, Base64 and bit conversions against literal inputs and
 * results. gtest builds a new fixture, and with it a new host, for each test, and the tests that
 * expect a logged failure read that host's log.
 */
#include <gtest/gtest.h>

#include "engine/testing/TestHost.h"
#include "base/UConvert.h"

using Client::Framework::UConvert;

namespace {

class UConvertTest : public ::testing::Test {
 protected:
  engine::TestHost host;
};

TEST_F(UConvertTest, BigEndianIntegersRoundTrip) {
  const auto bytes = UConvert::GetBytes(int32_t{0x01020304});
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
  std::vector<uint8_t> all;
  for (auto part : {UConvert::GetBytes(int16_t{-2}), UConvert::GetBytes(int32_t{-300000}),
                    UConvert::GetBytes(int64_t{-5000000000LL})})
    all.insert(all.end(), part.begin(), part.end());
  // One index runs through all three reads and moves by the width of each: 0, then 2, 6 and 14.
  // The read past the end throws and leaves it at 14.
  int32_t index = 0;
  EXPECT_EQ(UConvert::GetShort(all, index), -2);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(UConvert::GetInt(all, index), -300000);
  EXPECT_EQ(index, 6);
  EXPECT_EQ(UConvert::GetLong(all, index), -5000000000LL);
  EXPECT_EQ(index, 14);
  EXPECT_THROW(UConvert::GetShort(all, index), std::out_of_range);
  EXPECT_EQ(index, 14);
}

TEST_F(UConvertTest, LengthPrefixedStrings) {
  const std::vector<uint8_t> bytes = {0x00, 0x03, 'a', 'b', 'c'};
  int32_t index = 0;
  EXPECT_EQ(UConvert::GetString(bytes, index), "abc");
  EXPECT_EQ(index, 5);
  // Without an index the whole array is text, prefix included. The explicit length 5 is needed
  // because the literal starts with a NUL.
  EXPECT_EQ(UConvert::GetString(bytes), std::string("\0\3abc", 5));
  const std::vector<uint8_t> truncated = {0x00, 0x09, 'a'};
  index = 0;
  EXPECT_THROW(UConvert::GetString(truncated, index), std::out_of_range);
  // 0xFFFF is -1 as a signed 16-bit length, and nothing follows it to read.
  const std::vector<uint8_t> negative = {0xFF, 0xFF};
  index = 0;
  EXPECT_THROW(UConvert::GetString(negative, index), std::out_of_range);
}

TEST_F(UConvertTest, Vector3FromText) {
  const auto v = UConvert::GetVector3("(1,2,3)");
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.y, 2);
  EXPECT_EQ(v.z, 3);
  const auto w = UConvert::GetVector3("1.5, -2 ,0");
  EXPECT_EQ(w.x, 1.5f);
  EXPECT_EQ(w.y, -2.0f);
  // Two components give a zero vector, not a partly filled one, while a component that is no
  // number throws.
  const auto zero = UConvert::GetVector3("1,2");
  EXPECT_EQ(zero.x, 0);
  EXPECT_EQ(zero.y, 0);
  EXPECT_THROW(UConvert::GetVector3("(1,x,3)"), std::invalid_argument);
}

TEST_F(UConvertTest, Base64) {
  struct Case {
    const char* in;
    bool isBase64;
    const char* encoded;
  };
  const Case cases[] = {
      {"abcd", true, "abcd"},  // already in base64 form: unchanged
      {"abc", false, "YWJj"},
      {"", false, ""},
      {"hello world", false, "aGVsbG8gd29ybGQ="},
      {"\xE4\xB8\xAD", false, "5Lit"},
      {"ab==", true, "ab=="},
      {"a=b=", false, "YT1iPQ=="},     // "=" only at the end
      {"====", false, "PT09PQ=="},     // at most three of them
      {"abcd\n", false, "YWJjZAo="},  // the untrimmed text must match
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UConvert::IsBase64(c.in), c.isBase64) << c.in;
    EXPECT_EQ(UConvert::EncodeBase64(c.in), c.encoded) << c.in;
  }
  EXPECT_EQ(UConvert::DecodeBase64("aGVsbG8gd29ybGQ="), "hello world");
  EXPECT_EQ(UConvert::DecodeBase64("YWJj"), "abc");
  EXPECT_EQ(UConvert::DecodeBase64("abc"), "abc");  // not base64: unchanged
  // Passes the pattern, fails to decode: logged, returned unchanged.
  EXPECT_EQ(UConvert::DecodeBase64("a==="), "a===");
  EXPECT_EQ(host.log().Count(engine::LogType::Exception), 1u);

  // A long server text (a picture's bytes) is checked without a deep recursion.
  const std::string longText(200000, 'A');
  // The length is a multiple of four, so this matches. Each 'A' stands for six zero bits, so
  // 200000 characters decode to 200000 / 4 * 3 = 150000 NUL bytes.
  EXPECT_TRUE(UConvert::IsBase64(longText));
  EXPECT_EQ(UConvert::EncodeBase64(longText), longText);
  EXPECT_EQ(UConvert::DecodeBase64(longText), std::string(150000, '\0'));
  // Four more characters keep the length a multiple of four, so only the '*' near the very end can
  // cause the refusal.
  EXPECT_FALSE(UConvert::IsBase64(longText + "*AAA"));
}

TEST_F(UConvertTest, BitsAndNames) {
  EXPECT_TRUE(UConvert::GetBitIndex(0b100, 2));
  EXPECT_TRUE(UConvert::GetBitIndex(0b100, 34));  // index modulo 32
  EXPECT_FALSE(UConvert::GetBitIndex(0xFF, 8));
  EXPECT_EQ(UConvert::ByteHasCount(7), 3);
  EXPECT_EQ(UConvert::ByteHasCount(0), 0);
  // A negative value counts as 0, not as the 32 set bits of -1.
  EXPECT_EQ(UConvert::ByteHasCount(-1), 0);
  EXPECT_EQ(UConvert::Translate({{"Up", 1}, {"Right", 2}}, "Right"), 2);
  // Names match by case, and both an unknown and an empty key give -1.
  EXPECT_EQ(UConvert::Translate({{"Up", 1}}, "up"), -1);
  EXPECT_EQ(UConvert::Translate({{"Up", 1}}, ""), -1);
  EXPECT_TRUE(host.log().Contains("key is null or empty!"));
}

}  // namespace
