#pragma once
// The child's own works lists against the local test peer: the community
// fixture (202600001 signed in, web pages recorded) with the own works of
// ownworks.json (eleven free creations in each state and twelve homework for
// 202600001), accounts made with exactly the works a test needs, and the
// release window recorded.

#include <string>
#include <vector>

#include "community/CommunityFixture.h"
#include "engine/ui/LoopListView.h"
#include "peer/AccountStore.h"
#include "ui/DragItem.h"
#include "ui/UIManager.h"
#include "works/DIYCreateWorksPanel.h"
#include "works/LoadingTip.h"
#include "works/RegisterTypes.h"

namespace Client::test {

// One own work of a made account: its state and its kind (2 free creation, 1 homework).
struct OwnWork {
  bool finished = true;
  bool published = false;
  int worksType = 2;
};

class OwnWorksFixture : public CommunityFixture {
 protected:
  static constexpr const char* kReleaseWindow = "Kelmarks/UI/Main/DIYClass/DIYWorkReleaseSettingPanel";
  static constexpr const char* kIdeUrl = "https://ide.example/index.html";

  void SetUp() override {
    CommunityFixture::SetUp();
    Works::RegisterWorksTypes();
    ASSERT_TRUE(peer::SeedOwnWorks(peer().db(), std::string(MIRVEX_DATA_DIR) + "/Peer"));
    GameData::ConfigData().set_BianChengApiH5IdeUrl(kIdeUrl);
  }

  // A new account holding exactly the works (made in this order), signed in.
  void SignInWith(const std::vector<OwnWork>& works) {
    const std::string studentNo = "2026" + std::to_string(9000 + ++accounts_);
    peer::accounts::Create(peer().db(), studentNo, kPassword, "小刚" + std::to_string(accounts_),
                           "139000090" + std::to_string(10 + accounts_));
    peer::Json list = peer::Json::array();
    int n = 0;
    for (const OwnWork& w : works)
      list.push_back({{"studentNo", studentNo},
                      {"name", "作品" + std::to_string(++n)},
                      {"worksType", w.worksType},
                      {"published", w.published},
                      {"finished", w.finished},
                      {"image", n % 2 ? "https://img.example/cover" + std::to_string(n) + ".png!img160" : ""}});
    peer::SeedWorksData(peer().db(), peer::Json{{"works", list}});
    token_ = Login(studentNo.c_str());
    ASSERT_FALSE(token_.empty());
  }

  // The created works panel made under the window root and shown, its answers in.
  Works::DIYCreateWorksPanel* OpenCreatedWorks() {
    auto* panel = WObject::Create<Works::DIYCreateWorksPanel>(Works::DIYCreateWorksPanel::kPath,
                                                              UIManager::Singleton().rootTransform());
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    panel->Show();
    EXPECT_TRUE(Settle());
    return panel;
  }

  // The window at the release window's path, recording its parameters.
  RecordingWindow* RecordReleaseWindow() { return RecordWindowAt(kReleaseWindow); }

  // Moves the list to its end, then so that the last works row's bottom lies
  // `distance` units above the view's bottom edge, and reports the drag.
  template <class Panel>
  void DragPast(Panel* panel, engine::LoopListView* list, int tipIndex, float distance) {
    ASSERT_TRUE(list && list->ListViewInited());
    list->MovePanelToItemIndex(tipIndex, 0);
    host().Step(1);
    engine::LoopListViewItem* last = list->GetShownItemByItemIndex(tipIndex - 1);
    ASSERT_NE(last, nullptr);
    const float pulled = Works::PulledAboveViewBottom(*list, *last);
    list->content()->set_anchoredPosition(list->content()->anchoredPosition() + engine::Vec2{0, distance - pulled});
    list->UpdateListView();
    ASSERT_NEAR(Works::PulledAboveViewBottom(*list, *last), distance, 0.01f);
    panel->OnDrag();
  }

  // The tip row's text, "" while it is hidden, "<no tip row>" without one.
  static std::string TipText(engine::LoopListView* list, int tipIndex) {
    engine::LoopListViewItem* row = list ? list->GetShownItemByItemIndex(tipIndex) : nullptr;
    auto* tip = row ? row->sceneObject().GetComponent<DragItem>() : nullptr;
    if (!tip) return "<no tip row>";
    if (!tip->mRoot->activeSelf()) return "";
    return tip->mText->text();
  }

  int accounts_ = 0;
};

}  // namespace Client::test
