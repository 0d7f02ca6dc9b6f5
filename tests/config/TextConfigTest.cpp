/*
 * Loads text and dialog tables into the TextConfig singleton and reads them back through its
 * static lookups. One test takes the shipped tables through Init, the other feeds LoadTextInfo and
 * LoadDialog small files written by the ConfigTestHost. Rows of several files gather in the one
 * instance, so test rows carry ids from 90001 up, and a name clashes even when it comes from an
 * earlier file.
 */
#include <gtest/gtest.h>

#include "ConfigTestSupport.h"
#include "config/ConfigAttributeReader.h"
#include "config/TextConfig.h"
#include "BuildPaths.h"

using namespace Client;

namespace {

struct TextConfigTest : ::testing::Test {
  ConfigTestHost host;
};

// The shipped tables are read by the singleton; the file-level cases use
// LoadTextInfo / LoadDialog on the same instance with their own files.
TEST_F(TextConfigTest, ShippedTablesHaveEveryNamedTextAndDialog) {
  engine::Folders::set_dataPath(MIRVEX_DATA_DIR);
  TextConfig::Init();
  TextConfig::Init();  // once per run
// Runs for each entry of the text list: the lookup by number and the one by enum must agree, and
// #name puts the failing entry into the message.
#define MIRVEX_CHECK_TEXT(name, value)                                                     \
  EXPECT_NE(TextConfig::GetString(TEXT_TYPE::name), "") << #name;                          \
  EXPECT_EQ(TextConfig::GetString(value), TextConfig::GetString(TEXT_TYPE::name)) << #name;
  MIRVEX_TEXT_TYPES(MIRVEX_CHECK_TEXT)
#undef MIRVEX_CHECK_TEXT
#define MIRVEX_CHECK_DIALOG(name, value) EXPECT_EQ(TextConfig::GetDialogId(DIALOG_TYPE::name), value) << #name;
  MIRVEX_DIALOG_TYPES(MIRVEX_CHECK_DIALOG)
#undef MIRVEX_CHECK_DIALOG

  EXPECT_EQ(TextConfig::GetString(TEXT_TYPE::CONFIRM), "确定");
  EXPECT_EQ(TextConfig::GetString(99999), "");
  EXPECT_EQ(TextConfig::GetString("NO_SUCH"), "");
  EXPECT_EQ(TextConfig::GetDialogId("NO_SUCH"), -1);
  EXPECT_EQ(TextConfig::GetDialog(42), nullptr);
  EXPECT_EQ(TextConfig::GetString(static_cast<TEXT_TYPE>(77777)), "");
  EXPECT_EQ(TextConfig::Format(TEXT_TYPE::TEXT_INFO_INPUT_NOTE_REGISTER_PHONENUMBER, "13800000000"),
            "验证码已发送到13800000000");
  const TextConfig::Dialog* quit = TextConfig::GetDialog(DIALOG_TYPE::QUIT_GAME);
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->buttonType, 3);
  EXPECT_EQ(TextConfig::GetDialog(1001)->content, "请阅读并同意<用户协议>和<隐私政策>");

  // rows from another file join the tables: unescaping and placeholders
  TextConfig::Singleton().LoadTextInfo(host.Write("more.xml", R"(<t>
    <r id="90001" enum="T_ESC" str="#$b$#bold#$/b$# a b\nline"/>
  </t>)"));
  // The raw string writes a backslash and an n, which read back as one newline; #$ and $# become
  // angle brackets and plain spaces become U+00A0.
  EXPECT_EQ(TextConfig::GetString("T_ESC"), "<b>bold</b>\u00A0a\u00A0b\nline");
}

TEST_F(TextConfigTest, BadRowsStopTheFileButKeepEarlierRows) {
  TextConfig& t = TextConfig::Singleton();
  EXPECT_THROW(t.LoadTextInfo(host.Write("a.xml", R"(<t>
    <r id="91001" enum="T_A" str="%2,%1"/>
    <r id="91002" str="no name"/>
    <r id="91003" enum="T_C" str="c"/>
  </t>)")), ConfigLoadError);
  EXPECT_TRUE(host.Logged({"a.xml row 2", "enum"}));
  EXPECT_EQ(TextConfig::Format("T_A", 3, 7), "7,3");
  // A null argument leaves its placeholder standing: %2 takes the 7, %1 stays as text.
  EXPECT_EQ(TextConfig::Format("T_A", nullptr, 7), "7,%1");
  // Row 2 ended the load, so row 3 did not reach the table, while T_A from row 1 stays usable.
  EXPECT_EQ(TextConfig::GetString("T_C"), "");

  // The id 91004 is new; the repeated name T_A is what stops this row.
  EXPECT_THROW(t.LoadTextInfo(host.Write("b.xml", R"(<t><r id="91004" enum="T_A" str="x"/></t>)")), ConfigLoadError);
  EXPECT_TRUE(host.Logged({"b.xml row 1", "T_A", "repeated"}));
  EXPECT_THROW(t.LoadDialog(host.Write("c.xml", R"(<d><r enum="D_X" id="92001"/></d>)")), ConfigLoadError);
  EXPECT_TRUE(host.Logged({"c.xml row 1", "content"}));
  EXPECT_THROW(t.LoadDialog((host.dir / "missing.xml").string()), ConfigLoadError);
  EXPECT_EQ(TextConfig::GetTargetStr("a b"), "a\u00A0b");
}

}  // namespace
