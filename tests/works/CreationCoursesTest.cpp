// The creation course panel and the two notice windows against the peer:
// the works factory with and without the paid course, the introduction
// window, and the confirm that opens the payment mini program.

#include <gtest/gtest.h>

#include "WorksFixture.h"
#include "engine/fakes/FakeShareKit.h"
#include "config/GameConfig.h"
#include "engine/kits/ShareKit.h"
#include "ui/UITools.h"
#include "ui/UIButtonExtension.h"
#include "works/DIYMyWorksPanel.h"
#include "works/DIYNoticePanel.h"
#include "works/DIYPayIntroPanel.h"

namespace Client::test {
namespace {

using namespace Works;

constexpr const char* kFactory = "/api/coding/getWorkFactory";
constexpr const char* kConfig = "/api/coding/getConfig";

class CreationCoursesTest : public WorksFixture {
 protected:
  // Creates the panel on the first call and shows the same one again later, so pointers to it stay
  // good across sign-ins. It waits for exactly one new factory request, then for the answer, and
  // steps twice before the cards are read.
  DIYMyWorksPanel* ShowPanel() {
    if (!panel_) panel_ = WObject::Create<DIYMyWorksPanel>(DIYMyWorksPanel::kPath, UIManager::Singleton().rootTransform());
    EXPECT_NE(panel_, nullptr);
    // Noted before Show, since the request may already be sent inside that call.
    const size_t before = Sent(kFactory);
    panel_->Show();
    EXPECT_TRUE(PumpUntil([&] { return Sent(kFactory) == before + 1; }));
    EXPECT_TRUE(Settle());
    host().Step(2);
    return panel_;
  }
  // Searches only the cells the grid shows at the moment and gives null when none of them holds
  // the course. Look the card up again after each ShowPanel, as the answer may have filled the
  // cells anew.
  DIYMyWorksItem* CardOf(int courseId) {
    for (int k = 0; k < panel_->grid()->ShownItemCount(); ++k) {
      auto* card = panel_->grid()->GetShownItemByIndex(k)->sceneObject().GetComponent<DIYMyWorksItem>();
      if (card && card->course() && card->course()->courseId == courseId) return card;
    }
    return nullptr;
  }
  static std::string Text(engine::Component* w, const std::string& path) {
    auto* t = w->transform().Find(path);
    auto* text = t ? t->sceneObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  DIYMyWorksPanel* panel_ = nullptr;
};

TEST_F(CreationCoursesTest, ASpecialCourseOpensOnlyOnceThePaidCourseIsJoined) {
  // 202600002 bought only a class course, so has not joined: the special course 58 leads to the introduction.
  token_ = Login("202600002");
  // Set up before any button is pressed, so that each page opened from here on is recorded in
  // order.
  RecordingWindow* pages = RecordWebPages();
  DIYMyWorksPanel* p = ShowPanel();
  EXPECT_FALSE(p->paid());
  ASSERT_EQ(p->courses().size(), 4u);
  EXPECT_FALSE(p->transform().Find("emptyArea")->sceneObject().activeSelf());
  DIYMyWorksItem* special = CardOf(58);
  DIYMyWorksItem* plain = CardOf(57);
  ASSERT_TRUE(special && plain);
  EXPECT_TRUE(special->campImg->activeSelf());
  EXPECT_TRUE(special->redBtnImg->activeSelf());
  EXPECT_FALSE(plain->campImg->activeSelf());
  // The locked course differs in sound and outline as well as in its images, while its button can
  // still be pressed: the press leads to the introduction.
  EXPECT_EQ(special->createBtn->clickAuidoType, AUDIO_TYPE::CANT_USE_BTN);
  EXPECT_EQ(plain->createBtn->clickAuidoType, AUDIO_TYPE::CAN_USE_BTN);
  EXPECT_EQ(special->createBtnText->sceneObject().GetComponent<engine::Outline>()->effectColor(), UITools::redEffectColor);
  EXPECT_EQ(plain->createBtnText->sceneObject().GetComponent<engine::Outline>()->effectColor(), UITools::greenEffectColor);
  EXPECT_EQ(plain->courseNameText->text(), "编程入门课");
  EXPECT_NE(special->transform().Find("courseBg")->sceneObject().GetComponent<engine::Image>()->sprite(), nullptr)
      << "a picture that is no web address shows the default cover";

  special->createBtn->onClick().Invoke();
  host().Step(2);
  // The window comes back as its base type. The cast gives null both for a missing window and for
  // one of another type, and the assertion catches either.
  auto* intro = dynamic_cast<DIYPayIntroPanel*>(UIManager::GetWWindow(DIYPayIntroPanel::kPath));
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->sceneObject().activeSelf());
  // This is the unlocking text of the window. The same window opened with the parameter true
  // carries the binding texts, checked in the last test.
  EXPECT_EQ(Text(intro, "Animation/title"), "课程解锁");
  EXPECT_EQ(Text(intro, "Animation/desText"), DIYPayIntroPanel::descString2);
  EXPECT_EQ(Text(intro, "Animation/introText"), DIYPayIntroPanel::introString2);
  EXPECT_TRUE(pages->params.empty());

  plain->createBtn->onClick().Invoke();
  plain->previewBtn->onClick().Invoke();
  // The refused press on the special course added no page, so index 0 is the create page and index
  // 1 the preview, in the order pressed.
  ASSERT_EQ(pages->params.size(), 2u);
  auto create = PageOf(pages->params[0]);
  EXPECT_EQ(create->m_params, (std::vector<std::string>{"/course/create/57", "token", token_}));
  EXPECT_FALSE(create->isProtrait);
  EXPECT_EQ(PageOf(pages->params[1])->m_params, (std::vector<std::string>{"/course/preview/57", "token", token_}));

  // 202600001 bought the formal course 57 and has joined: every create button opens its course's page.
  token_ = Login("202600001");
  // The token is changed first, so showing the same panel again asks for the new child's courses
  // and p reports the new paid state.
  ShowPanel();
  EXPECT_TRUE(p->paid());
  ASSERT_NE(CardOf(58), nullptr);
  EXPECT_EQ(CardOf(58)->createBtn->clickAuidoType, AUDIO_TYPE::CAN_USE_BTN);
  CardOf(58)->createBtn->onClick().Invoke();
  // The recorder was not emptied, so the third entry is the page of the special course.
  ASSERT_EQ(pages->params.size(), 3u);
  EXPECT_EQ(PageOf(pages->params[2])->m_params, (std::vector<std::string>{"/course/create/58", "token", token_}));
}

TEST_F(CreationCoursesTest, AFactoryWithoutCoursesShowsTheEmptyArea) {
  // The courses go before the first show, so no earlier answer can have set up the grid.
  peer().db().Query("DELETE FROM course");
  DIYMyWorksPanel* p = ShowPanel();
  EXPECT_TRUE(p->courses().empty());
  EXPECT_TRUE(p->transform().Find("emptyArea")->sceneObject().activeSelf());
  EXPECT_FALSE(p->grid()->ListViewInited()) << "the grid stays as it was";
}

TEST_F(CreationCoursesTest, TheNoticesAndTheConfirmThatOpensTheMiniProgram) {
  auto* notice = UIManager::ShowWindow<DIYNoticePanel>(DIYNoticePanel::kPath);
  host().Step(2);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(Text(notice, "Animation/desText"), DIYNoticePanel::descString) << "the template's text";
  notice->transform().Find("Animation/imgBg/confirmBtn")->sceneObject().GetComponent<UIButtonExtension>()->onClick().Invoke();
  host().Step(2);
  EXPECT_FALSE(notice->sceneObject().activeSelf());

  // The bool parameter chooses the texts: true gives the failed binding with descString and
  // introString.
  auto* intro = UIManager::ShowWindow<DIYPayIntroPanel>(DIYPayIntroPanel::kPath, true);
  host().Step(2);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(Text(intro, "Animation/title"), "绑定失败");
  EXPECT_EQ(Text(intro, "Animation/desText"), DIYPayIntroPanel::descString);
  EXPECT_EQ(Text(intro, "Animation/introText"), DIYPayIntroPanel::introString);
  // The share kit's scene object, as the start scene of the app holds it.
  engine::SceneObject::Create(engine::ShareKit::kObjectName).AddComponent<engine::ShareKit>();
  engine::FakeShareKit& share = host().share();
  // Counts only the shares that open a mini program; each comparison adds 0 or 1.
  auto launches = [&share] {
    size_t n = 0;
    for (auto& s : share.shares()) n += s.content.type == engine::ShareContentType::OpenMiniProgram;
    return n;
  };
  ASSERT_EQ(launches(), 0u);
  auto* confirm = intro->transform().Find("Animation/imgBg/confirmBtn")->sceneObject().GetComponent<UIButtonExtension>();
  confirm->onClick().Invoke();
  // The launch comes some steps after the press, so the test pumps until it is there. Waiting
  // before the second press keeps the two apart, and the two config requests below show that each
  // press asks anew.
  ASSERT_TRUE(PumpUntil([&] { return launches() == 1; }));
  confirm->onClick().Invoke();
  ASSERT_TRUE(PumpUntil([&] { return launches() == 2; }));
  EXPECT_EQ(share.shares().back().miniProgram.userName, GameConfig::Singleton().Share().payMiniProgram);
  EXPECT_EQ(Sent(kConfig), 2u);
  EXPECT_TRUE(intro->sceneObject().activeSelf()) << "the window stays open";

  // A parameter that is not a bool shows nothing new.
  UIManager::ShowWindow<DIYPayIntroPanel>(DIYPayIntroPanel::kPath, std::string("x"));
  host().Step(2);
  // The window still carries the title from the first opening, so the unchanged text shows that
  // the string parameter rewrote nothing.
  EXPECT_EQ(Text(intro, "Animation/title"), "绑定失败");
}

}  // namespace
}  // namespace Client::test
