// The request layer against the local test peer: how every kind of outcome
// ends (one callback, its code and state, the toast, the order of effects),
// the forms it sends, its workers, the indicator and the masking of logs.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "NetTestSupport.h"
#include "base/LogMask.h"
#include "config/data/DataManager.h"
#include "core/session/LoginSession.h"
#include "engine/device/Folders.h"

namespace Client::test {
namespace {

using Framework::HttpKitSettings;
using Framework::LogMask;
using Framework::NHRequest;
using Framework::NLoader;

// Sends small form requests through NLoader to the local peer and checks how each one ends.
// Recorded() hooks a callback that notes code, state and toast count, the test pumps until the
// callback has run and the worker has responded, and the result is compared with the expected
// outcome. Requests name "/test/echo", which arrives at the peer under this path with "/api" in
// front, so faults and journal lookups use the constant. NLoader::requests and the toast list
// outlive a single call, so checks compare with a count taken earlier. The last test needs no
// peer: it checks the masking of log text alone.
constexpr const char* kPath = "/api/test/echo";
// Bad answers (state 3) and dropped connections (state 4) share this text, so the state is what
// tells them apart.
const std::string kServerError = "请求失败，请稍后再试";

// A listening socket whose backlog is full: a connection to it is never made.
class StalledListener {
 public:
  // Nothing ever accepts on this socket, so connections stay in the queue and, once it is full, a
  // new attempt neither succeeds nor is refused. A closed port would be refused at once and could
  // not produce a connect time-out.
  StalledListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in a is still 0, so the system picks a free one. getsockname then writes it back
    // into a, which the fillers below use as their target.
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 0);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    for (int i = 0; i < 4; ++i) {  // fill the queue; later connection attempts go unanswered
      // Non-blocking, because a blocking connect would hang the constructor as soon as the queue
      // is full.
      int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
      // Kept so that the destructor can close them; the fillers stay open as long as the listener
      // is in use.
      fillers_.push_back(c);
    }
  }
  ~StalledListener() {
    for (int c : fillers_) close(c);
    close(fd_);
  }
  // A complete URL, which a request takes in place of a relative path, so the call goes to this
  // port and not to the peer.
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/test/echo"; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

class RequestLayerTest : public PeerFixture {
 protected:
  void SetUp() override {
    PeerFixture::SetUp();
    // A route that answers the fields it was sent.
    peer().router().Add(kPath, [](peer::ApiRequest& r) {
      // A name sent twice keeps its last value in this object. Tests on order or duplicates
      // therefore read the journal, not the answer.
      peer::Json fields = peer::Json::object();
      for (auto& [k, v] : r.fields) fields[k] = v;
      peer::Json keys = peer::Json::object();
      keys["data"] = fields;
      return peer::Answer(keys);
    });
    // The route itself answers at once; the delay comes from a fault that the test adds.
    peer().router().Add("/api/test/slow", [](peer::ApiRequest&) { return peer::Answer(); });
    // One second for each limit: a delay of 2500 ms is sure to run out, while the 400 ms used for
    // the slow route stays well within it. A delay meant to succeed must stay below 1000 ms.
    HttpKitSettings::requestTimeoutSeconds = 1;
    HttpKitSettings::connectTimeoutSeconds = 1;
  }
  // A window that was never created counts as not shown, so the check also holds before the first
  // request.
  bool IndicatorShown() const {
    auto* w = UIManager::GetWWindow(NHRequest::kIndicatorWindow);
    return w && w->sceneObject().activeInHierarchy();
  }
};

// The two flags silence different toasts: dealRecevieCode false drops the one for a refusal by
// code, onErrorShowMessageBox false the one for a failed transport. Neither changes the callback,
// its code or its state. connectTimeout sends the request to the stalled listener instead of the
// peer.
struct OutcomeCase {
  const char* name;
  const char* fault;  // a peer fault on the path, "" for none
  bool dealRecevieCode = true;
  bool onErrorShowMessageBox = true;
  int code;
  int state;
  std::vector<std::string> toasts;
  bool connectTimeout = false;
};

TEST_F(RequestLayerTest, EveryOutcomeEndsInExactlyOneCallbackBeforeItsToast) {
  // A refusal shows its msg, else the text known for the code, else the bare number, as with 4242.
  // A missing code counts as success, 99999. Code -1 means that no usable answer came; the state
  // then gives the reason: 3 for a bad status or envelope, 4 dropped, 6 not connected in time, 7
  // answered too late.
  const std::vector<OutcomeCase> cases = {
      {"success", "", true, true, 99999, 0, {}},
      {"refused with msg", "body:{\"code\":1001,\"msg\":\"余额不足\"}", true, true, 1001, 0, {"余额不足"}},
      {"refused, text of the code", "body:{\"code\":1001}", true, true, 1001, 0, {"未知错误"}},
      {"refused, bare code", "body:{\"code\":4242,\"msg\":\"\"}", true, true, 4242, 0, {"4242"}},
      {"refused silently", "body:{\"code\":1001,\"msg\":\"x\"}", false, true, 1001, 0, {}},
      {"no code key", "body:{\"msg\":\"\",\"data\":{}}", true, true, 99999, 0, {}},
      {"empty body", "body:", true, true, -1, 3, {kServerError}},
      {"not json", "body:not json", true, true, -1, 3, {kServerError}},
      {"array at the top", "body:[]", true, true, -1, 3, {kServerError}},
      {"fractional code", "body:{\"code\":1.5}", true, true, -1, 3, {kServerError}},
      {"numeric msg", "body:{\"code\":1001,\"msg\":5}", true, true, -1, 3, {kServerError}},
      {"status 500", "status:500", true, true, -1, 3, {kServerError}},
      {"dropped", "drop", true, true, -1, 4, {kServerError}},
      {"slow answer", "delay:2500", true, true, -1, 7, {"请求超时，请稍后再试"}},
      {"connect time-out", "", true, true, -1, 6, {"连接超时，请稍后再试"}, true},
      {"connect time-out, silent", "", true, false, -1, 6, {}, true},
  };
  // Declared outside the loop so that it outlives the requests of both connect rows.
  StalledListener stalled;
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    peer().faults().Clear();
    if (*c.fault) {
      // The pieces form one line such as "/api/test/echo=status:500x1", where x1 limits the fault
      // to one request. For the empty body the text is "body:x1", with nothing before the count.
      ASSERT_TRUE(peer().faults().AddSpec(std::string(kPath) + "=" + c.fault + "x1"));
    }
    const size_t toastsBefore = ToastTexts().size();
    CallRecord rec;
    auto req = Recorded(std::make_shared<FieldsReq>(c.connectTimeout ? stalled.url() : "/test/echo"), rec);
    req->dealRecevieCode = c.dealRecevieCode;
    req->onErrorShowMessageBox = c.onErrorShowMessageBox;
    NLoader::Send(req);
    // The callback comes before the toast, so waiting for it alone would end too early;
    // responded() marks the worker's end. Index 0 is enough because the calls go out one at a
    // time.
    ASSERT_TRUE(PumpUntil([&] { return rec.callbacks > 0 && NLoader::requests[0]->responded(); }, 8));
    // A few more steps give a second callback or a late toast the chance to appear before they are
    // counted.
    host().Step(3);
    EXPECT_EQ(rec.callbacks, 1);
    EXPECT_EQ(rec.code, c.code);
    EXPECT_EQ(rec.state, c.state);
    EXPECT_EQ(rec.toastsAtCallback, toastsBefore) << "the callback runs before the toast";
    std::vector<std::string> toasts = ToastTexts();
    // Cut off the toasts of earlier rows and compare the rest as a list, so a missing, doubled or
    // wrong toast fails alike.
    EXPECT_EQ(std::vector<std::string>(toasts.begin() + static_cast<long>(toastsBefore), toasts.end()), c.toasts);
    EXPECT_FALSE(IndicatorShown());
  }
  // The unreadable envelopes are logged with the start of the body.
  EXPECT_TRUE(host().log().Contains(engine::LogType::Exception, "body=not json"));
}

// The second call goes out on the connection the first one left open: it was
// connected long ago, so its slow answer is a request time-out, not a server
// never reached.
TEST_F(RequestLayerTest, ASlowAnswerOnAKeptConnectionIsARequestTimeOut) {
  CallRecord first;
  NLoader::Send(Recorded(std::make_shared<FieldsReq>("/test/echo"), first));
  ASSERT_TRUE(PumpUntil([&] { return first.callbacks > 0 && NLoader::requests[0]->responded(); }, 8));
  ASSERT_EQ(first.code, 99999);
  // Added only after the first call is done, since the single use would otherwise be spent on that
  // call.
  ASSERT_TRUE(peer().faults().AddSpec(std::string(kPath) + "=delay:2500x1"));
  const size_t toastsBefore = ToastTexts().size();
  CallRecord slow;
  NLoader::Send(Recorded(std::make_shared<FieldsReq>("/test/echo"), slow));
  ASSERT_TRUE(PumpUntil([&] { return slow.callbacks > 0 && NLoader::requests[0]->responded(); }, 8));
  host().Step(3);
  // State 6 here would mean that the time-out was judged as a connection never made.
  EXPECT_EQ(slow.state, 7);
  const std::vector<std::string> toasts = ToastTexts();
  EXPECT_EQ(std::vector<std::string>(toasts.begin() + static_cast<long>(toastsBefore), toasts.end()),
            std::vector<std::string>{"请求超时，请稍后再试"});
}

TEST_F(RequestLayerTest, WithoutNetworkToastComesFirstAndTheCallbackRunsInsideSend) {
  // Set before Send, which looks at the network first and ends the call without using a worker's
  // connection.
  engine::Reachability::set_internetReachability(engine::NetworkReachability::NotReachable);
  CallRecord rec;
  auto req = Recorded(std::make_shared<FieldsReq>("/test/echo"), rec);
  NLoader::Send(req);
  // Nothing is pumped between Send and these checks, which is what proves that the callback ran
  // inside Send.
  EXPECT_EQ(rec.callbacks, 1);
  EXPECT_EQ(rec.code, -1);
  EXPECT_EQ(rec.state, -1);
  // One toast is already up when the callback runs, the reverse of the order for requests that
  // were really sent.
  EXPECT_EQ(rec.toastsAtCallback, 1u);
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"网络不可用，请检查网络设置"});
  EXPECT_FALSE(IndicatorShown());
  EXPECT_TRUE(peer().journal().all().empty());
  // The early end must give the worker back; one left busy could not be used by the next call.
  EXPECT_EQ(NLoader::requests[0]->state(), Framework::NHttp::REQUEST_STATE::FREE);
}

TEST_F(RequestLayerTest, FormsCarryOwnThenDefaultFieldsAndAResendSendsTheSameBody) {
  DataManager::Singleton().Init();
  auto playerSetting = DataManager::Singleton().GetData<PlayerSetting>();
  // Without player data there is no token, so the first list of default fields must not contain
  // one.
  playerSetting->playerData.reset();
  // "b" stands before "a" to show that the fields keep the order they were given in and are not
  // sorted; the space in "x y" tests the encoding.
  auto req = std::make_shared<FieldsReq>("/test/echo", std::vector<std::pair<std::string, std::string>>{{"b", "2"}, {"a", "x y"}});
  int done = 0;
  req->SetCallBack([&](NHSender&) { ++done; });
  NLoader::Send(req);
  ASSERT_TRUE(PumpUntil([&] { return done == 1; }));
  // The same object goes out again. Its form has to be built afresh, or the fields of the first
  // send would appear twice.
  NLoader::Send(req);
  ASSERT_TRUE(PumpUntil([&] { return done == 2; }));
  auto seen = peer().journal().For(kPath);
  ASSERT_EQ(seen.size(), 2u);
  std::vector<std::string> names;
  for (auto& [k, v] : seen[0].fields) names.push_back(k);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "source", "version", "systemInfo", "platform", "channel"}));
  EXPECT_EQ(seen[0].First("a"), "x y");
  EXPECT_EQ(seen[0].First("platform"), "android");
  EXPECT_EQ(seen[0].body, seen[1].body) << "a re-send carries every field once";

  // With a stored token, "token" leads the default fields.
  playerSetting->playerData = std::make_shared<PlayerData>();
  LoginSession::Current().Clear();
  LoginSession::Current().SetToken("0123456789abcdef0123456789abcdef");
  DataManager::Singleton().SaveData<PlayerSetting>(true);
  auto withToken = std::make_shared<FieldsReq>("/test/echo", std::vector<std::pair<std::string, std::string>>{{"a", "1"}});
  withToken->SetCallBack([&](NHSender&) { ++done; });
  NLoader::Send(withToken);
  ASSERT_TRUE(PumpUntil([&] { return done == 3; }));
  seen = peer().journal().For(kPath);
  ASSERT_EQ(seen.size(), 3u);
  ASSERT_GE(seen[2].fields.size(), 2u);
  // Index 0 is the request's own "a", so index 1 is the first of the default fields.
  EXPECT_EQ(seen[2].fields[1].first, "token");
  EXPECT_EQ(seen[2].fields[1].second, "0123456789abcdef0123456789abcdef");

  // A JSON request carries only its own object.
  auto json = std::make_shared<FieldsReq>("/test/echo", std::vector<std::pair<std::string, std::string>>{{"a", "1"}},
                                          NHSender::kJsonContent);
  json->SetCallBack([&](NHSender&) { ++done; });
  NLoader::Send(json);
  ASSERT_TRUE(PumpUntil([&] { return done == 4; }));
  seen = peer().journal().For(kPath);
  EXPECT_EQ(seen[3].contentType, "json");
  // The token is still set at this point, yet the body holds neither it nor any other default
  // field.
  EXPECT_EQ(seen[3].body, "{\"a\":\"1\"}");
  playerSetting->playerData = std::make_shared<PlayerData>();  // the empty record a fresh start has
  // The session is shared between tests, so the token must not stay behind for the next one.
  LoginSession::Current().Clear();
}

TEST_F(RequestLayerTest, ParallelCallsUseOwnWorkersAndTheIndicatorGoesWithTheFirstAnswer) {
  // The count of 0 keeps the fault in force for both slow calls, where 1 would cover just the
  // first.
  peer().faults().Add({"/api/test/slow", "delay", "400", 0});
  int done = 0;
  auto make = [&](const char* api) {
    auto r = std::make_shared<FieldsReq>(api);
    r->SetCallBack([&](NHSender&) { ++done; });
    return r;
  };
  NLoader::Send(make("/test/echo"));
  NLoader::Send(make("/test/slow"));
  NLoader::Send(make("/test/slow"));
  EXPECT_EQ(NLoader::requests.size(), 3u);
  EXPECT_TRUE(IndicatorShown());
  // The echo call has no delay, so it is the first to end while both slow ones are still held back
  // for 400 ms.
  ASSERT_TRUE(PumpUntil([&] { return done == 1; }));
  EXPECT_FALSE(IndicatorShown()) << "one indicator for all: the first answer hides it";
  ASSERT_TRUE(PumpUntil([&] { return done == 3; }));
  // Other calls (a start scene's version check, when its types are
  // registered) may have taken workers of their own meanwhile: count from here.
  const size_t workers = NLoader::requests.size();
  // Sent without pumping in between, so the three need a worker each at the same time; an
  // unchanged count shows that free ones were taken.
  for (int i = 0; i < 3; ++i) NLoader::Send(make("/test/echo"));
  EXPECT_EQ(NLoader::requests.size(), workers) << "free workers are reused";
  ASSERT_TRUE(PumpUntil([&] { return done == 6; }));
}

TEST_F(RequestLayerTest, PasswordsAndTokensNeverReachALog) {
  const std::string password = "S3cret-Passw0rd";
  const std::string answerToken = "feedbeef0011223344556677";
  const std::string accessToken = "wx-access-998877665544";
  // The answer mixes two values that must be hidden with a numeric code that must stay readable,
  // so masking too much fails as well as masking too little.
  peer().faults().AddSpec(std::string(kPath) + "=body:{\"code\":99999,\"msg\":\"\",\"data\":{\"token\":\"" + answerToken +
                          "\",\"access_token\":\"" + accessToken + "\",\"code\":1234567}}x1");
  int done = 0;
  auto req = std::make_shared<FieldsReq>(
      "/test/echo", std::vector<std::pair<std::string, std::string>>{{"loginName", "kid"}, {"password", password}});
  req->SetCallBack([&](NHSender&) { ++done; });
  NLoader::Send(req);
  ASSERT_TRUE(PumpUntil([&] { return done == 1; }));
  // Anything that logs the answer's values later is masked too.
  LogManager::LogError("late line with " + answerToken);
  host().Step(2);

  // Gather the log in memory and the .log files on disk into one text, so a value that leaks into
  // either is found.
  std::string all = host().log().Dump();
  namespace fs = std::filesystem;
  for (auto& entry : fs::recursive_directory_iterator(host().persistentDir())) {
    if (entry.path().extension() != ".log") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    all += text.str();
  }
  // This check and the next one keep the search below meaningful: an empty log would contain no
  // secrets either.
  EXPECT_NE(all.find("api="), std::string::npos) << "the request and answer lines are written";
  EXPECT_NE(all.find("1234567"), std::string::npos) << "the answer's code stays readable";
  for (const std::string& secret : {password, answerToken, accessToken}) EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

TEST(LogMaskTest, MasksSecretKeysInJsonFormsAndQueries) {
  using K = LogMask::Kind;
  // Keys match whatever their case and also inside longer names, such as userToken, and at any
  // depth shown here. The number under code is left alone.
  EXPECT_EQ(LogMask::Mask("{\"Password\":\"p1\",\"n\":{\"userToken\":\"t\"},\"code\":5}", K::Answer),
            "{\"Password\":\"***\",\"n\":{\"userToken\":\"***\"},\"code\":5}");
  // The same key is treated differently by direction: in a request code can be a login code and is
  // hidden, in an answer it is the result and stays.
  EXPECT_EQ(LogMask::Mask("{\"code\":\"123456\"}", K::Request), "{\"code\":\"***\"}");
  // A value runs up to the next "&" or the end, so the fragment "#f" after the last one disappears
  // with it.
  EXPECT_EQ(LogMask::Mask("http://h/x?a=1&token=abc&openid=o#f", K::Request), "http://h/x?a=1&token=***&openid=***");
  // The encoded "&" in x%26y does not end the value, so nothing of the password is left behind.
  EXPECT_EQ(LogMask::Mask("loginName=kid&password=x%26y", K::Request), "loginName=kid&password=***");
  // Text cut off in the middle of a value has no closing quote; the rest is still masked and the
  // quote is added.
  EXPECT_EQ(LogMask::Mask("cut {\"wxToken\": \"abc", K::Answer), "cut {\"wxToken\": \"***\"");
  EXPECT_FALSE(LogMask::IsSecretKey("code", K::Answer));
  // Only the bare name code is exempt in answers; a longer name that ends in it is still secret.
  EXPECT_TRUE(LogMask::IsSecretKey("mobileCode", K::Answer));
  EXPECT_EQ(LogMask::Mask("{\"data\":{\"ticket\":\"gQH47zwAAAAAAAAA\",\"tourist\":\"visitor-123456\"}}", K::Answer),
            "{\"data\":{\"ticket\":\"***\",\"tourist\":\"***\"}}");
  EXPECT_EQ(LogMask::Mask("http://h/cgi-bin/showqrcode?ticket=gQH47zwAAAAAAAAA", K::Request),
            "http://h/cgi-bin/showqrcode?ticket=***");
}

}  // namespace
}  // namespace Client::test
