// The loader's download workers against the local test peer: merged picture
// jobs, file jobs, streamed files, error answers and no network.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "net/NHDownload.h"
#include "net/NLoader.h"
#include "peer/FilesModule.h"
#include "resource/ResourceManager.h"
#include "resource/StringHashCode.h"
#include "support/PeerFixture.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;
using Framework::NDownloadFileMessage;
using Framework::NDownloadTextureMessage;
using Framework::NLoader;
using Framework::ResourceManager;

// Reads in binary mode so contents compare byte for byte. A file that cannot be opened yields an
// empty string instead of an exception, so a missing file shows up as a failed comparison with the
// expected bytes.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Encodes a picture of one solid colour. Equal sizes are expected to give equal bytes, which lets
// a test call this again to check a saved file.
std::string Png(int w, int h) {
  engine::Texture2D t(w, h, engine::Color(1, 0, 0, 1));
  auto bytes = t.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

class DownloadWorkersTest : public PeerFixture {
 protected:
  // The base SetUp runs first because host() is used below. The resource cache is static, so it is
  // emptied before and after each test to keep reference counts and Count() independent of test
  // order. The folder is only named here, not created, so tests can check that it never appears.
  void SetUp() override {
    PeerFixture::SetUp();
    ResourceManager::Dispose();
    folder = (host().persistentDir() / "downloads").string();
  }
  void TearDown() override {
    ResourceManager::Dispose();
    PeerFixture::TearDown();
  }
  // Stores the bytes under the bare name and returns the matching URL. RequestsOf compares against
  // the same "/files/" path, so both must be given the same name.
  std::string Serve(const std::string& name, const std::string& bytes) {
    peer::PutFile(peer().db(), name, bytes);
    return peer().root() + "/files/" + name;
  }
  size_t RequestsOf(const std::string& name) {
    size_t n = 0;
    for (auto& r : peer::FileRequests(peer().db())) n += r.path == "/files/" + name;
    return n;
  }
  engine::RawImage* NewRawImage(const std::string& name) {
    return &engine::SceneObject::Create(name).AddComponent<engine::RawImage>();
  }
  std::string folder;
};

TEST_F(DownloadWorkersTest, TwoPictureJobsForOneUrlMakeOneRequestAndServeBoth) {
  const std::string url = Serve("pic.png", Png(3, 2));
  engine::RawImage* a = NewRawImage("a");
  engine::RawImage* b = NewRawImage("b");
  std::vector<std::pair<std::string, bool>> calls;
  auto first = NDownloadTextureMessage::Create();
  auto second = NDownloadTextureMessage::Create();
  // The callback compares the job it receives with the captured one, so handing the same job to
  // both callbacks would record "other". Capturing by reference also keeps the job from owning
  // itself through its own callback.
  first->Init(a, url, folder, [&](std::shared_ptr<NDownloadTextureMessage> j) {
    calls.emplace_back(j == first ? "first" : "other", j->succ);
  });
  second->Init(b, url, folder, [&](std::shared_ptr<NDownloadTextureMessage> j) {
    calls.emplace_back(j == second ? "second" : "other", j->succ);
  });
  // Both jobs are handed over before any pumping, so the second arrives while the first is still
  // unfinished.
  NLoader::DownLoadTexture(first);
  NLoader::DownLoadTexture(second);
  ASSERT_TRUE(PumpUntil([&] { return calls.size() == 2; }));
  // Extra steps give a surplus request or callback time to show up in the exact counts below.
  host().Step(2);
  EXPECT_EQ(RequestsOf("pic.png"), 1u);
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{{"first", true}, {"second", true}}));
  EXPECT_TRUE(first->succ);
  EXPECT_TRUE(second->succ);
  auto* shown = dynamic_cast<engine::Texture2D*>(a->texture());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width(), 3);
  // Pointer equality: both images share one texture object, not two equal copies.
  EXPECT_EQ(b->texture(), a->texture());
  // Cached under the local path with the downloader's use (the merged job asked before the entry was made).
  EXPECT_EQ(ResourceManager::ReferenceOf(first->localUrl), 1);
  EXPECT_EQ(ReadFile(first->localUrl), Png(3, 2));
}

TEST_F(DownloadWorkersTest, APictureJobWithoutLocalPathShowsThePictureAndWritesNothing) {
  const std::string url = Serve("pic.png", Png(2, 2));
  engine::RawImage* a = NewRawImage("a");
  auto job = NDownloadTextureMessage::Create();
  bool done = false;
  job->Init(a, url, folder, [&](std::shared_ptr<NDownloadTextureMessage>) { done = true; });
  // Cleared after Init, which receives the folder, so the job runs with an empty local path.
  job->localUrl.clear();
  NLoader::DownLoadTexture(job);
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_TRUE(job->succ);
  EXPECT_NE(a->texture(), nullptr);
  EXPECT_EQ(ResourceManager::Count(), 0u);
  // The message shows that caching was attempted with the empty path and refused, which is why the
  // count above stays zero.
  EXPECT_TRUE(host().log().Contains("ResourceManager Set : url is null or object is null."));
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(DownloadWorkersTest, ABodyThatIsNoPictureFailsTheJob) {
  const std::string url = Serve("fake.png", "<html>not a picture</html>");
  auto job = NDownloadTextureMessage::Create();
  bool done = false;
  job->Init(url, folder, [&](std::shared_ptr<NDownloadTextureMessage>) { done = true; });
  NLoader::DownLoadTexture(job);
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  // Success depends on the body decoding as a picture, not just on an answer arriving.
  EXPECT_FALSE(job->succ);
  EXPECT_FALSE(fs::exists(job->localUrl));
}

TEST_F(DownloadWorkersTest, FileJobsAreNeverMergedAndAStreamedFileAppearsOnlyWhenComplete) {
  std::string big(3u << 20, 'z');
  // Marks the start of each 4096-byte block with a letter: offset 0 gets 'a', 4096 gets 'b', and
  // offset 106496 (block 26) is 'a' again. A lost or swapped neighbouring block then breaks the
  // comparison, which a uniform fill would hide.
  for (size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>('a' + (i / 4096) % 26);
  const std::string url = Serve("big.bin", big);
  int done = 0;
  auto plain = NDownloadFileMessage::Create();
  // The two jobs share a URL and file name, so separate folders keep them from writing to the same
  // path.
  plain->Init(url, folder + "/plain", [&](std::shared_ptr<NDownloadFileMessage>) { ++done; });
  auto streamed = NDownloadFileMessage::Create();
  streamed->Init(url, folder + "/streamed", true, [&](std::shared_ptr<NDownloadFileMessage>) { ++done; });
  NLoader::DownloadFile(plain);
  NLoader::DownloadFile(streamed);
  std::vector<float> seen;
  bool fileEarly = false;
  // The wait condition doubles as a sampler: until both jobs end, each check stores a changed
  // progress value and notes whether the final file exists while progress is below 1.
  ASSERT_TRUE(PumpUntil([&] {
    if (done < 2) {
      if (seen.empty() || seen.back() != streamed->process) seen.push_back(streamed->process);
      if (streamed->process < 1 && fs::exists(streamed->localUrl)) fileEarly = true;
    }
    return done == 2;
  }));
  EXPECT_EQ(RequestsOf("big.bin"), 2u);
  EXPECT_TRUE(plain->succ);
  EXPECT_TRUE(streamed->succ);
  EXPECT_FALSE(fileEarly);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(streamed->process, 1.0f);
  EXPECT_EQ(ReadFile(plain->localUrl), big);
  EXPECT_EQ(ReadFile(streamed->localUrl), big);
  // The partial file must be gone once the complete one is in place.
  EXPECT_FALSE(fs::exists(Framework::NHDownloadFile::PartialPathOf(streamed->localUrl)));
}

TEST_F(DownloadWorkersTest, An404FailsWithTheWarningNoToastAndLeavesTheFileAlone) {
  fs::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // the job starts. The directory has to exist first because ofstream does not create it.
  std::ofstream(folder + "/gone.bin") << "old";
  auto job = NDownloadFileMessage::Create();
  int calls = 0;
  job->Init(peer().root() + "/files/gone.bin", folder, [&](std::shared_ptr<NDownloadFileMessage>) { ++calls; });
  NLoader::DownloadFile(job);
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  // The wait ends at the first callback; these steps would let a second one be counted.
  host().Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(job->succ);
  EXPECT_TRUE(host().log().Contains("Request finished Successfully, but the server sent an error. Status Code: 404-Not Found"));
  EXPECT_TRUE(ToastTexts().empty());
  EXPECT_EQ(ReadFile(folder + "/gone.bin"), "old");
}

TEST_F(DownloadWorkersTest, WithoutNetworkOrWithAFolderForAPathAJobFailsAtOnce) {
  auto noName = NDownloadFileMessage::Create();
  int calls = 0;
  // The URL ends in a slash, leaving no file name, so the local path is the folder itself. This
  // case runs while the network is still reachable, so its failure cannot come from the
  // reachability check.
  noName->Init(peer().root() + "/files/", folder, [&](std::shared_ptr<NDownloadFileMessage>) { ++calls; });
  NLoader::DownloadFile(noName);
  // Nothing has been pumped yet, so the callback must have run inside DownloadFile.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(noName->succ);

  engine::Reachability::set_internetReachability(engine::NetworkReachability::NotReachable);
  auto file = NDownloadFileMessage::Create();
  file->Init(peer().root() + "/files/a.bin", folder, [&](std::shared_ptr<NDownloadFileMessage>) { ++calls; });
  NLoader::DownloadFile(file);
  auto picture = NDownloadTextureMessage::Create();
  picture->Init(peer().root() + "/files/a.png", folder, [&](std::shared_ptr<NDownloadTextureMessage>) { ++calls; });
  NLoader::DownLoadTexture(picture);
  // One call from the nameless job plus one from each of the two offline jobs, again without
  // pumping.
  EXPECT_EQ(calls, 3);
  // Failing at once must not leave a worker occupied.
  for (auto& w : NLoader::requests) EXPECT_EQ(w->state(), Framework::NHttp::REQUEST_STATE::FREE);
  EXPECT_TRUE(peer::FileRequests(peer().db()).empty());
}

}  // namespace
}  // namespace Client::test
