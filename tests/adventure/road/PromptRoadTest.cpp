// The child's road through the prompts that follow a first login, headless
// against the local test peer: the seeded account holds two system prizes,
// the week's sign-in, the holiday lesson and three class reminders. Over the
// hub the child meets them one at a time in the queue's order, claims or
// dismisses each by tapping, and the peer keeps the claims; a second client
// process on the same folder and peer database logs in again that day and is
// asked nothing.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RoadFixture.h"
#include "account/rewards/UIUserPrizePanel.h"
#include "account/rewards/UIWeekSignInPanel.h"
#include "adventure/RewardPanel.h"
#include "adventure/UIMainHudWindow.h"
#include "course/CommonPopups.h"
#include "engine/device/Folders.h"

namespace Client::test {
namespace {

// The seeded account 202600001 (coins 100, learning cards 3) logs in by its mobile.
constexpr const char* kMobile = "13800000001";
constexpr const char* kFolderEnv = "MIRVEX_PROMPT_ROAD_FOLDER";
const std::string kRoot = "UIWindowRoot/";
const std::string kHub = kRoot + "UIMainHudWindow/";
const std::string kPrize = kRoot + "UIUserPrizePanel/Panel/";
const std::string kWeek = kRoot + "UIWeekSignInPanel/Panel/";
const std::string kHoliday = kRoot + "UICommonHolidayPanel/parents/";
const std::string kRemind = kRoot + "UICommonRemindPanel/parents/";
constexpr const char* kWebPage = "Kelmarks/UI/Main/WebUrlPanel";
constexpr const char* kLocalPage = "Kelmarks/UI/Main/WebIDEPanel";

// The windows the prompts of a login open.
struct PromptWindow {
  const char* name;
  const char* path;
};
constexpr PromptWindow kPromptWindows[] = {{"prize", UIUserPrizePanel::kPath},
                                           {"week", UIWeekSignInPanel::kPath},
                                           {"holiday", UICommonHolidayPanel::kPath},
                                           {"remind", UICommonRemindPanel::kPath}};

class PromptRoadTest : public RoadFixture {
 protected:
  void TearDown() override {
    RoadFixture::TearDown();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  // The prompts shown now, by name; a reminder is named with its id.
  static std::vector<std::string> ShownPrompts() {
    std::vector<std::string> shown;
    for (const PromptWindow& w : kPromptWindows) {
      if (!Shown(w.path)) continue;
      std::string name = w.name;
      if (auto* remind = Window<UICommonRemindPanel>(w.path); remind && remind->mRemindData)
        name += std::to_string(remind->mRemindData->id);
      shown.push_back(name);
    }
    return shown;
  }
  // Frames until a prompt other than `previous` stands alone over the hub;
  // its name, or empty when none came. Any frame with two prompts at once is counted.
  std::string NextPrompt(const std::string& previous) {
    std::string next;
    PumpUntil(
        [&] {
          const std::vector<std::string> shown = ShownPrompts();
          if (shown.size() > 1) ++overlaps_;
          next = shown.size() == 1 && shown[0] != previous ? shown[0] : std::string();
          return !next.empty();
        },
        20);
    return next;
  }
  // How many times the window at `path` was asked to show (the log line ends with it).
  size_t ShowsOf(const std::string& path) {
    const std::string line = "ShowWindow path=" + path;
    size_t n = 0;
    for (const auto& e : host().log().entries())
      n += e.message.size() >= line.size() && e.message.compare(e.message.size() - line.size(), line.size(), line) == 0;
    return n;
  }
  int64_t Account() {
    auto rows = peer().db().Query("SELECT id FROM account WHERE mobile = ?", {std::string(kMobile)});
    return rows.empty() ? 0 : peer::Database::Int(rows[0]["id"]);
  }
  int64_t AccountNumber(const std::string& column) {
    return peer::Database::Int(peer().db().Query("SELECT " + column + " FROM account WHERE id = ?", {Account()})[0][column]);
  }
  std::vector<std::string> PrizeCells() {
    std::vector<std::string> out;
    if (auto* w = Window<UIUserPrizePanel>(UIUserPrizePanel::kPath))
      for (const auto& c : w->cells()) out.push_back(c->count->text());
    return out;
  }

  // The prompts met one after another and answered by taps; their names in the order met.
  std::vector<std::string> MeetThePrompts();
  void AnswerPrize();
  void AnswerWeek();
  void AnswerHoliday();
  void AnswerRemind(int id);

  std::filesystem::path folder_;
  int overlaps_ = 0;
};

// Each claim of the prize window takes the entry shown; the last one closes it.
void PromptRoadTest::AnswerPrize() {
  EXPECT_EQ(host().TextOf(kPrize + "Title"), "新手礼包");
  EXPECT_EQ(PrizeCells(), (std::vector<std::string>{"x20", "x1"}));
  ASSERT_TRUE(host().Tap(kPrize + "GetBtn"));
  ASSERT_TRUE(PumpUntil([&] { return host().TextOf(kPrize + "Title") == "周末礼物"; })) << host().log().Dump();
  EXPECT_EQ(PrizeCells(), (std::vector<std::string>{"x5", "x2"}));
  EXPECT_TRUE(Shown(UIUserPrizePanel::kPath));
  ASSERT_TRUE(host().Tap(kPrize + "GetBtn"));
  ASSERT_TRUE(PumpUntil([&] { return !Shown(UIUserPrizePanel::kPath); })) << host().log().Dump();
}

// The claim takes today's prizes, shown in the reward window; closing that moves the queue on.
void PromptRoadTest::AnswerWeek() {
  auto* week = Window<UIWeekSignInPanel>(UIWeekSignInPanel::kPath);
  ASSERT_TRUE(week && week->days().size() == 7u);
  EXPECT_TRUE(week->days()[0]->seleteGo->activeSelf()) << "day 1 is today";
  EXPECT_EQ(host().TextOf(kWeek + "Time"), "2026-12-28-2027-01-03");
  ASSERT_TRUE(host().Tap(kWeek + "GetBtn"));
  ASSERT_TRUE(PumpUntil([&] { return Shown(RewardPanel::kPath) && !Shown(UIWeekSignInPanel::kPath); }))
      << host().log().Dump();
  auto* reward = Window<RewardPanel>(RewardPanel::kPath);
  ASSERT_EQ(reward->userPrizeItems().size(), 1u);
  EXPECT_EQ(reward->userPrizeItems()[0]->count->text(), "x5");
  EXPECT_TRUE(ShownPrompts().empty()) << "nothing comes while the reward stands";
  ASSERT_TRUE(host().Tap(kRoot + "RewardPanel/Mask"));
}

// Not again today, then away.
void PromptRoadTest::AnswerHoliday() {
  ASSERT_TRUE(host().Tap(kHoliday + "flagToggle"));
  auto* holiday = Window<UICommonHolidayPanel>(UICommonHolidayPanel::kPath);
  ASSERT_TRUE(holiday && holiday->mConfData);
  EXPECT_EQ(PrefsSystem::Singleton().GetInt(CommonNetRequest::HolidayMarkKey(holiday->mConfData->lessonId), 0), 1);
  ASSERT_TRUE(host().Tap(kHoliday + "ExitButtonEx"));
}

// Reminder 1 waits for its toggle and leaves by its go button (it jumps
// nowhere); reminders 2 and 3 are marked seen when shown and leave by exit.
void PromptRoadTest::AnswerRemind(int id) {
  const std::string mark = CommonNetRequest::RemindMarkKey(id);
  if (id == 1) {
    EXPECT_EQ(PrefsSystem::Singleton().GetInt(mark, 0), 0);
    ASSERT_TRUE(host().Tap(kRemind + "flagToggle"));
  }
  EXPECT_EQ(PrefsSystem::Singleton().GetInt(mark, 0), 1) << id;
  ASSERT_TRUE(host().Tap(kRemind + (id == 1 ? "GoButtonEx" : "ExitButtonEx")));
  // Its going back brings the next reminder into the same window; the go
  // jumped as reminder 1 says (nowhere), not to reminder 2's web page.
  for (const char* page : {kWebPage, kLocalPage}) EXPECT_EQ(ShowsOf(page), 0u) << page << " after reminder " << id;
}

std::vector<std::string> PromptRoadTest::MeetThePrompts() {
  std::vector<std::string> met;
  const size_t all = 6;
  for (std::string previous; met.size() < all;) {
    const std::string prompt = NextPrompt(previous);
    if (prompt.empty()) {
      ADD_FAILURE() << "the queue stalled after " << ::testing::PrintToString(met) << " with "
                    << PromptManager::Singleton().GameCount() << " queued\n"
                    << host().log().Dump();
      break;
    }
    met.push_back(prompt);
    // Everything asked at login and by the hub has come back; the queue holds the rest.
    EXPECT_TRUE(Settle());
    host().Step(2);
    EXPECT_EQ(ShownPrompts(), std::vector<std::string>{prompt}) << "one prompt at a time";
    EXPECT_EQ(PromptManager::Singleton().GameCount(), all - met.size()) << prompt;
    // The hub stands under it, out of reach of the child's taps.
    EXPECT_TRUE(Shown(UIMainHudWindow::kPath)) << prompt;
    EXPECT_TRUE(host().Tap(kHub + "RTopGroup/MsgBtn"));
    EXPECT_FALSE(Shown(UIMainHudWindow::kMessagePanel)) << "a tap through " << prompt;

    if (prompt == "prize") AnswerPrize();
    else if (prompt == "week") AnswerWeek();
    else if (prompt == "holiday") AnswerHoliday();
    else if (prompt.rfind("remind", 0) == 0) AnswerRemind(std::stoi(prompt.substr(6)));
    if (HasFatalFailure()) break;
    previous = prompt;
  }
  return met;
}

TEST_F(PromptRoadTest, EachPromptOnceInTurnAndNoneOnTheNextLogin) {
  if (std::getenv(kFolderEnv)) GTEST_SKIP() << "the second run's process";
  folder_ = engine::Folders::MakeTempDirectory("mirvex-prompt-road");
  Open(folder_, Prompts::Seeded);
  FirstLogin(kMobile);
  if (HasFatalFailure()) return;

  // The login's prompts come back before the hub's own; then they leave in
  // the order their answers queued them, the reminders in the list's order.
  const std::vector<std::string> met = MeetThePrompts();
  if (HasFatalFailure()) return;
  ASSERT_EQ(met.size(), 6u) << ::testing::PrintToString(met);
  EXPECT_TRUE(std::is_permutation(met.begin(), met.begin() + 2, std::vector<std::string>{"prize", "week"}.begin()))
      << ::testing::PrintToString(met);
  std::vector<std::string> reminders;
  std::copy_if(met.begin() + 2, met.end(), std::back_inserter(reminders), [](auto& p) { return p != "holiday"; });
  EXPECT_EQ(reminders, (std::vector<std::string>{"remind1", "remind2", "remind3"})) << ::testing::PrintToString(met);
  EXPECT_EQ(overlaps_, 0) << "two prompts stood at once";
  for (const PromptWindow& w : kPromptWindows)
    EXPECT_EQ(ShowsOf(w.path), std::string(w.name) == "remind" ? 3u : 1u) << w.name;

  // The queue is done and stays done; the hub takes the child's taps again and
  // its player bar shows what was claimed.
  ASSERT_TRUE(Settle());
  host().Advance(2);
  EXPECT_TRUE(ShownPrompts().empty());
  EXPECT_FALSE(Shown(RewardPanel::kPath));
  EXPECT_EQ(PromptManager::Singleton().GameCount(), 0u);
  EXPECT_EQ(host().TextOf(kHub + "LTopGroup/Numbers/CoinBtn/Count"), "125");
  EXPECT_EQ(host().TextOf(kHub + "LTopGroup/Numbers/CardBtn/Count"), "5");
  ASSERT_TRUE(host().Tap(kHub + "RTopGroup/MsgBtn"));
  EXPECT_TRUE(PumpUntil([] { return Shown(UIMainHudWindow::kMessagePanel); }, 10)) << host().log().Dump();

  // The peer keeps the claims: both prizes taken, today's sign-in taken, the
  // coins 100 + 20 + 5 and the cards 3 + 2.
  auto sent = peer().journal().For("/api/user/getPrize");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(peer().db().Query("SELECT id FROM prize WHERE account_id = ? AND status = 0", {Account()}).size(), 0u);
  EXPECT_EQ(peer().db().Query("SELECT id FROM prize WHERE account_id = ? AND status = 1", {Account()}).size(), 2u);
  EXPECT_EQ(peer().db().Query("SELECT day FROM week_sign_taken WHERE account_id = ? AND week_id = 12", {Account()}).size(),
            1u);
  EXPECT_EQ(AccountNumber("coins"), 125);
  EXPECT_EQ(AccountNumber("learning_cards"), 5);

  // The second client: a new process on the same writable folder and peer database.
  RoadFixture::TearDown();
  EXPECT_TRUE(RunAgain("PromptRoadTest.SecondLoginThatDayAsksNothing", kFolderEnv, folder_));
}

TEST_F(PromptRoadTest, SecondLoginThatDayAsksNothing) {
  const char* folder = std::getenv(kFolderEnv);
  if (!folder) GTEST_SKIP() << "started by the first run";
  Open(folder, Prompts::Seeded);
  // The stored login goes straight to the hub, which asks again and is given nothing to prompt.
  ASSERT_TRUE(host().LoadScene("Init"));
  ASSERT_TRUE(PumpUntil([&] { return ActiveScene() == "Begin" && Shown(UIMainHudWindow::kPath); }, 30))
      << host().log().Dump();
  ASSERT_TRUE(Settle());
  host().Advance(2);  // past the hub's turn of the queue
  ASSERT_TRUE(Settle());
  for (const char* path : {"/api/user/userPrize", "/api/user/userSign", "/api3/featurette/getConf",
                           "/api3/advertPut/getRemindList"})
    EXPECT_EQ(Sent(path), 1u) << path;
  EXPECT_EQ(PromptManager::Singleton().GameCount(), 0u);
  for (const PromptWindow& w : kPromptWindows) EXPECT_EQ(ShowsOf(w.path), 0u) << w.name;
  EXPECT_TRUE(Shown(UIMainHudWindow::kPath));
  EXPECT_EQ(host().TextOf(kHub + "LTopGroup/Numbers/CoinBtn/Count"), "125");
}

}  // namespace
}  // namespace Client::test
