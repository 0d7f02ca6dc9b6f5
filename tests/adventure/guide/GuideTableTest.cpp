// The guide table: chains cut from the file by their "nextid" links, the
// chaining errors (missing row, loop, a second chain of a key), the attribute
// rules, the copies handed out, which file is read, and the angle helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "adventure/guide/GuideConfig.h"
#include "base/LogManager.h"
#include "config/data/DataManager.h"
#include "config/data/GameData.h"
#include "config/data/PrefsSystem.h"
#include "core/utils/PathUtils.h"
#include "engine/device/Folders.h"
#include "engine/testing/TestHost.h"
#include "resource/ClientDownloadManager.h"

namespace Client::test {
namespace {

// One row with every text attribute present; `extra` holds the others.
std::string Row(int id, int level, const std::string& next, const std::string& extra = "") {
  // No gtype is written, which the "missing integer" case depends on. The link is a string so that
  // a case can also pass an empty one. An attribute already written here must not be repeated in
  // `extra`, since XML forbids duplicates within an element.
  return "<row id=\"" + std::to_string(id) + "\" level=\"" + std::to_string(level) + "\" nextid=\"" + next +
         "\" targetname=\"\" dragtarget=\"\" content=\"c" + std::to_string(id) + "\" " + extra + "/>";
}

// Keeps the queue's order, so comparing the result checks the sequence of steps as well as their
// presence.
std::vector<int> Ids(const GuideConfig::GuideQueue& q) {
  std::vector<int> ids;
  for (const auto& s : q) ids.push_back(s.id);
  return ids;
}

class GuideTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<engine::TestHost>();
    // The tests look for errors in the host's log, so logging has to be on before a table is
    // loaded.
    LogManager::Singleton()->set_IsShowLog(true);
    dir_ = engine::Folders::MakeTempDirectory("mirvex-guide");
    // The table is a process-wide singleton; it is reset at both ends so that no test sees
    // another's chains.
    GuideConfig::Singleton().Reset();
  }
  void TearDown() override {
    GuideConfig::Singleton().Reset();
    host_.reset();
    std::error_code ec;
    // With an error code passed, a failed removal does not throw and is ignored.
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Write(const std::string& rows, const std::string& name = "guide.xml") {
    const auto path = dir_ / name;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned. Writing to the same name again replaces the earlier rows.
    std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<guide>" << rows << "</guide>";
    return path.string();
  }
  // Loads the rows into a fresh table.
  const std::map<int, GuideConfig::GuideQueue>& Load(const std::string& rows) {
    GuideConfig::Singleton().Reset();
    // The result is true even for a table that is rejected, as with a bad float, so callers judge
    // success by the chains and the log. The reference returned below is to the singleton's own
    // map, and the next Load changes what it shows.
    EXPECT_TRUE(GuideConfig::Singleton().Load(Write(rows)));
    return GuideConfig::Singleton().guides();
  }
  bool Logged(const std::string& part) const { return host_->log().Contains(part); }

  std::unique_ptr<engine::TestHost> host_;
  std::filesystem::path dir_;
};

TEST_F(GuideTableTest, ChainsFollowTheirNextIds) {
  struct Case {
    const char* name;
    std::string rows;
    std::map<int, std::vector<int>> chains;
    const char* error;  // a part of the logged chaining error, or empty
  };
  // Chaining stops at the first error but keeps the chains already cut. With the unknown id, row 1
  // is stored under key 1, row 4 fails on its link to 9, and row 5 is never stored although it is
  // valid. A row belongs to one chain only: once row 2 has been taken as a chain of its own, row
  // 1's link to it counts as missing. Where two rows share id 2, the link takes the first and the
  // other starts its own chain under key 6.
  const std::vector<Case> cases = {
      {"two chains", Row(1, 1, "2") + Row(2, 1, "-1") + Row(3, 5, "-1"), {{1, {1, 2}}, {5, {3}}}, ""},
      {"a link into a taken row", Row(2, 1, "-1") + Row(1, 7, "2"), {{1, {2}}}, "no row with id 2"},
      {"an empty nextid ends", Row(1, 1, "") + Row(2, 2, "-1"), {{1, {1}}, {2, {2}}}, ""},
      {"a link to an unknown id", Row(1, 1, "-1") + Row(4, 2, "9") + Row(5, 3, "-1"), {{1, {1}}}, "no row with id 9"},
      {"a loop of two", Row(1, 3, "-1") + Row(2, 1, "3") + Row(3, 1, "2"), {{3, {1}}}, "leads back to row 2"},
      {"a row naming itself", Row(1, 1, "1"), {}, "leads back to row 1"},
      {"a second chain of a key", Row(1, 1, "-1") + Row(2, 1, "-1") + Row(3, 4, "-1"), {{1, {1}}}, "a second chain"},
      {"the first row of an id", Row(1, 1, "2") + Row(2, 1, "-1") + Row(2, 6, "-1"), {{1, {1, 2}}, {6, {2}}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_->log().Clear();
    const auto& guides = Load(c.rows);
    std::map<int, std::vector<int>> got;
    // Reduced to ids, because the chains are compared by membership and order only.
    for (const auto& [key, queue] : guides) got[key] = Ids(queue);
    EXPECT_EQ(got, c.chains);
    if (*c.error) {
      EXPECT_TRUE(Logged(c.error)) << host_->log().Dump();
    } else {
      EXPECT_EQ(host_->log().Count(engine::LogType::Exception), 0u) << host_->log().Dump();
    }
  }
}

TEST_F(GuideTableTest, AttributeRules) {
  struct Case {
    const char* name;
    std::string extra;  // attributes added to row 1 (a chain of its own)
    bool loads;
    std::function<void(const GuideConfig::GuideInfo&)> check;
  };
  using Info = GuideConfig::GuideInfo;
  // Empty and missing differ: an empty integer is -1, a missing one 0. Integers are also more
  // lenient than the other kinds: "abc" loads as 0, while "wide" as a float or "yes" as a boolean
  // rejects the row. Booleans ignore case, and an empty one is false.
  const std::vector<Case> cases = {
      {"empty integer", R"(cmdid="")", true, [](const Info& i) { EXPECT_EQ(i.cmdid, -1); }},
      {"missing integer", "", true, [](const Info& i) { EXPECT_EQ(i.gtype, 0); EXPECT_EQ(i.cmdid, 0); }},
      {"non-numeric integer", R"(cmdid="abc")", true, [](const Info& i) { EXPECT_EQ(i.cmdid, 0); }},
      {"float", R"(circleR="100.5" dialogX="-12")", true, [](const Info& i) {
         EXPECT_FLOAT_EQ(i.circleR, 100.5f);
         EXPECT_FLOAT_EQ(i.dialogX, -12);
       }},
      {"empty float", R"(circleR="")", true, [](const Info& i) { EXPECT_FLOAT_EQ(i.circleR, -1); }},
      {"bad float", R"(circleR="wide")", false, nullptr},
      {"TRUE", R"(isFramed="TRUE" isStartBtn="false")", true, [](const Info& i) {
         EXPECT_TRUE(i.isFramed);
         EXPECT_FALSE(i.isStartBtn);
       }},
      {"empty boolean", R"(isFramed="")", true, [](const Info& i) { EXPECT_FALSE(i.isFramed); }},
      {"yes", R"(isFramed="yes")", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_->log().Clear();
    const auto& guides = Load(Row(1, 1, "-1", c.extra));
    ASSERT_EQ(guides.count(1), c.loads ? 1u : 0u) << host_->log().Dump();
    // Rejected cases carry an empty function, and calling that would throw.
    if (c.loads) c.check(guides.at(1).front());
  }
  // A failed row fails the whole file: the good rows before it are not kept either.
  EXPECT_TRUE(Load(Row(1, 1, "-1") + Row(2, 2, "-1", R"(isBlinkText="maybe")")).empty());
}

TEST_F(GuideTableTest, TextAttributes) {
  // In this raw string a backslash is an ordinary character, so the file holds runs of four and
  // two, which load as two and one. In the content, "#$" and "$#" become angle brackets, the space
  // becomes a no-break space, and the backslash followed by "n" becomes a real line break.
  const auto& guides = Load(
      R"(<row id="1" level="1" nextid="-1" targetname="A\\\\B\\C" dragtarget="X\\\\Y" content="#$b$#走 2\n步"/>)");
  ASSERT_EQ(guides.count(1), 1u) << host_->log().Dump();
  const auto& step = guides.at(1).front();
  EXPECT_EQ(step.targetname, "A\\\\B\\C") << "each doubled backslash halved";
  EXPECT_EQ(step.dragtarget, "X\\\\Y");
  EXPECT_EQ(step.content, "<b>走\u00A02\n步");
  for (const char* missing : {"targetname", "dragtarget", "content"}) {
    SCOPED_TRACE(missing);
    std::string row = Row(1, 1, "-1");
    const std::string attribute = std::string(" ") + missing + "=\"";
    const size_t at = row.find(attribute);
    // Cuts from the leading space through the closing quote, which is searched for from the first
    // character of the value. For an empty targetname the pattern is 13 characters long, the quote
    // follows at offset 13, and 14 characters go.
    row.erase(at, row.find('"', at + attribute.size()) + 1 - at);
    host_->log().Clear();
    // An empty text attribute is accepted, but an absent one empties the table, and the log names
    // it.
    EXPECT_TRUE(Load(row).empty());
    EXPECT_TRUE(Logged(missing)) << host_->log().Dump();
  }
  // Not XML, missing: no guide, logged.
  EXPECT_TRUE(Load("<row id=\"1\"").empty());
  GuideConfig::Singleton().Reset();
  // A file that does not exist also returns true; only the empty table shows that nothing was
  // read.
  EXPECT_TRUE(GuideConfig::Singleton().Load((dir_ / "none.xml").string()));
  EXPECT_TRUE(GuideConfig::Singleton().guides().empty());
}

TEST_F(GuideTableTest, CopiesAreTheRunnersOwn) {
  Load(Row(1, 41, "2") + Row(2, 41, "-1"));
  // Both calls give key 41, so they ask for the same chain. The expected keys fit 40 per step of
  // the first number: GuideKey(2, 3) is 40 + 3 = 43.
  auto first = GuideConfig::Singleton().GetGuideQueue(GuideConfig::GuideKey(1, 41));
  auto second = GuideConfig::Singleton().GetGuideQueue(GuideConfig::GuideKey(2, 1));
  ASSERT_TRUE(first && second);
  // Changes both a step and the length of one copy; the second copy and the stored table must
  // still have two steps, with dialogY at 0.
  first->front().dialogY = 99;
  first->pop_front();
  EXPECT_EQ(Ids(*second), (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(second->front().dialogY, 0);
  EXPECT_EQ(Ids(GuideConfig::Singleton().guides().at(41)), (std::vector<int>{1, 2}));
  // A key without a chain gives a null result, so callers have to test it before use.
  EXPECT_FALSE(GuideConfig::Singleton().GetGuideQueue(43));
  EXPECT_EQ(GuideConfig::GuideKey(2, 3), 43);
  EXPECT_EQ(GuideConfig::GuideKey(1, 1), 1);
}

TEST_F(GuideTableTest, AnglesOfTheDirections) {
  // Values outside 1 to 4 give 0, the same angle as direction 2.
  const std::pair<int, int> degrees[] = {{0, 0}, {1, 90}, {2, 0}, {3, -90}, {4, 180}, {5, 0}, {-1, 0}};
  for (auto [direct, degree] : degrees) EXPECT_EQ(GuideConfig::GetDegreeForDircet(direct), degree) << direct;
  const engine::Quat identity = engine::Quat::identity();
  const engine::Quat none = GuideConfig::RotateUI(0);
  EXPECT_FLOAT_EQ(none.w, identity.w);
  EXPECT_FLOAT_EQ(none.z, identity.z);
  const engine::Vec3 half = GuideConfig::RotateUI(4).eulerAngles();
  // A half turn may come back as 180 or -180. Adding 360 and taking the remainder brings both to
  // 180: 540 leaves 180, and -180 + 360 is 180 already.
  EXPECT_NEAR(std::fmod(half.z + 360.0f, 360.0f), 180.0f, 1e-3);
}

// The downloaded copy is read only when the download manager says it is the
// announced version; the table is read once, also after a failed read.
TEST_F(GuideTableTest, TheDownloadedCopyWhenCurrent) {
  const std::string shipped = PathUtils::CombinePath({PathUtils::GameConfigWWWPath(), "guide.xml"});
  EXPECT_EQ(GuideConfig::GuideConfigFile(), shipped);
  DataManager::Singleton().Init();
  // Announces version 3; the stored version is compared with this number below.
  GameData::playerInfoData().PauseJsonUpdateFileDataList(R"([{"type":"guide","version":3}])");
  // An output stream does not create missing folders, so the parent has to exist first.
  std::filesystem::create_directories(std::filesystem::path(DownloadManager::GuideFilePath()).parent_path());
  std::ofstream(DownloadManager::GuideFilePath()) << "<guide>" << Row(7, 2, "-1") << "</guide>";
  // The downloaded file is already in place, so only the version, 2 against the announced 3, keeps
  // it from being chosen.
  PrefsSystem::Singleton().SetInt(DownloadManager::GuideVersionKey(), 2, true);
  EXPECT_EQ(GuideConfig::GuideConfigFile(), shipped) << "an older download";
  PrefsSystem::Singleton().SetInt(DownloadManager::GuideVersionKey(), 3, true);
  EXPECT_EQ(GuideConfig::GuideConfigFile(), DownloadManager::GuideFilePath());

  GuideConfig::Singleton().LoadConfig();
  EXPECT_TRUE(GuideConfig::Singleton().HasGuide(2));
  // With the file gone, a second read could not find key 2 there, so its presence after LoadConfig
  // shows that the table in memory was kept.
  std::filesystem::remove(DownloadManager::GuideFilePath());
  GuideConfig::Singleton().LoadConfig();
  EXPECT_TRUE(GuideConfig::Singleton().HasGuide(2)) << "read once per process";
  // The announcement lives in shared game data that the fixture does not reset, so it is withdrawn
  // here for the tests that follow.
  GameData::playerInfoData().PauseJsonUpdateFileDataList("[]");
}

}  // namespace
}  // namespace Client::test
