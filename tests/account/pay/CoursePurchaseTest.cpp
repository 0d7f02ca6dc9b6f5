// The course purchase windows against the test peer: the price card of the
// offer the peer's course purchase answer carries, the confirmation and the
// payment page it asks for, the payment results, the parent's mobile number
// reported after a purchase, and the shop alert's page.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "account/pay/PayStatus.h"
#include "account/pay/PurchaseCourse.h"
#include "account/pay/UICoursePayPanel.h"
#include "account/pay/UICoursePaySuccPanel.h"
#include "account/pay/WebViewPanel.h"
#include "account/rewards/RewardsFixture.h"
#include "config/GameConfig.h"
#include "config/TextConfig.h"
#include "core/session/LoginSession.h"
#include "engine/fakes/FakeAnalyticsKit.h"
#include "net/messages/CatalogueSupport.h"
#include "net/messages/RewardMessages.h"
#include "peer/AccountStore.h"
#include "support/PaymentPageDriver.h"
#include "support/RecordingWindow.h"
#include "ui/DialogBox.h"
#include "ui/WebUrlParam.h"

namespace Client::test {
namespace {

constexpr const char* kPayPage = "Kelmarks/UI/Main/WebViewPanel";
constexpr const char* kWebUrlPanel = "Kelmarks/UI/Main/WebUrlPanel";
constexpr const char* kEntrance = "Kelmarks/UI/Main/UICodeEntrancePanel";
// Both prefixes end in a slash so that a child's name can be appended directly. They are
// std::string because two plain character pointers cannot be joined with +.
const std::string kCard = "UIWindowRoot/UICoursePayPanel/BG/";
const std::string kSucc = "UIWindowRoot/UICoursePaySuccPanel/BG/";

// The course entrance at its path: it counts its refreshes.
class EntranceStandIn : public WWindow {
 public:
  // SetUp registers this method with the type registry under the name "Refresh". The shop alert
  // test reads the counter after the exit button.
  void Refresh() { ++refreshes; }
  int refreshes = 0;
};

// The offer lives in the global GameData, which outlasts a single test, so it is reset both before
// and after each one. Most tests run FetchOffer first and open their window afterwards, since the
// windows read the offer from there.
class CoursePurchaseTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    accountId = LogIn();
    GameData::playerInfoData().set_buyCourseRsp(nullptr);
    // The type is registered here so that it is known before a test places the window at the
    // entrance's path.
    engine::TypeRegistry::Get()
        .Add<EntranceStandIn, WWindow>("Client.test.EntranceStandIn")
        .Method("Refresh", &EntranceStandIn::Refresh);
  }
  void TearDown() override {
    // The replaced windows and the global offer are dropped first, while the base fixture is still
    // up.
    EndStandIns();
    GameData::playerInfoData().set_buyCourseRsp(nullptr);
    RewardsFixture::TearDown();
  }

  // The offer as the peer answers the course purchase request, kept where the windows read it.
  void FetchOffer(const std::string& offer = "{}") {
    // The setting must be stored before the request is sent, because the peer builds its answer
    // from it. An empty object keeps the peer's defaults, and a given field replaces just that
    // field.
    peer().db().SetSetting("course.offer", offer);
    catalogue::SendRequest(std::make_shared<BuyCourseReq>(), [](BuyCourseRsp& rsp) {
      GameData::playerInfoData().set_buyCourseRsp(catalogue::Keep(rsp));
    });
    ASSERT_TRUE(Settle());
    // Later code reads the offer without a null check, so a missing answer stops the helper here.
    ASSERT_TRUE(GameData::playerInfoData().buyCourseRsp());
  }
  // A fresh price card: the card is filled once per window object.
  UICoursePayPanel* OpenCard() {
    // Without the deletion, ShowWindow could return the card that was filled earlier with its old
    // texts. The step lets the deletion take effect before the window is shown again.
    UIManager::Singleton().DeleteWindow(UICoursePayPanel::kPath);
    host().Step(1);
    auto* card = dynamic_cast<UICoursePayPanel*>(UIManager::ShowWindow(UICoursePayPanel::kPath));
    host().Step(2);
    return card;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    // The expected lists below follow this order, and blank[1] in a later test relies on "des"
    // being second.
    for (const char* name : {"title", "des", "oldPrice", "price", "time"}) out.push_back(host().TextOf(kCard + name));
    return out;
  }
  static bool DialogUp() {
    DialogBox* box = DialogBox::Singleton();
    // The dialog object is shared, so the text decides whether it is the purchase prompt. The
    // function is static and takes no arguments, so it can be handed to PumpUntil as it is.
    return box && box->sceneObject().activeInHierarchy() && box->dialogData &&
           box->dialogData->m_sText == TextConfig::GetDialog(DIALOG_TYPE::BUYTIPS)->content;
  }
  UICoursePaySuccPanel* OpenSucc() {
    auto* w = dynamic_cast<UICoursePaySuccPanel*>(UIManager::ShowWindow(UICoursePaySuccPanel::kPath));
    host().Step(2);
    return w;
  }
  // The window is used without a check, so OpenSucc must have succeeded first.
  std::string Phone() { return Window<UICoursePaySuccPanel>(UICoursePaySuccPanel::kPath)->input->text(); }

  int64_t accountId = 0;
};

TEST_F(CoursePurchaseTest, ThePriceCardShowsTheOffer) {
  struct Case {
    const char* offer;
    std::vector<std::string> labels;
  };
  // The length of the lesson is the end minus the start in minutes: 18:30 to 20:00 gives 90, and
  // 30 seconds give 0.5. The start time is shown as it was received, with or without seconds, and
  // a price of 199.5 keeps its fraction.
  const Case cases[] = {
      {"{}", {"编程入门课L1", "1课时/45分钟", "￥199", "价格:￥99", "2027-01-09 19:00:00开课"}},
      {R"({"OriginalPrice":299,"Price":199,"Stage":"L2"})",
       {"编程入门课L2", "1课时/45分钟", "￥299", "价格:￥199", "2027-01-09 19:00:00开课"}},
      {R"({"Price":199.5,"StartTime":"2027-02-01 18:30","EndTime":"2027-02-01 20:00"})",
       {"编程入门课L1", "1课时/90分钟", "￥199", "价格:￥199.5", "2027-02-01 18:30开课"}},
      {R"({"StartTime":"2027-02-01 19:00:00","EndTime":"2027-02-01 19:00:30"})",
       {"编程入门课L1", "1课时/0.5分钟", "￥199", "价格:￥99", "2027-02-01 19:00:00开课"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    FetchOffer(c.offer);
    ASSERT_NE(OpenCard(), nullptr);
    EXPECT_EQ(Labels(), c.labels);
  }
}

TEST_F(CoursePurchaseTest, ACardWithoutAnOfferOrWithUnreadableTimesKeepsTheTemplateTexts) {
  // SetUp cleared the offer, so this card is built without one. Its length label still gets a
  // value, 0 minutes.
  ASSERT_NE(OpenCard(), nullptr);
  const std::vector<std::string> blank = Labels();
  EXPECT_EQ(blank[1], "1课时/0分钟");

  // The end can be read but the start cannot, so the length falls back to 0 minutes. The price is
  // still filled in, and the start text is shown unchanged.
  FetchOffer(R"({"StartTime":"明天","EndTime":"2027-02-01 20:00"})");
  EXPECT_EQ(Labels(), blank) << "a card built before the offer is not filled later";
  ASSERT_NE(OpenCard(), nullptr);
  EXPECT_EQ(host().TextOf(kCard + "des"), "1课时/0分钟");
  EXPECT_EQ(host().TextOf(kCard + "price"), "价格:￥99");
  EXPECT_EQ(host().TextOf(kCard + "time"), "明天开课");
}

TEST_F(CoursePurchaseTest, BuyingConfirmsThenPaysTheOffersProduct) {
  FetchOffer(R"({"MallProductid":4007})");
  // The recording window takes the place of the payment page, so the test sees the parameter the
  // page would be opened with and no payment runs.
  RecordingWindow* page = StandInAt<RecordingWindow>(kPayPage);
  ASSERT_NE(OpenCard(), nullptr);

  ASSERT_TRUE(host().Tap(kCard + "buyBtn"));
  ASSERT_TRUE(PumpUntil(DialogUp, 5));
  DialogBox::Singleton()->OnCancel();
  host().Step(30);
  EXPECT_TRUE(page->params.empty()) << "cancelling the confirmation pays nothing";

  // The same button is tapped again, which also shows that a cancelled confirmation leaves the
  // card usable.
  ASSERT_TRUE(host().Tap(kCard + "buyBtn"));
  ASSERT_TRUE(PumpUntil(DialogUp, 5));
  DialogBox::Singleton()->OnConfirm();
  host().Step(30);
  ASSERT_EQ(page->params.size(), 1u);
  // The pointer form of any_cast gives nullptr for another type instead of throwing. The id is a
  // number in the offer but must reach the page as the string "4007".
  const auto* product = std::any_cast<std::string>(&page->params[0]);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(*product, "4007");
}

TEST_F(CoursePurchaseTest, ThePaymentPageSellsTheCourseAndTheParentsNumberIsTaken) {
  GameConfig::Singleton().set_CertificateName("public_key.der");
  FetchOffer();
  ASSERT_NE(OpenCard(), nullptr);
  // An ASSERT in here leaves just the lambda, not the test around it.
  auto confirm = [&] {
    ASSERT_TRUE(host().Tap(kCard + "buyBtn"));
    ASSERT_TRUE(PumpUntil(DialogUp, 5));
    DialogBox::Singleton()->OnConfirm();
    host().Step(30);
    ASSERT_TRUE(Shown(WebViewPanel::kPath));
  };
  PaymentPageDriver page(host(), peer().root());

  // Closing the page cancels.
  confirm();
  // Cleared after the page has opened, so the tap and the confirmation do not count and the cancel
  // event must stand alone.
  host().analytics().Clear();
  Window<WebViewPanel>(WebViewPanel::kPath)->OnButtonCloseClicked();
  host().Step(30);
  EXPECT_EQ(host().analytics().events(), std::vector<std::string>{"code_paysure_cancel_click"});
  // The card must survive the cancel, because the second purchase below taps its button again.
  EXPECT_TRUE(Shown(UICoursePayPanel::kPath));

  confirm();
  // FetchOffer was called without fields, so this is the product id of the peer's default offer.
  EXPECT_EQ(page.AddressArg("productId"), "4001");
  const PaymentPageDriver::Outcome paid = page.Pay();
  EXPECT_EQ(paid.stoppedAt, "") << paid.bill.dump() << paid.verify.dump();
  EXPECT_EQ(paid.finish, 1);
  host().Step(30);
  // The peer now holds the course as paid, which is what lets it accept the parent's number
  // further down.
  EXPECT_EQ(peer::accounts::Number(peer().db(), accountId, "is_buy"), 1);
  EXPECT_FALSE(Shown(UICoursePayPanel::kPath));
  ASSERT_TRUE(Shown(UICoursePaySuccPanel::kPath));

  Window<UICoursePaySuccPanel>(UICoursePaySuccPanel::kPath)->input->set_text(kMobile);
  ASSERT_TRUE(host().Tap(kSucc + "submitBtn"));
  ASSERT_TRUE(Settle());
  host().Step(30);
  EXPECT_FALSE(Shown(UICoursePaySuccPanel::kPath));
  EXPECT_EQ(GameData::playerInfoData().buyCourseRsp()->status, 1);
}

TEST_F(CoursePurchaseTest, PaymentResults) {
  FetchOffer();
  struct Case {
    PayStatus result;
    const char* log;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {PayStatus::Fail, "resultCode : H5PayCallBackType.Fail", {"code_pay_h5_cancel_click"}},
      {PayStatus::Cancel, "resultCode : H5PayCallBackType.Cancel", {"code_paysure_cancel_click"}},
      {PayStatus::Error, "resultCode : H5PayCallBackType.Error", {}},
      {static_cast<PayStatus>(7), "resultCode : H5PayCallBackType.Error", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    UICoursePayPanel* card = OpenCard();
    ASSERT_NE(card, nullptr);
    host().analytics().Clear();
    // Two cases expect the same log line, so without this the second could pass on the line left
    // by the first.
    host().log().Clear();
    // The result is handed straight to the card, so no payment page or request is involved in
    // these cases.
    card->OnPayResult(c.result);
    host().Step(2);
    EXPECT_EQ(host().analytics().events(), c.events);
    EXPECT_TRUE(Logged(c.log));
    EXPECT_TRUE(Shown(UICoursePayPanel::kPath));
    EXPECT_FALSE(Shown(UICoursePaySuccPanel::kPath));
  }

  UICoursePayPanel* card = OpenCard();
  host().analytics().Clear();
  card->OnPayResult(PayStatus::Success);
  host().Step(30);
  EXPECT_FALSE(Shown(UICoursePayPanel::kPath));
  EXPECT_TRUE(Shown(UICoursePaySuccPanel::kPath));
  EXPECT_TRUE(Logged("resultCode : H5PayCallBackType.Success"));
  // On success the card records no event of its own, as with Error, and the change of window is
  // the visible result.
  EXPECT_TRUE(host().analytics().events().empty());
}

TEST_F(CoursePurchaseTest, ThePhoneFieldTakesTheStoredNumberAndClears) {
  FetchOffer();
  // Stored before the window opens, because the field takes the number over on opening.
  DataManager::Singleton().playerData()->Mobile = kMobile;
  ASSERT_NE(OpenSucc(), nullptr);
  EXPECT_EQ(Phone(), kMobile);
  ASSERT_TRUE(host().Tap(kSucc + "input/clear"));
  host().Step(2);
  EXPECT_EQ(Phone(), "");
}

TEST_F(CoursePurchaseTest, AnAcceptedNumberMarksTheOfferBoughtAndRefreshesTheCourseState) {
  FetchOffer();
  DataManager::Singleton().playerData()->Mobile.clear();
  ASSERT_NE(OpenSucc(), nullptr);
  EXPECT_EQ(Phone(), "");
  // This leaves a course request with its show flag set. The flag must survive the refused report
  // and be gone after the accepted one, which shows that the course state was asked for again.
  CommonNetRequest::Singleton().REQCourseInfo(true, [] {});

  // One input for each way to fail: empty, ten digits, a wrong first digit, and a letter in last
  // place. All four are stopped in the client, so the request count below stays at 0.
  for (const char* wrong : {"", "1380013800", "23800138000", "1380013800a"}) {
    SCOPED_TRACE(wrong);
    Window<UICoursePaySuccPanel>(UICoursePaySuccPanel::kPath)->input->set_text(wrong);
    ASSERT_TRUE(host().Tap(kSucc + "submitBtn"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LastToast(), TextConfig::GetString(1005));
  }
  EXPECT_EQ(Sent("/api/course/buySuccess"), 0u);

  // The peer takes the report only for a paid course.
  Window<UICoursePaySuccPanel>(UICoursePaySuccPanel::kPath)->input->set_text(kMobile);
  ASSERT_TRUE(host().Tap(kSucc + "submitBtn"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent("/api/course/buySuccess"), 1u);
  EXPECT_TRUE(Shown(UICoursePaySuccPanel::kPath)) << "a refused report leaves the window open";
  EXPECT_EQ(GameData::playerInfoData().buyCourseRsp()->status, 0);
  EXPECT_TRUE(CommonNetRequest::Singleton().courseInfoShowUI());

  // The account is marked as paid directly in the peer's database. The field still holds the
  // number, so a second tap sends the same report again.
  peer().db().Query("UPDATE account SET is_buy = 1 WHERE id = ?", {accountId});
  ASSERT_TRUE(host().Tap(kSucc + "submitBtn"));
  ASSERT_TRUE(Settle());
  host().Step(30);
  const auto sent = peer().journal().For("/api/course/buySuccess");
  ASSERT_EQ(sent.size(), 2u);
  // Entry 0 is the refused report, so the accepted one is entry 1.
  EXPECT_EQ(sent[1].First("courseId"), "57");
  EXPECT_EQ(sent[1].First("mobile"), kMobile);
  EXPECT_FALSE(Shown(UICoursePaySuccPanel::kPath));
  EXPECT_EQ(GameData::playerInfoData().buyCourseRsp()->status, 1);
  EXPECT_FALSE(CommonNetRequest::Singleton().courseInfoShowUI());
  EXPECT_FALSE(CommonNetRequest::Singleton().courseInfoAction());
  auto rows = peer().db().Query("SELECT parent_mobile FROM account WHERE id = ?", {accountId});
  EXPECT_EQ(peer::Database::Text(rows[0]["parent_mobile"]), kMobile);
}

TEST_F(CoursePurchaseTest, GoingBackFromEitherWindowShowsTheNextQueuedPrompt) {
  FetchOffer();
  PromptManager::Singleton().Init();
  int prompts = 0;
  for (const char* path : {UICoursePayPanel::kPath, UICoursePaySuccPanel::kPath}) {
    SCOPED_TRACE(path);
    PromptManager::Singleton().AddGameAction([&prompts] { ++prompts; });
    // Read after the prompt is queued, so the count must rise through closing the window and not
    // through adding the prompt.
    const int before = prompts;
    WWindow* w = UIManager::ShowWindow(path);
    ASSERT_NE(w, nullptr);
    host().Step(2);
    // The path is built from the window's own object name, so one loop serves both windows. Both
    // have their close button in the same place under BG.
    ASSERT_TRUE(host().Tap(std::string("UIWindowRoot/") + w->sceneObject().name() + "/BG/closeBtn"));
    host().Step(30);
    EXPECT_EQ(prompts, before + 1);
    EXPECT_FALSE(Shown(path));
  }
}

TEST_F(CoursePurchaseTest, TheShopAlertOpensThePayPageWithTheTokenAndRefreshesTheEntranceOnExit) {
  GameData::ConfigData().set_BianChengApiH5PayUrl("https://pay.example/course");
  RecordingWindow* web = StandInAt<RecordingWindow>(kWebUrlPanel);
  auto* entrance = StandInAt<EntranceStandIn>(kEntrance);
  ASSERT_NE(UIManager::ShowWindow(PurchaseCourse::kPath), nullptr);
  host().Step(2);
  const std::string alert = "UIWindowRoot/AlertPurchaseCourse/BG/";

  ASSERT_TRUE(host().Tap(alert + "buyBtn"));
  host().Step(2);
  ASSERT_EQ(web->params.size(), 1u);
  // The parameter is a shared pointer inside a std::any, so the next check covers both a wrong
  // type and an empty pointer.
  const auto* page = std::any_cast<std::shared_ptr<WebUrlParam>>(&web->params[0]);
  ASSERT_TRUE(page && *page);
  const std::string token = LoginSession::Current().Token();
  // Over https the list has three entries: the address, the name "token" and its value. The plain
  // http case below expects the address alone.
  EXPECT_EQ((*page)->m_params, (std::vector<std::string>{"https://pay.example/course", "token", token}));
  EXPECT_FALSE((*page)->isProtrait);
  EXPECT_TRUE((*page)->isCombinParams);
  EXPECT_FALSE((*page)->isNeedNav);

  UIManager::HideWindow(kWebUrlPanel);
  host().Step(30);

  // A shop page over plain http gets no token.
  GameData::ConfigData().set_BianChengApiH5PayUrl("http://pay.example/course");
  // The alert has stayed open since the first tap, so the new address must be read when the button
  // is tapped and not when the window opens.
  ASSERT_TRUE(host().Tap(alert + "buyBtn"));
  host().Step(2);
  ASSERT_EQ(web->params.size(), 2u);
  page = std::any_cast<std::shared_ptr<WebUrlParam>>(&web->params[1]);
  ASSERT_TRUE(page && *page);
  EXPECT_EQ((*page)->m_params, std::vector<std::string>{"http://pay.example/course"});
  UIManager::HideWindow(kWebUrlPanel);
  host().Step(30);

  ASSERT_TRUE(host().Tap(alert + "exitBtn"));
  host().Step(30);
  // Exactly one refresh over the whole test: opening and hiding the page twice must not cause any,
  // only the exit button does.
  EXPECT_EQ(entrance->refreshes, 1);
  EXPECT_FALSE(Shown(PurchaseCourse::kPath));
}

}  // namespace
}  // namespace Client::test
