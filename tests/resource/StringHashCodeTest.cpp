#include <gtest/gtest.h>

#include "resource/StringHashCode.h"

using Client::StringHashCode;

TEST(StringHashCodeTest, FixedValues) {
  EXPECT_EQ(StringHashCode("abc"), 1099313834);
  EXPECT_EQ(StringHashCode(""), 371857150);
  // A unit of value 0 ends the walk.
  EXPECT_EQ(StringHashCode(std::string_view("abc\0def", 7)), 1099313834);
  // UTF-8 and UTF-16 forms of the same text agree, outside the BMP too.
  EXPECT_EQ(StringHashCode("图片a😀"), StringHashCode(u"图片a😀"));
  EXPECT_EQ(StringHashCode("http://x/a.png"), StringHashCode(u"http://x/a.png"));
  EXPECT_NE(StringHashCode("ab"), StringHashCode("ba"));
}

TEST(StringHashCodeTest, SomeUrlsHashNegative) {
  bool sawNegative = false;
  for (int i = 0; i < 50 && !sawNegative; ++i)
    sawNegative = StringHashCode("http://127.0.0.1/pic" + std::to_string(i) + ".png") < 0;
  EXPECT_TRUE(sawNegative);
}
