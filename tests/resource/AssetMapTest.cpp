// The asset map: lookups, groups by bundle-name prefix, the manifest writer
// and the "resourceinfo" reader's failures.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/testing/TestHost.h"
#include "resource/RAssetMap.h"
#include "BuildPaths.h"

namespace {

// Checks the singleton RAssetMap, which turns asset paths into bundle names and sorts bundles into
// groups, together with the loader that fills it from a JSON file. Entries come either from direct
// Add calls or from text that WriteFile stores in the host's own directory for RAssetMapLoader to
// read back. The loader writes into the same singleton that the fixture's map member refers to, so
// results are read from map straight after Deserialize. As the singleton outlives each test, it is
// cleared before and after. The host's log shows which failures are reported and which stay
// silent.
struct AssetMapTest : ::testing::Test {
  engine::TestHost host;
  // A reference to the shared instance, not a copy, so what the loader reads shows up here.
  RAssetMap& map = RAssetMap::Singleton();

  void SetUp() override { map.Clear(); }
  void TearDown() override { map.Clear(); }

  std::string WriteFile(const std::string& name, const std::string& text) {
    auto path = host.persistentDir() / name;
    // Binary mode writes the bytes unchanged on any platform. The temporary stream closes at the
    // end of the statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  void Add(const std::string& asset, const std::string& bundle) { map.AddAssetEntry(AssetMapEntry(asset, bundle)); }
};

TEST_F(AssetMapTest, PathLookupIsExactAndFirstEntryWins) {
  Add("Kelmarks/UI/Main/UIIDELoading", "bstatic_ui");
  Add("Kelmarks/UI/Main/Other", "bstatic_other");
  // Adding a known path again would move it to the new bundle, so the duplicate is put into a copy
  // of the data and handed over through Init.
  RAssetMapData data = map.assetMapData();
  data.assetEntryList.push_back(AssetMapEntry("Kelmarks/UI/Main/Other", "bdynamic_late"));  // a duplicate path
  map.Init(data);

  EXPECT_EQ(map.GetBundelName("Kelmarks/UI/Main/UIIDELoading"), "bstatic_ui");
  EXPECT_EQ(map.GetBundelName("Kelmarks/UI/Main/Other"), "bstatic_other");
  // Another case, a leading slash, a parent folder and an empty path are each a miss, and a miss
  // gives an empty name rather than an error.
  for (const char* miss : {"kelmarks/UI/Main/UIIDELoading", "/Kelmarks/UI/Main/UIIDELoading", "Kelmarks/UI/Main", ""})
    EXPECT_EQ(map.GetBundelName(miss), "") << miss;
}

TEST_F(AssetMapTest, GroupOfBundleNameByPrefix) {
  // The group name must be followed directly by "_". So "levelscene1_a" isn't taken for
  // levelscene, although it starts with that word. "anim_begin_1" shows that a group name may
  // contain "_" itself, so cutting at the first one would not work. Anything that doesn't match
  // falls back to shared.
  struct Case {
    const char* name;
    BundleType type;
  } cases[] = {
      {"shared_ui", BundleType::shared},          {"nothing_known", BundleType::shared},
      {"MAX_x", BundleType::MAX},                 {"start_a", BundleType::start},
      {"levelscene_a", BundleType::levelscene},   {"levelscene1_a", BundleType::levelscene1},
      {"levelaudio1_x", BundleType::levelaudio1}, {"levelaudio_x", BundleType::levelaudio},
      {"bstatic_a", BundleType::bstatic},         {"anim_begin_1", BundleType::anim_begin},
      {"gameaudio_x", BundleType::gameaudio},     {"bstatic", BundleType::shared},  // no "_" after the name
      {"Bstatic_a", BundleType::shared},          {"levelaudio1", BundleType::shared},
  };
  for (const auto& c : cases) EXPECT_EQ(AssetMapEntry::GetBundleType(c.name), c.type) << c.name;
}

TEST_F(AssetMapTest, GroupsListEachBundleOnceInFirstOccurrenceOrder) {
  Add("a/1", "bdynamic_b");
  Add("a/2", "bstatic_x");
  Add("a/3", "bdynamic_a");
  Add("a/4", "bdynamic_b");
  Add("a/5", "bdynamic_c");
  Add("a/6", "bdynamic_a");
  EXPECT_EQ(map.GetBundleByType(BundleType::bdynamic),
            (std::vector<std::string>{"bdynamic_b", "bdynamic_a", "bdynamic_c"}));
  EXPECT_EQ(map.GetAllBundleName(), (std::vector<std::string>{"bdynamic_b", "bstatic_x", "bdynamic_a", "bdynamic_c"}));
  EXPECT_TRUE(map.GetBundleByType(BundleType::model).empty());

  // A re-added path moves to its new bundle and group.
  Add("a/2", "model_m");
  EXPECT_EQ(map.GetBundelName("a/2"), "model_m");
  EXPECT_EQ(map.GetBundleByType(BundleType::model), (std::vector<std::string>{"model_m"}));
  // bstatic_x was known through a/2 alone, so moving that path leaves its old group empty.
  EXPECT_TRUE(map.GetBundleByType(BundleType::bstatic).empty());
}

TEST_F(AssetMapTest, ManifestEntriesKeepTheFirstListing) {
  // Each inner pair is a bundle name and the list of bundles it depends on.
  BundleBuildManifest first{{{"bstatic_a", {"shared_ui"}}, {"bdynamic_b", {}}}};
  BundleBuildManifest second{{{"bstatic_a", {"other"}}}};
  map.AddManiFestEntry(&first, "build/one");
  map.AddManiFestEntry(&second, "build/two");
  map.AddManiFestEntry(nullptr, "build/three");
  BundleBuildManifest empty;
  map.AddManiFestEntry(&empty, "build/four");

  // Both entries come from the first manifest. The second repeats a known bundle, and the null and
  // empty manifests add nothing.
  ASSERT_EQ(map.assetMapData().maniFestList.size(), 2u);
  EXPECT_EQ(map.GetBundleBuildPath("bstatic_a"), "build/one");
  ASSERT_NE(map.GetAllDependencies("bstatic_a"), nullptr);
  EXPECT_EQ(*map.GetAllDependencies("bstatic_a"), (std::vector<std::string>{"shared_ui"}));
  // A known bundle without dependencies gives an empty list, but an unknown one gives nullptr, so
  // callers must check before dereferencing.
  EXPECT_TRUE(map.GetAllDependencies("bdynamic_b")->empty());
  EXPECT_EQ(map.GetAllDependencies("unknown"), nullptr);
  EXPECT_EQ(map.GetBundleBuildPath("unknown"), "");
}

TEST_F(AssetMapTest, WriterAndReaderAgree) {
  BundleBuildManifest manifest{{{"bstatic_a", {"shared_ui", "shared_font"}}}};
  map.AddManiFestEntry(&manifest, "out/Android");
  Add("Kelmarks/Textures/ui_grade_A", "bstatic_a");
  map.SetMethodName("Mirvex");
  std::string text = map.ToString();
  auto json = engine::ParseJson(text);
  ASSERT_TRUE(json);
  std::vector<std::string> keys;
  for (auto& [k, v] : json->items()) keys.push_back(k);
  // The order of the top-level keys is checked too, not just their presence.
  EXPECT_EQ(keys, (std::vector<std::string>{"maniFestList", "assetEntryList", "methodName"}));
  // The group is stored as a number; bstatic is 1.
  EXPECT_EQ((*json)["assetEntryList"][0]["bundelType"], 1);

  std::string path = WriteFile("resourceinfo", text);
  // Clearing first makes sure that what is found below comes from the file and not from the
  // entries added above.
  map.Clear();
  RAssetMapLoader::Deserialize(path);
  EXPECT_EQ(map.GetBundelName("Kelmarks/Textures/ui_grade_A"), "bstatic_a");
  EXPECT_EQ(map.GetBundleBuildPath("bstatic_a"), "out/Android");
  EXPECT_EQ(map.assetMapData().methodName, "Mirvex");
  // Writing the reloaded map gives the same text again, so nothing was lost or reordered on the
  // way.
  EXPECT_EQ(map.ToString(), text);
}

TEST_F(AssetMapTest, StoredGroupWinsOverThePrefix) {
  // The name's prefix says bstatic, but the stored number 2 means bdynamic, and the number
  // decides.
  std::string path = WriteFile(
      "resourceinfo", R"({"assetEntryList":[{"bundleName":"bstatic_a","assetName":"x","bundelType":2}]})");
  RAssetMapLoader::Deserialize(path);
  EXPECT_EQ(map.GetBundleByType(BundleType::bdynamic), (std::vector<std::string>{"bstatic_a"}));
  EXPECT_TRUE(map.GetBundleByType(BundleType::bstatic).empty());
  EXPECT_TRUE(map.assetMapData().maniFestList.empty());  // missing key: default
}

TEST_F(AssetMapTest, BadFilesLeaveTheMapUsable) {
  // This entry and the saved text serve as a witness: a failed read must leave both as they are.
  Add("kept", "bstatic_kept");
  std::string before = map.ToString();

  RAssetMapLoader::Deserialize((host.persistentDir() / "missing").string());
  EXPECT_EQ(map.ToString(), before);
  RAssetMapLoader::Deserialize(WriteFile("empty", ""));
  EXPECT_EQ(map.ToString(), before);
  // A missing file and an empty one are quiet cases that log neither an error nor an exception.
  EXPECT_EQ(host.log().Count(engine::LogType::Error) + host.log().Count(engine::LogType::Exception), 0u);

  // The text breaks off inside an entry. The parse fails with a logged exception, and the map
  // isn't left half replaced.
  RAssetMapLoader::Deserialize(WriteFile("broken", R"({"assetEntryList": [ {"bundleName": )"));
  EXPECT_EQ(map.ToString(), before);
  EXPECT_GE(host.log().Count(engine::LogType::Exception), 1u) << host.log().Dump();

  // "null" is valid JSON but holds no data, so it takes another route: an error that names the
  // path, with the old map kept.
  std::string nullPath = WriteFile("null", "null");
  RAssetMapLoader::Deserialize(nullPath);
  EXPECT_TRUE(host.log().Contains("Deserialize resourceinfo Error! path is" + nullPath)) << host.log().Dump();
  EXPECT_EQ(map.GetBundelName("kept"), "bstatic_kept");

  // Wrongly typed members are skipped, the rest is read.
  RAssetMapLoader::Deserialize(WriteFile(
      "mistyped", R"({"assetEntryList":[{"bundleName":"bstatic_b","assetName":"y","bundelType":"one"}, 7],
                     "maniFestList": {"no": 1}, "methodName": 3})"));
  // The group "one" isn't a number, yet the entry itself is kept. The bare 7 is dropped, which
  // leaves one entry.
  EXPECT_EQ(map.GetBundelName("y"), "bstatic_b");
  // A successful read replaces the old contents instead of adding to them, so the earlier entry is
  // gone.
  EXPECT_EQ(map.GetBundelName("kept"), "");
  EXPECT_EQ(map.assetMapData().assetEntryList.size(), 1u);

  // A group number outside 32 bits keeps the default group, however large it is.
  for (const char* big : {"2147483648", "-2147483649", "9223372036854775808", "18446744073709551615"}) {
    // The values lie just outside the signed 32-bit range, one above the signed 64-bit maximum,
    // and at the unsigned 64-bit maximum. Plain narrowing would turn the last into -1 instead of
    // leaving the default.
    RAssetMapLoader::Deserialize(WriteFile(
        "big", std::string(R"({"assetEntryList":[{"bundleName":"b","assetName":"z","bundelType":)") + big + "}]}"));
    // The size is asserted first because the next line indexes the list, and it stays 1 as each
    // load replaces the one before.
    ASSERT_EQ(map.assetMapData().assetEntryList.size(), 1u) << big;
    EXPECT_EQ(map.assetMapData().assetEntryList[0].bundelType, BundleType::shared) << big;
  }
}

TEST_F(AssetMapTest, ShippedAssetMapReads) {
  RAssetMapLoader::Deserialize(std::string(MIRVEX_DATA_DIR) + "/Android/resourceinfo");
  // The shipped data can change, so these checks ask for non-empty groups and one known path
  // without fixing bundle names.
  EXPECT_FALSE(map.GetBundleByType(BundleType::bstatic).empty());
  EXPECT_FALSE(map.GetBundleByType(BundleType::shared).empty());
  EXPECT_NE(map.GetBundelName("Kelmarks/Textures/ui_grade_A"), "");
}

}  // namespace
