// Pictures from URLs: the picture cache under "<persistent>/temp/<hash>", head
// pictures, the raw web tasks of the resource loader, and bodies from the
// network that are not usable pictures.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "ResourceTestSupport.h"
#include "core/utils/FileUtils.h"
#include "engine/device/CurlHttpTransport.h"
#include "engine/device/IHttpTransport.h"
#include "engine/ui/Image.h"
#include "resource/RTexture.h"
#include "resource/ResourceLoader.h"
#include "resource/StringHashCode.h"

namespace {

using Client::RTexture;

// A plain red picture. The tests tell the served pictures apart by their sizes.
std::vector<uint8_t> Png(int w, int h) {
  engine::Texture2D t(w, h, engine::Color(1, 0, 0, 1));
  return t.EncodeToPNG();
}

// Built from iterators, so zero bytes inside a picture do not cut the body short.
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// A PNG header that claims a picture of w x h pixels (no pixel data).
std::vector<uint8_t> PngHeaderClaiming(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Each number is written with its highest byte first: 100000 is 0x000186A0 and becomes 00 01 86
  // A0.
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
  for (uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);  // depth, colour type, ..., CRC
  return b;
}

// A loopback web server that runs on its own thread and counts requests per route. The handlers
// run off the test thread, so the counts are read and written only under m_.
class PictureServer {
 public:
  PictureServer() {
    // The handler keeps its own copy of the body, because it answers long after the constructor's
    // local pictures are gone.
    auto serve = [this](const std::string& path, int status, std::vector<uint8_t> body) {
      server_.Get(path, [this, path, status, body](const httplib::Request&, httplib::Response& res) {
        {
          std::lock_guard l(m_);
          ++hits_[path];
        }
        res.status = status;
        res.set_content(Text(body), "image/png");
      });
    };
    auto png = Png(6, 4);
    serve("/pic.png", 200, png);
    serve("/head.jpg", 200, Png(5, 5));
    serve("/other.png", 200, Png(3, 3));
    serve("/text", 200, std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
    // The first half of a valid file: it starts as a PNG, but the data stops early.
    serve("/truncated.png", 200, std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    // Only 33 bytes, yet they claim 10,000,000,000 pixels. A decoder that sized its buffer from
    // the header would ask for tens of gigabytes.
    serve("/huge.png", 200, PngHeaderClaiming(100000, 100000));
    serve("/empty.png", 200, {});
    serve("/missing.png", 404, {'n', 'o'});
    server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("got " + req.get_param_value("a"), "text/plain");
    });
    server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // Without a keep-alive time, an idle client connection does not hold up the shutdown in the
    // destructor.
    server_.set_keep_alive_timeout(0);
    // Takes any free port, so parallel test runs do not collide. It is bound before the thread
    // starts because url() needs the number.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The constructor returns only once the server reports that it is running, so the first
    // request of a test finds a listener.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PictureServer() {
    // Must come before the join: listen_after_bind returns only after a stop, and the join would
    // otherwise wait forever.
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Counts go by the registered route without the query, so "/pic.png?n=3" is counted under
  // "/pic.png". A route that was never asked for gives 0.
  int hits(const std::string& path) {
    std::lock_guard l(m_);
    return hits_[path];
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::map<std::string, int> hits_;
};

struct PictureCacheTest : ::testing::Test {
  engine::TestHost host;
  PictureServer server;
  engine::SceneBehaviour* task = nullptr;
  engine::Image* image = nullptr;
  int failed = 0, completed = 0;

  void SetUp() override {
    restest::FreshSingletons();
    // Real requests over loopback are wanted here, so the curl transport goes in after the
    // singletons are fresh and is taken out again in TearDown.
    engine::Http::Install(std::make_shared<engine::CurlHttpTransport>(2));
    task = &engine::SceneObject::Create("task").AddComponent<engine::SceneBehaviour>();
    image = &engine::SceneObject::Create("image").AddComponent<engine::Image>();
  }
  void TearDown() override {
    engine::Http::Install(nullptr);
    restest::FreshSingletons();
  }
  RTexture::Delegate OnFail() {
    return [this] { ++failed; };
  }
  RTexture::Delegate OnDone() {
    return [this] { ++completed; };
  }
  // Frames until pred holds, for up to 10 s of real time (the loopback server runs in real time).
  bool RealWait(const std::function<bool()>& pred) {
    // The limit uses the real clock, not the host's frames, because the server and the transfers
    // run on other threads. The short sleep between frames gives them time.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      host.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Counts both outcomes together and since the last reset of the counters, not since the previous
  // wait. A second load in the same test therefore waits for 2.
  bool Wait(int calls) {
    return RealWait([&] { return failed + completed >= calls; });
  }
  // Works out the cache path independently of RTexture, so the tests can compare CacheFileOf with
  // it.
  std::filesystem::path CacheOf(const std::string& url) const {
    return host.persistentDir() / "temp" / std::to_string(Client::StringHashCode(url));
  }
};

TEST_F(PictureCacheTest, UiPictureIsCachedAndTheSecondLoadReadsTheCache) {
  const std::string url = server.url("/pic.png");
  EXPECT_EQ(RTexture::CacheFileOf(url), CacheOf(url).string());
  RTexture::LoadFromUrl(url, image, task, OnFail(), OnDone());
  ASSERT_TRUE(Wait(1));
  EXPECT_EQ(completed, 1);
  ASSERT_TRUE(std::filesystem::exists(CacheOf(url)));
  auto* sprite = dynamic_cast<engine::Sprite*>(image->sprite());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect.width, 6);
  EXPECT_EQ(sprite->rect.height, 4);
  EXPECT_EQ(sprite->pivot.x, 0);
  EXPECT_EQ(sprite->pivot.y, 0);
  engine::Texture2D fromCache;
  // Reads the cache file back, so the check covers its content and not just its presence.
  ASSERT_TRUE(fromCache.LoadImage(*Client::FileUtils::ReadFileByBytesFromLocal(CacheOf(url).string())));
  EXPECT_EQ(fromCache.width(), 6);

  auto* second = &engine::SceneObject::Create("image2").AddComponent<engine::Image>();
  RTexture::LoadFromUrl(url, second, task, OnFail(), OnDone());
  ASSERT_TRUE(Wait(2));
  EXPECT_EQ(completed, 2);
  // Still one request after two loads, which proves that the second picture came from the disk.
  EXPECT_EQ(server.hits("/pic.png"), 1);
  EXPECT_NE(second->sprite(), nullptr);
}

TEST_F(PictureCacheTest, NothingStartsWithoutAUrlOrAHost) {
  RTexture::LoadFromUrl("", image, task, OnFail(), OnDone());
  RTexture::LoadFromUrl(server.url("/pic.png"), image, nullptr, OnFail(), OnDone());
  RTexture::LoadFromUrlOrByBytes("", image, task, OnFail(), OnDone());
  // There is no callback to wait for, so a wrongly started request gets some real time to reach
  // the server before the zeros are checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  host.Step(5);
  EXPECT_EQ(failed + completed, 0);
  EXPECT_EQ(server.hits("/pic.png"), 0);
}

TEST_F(PictureCacheTest, UnusableBodiesFailWithoutATextureOrACacheFile) {
  // In turn: text under an image type, a cut-off picture, a header with an enormous size, no bytes
  // at all, and a 404. Each must end in exactly one failure call.
  for (const char* path : {"/text", "/truncated.png", "/huge.png", "/empty.png", "/missing.png"}) {
    SCOPED_TRACE(path);
    failed = completed = 0;
    // Cleared for each path, so the error counted below belongs to this load and not to an earlier
    // one.
    host.log().Clear();
    const std::string url = server.url(path);
    RTexture::LoadFromUrl(url, image, task, OnFail(), OnDone());
    ASSERT_TRUE(Wait(1));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(CacheOf(url)));
    EXPECT_GE(host.log().Count(engine::LogType::Error), 1u);
  }
  // A broken cache file is dropped and the picture fetched again next time.
  const std::string url = server.url("/other.png");
  std::filesystem::create_directories(CacheOf(url).parent_path());
  Client::FileUtils::WriteAllText(CacheOf(url).string(), "garbage");
  failed = completed = 0;
  RTexture::LoadFromUrl(url, image, task, OnFail(), OnDone());
  ASSERT_TRUE(Wait(1));
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(std::filesystem::exists(CacheOf(url)));
  RTexture::LoadFromUrl(url, image, task, OnFail(), OnDone());
  ASSERT_TRUE(Wait(2));
  EXPECT_EQ(completed, 1);
  // The single request belongs to the second load. The first one failed on the cache file and did
  // not turn to the network in the same call.
  EXPECT_EQ(server.hits("/other.png"), 1);
}

TEST_F(PictureCacheTest, HeadPicturesGoToTheTableAndTheFirstSpriteStays) {
  auto& table = Client::GameData::playerInfoData();
  const std::string url = server.url("/head.jpg");
  const int32_t key = Client::StringHashCode(url);
  RTexture::LoadFromUrlOrByBytes(url, image, task, OnFail(), OnDone());
  ASSERT_TRUE(Wait(1));
  ASSERT_TRUE(table.IsHaveSave(key));
  // The pointer is kept to compare identity later: an equal pointer shows that the table still
  // holds this very sprite, not a new one of the same size.
  engine::Sprite* first = table.GetHeadImage(key);
  EXPECT_EQ(first->rect.width, 5);
  EXPECT_TRUE(std::filesystem::exists(CacheOf(url)));
  EXPECT_EQ(image->sprite(), nullptr);  // the image itself is not used

  // From the cache file: no request; the table keeps the first sprite.
  RTexture::LoadFromUrlOrByBytes(url, image, task, OnFail(), OnDone());
  ASSERT_TRUE(Wait(2));
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(server.hits("/head.jpg"), 1);
  EXPECT_EQ(table.GetHeadImage(key), first);

  // Not cached on disk but in the table: downloaded and decoded, table unchanged.
  std::filesystem::remove(CacheOf(url));
  // Runs the download routine directly, past the cache lookup, so the request count rises to 2.
  task->StartRoutine(RTexture::LoadHeadFromUrl(url, nullptr, OnFail(), OnDone()));
  ASSERT_TRUE(Wait(3));
  EXPECT_EQ(server.hits("/head.jpg"), 2);
  EXPECT_EQ(table.GetHeadImage(key), first);

  // The file does not exist. The count is checked without a wait, so the failure callback must run
  // inside this call.
  RTexture::LoadHeadFromBytes(url, (host.persistentDir() / "nothing").string(), nullptr, OnFail(), OnDone());
  EXPECT_EQ(failed, 1);
}

TEST_F(PictureCacheTest, NegativeHashesNameFilesWithAMinus) {
  std::string url;
  // Varies only the query until a hash comes out negative. The route ignores the query, so the
  // same picture is served whichever number is found.
  for (int i = 0; url.empty(); ++i) {
    std::string u = server.url("/pic.png?n=" + std::to_string(i));
    if (Client::StringHashCode(u) < 0) url = u;
  }
  RTexture::LoadFromUrl(url, image, task, OnFail(), OnDone());
  ASSERT_TRUE(Wait(1));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(CacheOf(url).filename().string().front(), '-');
  EXPECT_TRUE(std::filesystem::exists(CacheOf(url)));
}

TEST_F(PictureCacheTest, LoaderWebTasksCallBackOnlyOnSuccess) {
  std::vector<std::string> bodies;
  int sprites = 0;
  float ppu = 0;
  task->StartRoutine(Client::ResourceLoader::PostWebRequest(server.url("/form"), {{"a", "1"}},
                                                            [&](const std::string& b) { bodies.push_back(b); }));
  task->StartRoutine(Client::ResourceLoader::PostWebRequest(server.url("/fail"), {},
                                                            [&](const std::string& b) { bodies.push_back(b); }));
  // The sprite is handed over by ownership and dies when the callback returns, so its
  // pixelsPerUnit is copied out first.
  auto onSprite = [&](std::unique_ptr<engine::Sprite> s) {
    ++sprites;
    ppu = s->pixelsPerUnit;
  };
  task->StartRoutine(Client::ResourceLoader::TextureWebRequest(server.url("/pic.png"), onSprite));
  task->StartRoutine(Client::ResourceLoader::TextureWebRequest(server.url("/missing.png"), onSprite));
  task->StartRoutine(Client::ResourceLoader::TextureWebRequest(server.url("/text"), onSprite));
  // The failing tasks call nothing back, so the wait goes by the successes and by the hit on
  // "/text". The pause and frames that follow give a wrong callback time to appear before the
  // counts are checked.
  ASSERT_TRUE(RealWait([&] { return server.hits("/text") > 0 && sprites > 0 && !bodies.empty(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  host.Step(5);
  EXPECT_EQ(bodies, std::vector<std::string>{"got 1"});
  EXPECT_EQ(sprites, 1);
  EXPECT_EQ(ppu, 1);
}

}  // namespace
