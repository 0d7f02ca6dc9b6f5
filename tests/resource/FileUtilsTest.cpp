/*
 * Runs two sets of file helpers, Client::FileUtils under the alias AppFiles and the global
 * ::FileUtils, on real files in the test host's persistent directory. Most checks write with one
 * helper and read back with another, so a failure can lie on either side. Names that are URLs go
 * through a replaceable fetcher, which is static state shared by all tests. XML is read either as
 * an element tree, which is null on failure, or as a document, whose path reader throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/utils/FileUtils.h"
#include "core/utils/LaunchFileUtils.h"
#include "engine/testing/TestHost.h"

namespace fs = std::filesystem;
using AppFiles = Client::FileUtils;

namespace {

struct FileUtilsTest : ::testing::Test {
  engine::TestHost host;
  std::string Path(const std::string& name) { return (host.persistentDir() / name).string(); }
  // The fetcher set in a test captures that test's local variables by reference, so it must be
  // removed before a later test can call it.
  ~FileUtilsTest() override { AppFiles::set_urlFetcher(nullptr); }
};

TEST_F(FileUtilsTest, WriteAndReadBack) {
  AppFiles::WriteAllText(Path("deep/dir/a.txt"), "编程");
  EXPECT_EQ(AppFiles::ReadAllText(Path("deep/dir/a.txt")), "编程");
  AppFiles::WriteAllText(Path("deep/dir/a.txt"), "x");
  EXPECT_EQ(AppFiles::ReadAllText(Path("deep/dir/a.txt")), "x");
  // A null buffer means that nothing is written, not that an empty file is created.
  AppFiles::WriteAllBytes(Path("b.bin"), nullptr);
  EXPECT_FALSE(AppFiles::FileExists(Path("b.bin")));
  AppFiles::WriteAllBytes(Path("b.bin"), Client::Bytes{0xEF, 0xBB, 0xBF, 'h', 'i'});
  EXPECT_EQ(AppFiles::ReadAllText(Path("b.bin")), "hi");  // the byte-order mark is not text
  // FF FE marks little-endian UTF-16, so each letter takes two bytes and the six bytes decode to
  // two characters.
  AppFiles::WriteAllBytes(Path("u16.txt"), Client::Bytes{0xFF, 0xFE, 'o', 0, 'k', 0});
  EXPECT_EQ(AppFiles::ReadAllText(Path("u16.txt")), "ok");
  AppFiles::FileDelete(Path("b.bin"));
  EXPECT_FALSE(AppFiles::FileExists(Path("b.bin")));
  ::FileUtils::Copy(Path("u16.txt"), Path("copy/u16.txt"));
  ::FileUtils::Copy(Path("deep/dir/a.txt"), Path("copy/u16.txt"));
  // The second copy replaced the "ok" of the first, and the missing copy directory was created on
  // the way.
  EXPECT_EQ(::FileUtils::ReadAllText(Path("copy/u16.txt")), "x");
}

TEST_F(FileUtilsTest, MissingNamesAndUrlFallback) {
  EXPECT_EQ(AppFiles::ReadAllText(Path("none.txt")), "");
  EXPECT_FALSE(AppFiles::ReadFileByBytes("not a url"));
  EXPECT_FALSE(AppFiles::ReadFileByBytes("http://127.0.0.1:1/none"));
  AppFiles::WriteAllText(Path("local.txt"), "via url");
  EXPECT_EQ(AppFiles::ReadAllText("file://" + Path("local.txt")), "via url");
  // The local reader takes plain paths and does not resolve a URL, even one that points to an
  // existing file.
  EXPECT_FALSE(AppFiles::ReadFileByBytesFromLocal("file://" + Path("local.txt")));

  std::vector<std::string> asked;
  AppFiles::set_urlFetcher([&](const std::string& url) -> std::optional<Client::Bytes> {
    asked.push_back(url);
    if (url == "jar:file:///app.apk!/assets/Config/x.xml") return Client::Bytes{'<', 'x', '/', '>'};
    // An answer that is present but empty, unlike nullopt. Callers must still see it as no file.
    return Client::Bytes{};
  });
  EXPECT_EQ(AppFiles::ReadAllText("jar:file:///app.apk!/assets/Config/x.xml"), "<x/>");
  EXPECT_FALSE(AppFiles::ReadFileByBytes("jar:empty"));  // no bytes: nothing
  // One fetch for each of the two reads: both names reached the fetcher and neither was asked for
  // twice.
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(FileUtilsTest, XmlReaders) {
  // Covers the decoding rules in one text: &amp; becomes an ampersand, &#49; becomes the digit 1,
  // and the comment between the rows does not count as a child.
  AppFiles::WriteAllText(Path("t.xml"), R"(<root a="1 &amp; 2"><row id="&#49;">text</row><!-- c --><row/></root>)");
  auto tree = AppFiles::ReadXMLFileBySecur(Path("t.xml"));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->Tag, "root");
  EXPECT_EQ(*tree->Attribute("a"), "1 & 2");
  ASSERT_EQ(tree->Children.size(), 2u);
  EXPECT_EQ(*tree->Children[0].Attribute("id"), "1");
  EXPECT_EQ(tree->Children[0].Text, "text");
  // A missing attribute is a null pointer, so it can be told apart from an empty one and must be
  // checked before it is dereferenced.
  EXPECT_EQ(tree->Children[1].Attribute("id"), nullptr);

  EXPECT_FALSE(AppFiles::ReadXMLFileBySecur(Path("none.xml")));
  AppFiles::WriteAllText(Path("bad.xml"), "<root><row></root>");
  EXPECT_FALSE(AppFiles::ReadXMLFileBySecur(Path("bad.xml")));
  // The tree reader returns null for broken XML and logs an exception naming the file, which is
  // the caller's way to find the cause.
  EXPECT_TRUE(host.log().Contains(engine::LogType::Exception, "bad.xml"));
  EXPECT_FALSE(::FileUtils::ReadXMLFile(Path("bad.xml")));
  EXPECT_FALSE(AppFiles::ReadXMLFile(Client::Bytes{}));
  EXPECT_TRUE(::FileUtils::ReadXMLFile(Client::Bytes{'<', 'a', '/', '>'}));

  EXPECT_EQ(AppFiles::ReadXMLFile(Path("t.xml"))->child("root").attribute("a").value(), std::string("1 & 2"));
  EXPECT_THROW(AppFiles::ReadXMLFile(Path("none.xml")), std::runtime_error);
  EXPECT_THROW(AppFiles::ReadXMLFile(Path("bad.xml")), std::runtime_error);
}

TEST_F(FileUtilsTest, ElementTreeDepthIsBounded) {
  // Builds depth elements inside one another; depth 2 gives <a><a></a></a>.
  auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "<a>";
      close += "</a>";
    }
    return open + close;
  };
  std::string error;
  // The limit is inclusive: exactly MAX_ELEMENT_DEPTH levels still parse, one more is refused.
  auto deepest = AppFiles::ParseElementTree(nested(AppFiles::MAX_ELEMENT_DEPTH), error);
  ASSERT_TRUE(deepest) << error;
  EXPECT_EQ(deepest->Children.size(), 1u);

  // A well-formed text nested far deeper (once a stack overflow) is refused with the reason.
  for (int depth : {AppFiles::MAX_ELEMENT_DEPTH + 1, 200000}) {
    // Cleared so that the reason found below must come from this call.
    error.clear();
    EXPECT_FALSE(AppFiles::ParseElementTree(nested(depth), error)) << depth;
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
  }
  AppFiles::WriteAllText(Path("deep.xml"), nested(200000));
  EXPECT_FALSE(AppFiles::ReadXMLFileBySecur(Path("deep.xml")));
  EXPECT_TRUE(host.log().Contains(engine::LogType::Exception, "deep.xml"));
  EXPECT_FALSE(::FileUtils::ReadXMLFile(Path("deep.xml")));
}

TEST_F(FileUtilsTest, NamesDigestsAndCopies) {
  AppFiles::WriteAllText(Path("d/a.txt"), "abc");
  AppFiles::WriteAllText(Path("d/a.txt.meta"), "");
  AppFiles::WriteAllText(Path("d/sub/b.txt"), "");
  // The .meta file is left out and the subdirectory is not entered, so one name of the three files
  // remains.
  EXPECT_EQ(*AppFiles::GetDirFileNames(Path("d")), std::vector<std::string>{"a.txt"});
  // A missing directory gives no list at all, which differs from an empty list.
  EXPECT_FALSE(AppFiles::GetDirFileNames(Path("none")));
  EXPECT_EQ(AppFiles::GenMd5Str(Path("d/a.txt")), "900150983CD24FB0D6963F7D28E17F72");
  // The MD5 of empty input, so an empty file still has a digest.
  EXPECT_EQ(AppFiles::GenMd5Str(Path("d/a.txt.meta")), "D41D8CD98F00B204E9800998ECF8427E");

  std::istringstream in(std::string(10000, 'z'));
  std::ostringstream out;
  // 10000 is 1428 x 7 + 4, so the last block is a short one and must be written with its 4 bytes,
  // not the full 7.
  AppFiles::InternalCopyTo(in, out, 7);
  EXPECT_EQ(out.str().size(), 10000u);
  // 2147483648 is one more than the largest signed 32-bit integer. The input is already used up,
  // so the exception comes from the buffer size and not from the data.
  EXPECT_THROW(AppFiles::InternalCopyTo(in, out, 2147483648ull), std::out_of_range);
}

}  // namespace
