/*
 * Runs web requests through the curl transport against an HTTP server in this process, and through
 * the test host's scripted transport without a network. A test sends a request, steps the host's
 * frames until the answer has been taken in, and then reads the result from the request object.
 * Tests that need real sockets start the server and install curl first; the others use what the
 * host provides. Server and transport work on threads of their own, so waiting is done in real
 * time with a limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/device/CurlHttpTransport.h"
#include "engine/device/IHttpTransport.h"
#include "engine/device/WebRequest.h"
#include "engine/fakes/FakeHttp.h"
#include "engine/testing/TestHost.h"

namespace engine {
namespace {

// A loopback server on a free port of 127.0.0.1.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Test", "yes");
      res.set_content("hi there", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Longer than the one second allowed in the timeout test, so that the client has to give up
      // first.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    // Joins content type and body with a bar, so that one comparison checks both.
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server_.set_keep_alive_timeout(0);  // lets stop() return at once
    // Bound before the thread starts, so port_ is settled before url() can be called. The
    // constructor then waits until the server runs, and tests can connect at once.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // stop() makes the listening call return, which lets the join finish. Destroying a thread that
    // is still joinable would end the process.
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Binding with port zero lets the system choose a free port. The number is read back before the
// socket is closed; after that nothing listens there and a connection is refused.
int UnusedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

class WebRequestTest : public ::testing::Test {
 protected:
  // Runs frames until the request is done or `seconds` of real time pass.
  bool Pump(const WebRequest& req, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!req.isDone() && std::chrono::steady_clock::now() < end) {
      // The frame takes in finished answers, and the short sleep after it leaves the other threads
      // time to work.
      host_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return req.isDone();
  }
  void UseCurl() { Http::Install(std::make_shared<CurlHttpTransport>(2)); }
  TestHost host_;
};

struct Fetcher : SceneBehaviour {
  // A member and not a local of the routine, so that the test can poll it while the routine is
  // suspended. The empty request only fills the place until Fetch runs.
  WebRequest req = WebRequest::Get("");
  bool finished = false;
  std::thread::id completedOn;
  // Taken by value, so the text lives in the coroutine's frame; the caller passes a temporary that
  // ends with its statement.
  Routine Fetch(std::string url) {
    req = WebRequest::Get(url);
    co_await req.Send();
    finished = true;
    completedOn = std::this_thread::get_id();
  }
};

// Addresses and forms escape every byte but the unreserved ones, in capitals;
// a byte over 127 is escaped whatever the locale says of it.
TEST(UrlEscapeTest, EscapesAllButTheUnreservedCharacters) {
  // The last case gives its length, 5, because a plain literal would end at the zero byte. The
  // character U+5B66 is three bytes in UTF-8 and so becomes three escapes.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b&c=d?e/f+g%", "a%20b%26c%3Dd%3Fe%2Ff%2Bg%25"},
      {"\u5b66", "%E5%AD%A6"},
      {std::string("a\0b\n\xff", 5), "a%00b%0A%FF"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(UrlEscape(text), escaped) << text;
  // Names and values are escaped before joining, so the & inside "v&1" becomes %26 and cannot be
  // taken for a separator. An empty value keeps its equals sign.
  EXPECT_EQ(EncodeForm({{"k y", "v&1"}, {"t", ""}}), "k%20y=v%261&t=");
}

TEST_F(WebRequestTest, LoopbackAnswersStatusHeadersAndBodyOnTheMainThread) {
  LoopbackServer server;
  UseCurl();
  auto& fetcher = SceneObject::Create("Fetcher").AddComponent<Fetcher>();
  fetcher.StartRoutine(fetcher.Fetch(server.url("/hello")));
  ASSERT_TRUE(Pump(fetcher.req));
  // One more frame, as the request can be done before the routine awaiting it has resumed.
  host_.Step();
  EXPECT_TRUE(fetcher.finished) << "the awaiting routine resumed";
  EXPECT_EQ(std::this_thread::get_id(), fetcher.completedOn);
  EXPECT_FALSE(fetcher.req.isNetworkError());
  EXPECT_FALSE(fetcher.req.isHttpError());
  EXPECT_EQ(200, fetcher.req.responseCode());
  // The server sent "X-Test"; header names are matched without regard to case.
  EXPECT_EQ("yes", fetcher.req.GetResponseHeader("x-test"));
  EXPECT_EQ("hi there", fetcher.req.text());

  auto form = WebRequest::Post(server.url("/echo"), {{"name", "a b"}, {"token", "x&y"}});
  form.Send();
  ASSERT_TRUE(Pump(form));
  EXPECT_EQ("application/x-www-form-urlencoded|name=a%20b&token=x%26y", form.text());
  auto json = WebRequest::PostJson(server.url("/echo"), R"({"k":1})");
  json.Send();
  ASSERT_TRUE(Pump(json));
  EXPECT_EQ(R"(application/json|{"k":1})", json.text());
}

TEST_F(WebRequestTest, RefusedIsANetworkErrorAnd404IsAnHttpError) {
  LoopbackServer server;
  UseCurl();
  auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/x");
  auto missing = WebRequest::Get(server.url("/missing"));
  refused.Send();
  missing.Send();
  ASSERT_TRUE(Pump(refused));
  ASSERT_TRUE(Pump(missing));
  EXPECT_TRUE(refused.isNetworkError());
  EXPECT_FALSE(refused.isHttpError());
  EXPECT_FALSE(refused.error().empty());
  // No answer came, so there is no status to report, whereas the 404 below has both its status and
  // its body.
  EXPECT_EQ(0, refused.responseCode());
  EXPECT_FALSE(missing.isNetworkError());
  EXPECT_TRUE(missing.isHttpError());
  EXPECT_EQ(404, missing.responseCode());
  EXPECT_EQ("no such page", missing.text());
}

TEST_F(WebRequestTest, TimeOutIsHonoured) {
  LoopbackServer server;
  UseCurl();
  auto slow = WebRequest::Get(server.url("/slow"));
  slow.set_timeout(1);
  auto start = std::chrono::steady_clock::now();
  slow.Send();
  ASSERT_TRUE(Pump(slow, 5));
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(slow.isNetworkError());
  EXPECT_EQ("Request timeout", slow.error());
  // The limit lies between the timeout of 1 s and the server's answer at 1.5 s, so waiting for the
  // answer would fail here.
  EXPECT_LT(took, 1.45) << "gave up before the server answered";
}

// A request in flight does not keep its transport: the transport let go ends
// there, on the thread that lets it go, and never on one of its own workers
// (a worker that joins itself aborts the process).
TEST_F(WebRequestTest, ARequestInFlightDoesNotKeepItsTransport) {
  LoopbackServer server;
  auto transport = std::make_shared<CurlHttpTransport>(2);
  std::weak_ptr<CurlHttpTransport> watch = transport;
  // Moved, not copied: a shared pointer left in this test would keep the transport alive, and the
  // weak one would not expire.
  Http::Install(std::move(transport));
  auto slow = WebRequest::Get(server.url("/slow"));
  auto queued = WebRequest::Get(server.url("/hello"));
  slow.Send();
  queued.Send();
  Http::Install(nullptr);
  EXPECT_TRUE(watch.expired());
  host_.Step();
  // Aborting has to work with the transport already gone, and still ends the request as a network
  // error.
  slow.Abort();
  EXPECT_TRUE(slow.isNetworkError());
  EXPECT_EQ("Request aborted", slow.error());
}

TEST_F(WebRequestTest, FileUrlsAndTheBlockingLocalRead) {
  std::string path = (host_.persistentDir() / "a b.txt").string();
  { std::ofstream(path) << "local text"; }
  auto req = WebRequest::Get("file://" + path);
  req.Send();
  // Even a local file is not done within Send; its result arrives with the next frame.
  EXPECT_FALSE(req.isDone());
  host_.Step();
  EXPECT_EQ("local text", req.text());
  // The request above used the plain space, while this address has it as %20, so the blocking read
  // must decode the path. The replacement works on a copy.
  auto bytes = WebRequest::ReadLocal("file://" + std::string(path).replace(path.find(' '), 1, "%20"));
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(10u, bytes->size());
  auto missing = WebRequest::Get("file:///no/such/file");
  missing.Send();
  host_.Step();
  EXPECT_TRUE(missing.isNetworkError());
}

TEST_F(WebRequestTest, FakeHttpRecordsAndAnswersFromScript) {
  host_.http().Reply("https://api.example.com/", 200, R"({"code":99999})");
  // This address also begins with the one scripted above, yet it must get 503 and not the general
  // answer. "/login" matches only the general one.
  host_.http().Reply("https://api.example.com/busy", 503, "");
  auto ok = WebRequest::PostJson("https://api.example.com/login", "{}");
  auto busy = WebRequest::Get("https://api.example.com/busy");
  auto other = WebRequest::Get("https://elsewhere.example.com/");
  ok.Send();
  busy.Send();
  other.Send();
  host_.Step();
  EXPECT_EQ(R"({"code":99999})", ok.text());
  EXPECT_TRUE(busy.isHttpError());
  EXPECT_TRUE(other.isNetworkError());
  ASSERT_EQ(3u, host_.http().requests().size());
  EXPECT_EQ("POST", host_.http().requests()[0].method);

  // The address below has a scripted answer, so only the hold keeps it open through three frames.
  // Abort then ends it without another step.
  host_.http().set_hold(true);
  auto held = WebRequest::Get("https://api.example.com/x");
  held.Send();
  host_.Step(3);
  EXPECT_FALSE(held.isDone());
  held.Abort();
  EXPECT_TRUE(held.isNetworkError());
  EXPECT_EQ("Request aborted", held.error());
}

}  // namespace
}  // namespace engine
