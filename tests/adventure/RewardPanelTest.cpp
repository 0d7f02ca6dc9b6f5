// The reward window: titles by kind, prize rows, the ability level-up and its
// coin follow-up, the prompt queue, the continuation and the dismissal.

#include <string>
#include <vector>

#include "AdventureFixture.h"
#include "adventure/RewardPanel.h"
#include "core/Scene.h"
#include "resource/AudioManager.h"
#include "resource/RAssetMap.h"
#include "resource/RBundle.h"
#include "resource/ResourceLoader.h"
#include "ui/UITools.h"

namespace Client::test {

namespace {
// The title, the ability block and the mask are all found below this prefix.
const std::string kPanel = "UIWindowRoot/RewardPanel/";

// The type is stored as a plain int in the prize data, hence the cast from the enum.
std::shared_ptr<PrizedetailData> Prize(REWARDITEMTYPE type, int count) {
  auto p = std::make_shared<PrizedetailData>();
  p->type = static_cast<int>(type);
  p->count = count;
  return p;
}
}  // namespace

class RewardPanelTest : public AdventureTest {
 protected:
  // Scene and resources are global, and some tests here initialize them. They are put back before
  // the base fixture is torn down, so that no scene type or loaded sound reaches the next test.
  void TearDown() override {
    Scene::Singleton().Reset();
    RBundle::Singleton().Reset();
    RAssetMap::Singleton().Clear();
    AdventureTest::TearDown();
  }
  // Opening again returns the same window object with a new parameter. Tests rely on this when
  // they keep the first pointer and read it after a later opening.
  RewardPanel* Open(std::any param) {
    auto* panel = UIManager::ShowWindow<RewardPanel>(RewardPanel::kPath, std::move(param));
    host().Step(1);
    return panel;
  }
  std::string Title() const { return host_->TextOf(kPanel + "Panel/Title"); }
  // The shown rows' texts, in the order of the window's list.
  std::vector<std::string> Rows(const RewardPanel& panel) const {
    std::vector<std::string> texts;
    // A missing row or label becomes "?" instead of a null access, so the comparison fails with a
    // readable list.
    for (const auto& row : panel.userPrizeItems()) texts.push_back(row && row->count ? row->count->text() : "?");
    return texts;
  }
  bool Shown() const { return UIManager::Singleton().GetWindowActive(RewardPanel::kPath); }
};

TEST_F(RewardPanelTest, TitlesByKind) {
  struct Case {
    REWARDTYPE type;
    const char* title;
    bool ability;
  };
  const Case cases[] = {{REWARDTYPE::PAYSUCC, "购买成功", false},
                        {REWARDTYPE::GETREWARD, "获得奖励", false},
                        {REWARDTYPE::DROP, "首次三星奖励", false},
                        {REWARDTYPE::ABILITYUPLEVEL, "等级提升", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // This form of the parameter has a kind and a null continuation but no prizes, which leaves
    // the title and the ability block as the things that can differ between cases.
    RewardPanel* panel = Open(RewardItemParam(c.type, nullptr));
    ASSERT_NE(panel, nullptr) << host().log().Dump();
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(panel->abilityParent->activeSelf(), c.ability);
    // Going back with a null continuation must work too, and it makes each pass start from a
    // closed window.
    panel->ToBack();
    host().Step(1);
  }
}

TEST_F(RewardPanelTest, PrizeRowsInListOrderWithTheirPictures) {
  auto prizes = std::make_shared<RecordList<PrizedetailData>>();
  prizes->push_back(Prize(REWARDITEMTYPE::LIFE, 2));
  prizes->push_back(Prize(REWARDITEMTYPE::COIN, 50));
  prizes->push_back(Prize(REWARDITEMTYPE::LEARNCARD, 1));
  // This form takes a whole list and no kind. The title then falls to the one of GETREWARD.
  RewardPanel* panel = Open(RewardItemParam(prizes, nullptr));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Title(), "获得奖励");
  // The texts follow the order in which the prizes were added, not their type or count.
  EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"x2", "x50", "x1"}));
  const auto& rows = panel->userPrizeItems();
  EXPECT_EQ(rows[1]->images->sprite(), UITools::GetRewardLightImageByType(REWARDITEMTYPE::COIN));
  EXPECT_TRUE(rows[0]->sceneObject().activeSelf());
  EXPECT_EQ(rows[0]->transform().parent(), panel->parent.get());
  EXPECT_FALSE(panel->cachaItem->activeSelf());

  // A new parameter replaces the rows instead of adding to them; going back destroys them.
  Open(RewardItemParam(REWARDITEMTYPE::LIFE, 3, nullptr, REWARDTYPE::GETREWARD));
  EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"x3"}));
  // An engine::Ref turns false once its object has been destroyed, which a raw pointer could not
  // tell. It is taken while the row exists and tested after the panel has gone back.
  engine::Ref<UserPrizeItem> row = panel->userPrizeItems()[0];
  panel->ToBack();
  host().Step(2);
  EXPECT_FALSE(row);
  EXPECT_TRUE(panel->userPrizeItems().empty());
}

TEST_F(RewardPanelTest, TheSystemPictureForTheSystemPrizeCell) {
  // The prize itself does not matter here. The opening serves to obtain a cell, which is then
  // filled again by hand.
  RewardPanel* panel = Open(RewardItemParam(REWARDITEMTYPE::TUTORIAL, 1, nullptr, REWARDTYPE::GETREWARD));
  ASSERT_NE(panel, nullptr);
  UserPrizeItem* cell = panel->userPrizeItems()[0].get();
  // The flag selects the system picture. In the list test above, the same kind of cell shows the
  // light picture instead.
  cell->SetItemData(Prize(REWARDITEMTYPE::LIFE, 4), true);
  EXPECT_EQ(cell->images->sprite(), UITools::GetSystemRewardImageByType(REWARDITEMTYPE::LIFE));
  EXPECT_EQ(cell->count->text(), "x4");
  cell->SetItemData(nullptr, true);  // keeps the looks, no crash
  EXPECT_EQ(cell->count->text(), "x4");
}

// The level-up popup of a run that also earned coins: no rows, the next
// ability's name and lit medal, and its dismissal opens the coin popup, whose
// own continuation survives the first one's end.
TEST_F(RewardPanelTest, AbilityLevelUpThenTheCoinReward) {
  auto rank = std::make_shared<MyAlibityRankRsp>();
  rank->abilityLevel = 3;
  rank->nextAbilityName = "编程小能手";
  // The panel takes the medal's level and the ability's name from this holder and not from its
  // parameter, so the answer must be stored before the window opens.
  GameData::playerInfoData().set_myAlibityRankRsp(rank);
  int coinDone = 0;
  RewardItemParam coins(REWARDITEMTYPE::COIN, 30, [&] { ++coinDone; }, REWARDTYPE::DROP);
  // The first popup's continuation opens the second one in the same window while the first is
  // still being ended. If the first were to clear its stored parameter after running the
  // continuation, it would wipe out the coin reward that had just been set.
  RewardPanel* panel = Open(RewardItemParam(REWARDTYPE::ABILITYUPLEVEL, [&] {
    UIManager::ShowWindow(RewardPanel::kPath, coins);
  }));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->userPrizeItems().empty());
  EXPECT_EQ(host().TextOf(kPanel + "Panel/Ability/Name"), "编程小能手");
  // The medal belongs to the present level, 3, whereas the name beside it is taken from the
  // next-ability field of the answer.
  EXPECT_EQ(panel->abilityIcon->sprite(), UITools::GetLightAbilityIconByLevel(3));
  EXPECT_TRUE(panel->abilityParent->activeSelf());

  panel->ToBack();
  host().Step(2);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Title(), "首次三星奖励");
  EXPECT_FALSE(panel->abilityParent->activeSelf());
  EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"x30"}));
  // The end of the first popup must not run the second one's continuation. It stays at 0 here and
  // becomes 1 after the coin popup has gone back.
  EXPECT_EQ(coinDone, 0);
  panel->ToBack();
  host().Step(2);
  EXPECT_EQ(coinDone, 1);
  EXPECT_FALSE(Shown());
}

TEST_F(RewardPanelTest, TheContinuationRunsOnceAfterGoingBack) {
  int runs = 0;
  bool shownWhenRun = true;
  RewardPanel* panel = Open(RewardItemParam(REWARDITEMTYPE::COIN, 5, [&] {
    ++runs;
    // Records whether the window is still active at the moment the continuation runs. It must be
    // closed by then, since a continuation may open the same window again.
    shownWhenRun = UIManager::Singleton().GetWindowActive(RewardPanel::kPath);
  }, REWARDTYPE::DROP));
  ASSERT_NE(panel, nullptr);
  panel->ToBack();
  // No frame is stepped in between, so the continuation has to run inside ToBack itself.
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(shownWhenRun);
  // Going back a second time, with the window already closed, finds the continuation used up.
  panel->ToBack();
  host().Step(2);
  EXPECT_EQ(runs, 1);
}

TEST_F(RewardPanelTest, ThePromptQueueMovesOnInTheBeginSceneOnly) {
  struct Case {
    SceneType scene;
    size_t left;
  };
  for (const Case c : {Case{SceneType::Begin, 0}, Case{SceneType::Coding, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.scene));
    PromptManager::Singleton().Init();
    int next = 0;
    // Stands for the next prompt in the queue. Whether it runs shows that the queue moved on, and
    // the count shows that the entry was removed.
    PromptManager::Singleton().AddGameAction([&] { ++next; });
    // The scene has to be set before the panel goes back, as its type decides what happens to the
    // queue: in Begin the waiting action runs and 0 are left, in Coding it stays and 1 is left.
    Scene::Singleton().Init(c.scene, {});
    RewardPanel* panel = Open(RewardItemParam(REWARDITEMTYPE::LIFE, 1, nullptr, REWARDTYPE::GETREWARD));
    ASSERT_NE(panel, nullptr);
    panel->ToBack();
    host().Step(2);
    EXPECT_EQ(PromptManager::Singleton().GameCount(), c.left);
    EXPECT_EQ(next, c.left == 0 ? 1 : 0);
  }
}

TEST_F(RewardPanelTest, AnotherParameterFillsNothing) {
  // Opens with the purchase title first, because that text is then the trace which shows that the
  // later opening wrote nothing.
  RewardPanel* panel = Open(RewardItemParam(REWARDITEMTYPE::LIFE, 1, nullptr, REWARDTYPE::PAYSUCC));
  ASSERT_NE(panel, nullptr);
  panel->ToBack();
  host().Step(2);
  // A string is not a RewardItemParam. The window still opens, but it holds no reward, and the
  // item from the previous opening must not come back.
  Open(std::string("not a reward"));
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(panel->rewardItem().has_value());
  EXPECT_TRUE(panel->userPrizeItems().empty());
  EXPECT_EQ(Title(), "购买成功");  // left as it was
  panel->ToBack();  // nothing to run
  host().Step(2);
  EXPECT_FALSE(Shown());
}

TEST_F(RewardPanelTest, TheMaskDismissesWithTheRewardSound) {
  RBundle::Singleton().Init();
  bool sounds = false;
  // The bundle arrives asynchronously and the sound starts with the window, so the test waits for
  // the load before opening it.
  ResourceLoader::Singleton()->LoadDynamicBundles({BundleType::uiaudio}, [&] { sounds = true; });
  ASSERT_TRUE(host().RunUntil([&] { return sounds; }, 5)) << host().log().Dump();
  int done = 0;
  RewardPanel* panel = Open(RewardItemParam(REWARDITEMTYPE::COIN, 5, [&] { ++done; }, REWARDTYPE::DROP));
  ASSERT_NE(panel, nullptr);
  int plays = 0;
  // Adds the result of the comparison, 0 or 1, for each playing entry. The total of 1 means the
  // sound was started and was not doubled.
  for (const auto& info : AudioManager::Singleton()->m_AudioList()) plays += info.clipName == "commonui";
  EXPECT_EQ(plays, 1) << host().log().Dump();
  host().Step(30);
  // The tap goes through the mask's own handler, where the other tests call ToBack directly.
  host().Tap(kPanel + "Mask");
  host().Step(30);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Shown());
  // Shown again, one tap still runs the new continuation once.
  Open(RewardItemParam(REWARDITEMTYPE::COIN, 5, [&] { ++done; }, REWARDTYPE::DROP));
  host().Step(30);
  host().Tap(kPanel + "Mask");
  host().Step(30);
  // Exactly one more than before, so neither the old continuation nor a second run of the new one
  // was added.
  EXPECT_EQ(done, 2);
}

}  // namespace Client::test
