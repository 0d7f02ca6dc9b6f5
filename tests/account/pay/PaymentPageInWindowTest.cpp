// The payment page in a window on the private X server, as a child meets it:
// the course bought through the peer's own payment page in the desktop web
// view, played with mouse events on the page's buttons and the client's; a
// page that does not load; commands of a page of another origin.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "account/pay/PayIntegration.h"
#include "account/pay/UICoursePayPanel.h"
#include "account/pay/UICoursePaySuccPanel.h"
#include "account/pay/WebViewPanel.h"
#include "account/rewards/RewardsFixture.h"
#include "config/GameConfig.h"
#include "config/TextConfig.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/RewardMessages.h"
#include "peer/AccountStore.h"
#include "platform/web/PluginWebView.h"
#include "support/DesktopWindow.h"
#include "support/VirtualDisplay.h"
#include "ui/DialogBox.h"

namespace Client::test {
namespace {

namespace fs = std::filesystem;
const std::string kCard = "UIWindowRoot/UICoursePayPanel/BG/";

// A port nobody listens on: bound once, then closed.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  // Zeroing the address leaves the port at 0, which asks the system to pick a free one.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // The chosen port is known only after the bind, so it is read back from the socket.
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  // Once the socket is closed, a connection to this loopback port is refused at once, so the page
  // fails without waiting for a timeout.
  close(s);
  return ntohs(a.sin_port);
}

// The fixture adds a real desktop window and web view to the rewards fixture's host and peer.
// Tests act through mouse clicks and then check the client's windows, the peer's database and the
// requests sent.
class PaymentPageInWindowTest : public RewardsFixture {
 protected:
  void SetUp() override {
    auto& display = mirvex::test::VirtualDisplay::Get();
    // GTEST_SKIP returns from SetUp, so without a display neither the host nor the window is
    // started.
    if (!display.ready()) GTEST_SKIP() << display.reason();
    RewardsFixture::SetUp();
    GameConfig::Singleton().set_CertificateName("public_key.der");
    accountId = LogIn();
    // The course offer is shared static data. It is cleared here and in TearDown, so an offer
    // fetched by one test does not reach the next.
    GameData::playerInfoData().set_buyCourseRsp(nullptr);
    folder_ = fs::temp_directory_path() / ("mirvex-paywindow-" + std::to_string(getpid()));
    desk = std::make_unique<mirvex::test::DesktopWindow>(host().engine(), folder_);
    ASSERT_NE(desk->web(), nullptr) << "WebKitGTK did not start";
  }
  void TearDown() override {
    // The desktop window was built on the host's engine and has to go before the base fixture
    // takes the host down.
    desk.reset();
    GameData::playerInfoData().set_buyCourseRsp(nullptr);
    RewardsFixture::TearDown();
    // With an error code remove_all does not throw, so a leftover file cannot fail the test during
    // cleanup.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  bool Until(const std::function<bool()>& pred, double seconds = 60) { return desk->Until(pred, seconds); }
  void Click(engine::Vec2 at) { desk->Click(at); }
  void ClickObject(engine::Transform* t) { ASSERT_TRUE(desk->Click(t)); }

  // The view is looked up afresh on every call and is null once the window is gone, so no caller
  // keeps a pointer to a closed page.
  PluginWebView* PayView() {
    WebViewPanel* w = Window<WebViewPanel>(WebViewPanel::kPath);
    return w ? w->webView() : nullptr;
  }
  bool PageShown() { return PayView() && desk->Shown(PayView()->viewName()); }
  // A script's answer in the payment page.
  std::string Evaluate(const std::string& script) {
    PluginWebView* v = PayView();
    if (!v) return {};
    std::string answer;
    // A separate flag marks the arrival, because an empty string is a possible answer.
    bool came = false;
    // The handler is kept in a variable so that the very same one can be taken off again.
    auto take = PluginWebView::EvalJavaScriptFinishedDelegate::Handler(
        [&](PluginWebView*, const std::string& result) { answer = result, came = true; });
    // Subscribing comes before the script is sent, so an answer cannot slip past the handler.
    v->OnEvalJavaScriptFinished += take;
    v->EvaluatingJavaScript(script);
    Until([&] { return came; }, 20);
    // The handler refers to local variables, so it must be removed even when the wait ran out. In
    // that case the answer stays empty.
    v->OnEvalJavaScriptFinished -= take;
    return answer;
  }
  // The element's place is found by a script run through Evaluate, and the click is then a mouse
  // event at that point, not a click made in script. A failed ASSERT leaves only this helper, not
  // the test that called it.
  void ClickOnPage(const std::string& id) {
    std::optional<engine::Vec2> at =
        desk->OnPage(PayView()->viewName(), id, [this](const std::string& js) { return Evaluate(js); });
    ASSERT_TRUE(at) << "no element " << id << " on the page";
    Click(*at);
  }

  // The answer is stored in the player data. This runs before the pay panel is opened, so the
  // offer is already there when the buy button is clicked.
  void FetchOffer() {
    peer().db().SetSetting("course.offer", "{}");
    catalogue::SendRequest(std::make_shared<BuyCourseReq>(), [](BuyCourseRsp& rsp) {
      GameData::playerInfoData().set_buyCourseRsp(catalogue::Keep(rsp));
    });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(GameData::playerInfoData().buyCourseRsp());
  }
  // The text is compared with the purchase question, so a different dialog, such as an error
  // message, does not count as the expected one.
  static bool DialogUp() {
    DialogBox* box = DialogBox::Singleton();
    return box && box->sceneObject().activeInHierarchy() && box->dialogData &&
           box->dialogData->m_sText == TextConfig::GetDialog(DIALOG_TYPE::BUYTIPS)->content;
  }
  // Dark pixels (text) and pixels of the page's button colour inside the page's rectangle.
  std::pair<int, int> TextAndButtonPixels(const std::vector<uint8_t>& px) {
    constexpr int kWidth = mirvex::test::DesktopWindow::kWidth, kHeight = mirvex::test::DesktopWindow::kHeight;
    const engine::Rect r = desk->web()->ScreenRect(PayView()->viewName());
    int dark = 0, blue = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        // Rectangle coordinates count rows from the bottom and the pixel buffer from the top, so y
        // = 0 reads row kHeight - 1. A pixel takes four bytes, and the first three are compared.
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
        if (px[i] < 80 && px[i + 1] < 80 && px[i + 2] < 80) ++dark;
        // The match is exact, so blended pixels along the button's edge are not counted.
        if (px[i] == 0x1f && px[i + 1] == 0x6f && px[i + 2] == 0xd1) ++blue;
      }
    return {dark, blue};
  }

  int64_t accountId = 0;
  std::unique_ptr<mirvex::test::DesktopWindow> desk;
  fs::path folder_;
};

TEST_F(PaymentPageInWindowTest, TheCourseIsBoughtOnThePeersPaymentPage) {
  FetchOffer();
  ASSERT_NE(UIManager::ShowWindow(UICoursePayPanel::kPath), nullptr);
  desk->Wait(0.3);
  Click(host().ScreenPointOf(kCard + "buyBtn"));
  ASSERT_TRUE(Until(DialogUp, 10));
  desk->Wait(1.0);  // the dialog's show animation
  ClickObject(DialogBox::Singleton()->transform().Find("panel/confirm"));
  ASSERT_TRUE(Until([&] { return Shown(WebViewPanel::kPath); }, 10)) << "the payment page window";
  ASSERT_NE(PayView(), nullptr);
  // The address is awaited before the view is, so a failure tells whether the page never loaded or
  // loaded without being shown.
  ASSERT_TRUE(Until([&] { return !PayView()->currentUrl().empty(); }, 20)) << "the page loads";
  ASSERT_TRUE(Until([&] { return PageShown(); })) << "the payment page came up in the window\n"
                                                  << host().log().Dump();
  desk->Wait(1.0);

  // What the child sees: the page's order, texts and buttons in the window.
  const fs::path shot = fs::path(::testing::TempDir()) / "payment_page.png";
  ASSERT_TRUE(desk->session().SaveWindowPixels(shot));
  const auto [dark, blue] = TextAndButtonPixels(desk->window().ReadPixels());
  // Both counts are lower bounds, set to tell a drawn page from a blank one without depending on
  // the exact font rendering.
  EXPECT_GT(dark, 500) << "the page's text; see " << shot;
  EXPECT_GT(blue, 2000) << "the pay button; see " << shot;

  ClickOnPage("pay");
  // This one click has to carry the page through bill, payment and verification. When the success
  // window shows, the course panel and the page window must already be closed.
  ASSERT_TRUE(Until([&] { return Shown(UICoursePaySuccPanel::kPath); }))
      << "the purchase success window after the page's payment\n" << host().log().Dump();
  EXPECT_FALSE(Shown(UICoursePayPanel::kPath));
  EXPECT_FALSE(Shown(WebViewPanel::kPath));
  EXPECT_TRUE(desk->web()->ShownViews().empty()) << "the page went with its window";
  // Ownership is read from the peer's account, so a success window alone is not enough. The count
  // below also demands that the charge was verified exactly once.
  EXPECT_EQ(peer::accounts::Number(peer().db(), accountId, "is_buy"), 1) << "the course is owned at the peer";
  EXPECT_EQ(Sent("/pay/game/pay/pay-verify"), 1u);
}

TEST_F(PaymentPageInWindowTest, AFailedPageAndCommandsFromAnotherOriginGiveTheWindowsOwnAnswers) {
  std::vector<PayStatus> reports;
  // Both halves start the same pack purchase, and its outcomes collect in the reports list, which
  // outlives the callback because it is declared first.
  auto open = [&] {
    UserBuyData pack;
    pack.productId = 1001;
    PayIntegration::Singleton().StartH5Pay(pack, [&reports](PayStatus s) { reports.push_back(s); });
  };

  // The page does not come: no page, the close button, which cancels.
  const std::string base = GameConfig::Singleton().H5InterFaceBaseURL();
  // The address is replaced only for the first half; the saved base is put back before the page is
  // opened again.
  GameConfig::Singleton().set_H5InterFaceBaseURL("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/h5");
  open();
  WebViewPanel* w = Window<WebViewPanel>(WebViewPanel::kPath);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Until([&] { return Active(w->m_close); }, 30)) << "the close button after the failed load";
  EXPECT_FALSE(PageShown());
  EXPECT_FALSE(Shown(WebViewPanel::kNetLoaderPanel));
  EXPECT_TRUE(Logged("errorMsg : "));
  ClickObject(&w->m_close->transform());
  ASSERT_TRUE(Until([&] { return !reports.empty(); }, 10));
  // The whole list is compared, so a second report for the same closed window would fail here.
  EXPECT_EQ(reports, std::vector<PayStatus>{PayStatus::Cancel});
  EXPECT_FALSE(Shown(WebViewPanel::kPath));

  // The page leads to a page of another origin, whose pay button commands: not taken.
  GameConfig::Singleton().set_H5InterFaceBaseURL(base);
  // The Cancel of the first half must go, or the check for no reports at the end could not hold.
  reports.clear();
  open();
  ASSERT_TRUE(Until([&] { return PageShown(); }));
  std::string other = peer().root();
  other.replace(other.find("127.0.0.1"), 9, "localhost");
  PayView()->EvaluatingJavaScript("location.href='" + other + "/h5/pay.html?productId=1001'");
  ASSERT_TRUE(Until([&] { return PayView()->currentUrl().find("localhost") != std::string::npos; }, 30));
  desk->Wait(0.5);
  // Clearing the log makes sure that the dropped command found below comes from this click.
  host().log().Clear();
  ClickOnPage("pay");
  ASSERT_TRUE(Until([&] { return Logged("Payment page command dropped"); }, 20));
  // A little more time lets a command that was taken by mistake show up as a bill or a report
  // before the checks.
  desk->Wait(0.5);
  // The count covers the whole test: the first page never loaded, so it could not have sent a bill
  // either.
  EXPECT_EQ(Sent("/pay/game/pay/create-bill"), 0u) << "no bill for another origin's page";
  EXPECT_TRUE(reports.empty());
  // The foreign command is ignored without ending the purchase: the window stays open and no
  // outcome is reported.
  EXPECT_TRUE(Shown(WebViewPanel::kPath));
}

}  // namespace
}  // namespace Client::test
