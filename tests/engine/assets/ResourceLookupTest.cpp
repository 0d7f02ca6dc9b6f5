#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Resources.h"
#include "engine/device/Folders.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A data folder whose folders the test ages: a folder left alone for a while is
// the one whose listing is kept, so every change below happens to a kept listing.
class ResourceLookupTest : public ::testing::Test {
 protected:
  ResourceLookupTest() : dir_(Folders::MakeTempDirectory("lookup")), host_(Options(dir_)) {}
  ~ResourceLookupTest() override { fs::remove_all(dir_); }
  static TestHostOptions Options(const fs::path& d) {
    TestHostOptions o;
    o.dataDir = d;
    return o;
  }
  void Write(const fs::path& rel, const std::string& text = "{}") {
    const fs::path p = dir_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // The folder's modification time an hour back, the same every time (its change time stays now).
  void Age(const fs::path& rel) { fs::last_write_time(dir_ / rel, old_); }
  std::string Found(const std::string& path, const std::vector<std::string>& extensions) {
    const auto file = Resources::FindFile(path, extensions);
    return file ? fs::path(*file).lexically_relative(dir_).string() : "(none)";
  }

  fs::path dir_;
  TestHost host_;
  const fs::file_time_type old_ = fs::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_F(ResourceLookupTest, AFolderIsSeenAsItIsNowAfterFilesComeGoOrChangeKind) {
  Write("Resources/Look/a.json");
  Write("Resources/Look/b.txt");
  Write("Look/b.json");     // the data root is looked at after Resources/
  Write("Look/only.json");  // and holds what Resources/ does not
  fs::create_directories(dir_ / "Resources/Look/folder.json");
  Age("Resources/Look");
  Age("Look");

  EXPECT_EQ("Resources/Look/a.json", Found("Look/a", {".txt", ".json"}));
  EXPECT_EQ("Resources/Look/b.txt", Found("Look/b", {".json", ".txt"}));
  EXPECT_EQ("Look/only.json", Found("Look/only", {".json"}));
  EXPECT_EQ("(none)", Found("Look/folder", {".json"}));  // a folder is no file
  EXPECT_EQ("(none)", Found("Look/c", {".json", ""}));
  EXPECT_EQ("(none)", Found("Gone/a", {".json"}));

  // A file removed, and the folder's modification time put back as it was: its change time still tells.
  fs::remove(dir_ / "Resources/Look/a.json");
  Age("Resources/Look");
  EXPECT_EQ("(none)", Found("Look/a", {".txt", ".json"}));
  EXPECT_EQ("Resources/Look/b.txt", Found("Look/b", {".json", ".txt"}));
  // A file added after the folder was looked at.
  Write("Resources/Look/c.json");
  EXPECT_EQ("Resources/Look/c.json", Found("Look/c", {".json"}));
  // A file that becomes a folder, and a folder that becomes a file.
  fs::remove(dir_ / "Resources/Look/c.json");
  fs::create_directories(dir_ / "Resources/Look/c.json");
  fs::remove(dir_ / "Resources/Look/folder.json");
  Write("Resources/Look/folder.json");
  Age("Resources/Look");
  EXPECT_EQ("(none)", Found("Look/c", {".json"}));
  EXPECT_EQ("Resources/Look/folder.json", Found("Look/folder", {".json"}));
  // A folder that comes into being after it was missing.
  Write("Resources/Gone/a.json");
  Age("Resources/Gone");
  EXPECT_EQ("Resources/Gone/a.json", Found("Gone/a", {".json"}));
}

TEST_F(ResourceLookupTest, ALinkIsFollowedEachTimeAndALoadSeesANewFile) {
  Write("Elsewhere/target.json", R"({"w": 1})");
  fs::create_directories(dir_ / "Resources/Links");
  fs::create_symlink("../../Elsewhere/target.json", dir_ / "Resources/Links/to.json");
  fs::create_symlink("../../Elsewhere", dir_ / "Resources/Links/folder.json");
  Age("Resources/Links");
  EXPECT_EQ("Resources/Links/to.json", Found("Links/to", {".json"}));
  EXPECT_EQ("(none)", Found("Links/folder", {".json"}));  // a link to a folder is no file
  // The link's target goes; the folder holding the link does not change.
  fs::remove(dir_ / "Elsewhere/target.json");
  EXPECT_EQ("(none)", Found("Links/to", {".json"}));

  // A text that was not there is read once it is.
  Write("Resources/Links/later.txt", "now");
  Age("Resources/Links");
  EXPECT_EQ(nullptr, Resources::Load<TextAsset>("Links/soon"));
  Write("Resources/Links/soon.txt", "here");
  auto* text = Resources::Load<TextAsset>("Links/soon");
  ASSERT_NE(nullptr, text);
  EXPECT_EQ("here", text->text());
}

}  // namespace
}  // namespace engine
