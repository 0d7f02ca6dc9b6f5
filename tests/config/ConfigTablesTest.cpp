/*
 * Checks how the config tables turn XML and JSON files into rows, and what they do with bad input.
 * Most tests write a small file through the fixture's host, build a table straight from that path,
 * then look at its rows, its lookups and the messages logged on the way. Building from a path
 * keeps such a table apart from the shared singletons, which the sample-folder test and the retry
 * test use instead; those two set the data path before their first Singleton() call. Wrong input
 * ends in one of three ways, depending on table and column: a ConfigLoadError, a logged message
 * with a fallback value, or a table cut short or empty.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ConfigTestSupport.h"
#include "config/ActorConfig.h"
#include "config/AudioConfig.h"
#include "config/CmdConfig.h"
#include "config/CmdTypeConfig.h"
#include "config/ConfigTable.h"
#include "config/LevelPlotConfig.h"
#include "config/MaptipConfig.h"
#include "config/StoryAnimConfig.h"
#include "config/TextConfig.h"
#include "BuildPaths.h"

using namespace Client;

namespace {

// GoogleTest builds a new fixture, and so a new host, for each test.
struct ConfigTablesTest : ::testing::Test {
  ConfigTestHost host;
};

TEST_F(ConfigTablesTest, SampleConfigFolderLoadsThroughEveryTable) {
  // Must come before the Singleton() calls below, as a table that loads when first asked for needs
  // the folder by then.
  engine::Folders::set_dataPath(MIRVEX_DATA_DIR);
  const ActorConfig::ActorInfo* booker = ActorConfig::Singleton().GetAvtarInfo(10001);
  ASSERT_NE(booker, nullptr);
  EXPECT_EQ(booker->className, "Client.Game.Role.PlayerBooker");
  EXPECT_EQ(booker->type, 1);
  EXPECT_EQ(booker->secResLink.size(), 1u);

  EXPECT_EQ(AudioConfig::Singleton().GetData(AUDIO_TYPE::BOOKER_WALK)->type, 1);
  EXPECT_EQ(AudioConfig::Singleton().table().size(), 36u);
  EXPECT_EQ(AudioConfig::Singleton().GetMapAudios().size(), 6u);
  EXPECT_FALSE(CmdConfig::Singleton().GetDatasByType(1).empty());
  EXPECT_EQ(CmdTypeConfig::Singleton().GetDatas().size(), 8u);
  EXPECT_EQ(CmdTypeConfig::Singleton().GetDataByType(3)->serializeFullName, "Client.Game.Map.CmdVariateInitData");
  EXPECT_EQ(MaptipConfig::Singleton().GetDataBySectionAndLevel(1, 1)->id, 1);
  EXPECT_EQ(StoryAnimConfig::Singleton().GetDataBySectionAndLevel(1, 1).size(), 4u);
  EXPECT_EQ(StoryAnimConfig::Singleton().GetDataBySectionAndLevel(1, 1, 2)->id, 3);

  const LevelPlotData* plot = LevelPlotConfig::Singleton().GetDataBySectionAndLevel(1, 1, 1);
  // The ASSERT lines end the test on failure, so the lines after them never follow a null pointer
  // or index past the list.
  ASSERT_NE(plot, nullptr);
  ASSERT_TRUE(plot->cmds);
  ASSERT_EQ(plot->cmds->size(), 2u);
  EXPECT_EQ((*plot->cmds)[1].id, 102);
  EXPECT_EQ((*plot->cmds)[1].fullName, "Client.Game.Code.BehaviorTurn");
  EXPECT_NE((*plot->cmds)[1].param.find("\"player\":10001"), std::string::npos) << (*plot->cmds)[1].param;

  // every category caption and every cmd.xml category is known
  TextConfig::Init();
  for (const CmdTypeData* t : CmdTypeConfig::Singleton().GetDatas()) EXPECT_NE(TextConfig::GetString(t->typeName), "");
  for (const auto& c : CmdConfig::Singleton().table())
    EXPECT_NE(CmdTypeConfig::Singleton().GetDataByType(c->type), nullptr) << c->id;
}

TEST_F(ConfigTablesTest, CommandLookupsKeepFileOrder) {
  std::string path = host.Write("cmd.xml", R"(<cmd>
    <r id="5" type="1" cmdPath="a" playerFilter="1,,3"/>
    <r id="2" type="2" cmdPath="b"/>
    <r id="9" type="1" cmdPath="c" playerFilter=""/>
  </cmd>)");
  CmdConfig cmds(path);
  auto ones = cmds.GetDatasByType(1);
  ASSERT_EQ(ones.size(), 2u);
  EXPECT_EQ(ones[0]->id, 5);
  EXPECT_EQ(ones[1]->id, 9);
  // Type 0 asks for the rows of all types: the file has types 1, 2 and 1, none of them 0, yet
  // three rows come back.
  EXPECT_EQ(cmds.GetDatasByType(0).size(), 3u);
  // An empty piece between commas reads as -1 rather than being dropped, so "1,,3" keeps three
  // entries and the 3 stays in third place.
  EXPECT_EQ(cmds.GetData(5)->playerFilter, (std::vector<int>{1, -1, 3}));
  EXPECT_TRUE(cmds.GetData(2)->playerFilter.empty());
  EXPECT_EQ(cmds.GetData(7), nullptr);
}

TEST_F(ConfigTablesTest, AudioRowsAndMapTracks) {
  AudioConfig audio(host.Write("audio.xml", R"(<a>
    <r id="10003" type="2" delay="0"/><r id="11001" type="2" delay=""/>
    <r id="10001" type="2" delay="1.5" loop="TRUE"/><r id="10002" type="2" delay="0"/>
  </a>)"));
  // The tracks come back sorted by id, not in file order: 10003, 10001, 10002 in the file become
  // 10001, 10002, 10003. Row 11001 is left out although it has the same type 2.
  auto tracks = audio.GetMapAudios();
  ASSERT_EQ(tracks.size(), 3u);
  EXPECT_EQ(tracks[0]->id, 10001);
  EXPECT_EQ(tracks[2]->id, 10003);
  // An empty delay reads as -1, which keeps it apart from a written 0.
  EXPECT_FLOAT_EQ(audio.GetData(11001)->delay, -1.0f);
  EXPECT_FLOAT_EQ(audio.GetData(10001)->delay, 1.5f);
  EXPECT_TRUE(audio.GetData(10001)->loop);
}

TEST_F(ConfigTablesTest, BadTablesFailWithTheFileAndRowNamed) {
  std::string badDelay = host.Write("audio.xml", R"(<a><r id="1" delay="0"/><r id="2" delay="2s"/></a>)");
  // A bad float stops the whole load, unlike the bad int further down, which only costs its own
  // value.
  EXPECT_THROW(AudioConfig{badDelay}, ConfigLoadError);
  EXPECT_TRUE(host.Logged({"StringToFloat error from 2s"}));
  // Rows are counted from 1 in messages, so the second row of the file is "row 2".
  EXPECT_TRUE(host.Logged({"audio.xml row 2", "delay"}));

  std::string dup = host.Write("maptip.xml", R"(<m><r id="1"/><r id="1"/></m>)");
  EXPECT_THROW(MaptipConfig{dup}, ConfigLoadError);
  EXPECT_TRUE(host.Logged({"maptip.xml row 2", "duplicate id 1"}));

  EXPECT_THROW(CmdConfig{(host.dir / "none.xml").string()}, ConfigLoadError);
  EXPECT_TRUE(host.Logged({"none.xml", "missing or empty"}));
  EXPECT_THROW(CmdConfig{host.Write("broken.xml", "<cmd><r id='1'></cmd>")}, ConfigLoadError);
  EXPECT_THROW(CmdTypeConfig{host.Write("t.xml", R"(<t><r id="1" havePoint="yes"/></t>)")}, ConfigLoadError);
  // rows nested ever deeper inside a row: a load error, not a stack overflow
  std::string deep = "<a><r id=\"1\">";
  // Opens 100000 elements inside one row and closes them again, so the XML is well formed and only
  // its depth can be refused.
  for (int i = 0; i < 100000; ++i) deep += "<x>";
  for (int i = 0; i < 100000; ++i) deep += "</x>";
  deep += "</r></a>";
  EXPECT_THROW(ActorConfig{host.Write("deep.xml", deep)}, ConfigLoadError);
  EXPECT_TRUE(host.Logged({"deep.xml", "nested deeper than"}));

  // a non-numeric int is logged with its row and reads as 0; the table loads
  host.ClearLog();
  MaptipConfig tips(host.Write("tips.xml", R"(<m><r id="1" section="one" level="1" before="-1" next="2"/></m>)"));
  EXPECT_EQ(tips.GetData(1)->section, 0);
  EXPECT_TRUE(host.Logged({"StringToInt error from one"}));
  EXPECT_TRUE(host.Logged({"tips.xml row 1", "section"}));
}

TEST_F(ConfigTablesTest, NumbersAndFlagsReadAsTheConversionsReadThem) {
  // Each case gives the text of an int column, the value it must read as, and whether a message
  // naming row and column is expected. Empty text is -1 without a message; 2147483647 still fits,
  // while 2147483648, one more, is logged and reads as 0.
  struct Case {
    const char* text;
    int value;
    bool logged;
  } ints[] = {
      {"7", 7, false},           {"-5", -5, false},         {"007", 7, false},
      {"-0", 0, false},          {"+7", 7, false},          {" 42 ", 42, false},
      {"", -1, false},           {"999999999", 999999999, false},
      {"2147483647", 2147483647, false},                   {"-2147483648", INT32_MIN, false},
      {"2147483648", 0, true},   {"4-2", 0, true},          {"--1", 0, true},
  };
  for (const Case& c : ints) {
    // Each case writes the same n.xml with its one row, so a message left from an earlier case
    // would match here too.
    host.ClearLog();
    MaptipConfig tips(host.Write("n.xml", std::string("<m><r id=\"1\" section=\"") + c.text + "\"/></m>"));
    EXPECT_EQ(tips.GetData(1)->section, c.value) << c.text;
    // Compares with the expected flag, so an unwanted message fails the test as much as a missing
    // one.
    EXPECT_EQ(host.Logged({"n.xml row 1", "section"}), c.logged) << c.text;
  }
  struct Flag {
    const char* text;
    bool value;
  } flags[] = {{"true", true}, {"false", false}, {"TRUE", true}, {" False ", false}, {"", false}};
  for (const Flag& f : flags) {
    CmdTypeConfig types(host.Write("f.xml", std::string("<t><r id=\"1\" havePoint=\"") + f.text + "\"/></t>"));
    EXPECT_EQ(types.GetData(1)->havePoint, f.value) << f.text;
  }
  // A flag that is neither true nor false refuses the table; there is no fallback value as there
  // is for ints.
  EXPECT_THROW(CmdTypeConfig{host.Write("f.xml", R"(<t><r id="1" havePoint="truee"/></t>)")}, ConfigLoadError);
}

// A table of its own, so that no other test has made its singleton yet.
class RetryRow : public BaseConfigData {};
// The smallest table that can load: rows with nothing but their id, so the id check of the base
// class is all that can fail. The load runs in the constructor, so when it throws no instance
// comes into being.
class RetryConfig : public BaseConfig<RetryConfig, RetryRow> {
 public:
  std::string m_ConfigName() const override { return "retry.xml"; }

 protected:
  void OnLoad(RetryRow&, const XmlElement&) override {}

 private:
  // The constructor is private, so the singleton base needs this to create the object.
  friend class TSingleton<RetryConfig>;
  RetryConfig() { Load(m_ConfigPath()); }
};

TEST_F(ConfigTablesTest, SingletonRetriesAfterAFailedLoad) {
  engine::Folders::set_dataPath(host.dir.string());
  host.Write("Config/retry.xml", R"(<s><r id="1"/><r id="1"/></s>)");
  // The repeated id makes the constructor throw. The next Singleton() call must construct again
  // and read the rewritten file, not hand out a half-loaded table.
  EXPECT_THROW(RetryConfig::Singleton(), ConfigLoadError);
  host.Write("Config/retry.xml", R"(<s><r id="1"/><r id="2"/></s>)");
  EXPECT_EQ(RetryConfig::Singleton().table().size(), 2u);
}

TEST_F(ConfigTablesTest, HeadsOfChains) {
  MaptipConfig tips(host.Write("tips.xml", R"(<m>
    <r id="4" section="1" level="2" before="3" next="-1"/>
    <r id="3" section="1" level="2" before="-1" next="4"/>
    <r id="5" section="1" level="2" before="-1" next="-1"/>
  </m>)"));
  // The head of a chain is a row whose before is -1. Row 4 comes first in the file but follows row
  // 3, so it is passed over; rows 3 and 5 are both heads and the earlier one wins.
  EXPECT_EQ(tips.GetDataBySectionAndLevel(1, 2)->id, 3);
  EXPECT_EQ(tips.GetDataBySectionAndLevel(9, 9), nullptr);
}

TEST_F(ConfigTablesTest, ActorTableStopsAtARepeatedId) {
  ActorConfig actors(host.Write("actor.xml", R"(<a>
    <r id="1" className="A"/><r id="2" className="B"/><r id="2" className="C"/><r id="3"/>
  </a>)"));
  // Reading ends at the second id 2 without an exception: ids 1 and 2 stay, the first of them with
  // className B, and id 3 after the repeat is never added.
  EXPECT_EQ(actors.Table().size(), 2u);
  EXPECT_EQ(actors.GetAvtarInfo(2)->className, "B");
  EXPECT_EQ(actors.GetAvtarInfo(1)->name, "");
  EXPECT_TRUE(actors.GetAvtarInfo(1)->secResLink.empty());
  EXPECT_TRUE(host.Logged({"avtarInfo contains key id=2"}));
  // This lookup has to run before the next check, since the failed call itself writes the message.
  EXPECT_EQ(actors.GetAvtarInfo(3), nullptr);
  EXPECT_TRUE(host.Logged({"GetAvtarInfo Failed 3"}));
  ActorConfig::ActorInfo copy = *actors.GetAvtarInfo(1);
  EXPECT_EQ(copy.className, "A");
}

// Columns are read whatever their order in the row; of a name given twice the first counts.
TEST_F(ConfigTablesTest, ColumnsInAnyOrderAndNamesGivenTwice) {
  ActorConfig actors(host.Write("actor.xml", R"(<a>
    <r id="1" name="n1" type="3" className="C1" blood="5" resLink="R1"/>
    <r resLink="R2" blood="6" className="C2" type="1" name="n2" id="2" isTile="true"/>
    <r id="3" className="first" blood="7" className="second" name="n3" blood="8"/>
  </a>)"));
  ASSERT_EQ(actors.Table().size(), 3u);
  for (int id : {1, 2}) {
    const auto* a = actors.GetAvtarInfo(id);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "n" + std::to_string(id));
    EXPECT_EQ(a->className, "C" + std::to_string(id));
    EXPECT_EQ(a->resLink, "R" + std::to_string(id));
    // Blood is 5 for id 1 and 6 for id 2, hence 4 + id.
    EXPECT_EQ(a->blood, 4 + id);
  }
  EXPECT_EQ(actors.GetAvtarInfo(2)->type, 1);
  EXPECT_TRUE(actors.GetAvtarInfo(2)->isTile);
  EXPECT_EQ(actors.GetAvtarInfo(3)->className, "first");
  EXPECT_EQ(actors.GetAvtarInfo(3)->blood, 7);
  EXPECT_EQ(actors.GetAvtarInfo(3)->name, "n3");
}

// The id index as it grows: every id found, a repeated one refused, absent ones not found.
TEST(ConfigTableTest, IdsAreFoundAsTheTableGrows) {
  ConfigTable<int> table;
  EXPECT_EQ(table.Find(0), nullptr);
  std::vector<int> ids;
  // Gives 0, 4096, -34, 12288 and so on. Odd steps are positive and even ones zero or negative, so
  // no id occurs twice.
  for (int i = 0; i < 700; ++i) ids.push_back(i % 2 ? i * 4096 : -i * 17);  // ids that share low bits, and negatives
  for (size_t i = 0; i < ids.size(); ++i) {
    ASSERT_TRUE(table.Add(ids[i], std::make_unique<int>(static_cast<int>(i)))) << ids[i];
    // The refused value is -1, so the lookups below would show it if a repeat replaced the first
    // entry.
    ASSERT_FALSE(table.Add(ids[i], std::make_unique<int>(-1)));
  }
  ASSERT_EQ(table.size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    ASSERT_TRUE(table.Find(ids[i]));
    EXPECT_EQ(*table.Find(ids[i]), static_cast<int>(i));
    EXPECT_EQ(*table.rows()[i], static_cast<int>(i));  // file order
  }
  // 4095 and 4097 lie right beside a stored id, and 1 << 30 has the same zero low bits as the
  // stored multiples of 4096.
  for (int absent : {1, 3, 4095, 4097, -1, 1 << 30}) EXPECT_FALSE(table.ContainsKey(absent)) << absent;
}

TEST_F(ConfigTablesTest, LevelPlotFiles) {
  // A missing key, text that is not JSON and a missing file each give an empty table here, where
  // the XML tables throw for a missing file.
  LevelPlotConfig noKey(host.Write("a.json", R"({"other": []})"));
  EXPECT_TRUE(noKey.table().empty());
  EXPECT_EQ(noKey.GetDataBySectionAndLevel(1, 1, 1), nullptr);
  LevelPlotConfig notJson(host.Write("b.json", "levelplot"));
  EXPECT_TRUE(notJson.table().empty());
  LevelPlotConfig missing((host.dir / "none.json").string());
  EXPECT_TRUE(missing.table().empty());

  LevelPlotConfig plots(host.Write("c.json", R"({"levelplot": [
    {"id": 4, "section": 2, "level": 1, "type": 2},
    {"id": 5, "section": 2, "level": 1, "type": 2, "cmds": []}]})"));
  // A row without cmds holds a null list, while an empty array gives a list with no entries, so
  // callers must test the pointer before using it.
  EXPECT_FALSE(plots.GetData(4)->cmds);
  EXPECT_TRUE(plots.GetData(5)->cmds);
  // Rows 4 and 5 share section, level and type; the first in the file is returned.
  EXPECT_EQ(plots.GetDataBySectionAndLevel(2, 1, 2)->id, 4);
  EXPECT_THROW(LevelPlotConfig{host.Write("d.json", R"({"levelplot": [{"id": 1}, {"id": 1}]})")}, ConfigLoadError);
}

}  // namespace
