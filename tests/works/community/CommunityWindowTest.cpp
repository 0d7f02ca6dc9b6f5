// The works community window against the peer: its requests and sections,
// the banner carousel, the section cards and the more-list window.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "CommunityFixture.h"
#include "config/TextConfig.h"
#include "engine/ui/ScrollRect.h"
#include "works/community/DIYWorksCollectionWindow.h"
#include "works/community/DIYWorksCollectionWindowMore.h"
#include "works/community/WCBannerItem.h"
#include "works/community/WCBannerPanel.h"
#include "works/community/WCNewWorksBaseItem.h"
#include "works/community/WCWorksBaseItem.h"

namespace Client::test {
namespace {

using Works::DIYWorksCollectionWindow;
using Works::WCBannerPanel;

// Drives the community window inside the headless host and checks it from three sides: the
// requests in the peer's journal, the texts and positions in the window's object tree, and the
// records in the GameData store. A test opens the window, lets the answers arrive, then acts
// through a click handler or a screen tap and steps frames until the effect can be read. Game time
// moves only with stepped frames, so the banner tests place their checks between turns of its
// timer. Tests that measure swipes or dot taps clear the timers first, because a turn would move
// the same list.
constexpr const char* kBanner = "/api3/advertPut/getRecommendList";
constexpr const char* kPopular = "/api3/display/getPopWork";
constexpr const char* kNewest = "/api3/display/getNewRank";
constexpr const char* kRanked = "/api3/display/getPraiseRank";
// The trailing slash belongs to the prefix: section paths such as WCRankPanel/Rank/ItemBlueprint0
// are appended to it directly.
constexpr const char* kContent = "parents/Scroll View/Viewport/Content/";

class CommunityWindowTest : public CommunityFixture {
 protected:
  // Steps no frame after showing the window, so a test can tell what the opening call itself sends
  // from what a later frame sends.
  DIYWorksCollectionWindow* Open() {
    auto* w = UIManager::ShowWindow<DIYWorksCollectionWindow>(DIYWorksCollectionWindow::kPath);
    EXPECT_NE(w, nullptr);
    return w;
  }
  // Settle steps one frame before and one after its wait, and two more follow here. An opening
  // therefore costs four frames of game time, about 0.09 s at 45 frames a second, which the timed
  // banner checks can ignore.
  DIYWorksCollectionWindow* OpenAndSettle() {
    DIYWorksCollectionWindow* w = Open();
    EXPECT_TRUE(Settle());
    host().Step(2);
    return w;
  }
  // Frames of the headless step for that many seconds.
  void Run(double seconds) { host().Step(static_cast<int>(std::lround(seconds * 45))); }
  static engine::Transform* Under(WWindow* w, const std::string& path) { return w->transform().Find(path); }
  static std::string TextUnder(engine::Transform* root, const std::string& path) {
    auto* t = root ? root->Find(path) : nullptr;
    auto* text = t ? t->sceneObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Walks up the parents and puts each name in front, giving the root-to-leaf form that host().Tap
  // takes. The path holds names only, so siblings of the same name get the same path.
  static std::string PathOf(engine::SceneObject& o) {
    std::string path = o.name();
    for (engine::Transform* p = o.transform().parent(); p; p = p->parent()) path = p->sceneObject().name() + "/" + path;
    return path;
  }
  // Waits (real time, no frames) until the peer saw the request.
  bool SeesWithoutFrames(const char* path) {
    // A deadline on the real clock: the peer answers in real time, and stepping frames here would
    // set off the very requests that should come one frame later.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Sent(path) == 0)
      if (std::chrono::steady_clock::now() > end) return false;
      else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
  }
};

TEST_F(CommunityWindowTest, OpeningAsksBannersAndPopularAtOnceAndTheRanksOneFrameLater) {
  DIYWorksCollectionWindow* w = Open();
  ASSERT_TRUE(SeesWithoutFrames(kBanner));
  ASSERT_TRUE(SeesWithoutFrames(kPopular));
  // Requests travel in real time, so a rank request sent too early needs a moment to reach the
  // journal. Without this pause the zero below could just mean that it had not arrived yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Sent(kRanked) + Sent(kNewest), 0u);
  host().Step(1);
  ASSERT_TRUE(SeesWithoutFrames(kRanked));
  ASSERT_TRUE(SeesWithoutFrames(kNewest));
  const auto popular = peer().journal().For(kPopular);
  EXPECT_EQ(popular[0].First("num"), "3");
  EXPECT_EQ(popular[0].First("isRandom"), "1");
  EXPECT_EQ(peer().journal().For(kRanked)[0].First("num"), "4");
  EXPECT_EQ(peer().journal().For(kNewest)[0].First("lastRow"), "0");
  ASSERT_TRUE(Settle());
  host().Step(2);

  // Three popular cards, the four newest and the four most praised.
  for (auto& slot : w->recommendedSlots()) {
    ASSERT_TRUE(slot && slot->activeSelf());
    EXPECT_NE(TextUnder(&slot->transform(), "TNameHor/courseNameText"), "");
  }
  // The section cards pad a name with one space on each side, so the expected texts carry the
  // spaces too.
  const std::vector<std::string> newest = {" 雪人 ", " 花园 ", " 太空飞船 ", " 小猫回家 "};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(TextUnder(Under(w, std::string(kContent) + "WCNewProPanel/NewPro/ItemBlueprint" + std::to_string(i)),
                        "TNameHor/courseNameText"),
              newest[i]);
  // The added works' counts start at 9990, so the 56th has 9990 + 55 = 10045. Above 10000 the card
  // counts in units of 万 and rounds, and 1.0045 becomes 1万.
  engine::Transform* first = Under(w, std::string(kContent) + "WCRankPanel/Rank/ItemBlueprint0");
  EXPECT_EQ(TextUnder(first, "TNameHor/courseNameText"), " 社区作品56 ");
  EXPECT_EQ(TextUnder(first, "Zan/goodText"), "1万赞");  // 10045 praise

  // Every opening asks again.
  UIManager::HideWindow(DIYWorksCollectionWindow::kPath);
  // The journal keeps the requests of the first opening, so a total of two means one request for
  // each opening.
  Open();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kBanner), 2u);
  EXPECT_EQ(Sent(kNewest), 2u);
}

// With turns at about 0, 2 and 4 seconds, the checks fall at 1.5 s (page 1) and 3.5 s (page 2),
// half a second clear of a turn. The third turn is the wrap.
TEST_F(CommunityWindowTest, ThreeBannersTurnEveryTwoSecondsAndWrapWithoutAnimation) {
  DIYWorksCollectionWindow* w = OpenAndSettle();
  WCBannerPanel* banner = w->wCBannerPanel();
  ASSERT_NE(banner, nullptr);
  engine::LoopListView* list = banner->listView();
  ASSERT_EQ(banner->dots().size(), 3u);
  ASSERT_EQ(banner->pageCount(), 3);
  // Gives the index only when exactly one big dot is lit. Two lit dots yield -1 just as none does,
  // so a dot left on after a turn fails the check.
  auto bigDot = [&] {
    int shown = -1, count = 0;
    for (int k = 0; k < 3; ++k)
      if (banner->dots()[k].mDotBig && banner->dots()[k].mDotBig->activeSelf()) shown = k, ++count;
    return count == 1 ? shown : -1;
  };
  // The first turn ran when the timer was set up.
  Run(1.5);
  EXPECT_EQ(list->CurSnapNearItemIndex(), 1);
  EXPECT_EQ(bigDot(), 1);
  Run(2.0);
  EXPECT_EQ(list->CurSnapNearItemIndex(), 2);
  EXPECT_EQ(bigDot(), 2);
  // The wrap: from page 2 to page 0 within one frame.
  float before = list->content()->anchoredPosition().x;
  // Keeps the content's place from just before the frame in which the index becomes 0. An animated
  // wrap would leave a value between -2000 and 0 there. The 200 frames, about 4.4 s, leave ample
  // room for a turn due in half a second.
  for (int frame = 0; frame < 200 && list->CurSnapNearItemIndex() != 0; ++frame) {
    before = list->content()->anchoredPosition().x;
    host().Step(1);
  }
  EXPECT_EQ(list->CurSnapNearItemIndex(), 0);
  // Pages are 1000 apart, so page 2 rests with the content at x = -2000 and page 0 at x = 0.
  EXPECT_NEAR(before, -2000, 1);
  EXPECT_NEAR(list->content()->anchoredPosition().x, 0, 0.5f);
  EXPECT_EQ(bigDot(), 0);

  // The pages show the banners; a tap opens its page with the token.
  RecordingWindow* pages = RecordWebPages();
  // The recording window has to stand at the web page's path before the click, since it only
  // records what is shown from then on.
  auto* page = list->GetShownItemByItemIndex(0)->sceneObject().GetComponent<Works::WCBannerItem>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->bannerData());
  EXPECT_EQ(page->bannerData()->title, "作品大赛");
  page->uIButton->onClick().Invoke();
  ASSERT_EQ(pages->params.size(), 1u);
  auto shown = PageOf(pages->params[0]);
  ASSERT_TRUE(shown);
  // The first entry is the page's address and the rest are name and value pairs, here the token of
  // the fixture's login.
  EXPECT_EQ(shown->m_params, (std::vector<std::string>{peer().root() + "/files/banner/1.html", "token", token_}));
  ExpectHomeMusicOnExit(*shown);
  ExpectLook(*shown, false, true);
}

TEST_F(CommunityWindowTest, OneBannerHasOneDotAndNeverTurns) {
  // Has to come before the opening, because the banner request leaves within the opening call.
  peer().db().Query("DELETE FROM banner WHERE id > 1");
  DIYWorksCollectionWindow* w = OpenAndSettle();
  WCBannerPanel* banner = w->wCBannerPanel();
  ASSERT_EQ(banner->dots().size(), 1u);
  // Long enough for the turns at 2 and 4 seconds, had a timer been turning this list.
  Run(5);
  EXPECT_EQ(banner->listView()->CurSnapNearItemIndex(), 0);
  EXPECT_NEAR(banner->listView()->content()->anchoredPosition().x, 0, 0.5f);
  // A later list of another length keeps the dots and the page count.
  auto two = std::make_shared<RecordList<WCBannerListData>>(*GameData::DIYClassData().BannerData());
  two->push_back(two->front());
  banner->SetData(two);
  EXPECT_EQ(banner->dots().size(), 1u);
  EXPECT_EQ(banner->pageCount(), 1);
  Run(3);
  EXPECT_EQ(banner->listView()->CurSnapNearItemIndex(), 0) << "the page count of the first list is 1";
}

TEST_F(CommunityWindowTest, SwipesSnapByTheirSpeedAndThePagesPlace) {
  DIYWorksCollectionWindow* w = OpenAndSettle();
  WCBannerPanel* banner = w->wCBannerPanel();
  engine::LoopListView* list = banner->listView();
  TimerManager::Clear();  // no turns in between
  struct Case {
    float contentX;  // page 1's left corner at -contentX - 1000 in the viewport
    float vx;
    int target;
  };
  // Page 1 starts 1000 into the content, so content at -1100 puts its left corner 100 left of the
  // viewport's edge. A fast swipe right then brings that corner back to the edge and stays on page
  // 1, while a fast swipe left runs on to page 2. Speeds of 100 and 179 count as slow and 500 as
  // fast, so the threshold lies in between.
  const std::vector<Case> cases = {
      {-1000, 100, 1},    // slow: back to the nearest page
      {-1000, -179, 1},   // still slow
      {-1100, 500, 1},    // corner left of the edge, swiped right: stays
      {-1100, -500, 2},   // corner left of the edge, swiped left: next page
      {-900, 500, 0},     // corner right of the edge, swiped right: previous page
      {-900, -500, 1},    // corner right of the edge, swiped left: stays
      {-1000, 500, 0},    // on the edge, right
      {-1000, -500, 2},   // on the edge, left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.contentX) + " " + std::to_string(c.vx));
    // Drops the snap target of the previous case, which would otherwise still be set when the next
    // one starts.
    list->ClearSnapData();
    list->content()->set_anchoredPosition({c.contentX, list->content()->anchoredPosition().y});
    // Makes the list work out its nearest page from the place just set. The assertion after it
    // holds every case to the same starting page, 1.
    list->UpdateListView();
    ASSERT_EQ(list->CurSnapNearItemIndex(), 1);
    // No frame runs between setting the speed and ending the drag, so OnEndDrag sees exactly this
    // value. For the same reason the check reads the snap target: the list has not moved yet.
    list->scrollRect()->set_velocity({c.vx, 0});
    banner->OnEndDrag();
    EXPECT_EQ(list->CurSnapTargetItemIndex(), c.target);
  }
}

TEST_F(CommunityWindowTest, DotTapsWalkPageByPage) {
  DIYWorksCollectionWindow* w = OpenAndSettle();
  WCBannerPanel* banner = w->wCBannerPanel();
  engine::LoopListView* list = banner->listView();
  TimerManager::Clear();
  // The first turn ran during the opening, before the timers were cleared, so the list has to be
  // put back to page 0.
  list->MovePanelToItemIndex(0, 0);
  host().Step(2);
  ASSERT_EQ(list->CurSnapNearItemIndex(), 0);
  const size_t toasts = ToastTexts().size();
  banner->dots()[2].mDotElemRoot->set_name("ThirdDot");  // the three dots share their template's name
  const std::string dotPath = PathOf(*banner->dots()[2].mDotElemRoot);
  // From page 0 a tap on the third dot aims at page 1, and the same tap from page 1 then reaches
  // page 2. The frames between the taps let the first snap finish, so the second one starts from
  // page 1.
  ASSERT_TRUE(host().Tap(dotPath));
  EXPECT_EQ(list->CurSnapTargetItemIndex(), 1) << "one page towards the tapped dot";
  EXPECT_EQ(LastToast(), "onclick");
  Run(1);
  EXPECT_EQ(list->CurSnapNearItemIndex(), 1);
  ASSERT_TRUE(host().Tap(dotPath));
  Run(1);
  EXPECT_EQ(list->CurSnapNearItemIndex(), 2);
  EXPECT_EQ(ToastTexts().size(), toasts + 2) << "each tap shows its toast";
  EXPECT_EQ(LastToast(), "onclick");
}

TEST_F(CommunityWindowTest, BannerTimerEndsWithThePanel) {
  DIYWorksCollectionWindow* w = OpenAndSettle();
  // Holds its own reference, so the timer can still be asked after the panel is gone.
  std::shared_ptr<TimeLine> timer = w->wCBannerPanel()->timer();
  ASSERT_TRUE(timer);
  EXPECT_FALSE(timer->Destroyed());
  engine::DestroyImmediate(&w->wCBannerPanel()->sceneObject());
  EXPECT_TRUE(timer->Destroyed());
}

TEST_F(CommunityWindowTest, PopularAnswersFillAsManySlotsAsThereAre) {
  DIYWorksCollectionWindow* w = OpenAndSettle();
  auto names = [&] {
    std::vector<std::string> out;
    for (auto& slot : w->recommendedSlots()) out.push_back(TextUnder(&slot->transform(), "TNameHor/courseNameText"));
    return out;
  };
  // Builds an answer body with n works, numbered from 0 in their names and from 900 in their ids,
  // so a card's text tells which entry filled it.
  auto works = [](int n) {
    std::string list;
    for (int i = 0; i < n; ++i)
      list += std::string(i ? "," : "") + R"({"workId":)" + std::to_string(900 + i) + R"(,"workName":"热门)" +
              std::to_string(i) + R"(","praiseCount":1})";
    return R"({"code":99999,"msg":"","data":[)" + list + "]}";
  };
  // The replaced body serves one answer only, and later refreshes get the peer's own works again;
  // the last check of this test relies on that.
  peer().faults().Add({kPopular, "body", works(5), 1});
  w->OnUpdateRecommandClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(names(), (std::vector<std::string>{" 热门0 ", " 热门1 ", " 热门2 "}));
  peer().faults().Add({kPopular, "body", works(1), 1});
  w->OnUpdateRecommandClick();
  ASSERT_TRUE(Settle());
  // An answer with one work refills slot 0 alone. Slots 1 and 2 keep 热门1 and 热门2 from the answer
  // before; they are neither cleared nor hidden.
  EXPECT_EQ(names(), (std::vector<std::string>{" 热门0 ", " 热门1 ", " 热门2 "}));
  // Two quick refreshes: two requests, each answer refills.
  const size_t before = Sent(kPopular);
  w->OnUpdateRecommandClick();
  w->OnUpdateRecommandClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kPopular), before + 2);
  EXPECT_NE(names()[0], " 热门0 ");
}

TEST_F(CommunityWindowTest, TheBackKeyGoesBackOnce) {
  DIYWorksCollectionWindow* w = OpenAndSettle();
  EXPECT_FALSE(w->OnEscPress()) << "the window went back itself";
  host().Step(30);
  EXPECT_FALSE(w->sceneObject().activeSelf());
}

TEST_F(CommunityWindowTest, MoreShowsFiftyNewestWorksInFourColumns) {
  DIYWorksCollectionWindow* w = OpenAndSettle();
  w->OnUpdateNewProClick();
  ASSERT_TRUE(Settle());
  auto* more = dynamic_cast<Works::DIYWorksCollectionWindowMore*>(
      UIManager::GetWWindow(DIYWorksCollectionWindow::kMorePath));
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(TextUnder(&more->transform(), "parents/title"), "新品更多");
  // The main window has already asked for the newest works with its own count, so the last entry
  // in the journal is the one that belongs to the more window.
  EXPECT_EQ(peer().journal().For(kNewest).back().First("num"), "50");
  ASSERT_NE(more->grid(), nullptr);
  EXPECT_EQ(more->grid()->ItemTotalCount(), 50);
  EXPECT_EQ(more->grid()->layoutParam().mColumnCount, 4);
  // Separate from the total of 50: this counts the cells on show, and more than four means that a
  // second row of the four columns is there.
  ASSERT_GT(more->grid()->ShownItemCount(), 4);
  auto* card = more->grid()->GetShownItemByIndex(0)->sceneObject().GetComponent<Works::WCWorksBaseItem>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->itemData()->workName, "雪人");
}

TEST_F(CommunityWindowTest, PraiseAndUnpraiseChangeTheCountNeverBelowZero) {
  DIYWorksCollectionWindow* w = OpenAndSettle();
  w->OnUpdateRankClick();
  ASSERT_TRUE(Settle());
  auto* more = dynamic_cast<Works::DIYWorksCollectionWindowMore*>(
      UIManager::GetWWindow(DIYWorksCollectionWindow::kMorePath));
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(TextUnder(&more->transform(), "parents/title"), "点赞更多");
  // The most praised work of 202600002 (社区作品56, 10045): praised, then not.
  auto* card = more->grid()->GetShownItemByIndex(0)->sceneObject().GetComponent<Works::WCWorksBaseItem>();
  ASSERT_TRUE(card && card->itemData());
  // Copied out before the click, because the praise answer changes this same record in place.
  const int32_t count = card->itemData()->praiseCount;
  auto good = [&] { return TextUnder(&card->transform(), "Zan/goodText"); };
  card->OnPraiseClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(card->itemData()->praiseCount, count + 1);
  EXPECT_EQ(card->itemData()->isPraised, 1);
  const std::string praised = TextConfig::GetString(TEXT_TYPE::TEXT_CONFIG_DIYGOOD);
  // This card prints the full number after a configured prefix: 10045 becomes 10046 and is not
  // shortened to 1万 as on the section cards.
  EXPECT_EQ(good(), praised + std::to_string(count + 1));
  EXPECT_EQ(ToastTexts().back(), "点赞成功");
  card->OnPraiseClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(card->itemData()->praiseCount, count);
  // 点赞失败 is the toast for a praise taken back. The request itself succeeded, as the count
  // returning to its old value shows.
  EXPECT_EQ(ToastTexts().back(), "点赞失败");
  // The store's entry is the card's: a count of 0 stays 0 when the server un-praises.
  card->itemData()->praiseCount = 0;
  // The forced isPraised of 0 takes the path that lowers the count, which would give -1 without a
  // lower limit.
  peer().faults().Add({"/api/coding/workPraise", "body", R"({"code":99999,"msg":"","data":{"isPraised":0}})", 1});
  card->OnPraiseClick();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(card->itemData()->praiseCount, 0);
  EXPECT_EQ(good(), praised + "0");
  // Compares pointers: card and store share one record, so a change made through the card shows in
  // the store with no copying back.
  EXPECT_EQ((*GameData::DIYClassData().TopPraiseRankListData())[0], card->itemData());
}

}  // namespace
}  // namespace Client::test
