#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "core/utils/FileUtils.h"
#include "engine/testing/TestHost.h"

namespace {

// The URL fallback is a blocking fetch: it needs no frame of the engine.
TEST(FileUtilsHttpTest, UrlFallbackCompletesWithoutTheFrameLoop) {
  engine::TestHost host;
  httplib::Server server;
  server.Get("/Config/game.xml", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<gameconfig/>", "text/xml");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  std::string base = "http://127.0.0.1:" + std::to_string(port);
  EXPECT_EQ(Client::FileUtils::ReadAllText(base + "/Config/game.xml"), "<gameconfig/>");
  EXPECT_FALSE(Client::FileUtils::ReadFileByBytes(base + "/missing"));  // a 404 gives nothing
  server.stop();
  serving.join();
}

}  // namespace
