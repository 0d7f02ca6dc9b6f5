// The star prize window against the test peer: the coin and picture views,
// taking a prize with and without a shipping address, the next course's
// prize after the address, and a refused take.

#include <gtest/gtest.h>

#include "course/CourseFixture.h"
#include "course/UICodeEntrancePanel.h"
#include "course/UIShowGiftPanel.h"

namespace Client::test {
namespace {

// Checks the prize window from three sides: the picture address it builds, the view it picks from
// a ShowGiftData, and what follows a confirm. The tests reach the window either through the hub,
// with OpenHub and a mission click, or by passing hand-made data to ShowWindow. Answers from the
// peer arrive later, so the tests pump until a toast, a request or a label appears before they
// read the result. Login comes before any window is shown.
TEST(StarPrizePicture, EveryPngOfTheAddressIsReplaced) {
  EXPECT_EQ(UIShowGiftPanel::PictureAddress("http://cdn/prize/gift.png"), "http://cdn/prize/gift270x230.png");
  EXPECT_EQ(UIShowGiftPanel::PictureAddress("http://cdn/a.png/gift.png"), "http://cdn/a270x230.png/gift270x230.png");
  EXPECT_EQ(UIShowGiftPanel::PictureAddress("http://cdn/gift.png?v=.png"), "http://cdn/gift270x230.png?v=270x230.png");
  // The inserted text itself ends in .png, so the replacement has to go on behind what it
  // inserted; searching it again would never end.
  EXPECT_EQ(UIShowGiftPanel::PictureAddress(".png.png"), "270x230.png270x230.png");
  EXPECT_EQ(UIShowGiftPanel::PictureAddress("http://cdn/gift.jpg"), "http://cdn/gift.jpg");
  EXPECT_EQ(UIShowGiftPanel::PictureAddress(""), "");
}

class StarPrizeTest : public CourseFixture {
 protected:
  // Waits for the star list as well as the lessons, because the tests index _starList and click
  // missions directly. The checks are EXPECT, since ASSERT cannot be used in a function that
  // returns a value; a failed wait therefore does not stop the calling test.
  UICodeEntrancePanel* OpenHub() {
    Login();
    UIManager::ShowWindow(UICodeEntrancePanel::kPath);
    UICodeEntrancePanel* hub = Window<UICodeEntrancePanel>(UICodeEntrancePanel::kPath);
    EXPECT_TRUE(PumpUntil([&] { return hub->_singleLessonList.size() == 2 && !hub->_starList.empty(); }));
    EXPECT_TRUE(Settle());
    return hub;
  }
  UIShowGiftPanel* Gift() { return Window<UIShowGiftPanel>(UIShowGiftPanel::kPath); }
  // Reads the enabled flag of the mask's Selectable, not whether the object is active: the mask
  // can stay visible while its button is off.
  static bool MaskButtonOn(UIShowGiftPanel* w) {
    return w->transform().Find("mask")->sceneObject().GetComponent<engine::Selectable>()->enabled();
  }
};

TEST_F(StarPrizeTest, ACoinPrizeShowsTheCoinViewAndAnyOtherItsPicture) {
  Login();
  auto coin = std::make_shared<StarPrizeData>();
  coin->prizeType = 1;
  coin->prizeId = 1;
  coin->prizeNum = 50;
  auto data = std::make_shared<ShowGiftData>();
  data->StarPrizeData = coin;
  data->CanAccept = true;
  UIManager::ShowWindow(UIShowGiftPanel::kPath, data);
  UIShowGiftPanel* w = Gift();
  EXPECT_TRUE(Active(w->CoinAnim));
  EXPECT_EQ(w->Context->text(), "恭喜您获得50Brinnel币");
  EXPECT_FALSE(Active(w->CloseObj));
  EXPECT_FALSE(Active(w->NoCoinBG));
  EXPECT_FALSE(w->BG->enabled());
  EXPECT_TRUE(MaskButtonOn(w));
  EXPECT_TRUE(Active(w->ConfirmObj));
  EXPECT_FALSE(Active(w->TipsText));

  // The window is not hidden in between, and w is used again: the second ShowWindow must undo what
  // the coin view switched. CanAccept is left at its default here, so the not-reached tip is
  // expected in place of the confirm button.
  auto picture = std::make_shared<StarPrizeData>();
  picture->prizeType = 2;
  picture->prizeImage = peer().root() + "/files/prize/gift.png";
  data = std::make_shared<ShowGiftData>();
  data->StarPrizeData = picture;
  UIManager::ShowWindow(UIShowGiftPanel::kPath, data);
  EXPECT_FALSE(Active(w->CoinAnim));
  EXPECT_EQ(w->Context->text(), "");
  EXPECT_TRUE(Active(w->CloseObj));
  EXPECT_TRUE(w->BG->enabled());
  EXPECT_FALSE(MaskButtonOn(w));
  EXPECT_FALSE(Active(w->ConfirmObj));
  EXPECT_TRUE(Active(w->TipsText));
  EXPECT_EQ(w->TipsText->text(), UIShowGiftPanel::kNotReached);
  // The picture is requested after the window is shown, so the test waits until the peer has been
  // asked for the resized name.
  ASSERT_TRUE(PumpUntil([&] { return FileAsked("/files/prize/gift270x230.png"); }));
  // A ".png" inside the address is rewritten too.
  picture = std::make_shared<StarPrizeData>(*picture);
  picture->prizeImage = peer().root() + "/files/prize.png/gift.png";
  data = std::make_shared<ShowGiftData>();
  data->StarPrizeData = picture;
  UIManager::ShowWindow(UIShowGiftPanel::kPath, data);
  ASSERT_TRUE(PumpUntil([&] { return FileAsked("/files/prize270x230.png/gift270x230.png"); }));
}

TEST_F(StarPrizeTest, APrizeWithoutAddressIsMarkedInTheHubAndTheWindowCloses) {
  UICodeEntrancePanel* hub = OpenHub();
  hub->MissionObjOnClick(0);
  ASSERT_TRUE(Shown(UIShowGiftPanel::kPath));
  Gift()->ConfirmBtnOnClick();
  ASSERT_TRUE(PumpUntil([&] { return LastToast() == UIShowGiftPanel::kTaken; }));
  EXPECT_TRUE(hub->_starList[0]->isAccept);
  EXPECT_FALSE(Active(hub->MissonList[0]));
  // The toast comes before the window closes, so the clock has to move on before the window is
  // checked as gone.
  host().Advance(1);
  EXPECT_FALSE(Shown(UIShowGiftPanel::kPath));
  // Exactly one request: a single confirm must not take the prize twice.
  ASSERT_EQ(peer().journal().For("/api3/course/acceptCoursePrize").size(), 1u);
}

TEST_F(StarPrizeTest, APrizeWithAddressLeadsToTheAddressWindowThenTheNextCoursesPrize) {
  // Has to come before OpenHub, because the hub works from the stars it fetches when it opens.
  FinishHomework(1013);  // 2 stars: mission 2 (prize 4) is reached
  UICodeEntrancePanel* hub = OpenHub();
  // The recorder has to be in place before the confirm, or the address window's parameters would
  // not be captured.
  RecordingWindow* address = Record(UIShowGiftPanel::kAddressPanel);
  hub->MissionObjOnClick(2);
  UIShowGiftPanel* w = Gift();
  ASSERT_TRUE(Shown(UIShowGiftPanel::kPath));
  EXPECT_TRUE(Active(w->ConfirmObj));
  w->ConfirmBtnOnClick();
  ASSERT_TRUE(PumpUntil([&] { return !address->params.empty(); }));
  EXPECT_EQ(LastToast(), UIShowGiftPanel::kTaken);
  auto sent = std::any_cast<std::shared_ptr<UIAddAdddressPanelData>>(address->params[0]);
  EXPECT_EQ(sent->courseId, 57);
  EXPECT_EQ(sent->coursePrizeId, 4);
  // Three numbers describe the same prize: the click used mission 2, the address data carries
  // index 3 and prize id 4. They are not interchangeable.
  EXPECT_EQ(sent->index, 3);
  EXPECT_TRUE(Shown(UIShowGiftPanel::kPath)) << "the prize window stays beneath";
  // The address window, once submitted, asks this window for the next course's prize.
  const size_t lists = Sent("/api3/course/getCourseList");
  // Called by its name as a string, so renaming or unregistering the method breaks this call at
  // run time, not at compile time.
  engine::TypeRegistry::Get().InvokeMethod(*w, "GetNextChapterGiftData");
  // Compared with the count taken just before, so that course list requests made earlier do not
  // satisfy the wait.
  ASSERT_TRUE(PumpUntil([&] { return Sent("/api3/course/getCourseList") == lists + 1; }));
  const auto asked = peer().journal().For("/api3/course/getLastCoursePrize");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].body.find("courseId=0"), std::string::npos) << "mission 2 sets no next course";
  EXPECT_FALSE(Active(w->ConfirmObj));
}

TEST_F(StarPrizeTest, TheNextCoursesPrizeIsPreviewedWithItsTip) {
  UICodeEntrancePanel* hub = OpenHub();
  (void)hub;
  auto data = std::make_shared<ShowGiftData>();
  data->StarPrizeData = std::make_shared<StarPrizeData>();
  // Starts as acceptable, so the confirm button found hidden at the end shows that the preview
  // took the offer away.
  data->CanAccept = true;
  data->CurrentCourseID = 58;
  // Set by hand, because the window needs a next course to preview; a click on mission 2 would
  // leave it at 0.
  data->NextCourseID = 57;
  UIManager::ShowWindow(UIShowGiftPanel::kPath, data);
  UIShowGiftPanel* w = Gift();
  w->GetNextChapterGiftData();
  ASSERT_TRUE(PumpUntil([&] { return w->TipsText->text() == UIShowGiftPanel::kNextCourseTip; }));
  EXPECT_TRUE(Active(w->TipsText));
  EXPECT_FALSE(Active(w->ConfirmObj));
}

TEST_F(StarPrizeTest, ARefusedTakeChangesNothing) {
  UICodeEntrancePanel* hub = OpenHub();
  auto data = std::make_shared<ShowGiftData>();
  data->StarPrizeData = hub->_starList[1];  // needs 4 stars; the child has 1
  // Set although the stars do not suffice, so the confirm goes ahead and the refusal comes as its
  // result.
  data->CanAccept = true;
  data->CurrentCourseID = 57;
  UIManager::ShowWindow(UIShowGiftPanel::kPath, data);
  Gift()->ConfirmBtnOnClick();
  ASSERT_TRUE(PumpUntil([&] { return LastToast() == "星星数量不足"; }));
  // Lets outstanding work finish first; otherwise the checks that nothing changed could pass
  // merely because they ran too early.
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(hub->_starList[1]->isAccept);
  EXPECT_TRUE(Shown(UIShowGiftPanel::kPath));
  EXPECT_NE(LastToast(), UIShowGiftPanel::kTaken);
}

}  // namespace
}  // namespace Client::test
