/*
 * Checks the path helpers in two ways: joins, file names and folder paths are compared as text,
 * while moves, copies, listings and deletes run on real files and are then checked on disk. Both
 * Client::PathUtils, here AppPaths, and the global ::PathUtils of the launch code are exercised,
 * and CombinePath must give the same text in both. Touch builds the small trees under the test
 * host's persistent folder. Within a test the calls build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/utils/LaunchPathUtils.h"
#include "core/utils/PathUtils.h"
#include "engine/testing/TestHost.h"

namespace fs = std::filesystem;
using AppPaths = Client::PathUtils;

namespace {

// The host must stay declared before root, because root's initializer already asks it for the
// persistent folder.
struct PathUtilsTest : ::testing::Test {
  engine::TestHost host;
  fs::path root = host.persistentDir() / "work";
  // Creates the parent folders first, since an ofstream does not make them. An existing file is
  // overwritten.
  void Touch(const fs::path& p, const std::string& content = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
};

TEST_F(PathUtilsTest, CombinePath) {
  // Backslashes count as slashes, and a join drops one slash on each side, no more: "a\", "\b\",
  // "\c" gives a/b/c, but "b//" before "c" keeps one of its own and gives b//c. An empty part
  // still brings its separator, so "a", "", "b" gives a//b. A single part gets a trailing slash,
  // and no parts give an empty string.
  struct Case {
    std::vector<std::string> parts;
    const char* joined;
  } cases[] = {{{}, ""},
               {{"a"}, "a/"},
               {{"a", "b"}, "a/b"},
               {{"a/", "/b/", "c"}, "a/b/c"},
               {{"a\\b", "c"}, "a/b/c"},
               {{"", "x"}, "/x"},
               {{"a", "b//", "c"}, "a/b//c"},
               {{"a\\", "\\b\\", "\\c"}, "a/b/c"},
               {{"/", "/", "/"}, "//"},
               {{"a", "", "b"}, "a//b"},
               {{"http://h/", "/cdn/", "v1", "file.xml"}, "http://h/cdn/v1/file.xml"}};
  for (const Case& c : cases) {
    EXPECT_EQ(AppPaths::CombinePath(c.parts), c.joined);
    EXPECT_EQ(::PathUtils::CombinePath(c.parts), c.joined);
  }
  EXPECT_EQ(AppPaths::CombinePath("a", "b", "c"), "a/b/c");
}

TEST_F(PathUtilsTest, FileNameOfPathOrUrl) {
  struct Case {
    const char* url;
    bool suffix;
    const char* name;
  } cases[] = {{"http://h/dir/pic.png", false, "pic"}, {"http://h/dir/pic.png", true, "pic.png"},
               {"pic.png", false, "pic.png"},          {"pic.png", true, "pic.png"},
               {"Kelmarks/UI/Toast.dat", false, "Toast"}, {"a\\b\\c.d.e", false, "c.d"},
               {"", true, ""},                          {"dir/", false, ""}};
  for (const Case& c : cases) EXPECT_EQ(AppPaths::GetFileNameFormURL(c.url, c.suffix), c.name) << c.url;
  EXPECT_EQ(AppPaths::GetBlueprintName("Kelmarks/UI/Main/UIMainHudWindow"), "UIMainHudWindow");
}

TEST_F(PathUtilsTest, FoldersComeFromTheEngine) {
  EXPECT_EQ(AppPaths::GameConfigWWWPath(), AppPaths::BaseDataPath() + "/Config");
  EXPECT_EQ(AppPaths::TempPath(), AppPaths::PersistentDataPath() + "/temp");
  EXPECT_EQ(::PathUtils::ArchivePath(), AppPaths::PersistentDataPath() + "/archive");
  EXPECT_FALSE(fs::exists(::PathUtils::ArchivePath()));  // the launch copy does not create it
  // This call leaves the folder on disk, so it has to come after the check that the folder is
  // absent.
  EXPECT_TRUE(fs::is_directory(AppPaths::ArchivePath()));
  // The name is appended without a slash, unlike "/Config" above, so the WWW path has to bring its
  // own ending.
  EXPECT_EQ(::PathUtils::MethodLibraryPath(), AppPaths::BaseDataWWWPath() + "RuntimeLibrary");
}

TEST_F(PathUtilsTest, MoveTakesSubFoldersAlong) {
  Touch(root / "src/a.txt", "a");
  Touch(root / "src/sub/b.txt", "b");
  Touch(root / "src/sub/deeper/c.txt", "c");
  AppPaths::DirectoryMove((root / "src").string(), (root / "dst").string());
  EXPECT_FALSE(fs::exists(root / "src"));
  EXPECT_TRUE(fs::exists(root / "dst/a.txt"));
  EXPECT_TRUE(fs::exists(root / "dst/sub/deeper/c.txt"));

  // into an existing folder: a clash stops the move and nothing left behind is deleted
  Touch(root / "src2/x.txt");
  Touch(root / "src2/sub/b.txt", "new");
  // dst/sub/b.txt is still there from the first move. The move is not rolled back: x.txt has
  // already gone over when sub/b.txt clashes, so each file ends up in exactly one of the two
  // trees.
  EXPECT_THROW(AppPaths::DirectoryMove((root / "src2").string(), (root / "dst").string()), std::exception);
  EXPECT_TRUE(fs::exists(root / "src2/sub/b.txt"));
  EXPECT_TRUE(fs::exists(root / "dst/x.txt"));
  // The clashing file in the target must keep its old "b" and not receive "new".
  std::ifstream kept(root / "dst/sub/b.txt");
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content, "b");
}

TEST_F(PathUtilsTest, CopyDeleteAndListings) {
  Touch(root / "c/a.txt");
  Touch(root / "c/a.txt.meta");
  Touch(root / "c/sub/b.txt");
  Touch(root / "c/sub/b.log");
  AppPaths::DirectoryCopy((root / "c").string(), (root / "copy").string());
  EXPECT_TRUE(fs::exists(root / "copy/a.txt"));
  EXPECT_FALSE(fs::exists(root / "copy/sub"));  // only the top-level files
  // The copy does not overwrite: a.txt is already in the target from the first call.
  EXPECT_THROW(AppPaths::DirectoryCopy((root / "c").string(), (root / "copy").string()), std::exception);

  // The pattern has to match the whole name, so a.txt.meta is left out. The file of the top folder
  // is listed before the one in sub, which the index below relies on.
  auto txt = AppPaths::GetFilesInDirectory((root / "c").string(), "*.txt", true);
  ASSERT_EQ(txt.size(), 2u);
  EXPECT_EQ(fs::path(txt[1]).filename(), "b.txt");
  EXPECT_EQ(AppPaths::GetFilesInDirectory((root / "c").string(), "", false).size(), 2u);
  // Results are joined per pattern without removing duplicates: "*.txt" finds a.txt and b.txt,
  // "b.*" finds b.txt and b.log, which makes 4 with b.txt counted twice.
  EXPECT_EQ(AppPaths::GetMultiFilesInDirectory((root / "c").string(), {"*.txt", "b.*"}, true).size(), 4u);
  EXPECT_TRUE(AppPaths::GetFilesInDirectory((root / "none").string(), "", true).empty());

  // A blank pattern deletes nothing, whereas the empty pattern in the listing above matches every
  // file.
  AppPaths::DeleteFilesInDirectory((root / "c").string(), "  ", true);
  EXPECT_TRUE(fs::exists(root / "c/a.txt"));
  AppPaths::DeleteFilesInDirectory((root / "c").string(), "*.log", true);
  EXPECT_FALSE(fs::exists(root / "c/sub/b.log"));

  // Without the recursive flag, a folder that still has content is refused.
  EXPECT_THROW(AppPaths::DirectoryDelete((root / "c").string(), false), std::exception);
  AppPaths::DirectoryDelete((root / "c").string(), true);
  EXPECT_FALSE(fs::exists(root / "c"));
  AppPaths::DirectoryDelete((root / "c").string(), true);  // nothing to do
  EXPECT_TRUE(AppPaths::IsDirectory((root / "copy").string()));
}

TEST_F(PathUtilsTest, RecursiveDeletesRemoveLinksAndLeaveWhatTheyNameAlone) {
  const fs::path outside = host.persistentDir() / "outside";
  Touch(outside / "keep.log");
  Touch(outside / "inner/keep.log");
  Touch(root / "d/own.log");
  fs::create_directories(root / "d/sub");
  // inner/keep.log matches "*.log" and can be reached through this link, so a recursive walk that
  // followed links would delete it.
  fs::create_directory_symlink(outside, root / "d/sub/folderLink");
  fs::create_symlink(outside / "keep.log", root / "d/fileLink.log");
  // The write bit is taken away so that a delete which changes permissions through the link shows
  // up in the later permission check.
  fs::permissions(outside / "keep.log", fs::perms::owner_write, fs::perm_options::remove);

  AppPaths::DeleteFilesInDirectory((root / "d").string(), "*.log", true);
  EXPECT_FALSE(fs::exists(root / "d/own.log"));
  // is_symlink looks at the link itself. fs::exists would follow it and report on the target
  // instead.
  EXPECT_FALSE(fs::is_symlink(root / "d/fileLink.log"));
  EXPECT_TRUE(fs::exists(outside / "keep.log"));
  EXPECT_TRUE(fs::exists(outside / "inner/keep.log"));

  AppPaths::DirectoryDelete((root / "d").string(), true);
  EXPECT_FALSE(fs::exists(root / "d"));
  EXPECT_TRUE(fs::exists(outside / "keep.log"));
  EXPECT_TRUE(fs::exists(outside / "inner/keep.log"));
  EXPECT_EQ(fs::status(outside / "keep.log").permissions() & fs::perms::owner_write, fs::perms::none);

  // A link named as the folder to delete: the link goes, the folder stays.
  fs::create_directory_symlink(outside, root / "link");
  ::PathUtils::DirectoryDelete((root / "link").string(), true);
  EXPECT_FALSE(fs::is_symlink(root / "link"));
  EXPECT_TRUE(fs::exists(outside / "inner/keep.log"));
  fs::permissions(outside / "keep.log", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(PathUtilsTest, RelativePath) {
  Touch(root / "a/b/file.txt");
  fs::create_directories(root / "a/c");
  // The first argument is taken as a folder: from a/c it goes up once to a and then down to
  // b/file.txt.
  EXPECT_EQ(AppPaths::MakeRelativePath((root / "a/c").string(), (root / "a/b/file.txt").string()), "../b/file.txt");
  EXPECT_EQ(AppPaths::MakeRelativePath((root / "a/b").string(), (root / "a/b/file.txt").string()), "file.txt");
  EXPECT_EQ(AppPaths::MakeRelativePath("", "x"), "");
}

}  // namespace
