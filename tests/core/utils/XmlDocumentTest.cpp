/*
 * Reads XML texts twice, once with the quick scan allowed and once with the full parser alone, and
 * requires the same result from both. Plain texts must really take the quick scan, and texts with
 * rarer features must fall back to the full parser. Refused texts must report the very message
 * that pugixml gives. Trees are compared as flat text dumps, so names, values, order and links all
 * count. The last tests cover the nesting limit and the walk over child elements.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/utils/FileUtils.h"
#include "core/utils/XmlDocument.h"

using Client::XmlDocument;
using Client::XmlElement;

namespace {

// The limit comes from FileUtils, but the depth test also expects the number 256 in the error
// text, so both must change together.
constexpr int kDepth = Client::FileUtils::MAX_ELEMENT_DEPTH;

// Both readings of the text: the document as read by default (quick scan
// where it applies) and as the full parser alone reads it.
struct Readings {
  std::string quickError, fullError;  // made before the readings that fill them
  std::unique_ptr<XmlDocument> quick, full;
  // The last argument, false, switches the quick scan off; leaving it out allows it.
  explicit Readings(const std::string& text)
      : quick(XmlDocument::Parse(text, quickError, kDepth)),
        full(XmlDocument::Parse(text, fullError, kDepth, false)) {}
};

// Every element in order: tag{name=value;...}firstChild,nextSibling.
std::string DumpTree(const XmlDocument& doc) {
  // Links are printed as node indexes and a missing link as a dash: a root r with the single child
  // s gives r{}1,- for the root and s{}-,- for the child.
  std::string out;
  for (const XmlDocument::Node& n : doc.nodes()) {
    out += std::string(n.tag) + "{";
    // The attributes of all elements lie in one list, and a node owns attrCount entries of it from
    // firstAttr on.
    for (uint32_t i = 0; i < n.attrCount; ++i) {
      const XmlDocument::Attr& a = doc.attributes()[n.firstAttr + i];
      out += std::string(a.name) + "=" + std::string(a.value) + ";";
    }
    out += "}" + (n.firstChild == XmlDocument::kNone ? std::string("-") : std::to_string(n.firstChild)) + "," +
           (n.nextSibling == XmlDocument::kNone ? std::string("-") : std::to_string(n.nextSibling)) + " ";
  }
  return out;
}

// pugixml's own message for a text it refuses, as the table loads report it.
std::string PugiError(const std::string& text) {
  pugi::xml_document doc;
  // The explicit size lets a zero byte inside the text reach the parser.
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  // An empty result means that pugixml accepts the text. A text that parses but holds no element
  // still counts as an error.
  if (r) return doc.document_element() ? "" : "no root element";
  return std::string(r.description()) + " at offset " + std::to_string(r.offset);
}

TEST(XmlDocumentTest, PlainTablesAreScannedAsTheFullParserReadsThem) {
  const char* cases[] = {
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- rows -->\n<actor>\n"
      "  <row id=\"1\" name=\"雪地背景\" isTile=\"true\" resLink=\"Kelmarks/LevelMap/1/Texture/background\"/>\n"
      "  <row id=\"10001\" name=\"书本小子\">\n    <secResLinks>\n      <item link=\"a/b\"/>\n"
      "      <item link=\"c\"/>\n    </secResLinks>\n  </row>\n</actor>\n",
      "<a b='x\"y' c = \"1\"\td=\"\" e=\"a > b\"/>",
      "<a:b x:y=\"1\"><c-d e.f=\"2\">some text &amp; more</c-d ><e/></a:b>",
      "\n  <r/>  <!-- the end -->\n",
      "<?xml version='1.0' encoding='UTF-8'?><r a=\"1\" a=\"2\"></r>",
      "<r>\r\n<s t=\"1\"/>\r\n</r>",
  };
  for (const char* text : cases) {
    Readings r(text);
    ASSERT_TRUE(r.quick && r.full) << text << "\n" << r.quickError << r.fullError;
    // Without this check a silent fallback to the full parser would pass, because the two trees
    // would be equal anyway.
    EXPECT_TRUE(r.quick->quick()) << text;
    EXPECT_EQ(DumpTree(*r.quick), DumpTree(*r.full)) << text;
  }
  Readings dup("<r a=\"1\" a=\"2\"/>");
  EXPECT_EQ(*dup.quick->root().Attribute("a"), "1") << "the first of a repeated attribute";
  // A missing attribute is a null pointer, which keeps it distinct from an empty value.
  EXPECT_EQ(dup.quick->root().Attribute("b"), nullptr);
}

TEST(XmlDocumentTest, OtherDocumentsAreLeftToTheFullParser) {
  // Each text has one feature beyond the quick scan: entities or line breaks in a value, another
  // encoding, a byte order mark, a DOCTYPE, CDATA, a processing instruction, a double dash in a
  // comment, or a second root. Values arrive converted: tab and line break become spaces, and the
  // Latin-1 byte E9 becomes the UTF-8 pair C3 A9. An entity in element text, as in the plain cases
  // above, does not force the fallback.
  struct Case {
    std::string text;
    const char* value;  // the root's attribute "a"
  } cases[] = {
      {"<r a=\"x &amp; &#x41;&#66;&lt;\"/>", "x & AB<"},
      {"<r a=\"1\t2\n3\"/>", "1 2 3"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9\"/>", "\xC3\xA9"},
      {"\xEF\xBB\xBF<r a=\"1\"/>", "1"},
      {"<!DOCTYPE r><r a=\"1\"/>", "1"},
      {"<r a=\"1\"><![CDATA[<x>]]></r>", "1"},
      {"<?pi x?><r a=\"1\"/>", "1"},
      {"<!-- a -- b --><r a=\"1\"/>", "1"},
      {"<r a=\"1\"/><s/>", "1"},
  };
  for (const Case& c : cases) {
    Readings r(c.text);
    ASSERT_TRUE(r.quick && r.full) << c.text << "\n" << r.quickError;
    EXPECT_FALSE(r.quick->quick()) << c.text;
    EXPECT_EQ(DumpTree(*r.quick), DumpTree(*r.full)) << c.text;
    const std::string_view* a = r.quick->root().Attribute("a");
    ASSERT_NE(a, nullptr) << c.text;
    EXPECT_EQ(*a, c.value) << c.text;
  }
}

TEST(XmlDocumentTest, MalformedTextsGetTheFullParsersErrors) {
  // The last text is built with its length of 10, since a plain literal would end at the zero byte
  // in the attribute.
  const std::string cases[] = {
      "<r><a></r>", "<r a=1/>", "<r>", "<r a=\"1\"", "   ", "<!-- only -->", "<r></s>", "<r/ >", "< r/>",
      "<r a=\"1\"b=\"2\"/>", "text", std::string("<r a=\"\0\"/>", 10),
  };
  for (const std::string& text : cases) {
    Readings r(text);
    EXPECT_FALSE(r.quick) << text;
    if (r.quick) continue;
    const std::string expected = PugiError(text);
    // If pugixml accepts the text there is no message to compare, so the case is reported as a
    // failure of its own.
    if (expected.empty()) {
      ADD_FAILURE() << "pugixml reads " << text;
      continue;
    }
    EXPECT_EQ(r.quickError, expected) << text;
  }
  // Empty text returns null without writing a message, so callers must test the pointer and not
  // the error string.
  std::string error = "untouched";
  EXPECT_EQ(XmlDocument::Parse("", error, kDepth), nullptr);
  EXPECT_EQ(error, "untouched");
}

TEST(XmlDocumentTest, DepthIsBoundedOnBothReadings) {
  // Builds depth elements, each inside the one before, so the nesting equals the element count.
  auto nested = [](int depth, const char* attr) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += std::string("<e") + attr + ">";
    for (int i = 0; i < depth; ++i) s += "</e>";
    return s;
  };
  for (const char* attr : {"", " a=\"&amp;\""}) {  // scanned, and left to the full parser
    std::string error;
    auto deepest = XmlDocument::Parse(nested(kDepth, attr), error, kDepth);
    ASSERT_TRUE(deepest) << error;
    // Only the variant without an attribute may be scanned quickly; the entity in the other one
    // forces the full parser, so both depth checks are reached.
    EXPECT_EQ(deepest->quick(), *attr == '\0');
    EXPECT_EQ(deepest->nodes().size(), static_cast<size_t>(kDepth));
    // One level more, 257, is refused as a whole; no cut-off tree is returned.
    EXPECT_FALSE(XmlDocument::Parse(nested(kDepth + 1, attr), error, kDepth));
    EXPECT_EQ(error, "elements nested deeper than 256 levels");
  }
}

TEST(XmlDocumentTest, ChildrenInFileOrder) {
  std::string error;
  // The comment and the loose text between the rows are not elements, so the walk must pass over
  // them, and x is a grandchild that must not appear.
  auto doc = XmlDocument::Parse("<t><r id=\"1\"><x/></r><!-- c --><r id=\"2\"/>text<q/></t>", error, kDepth);
  ASSERT_TRUE(doc);
  std::string seen;
  for (XmlElement row : doc->root().children()) {
    seen += std::string(row.Tag());
    // q has no id and therefore adds its bare tag.
    if (const std::string_view* id = row.Attribute("id")) seen += *id;
    seen += ",";
  }
  EXPECT_EQ(seen, "r1,r2,q,");
  EXPECT_EQ(doc->root().CountChildren(), 3u);
  EXPECT_TRUE(doc->root().SearchForChildByTag("q"));
  EXPECT_FALSE(doc->root().SearchForChildByTag("x")) << "direct children only";
}

}  // namespace
