// The desktop web view kit in a window on the private X server: the page drawn
// over the game at its view's rectangle, a click on the page's own button
// reported as a page message, typed text in the page's field, failed and
// refused loads, the back history, scripts, and pages of the data folder.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "../window/WindowFixture.h"
#include "engine/gtk/DesktopKits.h"
#include "engine/assets/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/kits/WebViewKit.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using Kind = WebViewEvent::Kind;

constexpr const char* kView = "page#1";
// The page's rectangle in screen pixels (origin at the lower left).
const Rect kFrame(40, 40, 400, 240);

class GtkWebViewKitTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    folder_ = fs::temp_directory_path() / ("mirvex-webview-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    gtk::DesktopKitsOptions options;
    options.fileChooser = false;
    options.web.dataFolder = folder_.string();
    kits_ = std::make_unique<gtk::DesktopKits>(host_->engine(), session_->input(), std::move(options));
    kit_ = kits_->webViews();
    ASSERT_NE(kit_, nullptr) << "WebKitGTK did not start";
    listener_ = WebViewKit::Listen(kView, [this](const WebViewEvent& e) { events_.push_back(e); });
    kit_->Create(kView, {});
    kit_->SetFrame(kView, kFrame);
    kit_->AddUrlScheme(kView, "hybird");
  }
  void TearDown() override {
    WebViewKit::Unlisten(listener_);
    kits_.reset();
    WindowTest::TearDown();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // Frames (with short real waits: the page's process runs on its own) until the event came.
  const WebViewEvent* Await(Kind kind, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      Frames(1);
      for (size_t i = seen_; i < events_.size(); ++i)
        if (events_[i].kind == kind) {
          seen_ = i + 1;
          return &events_[i];
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
  }
  void Wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  std::string Script(const std::string& script) {
    kit_->EvaluateScript(kView, script);
    const WebViewEvent* e = Await(Kind::ScriptResult);
    return e ? e->text : "<no answer>";
  }
  // A page point (CSS pixels from the page's top left) on the screen.
  static Vec2 OnScreen(float x, float y) { return {kFrame.x + x, kFrame.y + kFrame.height - y}; }
  void Click(Vec2 at) {
    PushMotion(at);
    PushButton(true, at);
    Frames(2);
    PushButton(false, at);
    Frames(2);
  }
  // The window's pixel at a screen point.
  std::array<uint8_t, 3> Pixel(Vec2 at) {
    const std::vector<uint8_t> px = window_->ReadPixels();
    const size_t i = (static_cast<size_t>(WinY(at)) * kWidth + static_cast<size_t>(WinX(at))) * 4;
    return {px.at(i), px.at(i + 1), px.at(i + 2)};
  }

  fs::path folder_;
  std::unique_ptr<gtk::DesktopKits> kits_;
  gtk::GtkWebViewKit* kit_ = nullptr;
  int listener_ = 0;
  std::vector<WebViewEvent> events_;
  size_t seen_ = 0;
};

// A picture one pixel high, as PNG bytes.
std::vector<uint8_t> PngOf(int width) { return Texture2D(width, 1, Color(0.5f, 0.5f, 0.5f, 1)).EncodeToPNG(); }

// A port nobody listens on: bound once, then closed.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

const char* kPage = R"(<!doctype html><html><body style="margin:0;background:#3366cc">
<button id="b" style="position:absolute;left:20px;top:20px;width:200px;height:80px;background:#ff8800;border:0;-webkit-appearance:none"
 onclick="location.href='hybird://method/ping?x=1&name=%E5%B0%8F'">ping</button>
<input id="t" style="position:absolute;left:20px;top:140px;width:300px;height:40px">
</body></html>)";

TEST_F(GtkWebViewKitTest, ThePageIsDrawnOverTheGameAndItsButtonSendsAPageMessage) {
  kit_->LoadHtml(kView, kPage, "http://127.0.0.1/");
  ASSERT_NE(Await(Kind::PageStarted), nullptr);
  const WebViewEvent* finished = Await(Kind::PageFinished);
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(finished->text, "");
  kit_->Show(kView, false, WebViewEdge::None, 0);
  ASSERT_NE(Await(Kind::ShowFinished), nullptr);
  // The page is painted in its process's time.
  for (int i = 0; i < 100 && Pixel(OnScreen(40, 30)) != std::array<uint8_t, 3>{0xff, 0x88, 0x00}; ++i) Wait(0.1);

  // The page's own colours at its places; the game's outside the view.
  const auto page = Pixel(OnScreen(380, 220)), button = Pixel(OnScreen(40, 30)), outside = Pixel({20, 20});
  EXPECT_EQ(page, (std::array<uint8_t, 3>{0x33, 0x66, 0xcc}));
  EXPECT_EQ(button, (std::array<uint8_t, 3>{0xff, 0x88, 0x00}));
  EXPECT_NE(outside, page);

  Click(OnScreen(120, 60));
  const WebViewEvent* message = Await(Kind::Message);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, "hybird://method/ping?x=1&name=%E5%B0%8F");
  EXPECT_EQ(kit_->CurrentUrl(kView), "http://127.0.0.1/") << "the message is not loaded";

  // Hidden, the page is not drawn and takes no clicks.
  kit_->Hide(kView, false, WebViewEdge::None, 0);
  Wait(0.2);
  EXPECT_NE(Pixel(OnScreen(380, 220)), page);
  Click(OnScreen(120, 60));
  Wait(0.3);
  EXPECT_EQ(Await(Kind::Message, 0.1), nullptr);
}

TEST_F(GtkWebViewKitTest, TextTypedIntoThePagesFieldArrivesAsTyped) {
  kit_->LoadHtml(kView, kPage, "http://127.0.0.1/");
  ASSERT_NE(Await(Kind::PageFinished), nullptr);
  kit_->Show(kView, false, WebViewEdge::None, 0);
  Wait(0.3);
  Click(OnScreen(100, 160));
  PushText("ab");
  Frames(1);
  PushText("小明");
  Frames(1);
  PushKey(true, SDLK_BACKSPACE);
  Frames(1);
  PushKey(false, SDLK_BACKSPACE);
  Frames(1);
  PushText("红");
  // The page's process takes the keys in its own time (a script may run before the last of them).
  std::string value;
  for (int i = 0; i < 50 && value != "ab小红"; ++i) {
    Wait(0.1);
    value = Script("document.getElementById('t').value");
  }
  EXPECT_EQ(value, "ab小红");

  // Escape is the back key: the view's while it takes it, else the game's.
  for (bool taken : {true, false}) {
    SCOPED_TRACE(taken ? "the view takes the back key" : "the game takes it");
    kit_->SetSwitch(kView, WebViewSwitch::BackButton, taken);
    PushKey(true, SDLK_ESCAPE);
    Frames(1);
    const bool gameSaw = Input::GetKeyDown(KeyCode::Escape);
    PushKey(false, SDLK_ESCAPE);
    const WebViewEvent* key = Await(Kind::KeyDown, taken ? 5 : 0.3);
    EXPECT_EQ(key != nullptr, taken);
    if (key) {
      EXPECT_EQ(key->text, "4");
    }
    EXPECT_EQ(gameSaw, !taken);
    Frames(2);
  }
}

TEST_F(GtkWebViewKitTest, LoadsFailOrAreRefusedAndTheHistoryGoesBack) {
  struct Case {
    std::string url;
    bool loads;
  };
  fs::create_directories(folder_ / "pages");
  std::ofstream(folder_ / "pages" / "own.html") << "<p>ours</p>";
  const Case cases[] = {
      {"data:text/html,<p>one</p>", true},
      {"file://" + (folder_ / "pages" / "own.html").string(), true},
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/nothing", false},  // nobody listens there
      {"file:///etc/hostname", false},                // outside the data folder
      {"file://" + (folder_ / "pages" / ".." / ".." / "x").string(), false},
      {"ftp://127.0.0.1/file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    kit_->Load(kView, c.url);
    const WebViewEvent* finished = Await(Kind::PageFinished);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->status != 0, c.loads) << finished->text;
    EXPECT_EQ(finished->text.empty(), c.loads) << finished->text;
  }

  // A file page loads pictures of the data folder, and none from elsewhere.
  const auto png = [](const fs::path& path, int width) {
    std::ofstream out(path, std::ios::binary);
    // A one-row grey picture of that width, as PNG bytes.
    const std::vector<uint8_t> bytes = PngOf(width);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  };
  const fs::path outside = fs::temp_directory_path() / ("mirvex-outside-" + std::to_string(getpid()) + ".png");
  png(folder_ / "pages" / "in.png", 3);
  png(outside, 5);
  std::ofstream(folder_ / "pages" / "pictures.html")
      << "<img id=in src='in.png'><img id=out src='file://" << outside.string() << "'>";
  kit_->Load(kView, "file://" + (folder_ / "pages" / "pictures.html").string());
  ASSERT_NE(Await(Kind::PageFinished), nullptr);
  EXPECT_EQ(Script("document.getElementById('in').naturalWidth + ',' + document.getElementById('out').naturalWidth"),
            "3,0");
  fs::remove(outside);

  kit_->Load(kView, "data:text/html,<p>two</p>");
  ASSERT_NE(Await(Kind::PageFinished), nullptr);
  EXPECT_EQ(Script("document.body.textContent"), "two");
  EXPECT_EQ(Script("6*7"), "42");
  ASSERT_TRUE(kit_->CanGoBack(kView));
  kit_->GoBack(kView);
  ASSERT_NE(Await(Kind::PageFinished), nullptr);
  EXPECT_EQ(Script("String(document.images.length)"), "2") << "the page of pictures again";
  EXPECT_TRUE(kit_->CanGoForward(kView));
}

// Pages over https: a certificate of an authority the system does not know is
// refused, unless that authority is the client's extra one (--ca-file).
TEST_F(GtkWebViewKitTest, TlsTakesTheSystemsAuthoritiesAndTheClientsExtraOne) {
  const fs::path dir = folder_ / "tls";
  fs::create_directories(dir);
  const std::string d = dir.string();
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
  const std::string script =
      "cd '" + d + "' && openssl req -x509" + ec + "-keyout ca.key -out ca.pem -days 2 -subj /CN=MirvexTestCA" +
      " && openssl req" + ec + "-keyout srv.key -out srv.csr -subj /CN=127.0.0.1" +
      " && printf 'subjectAltName=IP:127.0.0.1\\n' > ext.cnf" +
      " && openssl x509 -req -in srv.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out srv.pem -days 2"
      " -extfile ext.cnf";
  ASSERT_EQ(std::system((script + " >/dev/null 2>&1").c_str()), 0);
  httplib::SSLServer server((dir / "srv.pem").c_str(), (dir / "srv.key").c_str());
  server.Get("/page", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<p>secure</p>", "text/html");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/page";

  kit_->Load(kView, url);
  const WebViewEvent* refused = Await(Kind::PageFinished);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->status, 0);
  EXPECT_FALSE(refused->text.empty());

  // The same page with the client's authority.
  WebViewKit::Unlisten(listener_);
  kits_.reset();
  gtk::DesktopKitsOptions options;
  options.fileChooser = false;
  options.web.dataFolder = (folder_ / "trusting").string();
  options.web.extraCaFile = (dir / "ca.pem").string();
  kits_ = std::make_unique<gtk::DesktopKits>(host_->engine(), session_->input(), std::move(options));
  kit_ = kits_->webViews();
  ASSERT_NE(kit_, nullptr);
  listener_ = WebViewKit::Listen(kView, [this](const WebViewEvent& e) { events_.push_back(e); });
  kit_->Create(kView, {});
  kit_->SetFrame(kView, kFrame);
  seen_ = events_.size();
  kit_->Load(kView, url);
  const WebViewEvent* taken = Await(Kind::PageFinished);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->status, 200) << taken->text;
  EXPECT_EQ(Script("document.body.textContent"), "secure");

  server.stop();
  serving.join();
}

}  // namespace
}  // namespace engine::test
