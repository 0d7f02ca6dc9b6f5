#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/Folders.h"
#include "engine/device/IHttpTransport.h"
#include "engine/device/IJavaBridge.h"
#include "engine/device/IPrefsStore.h"
#include "engine/fakes/FakeShareKit.h"
#include "engine/host/HeadlessHost.h"
#include "engine/kits/ShareKit.h"
#include "engine/kits/WebViewKit.h"
#include "engine/scene/Log.h"
#include "BuildPaths.h"

using namespace engine;

namespace {

struct LogLines {
  int id = Log::AddListener([this](const LogEntry& e) { lines.push_back(e.message); });
  ~LogLines() { Log::RemoveListener(id); }
  bool Has(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

HeadlessHostOptions LevelRunOptions() {
  HeadlessHostOptions o;
  o.dataDir = MIRVEX_DATA_DIR;
  o.persistPrefs = false;
  o.http = false;
  return o;
}

}  // namespace

// The client's host runs on the engine's own answers of a machine without kits: a
// stand-in installed before it (as a test host leaves one) is gone, shares are
// refused with "no share kit", no chat app or Android class is there, web pages fail,
// and a run that asks no server gets "offline" for every request.
TEST(HeadlessHost, RunsOnTheEnginesNoKitDefaults) {
  ShareKit::Install(std::make_shared<FakeShareKit>());
  HeadlessHost host(LevelRunOptions());
  LogLines log;

  ShareKit::Backend().ShareContent(1, SharePlatformType::WeChat, {});
  EXPECT_FALSE(ShareKit::Backend().IsClientValid(SharePlatformType::WeChat));
  EXPECT_FALSE(JavaBridge::Get().HasClass("com.mirvex.Bridge"));
  EXPECT_THROW(JavaBridge::Get().CallStatic("com.mirvex.Bridge", "hello", {}), JavaError);

  std::vector<WebViewEvent> events;
  const int listening = WebViewKit::Listen("page", [&events](const WebViewEvent& e) { events.push_back(e); });
  WebViewKit::Backend().Load("page", "https://example.org/");

  std::vector<HttpResponse> answers;
  HttpRequest request;
  request.url = "http://127.0.0.1:9/version";
  Http::Get().Send(request, [&answers](HttpResponse r) { answers.push_back(std::move(r)); });
  host.Step();
  WebViewKit::Unlisten(listening);

  EXPECT_TRUE(log.Has("no share kit"));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, WebViewEvent::Kind::PageFinished);
  EXPECT_EQ(events[0].status, 0);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].networkError);
  EXPECT_EQ(answers[0].error, "offline");
}

// A level run keeps nothing: preferences live in memory and no writable folder is made
// unless something asks for one (and then it goes with the host).
TEST(HeadlessHost, ARunThatKeepsNothingLeavesNoFolder) {
  std::filesystem::path made;
  {
    HeadlessHost host(LevelRunOptions());
    Prefs::Get().SetString("k", "v");
    EXPECT_EQ(Prefs::Get().GetString("k"), "v");
    made = Folders::persistentDataPath();
    EXPECT_TRUE(std::filesystem::is_directory(made));
  }
  EXPECT_FALSE(std::filesystem::exists(made));
}
