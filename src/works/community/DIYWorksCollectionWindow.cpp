/*
 * Fills the community home window from four separate requests, whose answers are read back from
 * GameData's shared works data. Init finds the controls and hides the recommended slots; Show then
 * starts the requests, and the answer handlers pass their lists to FillSlots. SetSubstepLoad
 * spreads the work over frames, both for the second pair of requests and for the making of cards.
 * Because answers and delayed steps can outlive the window or a slot, they hold engine references
 * and test them before use.
 */
#include "works/community/DIYWorksCollectionWindow.h"

#include "config/data/GameData.h"
#include "engine/scene/Routine.h"
#include "net/messages/CommonNetRequest.h"
#include "ui/UIManager.h"
#include "ui/UITools.h"
#include "works/community/ControlLookup.h"
#include "works/community/HomeMusic.h"
#include "works/community/TypeData.h"
#include "works/community/WCBannerPanel.h"
#include "works/community/WCNewWorksBaseItem.h"

namespace Client::Works {

namespace {
constexpr const char* kContent = "parents/Scroll View/Viewport/Content/";

// The action is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by the time the next frame resumes it.
engine::Routine NextFrameThen(std::function<void()> action) {
  co_await engine::NextFrame();
  if (action) action();
}
}  // namespace

void DIYWorksCollectionWindow::Init() {
  WWindow::Init();
  engine::Transform* root = cachedTransform();
  const std::string content = kContent;
  m_WCBannerPanel = FindObjectUnder(root, content + "WCBannerPanel");
  m_WCRecommendedPanel = root->Find(content + "WCRecommendedPanel/Recommend");
  m_WCNewProPanel = root->Find(content + "WCNewProPanel/NewPro");
  m_WCRankPanel = root->Find(content + "WCRankPanel/Rank");
  m_UpdateRecommendedPanel = FindUnder<UIButtonExtension>(root, content + "WCRecommendedPanel/Title/Image");
  m_UpdateNewProPanel = FindUnder<UIButtonExtension>(root, content + "WCNewProPanel/Title/Image");
  m_UpdateRankPanel = FindUnder<UIButtonExtension>(root, content + "WCRankPanel/Title/Image");
  returnBtn = FindUnder<UIButtonExtension>(root, "parents/closeBtn");
  // Created only when missing, so that another Init keeps the lists already received.
  if (!m_RecommendedListData) m_RecommendedListData = std::make_shared<RecordList<WorkInfoData>>();
  if (!m_RankListData) m_RankListData = std::make_shared<RecordList<WorkInfoData>>();
  if (!m_NewProListData) m_NewProListData = std::make_shared<RecordList<WorkInfoData>>();

  engine::Ref<DIYWorksCollectionWindow> self(this);
  // The outer lambda borrows self during Init, but the listener copies it together with the member
  // pointer, since it runs long after Init has returned.
  auto bind = [&self](UIButtonExtension* button, void (DIYWorksCollectionWindow::*handler)()) {
    UITools::AddListenerAndVoice(button, [self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  bind(m_UpdateRecommendedPanel.get(), &DIYWorksCollectionWindow::OnUpdateRecommandClick);
  bind(m_UpdateNewProPanel.get(), &DIYWorksCollectionWindow::OnUpdateNewProClick);
  bind(m_UpdateRankPanel.get(), &DIYWorksCollectionWindow::OnUpdateRankClick);
  bind(returnBtn.get(), &DIYWorksCollectionWindow::OnCloseClick);

  // The three recommended slots are looked up once and reused at each refresh, hidden until a work
  // fills them. A missing slot keeps its place as null, so that entry i still matches
  // ItemBlueprint i.
  m_WCRecommendedGos.clear();
  for (engine::SceneObject* slot : NamedSlots(m_WCRecommendedPanel.get(), 3)) {
    m_WCRecommendedGos.emplace_back(slot);
    if (slot) slot->SetActive(false);
  }
}

// Gives exactly count entries, null where the parent or the named child is missing. For count 4
// the names run from ItemBlueprint0 to ItemBlueprint3.
std::vector<engine::SceneObject*> DIYWorksCollectionWindow::NamedSlots(engine::Transform* parent, size_t count) const {
  std::vector<engine::SceneObject*> slots;
  for (size_t i = 0; i < count; ++i) {
    engine::Transform* t = parent ? parent->Find("ItemBlueprint" + std::to_string(i)) : nullptr;
    slots.push_back(t ? &t->sceneObject() : nullptr);
  }
  return slots;
}

// Made on first use and kept; null as long as Init has found no banner object, which callers must
// check.
WCBannerPanel* DIYWorksCollectionWindow::wCBannerPanel() {
  if (!_wCBannerPanel && m_WCBannerPanel) _wCBannerPanel = WObject::Create<WCBannerPanel>(m_WCBannerPanel.get());
  return _wCBannerPanel.get();
}

void DIYWorksCollectionWindow::Show() {
  WWindow::Show();
  ReqConfigData();
  ReqPopularList(3, 1);
  engine::Ref<DIYWorksCollectionWindow> self(this);
  // Putting off the two lower sections by a frame keeps their requests out of the frame that opens
  // the window.
  SetSubstepLoad([self] {
    if (!self) return;
    self->ReqRankList(4, 0);
    self->ReqTopNewList(4, 0);
  });
}

void DIYWorksCollectionWindow::SetSubstepLoad(std::function<void()> action) {
  StartRoutine(NextFrameThen(std::move(action)));
}

void DIYWorksCollectionWindow::ReqConfigData() {
  engine::Ref<DIYWorksCollectionWindow> self(this);
  // The banner is created when the answer comes, not at opening, and gets its data before it is
  // shown.
  CommonNetRequest::Singleton().ReqWCBannerListData([self] {
    if (!self) return;
    if (WCBannerPanel* banner = self->wCBannerPanel()) {
      banner->SetData(GameData::DIYClassData().BannerData());
      banner->Show();
    }
  });
}

void DIYWorksCollectionWindow::ReqPopularList(int number, int isRandom) {
  engine::Ref<DIYWorksCollectionWindow> self(this);
  CommonNetRequest::Singleton().ReqPopularListData(number, isRandom, [self] {
    if (!self) return;
    // The shared list is taken over as it is, null included; FillSlots does the null check.
    self->m_RecommendedListData = GameData::DIYClassData().PopularListData();
    std::vector<engine::SceneObject*> slots;
    // Turns the stored references into plain pointers, null for a slot that has since gone,
    // without shifting the others.
    for (auto& slot : self->m_WCRecommendedGos) slots.push_back(slot.get());
    self->FillSlots(self->m_RecommendedListData, slots);
  });
}

void DIYWorksCollectionWindow::ReqTopNewList(int num, int lastRow) {
  engine::Ref<DIYWorksCollectionWindow> self(this);
  CommonNetRequest::Singleton().ReqTopNewListData(num, lastRow, [self] {
    if (!self) return;
    self->m_NewProListData = GameData::DIYClassData().TopNewListData();
    // The slot count follows the answer: 3 works look up three slots, and a null list looks up
    // none. The slots are searched again at every answer.
    const size_t n = self->m_NewProListData ? self->m_NewProListData->size() : 0;
    self->FillSlots(self->m_NewProListData, self->NamedSlots(self->m_WCNewProPanel.get(), n));
  });
}

void DIYWorksCollectionWindow::ReqRankList(int num, int lastRow) {
  engine::Ref<DIYWorksCollectionWindow> self(this);
  CommonNetRequest::Singleton().ReqTopPraiseRankListData(num, lastRow, [self] {
    if (!self) return;
    self->m_RankListData = GameData::DIYClassData().TopPraiseRankListData();
    const size_t n = self->m_RankListData ? self->m_RankListData->size() : 0;
    self->FillSlots(self->m_RankListData, self->NamedSlots(self->m_WCRankPanel.get(), n));
  });
}

// Pairs entries and slots by index and stops at the shorter of the two. With 2 entries and 3
// slots, indices 0 and 1 are filled. A null or empty list changes nothing on screen.
void DIYWorksCollectionWindow::FillSlots(const std::shared_ptr<RecordList<WorkInfoData>>& list,
                                         std::vector<engine::SceneObject*> slots) {
  if (!list || list->empty()) return;
  for (size_t i = 0; i < list->size() && i < slots.size(); ++i) {
    if (!slots[i]) continue;
    // The raw pointer is wrapped before the wait, because the slot may be destroyed before the
    // next frame; the entry's shared pointer likewise keeps the work alive until the card has it.
    engine::Ref<engine::SceneObject> slot(slots[i]);
    std::shared_ptr<WorkInfoData> entry = (*list)[i];
    SetSubstepLoad([slot, entry] {
      if (!slot) return;
      slot->SetActive(true);
      if (auto* card = WObject::Create<WCNewWorksBaseItem>(slot.get())) card->SetItemData(entry);
    });
  }
}

// The stop comes before the home music is started, so that it cannot cut off what was just begun.
void DIYWorksCollectionWindow::OnCloseClick() {
  ToBack();
  StopAllMusic();
  PlayHomeMusic();
}

bool DIYWorksCollectionWindow::OnEscPress() {
  OnCloseClick();
  return false;
}

// Asks again with the same arguments as the opening, 3 works with the random flag 1.
void DIYWorksCollectionWindow::OnUpdateRecommandClick() { ReqPopularList(3, 1); }

// Both "more" buttons open the same window; the TypeData decides which list it asks for and the
// title it shows.
void DIYWorksCollectionWindow::OnUpdateNewProClick() {
  UIManager::ShowWindow(kMorePath, TypeData{DIYWCTYPE::NewPro, "新品"});
}

void DIYWorksCollectionWindow::OnUpdateRankClick() {
  UIManager::ShowWindow(kMorePath, TypeData{DIYWCTYPE::Rank, "点赞"});
}

}  // namespace Client::Works
