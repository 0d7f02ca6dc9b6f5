/*
 * Shows the actor kinds as tickable cells and writes each tick straight to the map's data. A
 * picker prepares its data source once, keeps the item count and gives the list a callback that
 * builds rows on demand. The cells share their drawing and toggle handling, while the subclasses
 * decide which starting list in MEDataMgr is read and changed. The kept count must match the
 * source whenever rows are built.
 */
#include "mapeditor/ui/ActorPickers.h"

#include "mapeditor/MEDataMgr.h"
#include "mapeditor/MEUtil.h"
#include "mapeditor/ui/PickerRows.h"
#include "resource/RTexture.h"

namespace Client::MapEditor::UI {

namespace {
// An empty name hides the label by scaling it to zero; the object stays active, and the next name
// scales it back to one.
void ShowName(engine::Text* text, const std::string& name) {
  if (!text) return;
  text->set_text(name);
  text->transform().set_localScale(name.empty() ? engine::Vec3(0, 0, 0) : engine::Vec3(1, 1, 1));
}
}  // namespace

// Colour 0 is for unticked and colour 1 for ticked; with fewer than two colours the image keeps
// its own.
void KindSubItem::Paint(bool ticked) {
  if (colors.size() < 2) return;
  if (auto* image = sceneObject().GetComponent<engine::Image>()) image->set_color(colors[ticked ? 1 : 0]);
}

void KindSubItem::SetItemData(Kind kind, int) {
  if (!kind) return;
  m_Id = kind->id;
  const bool ticked = Ticked(m_Id);
  // Setting the toggle silently keeps a mere refill from reaching Tick and changing the map.
  if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(ticked);
  Paint(ticked);
  engine::Image* image = icon.get();
  if (!kind->headImage.empty()) {
    if (image) image->set_sprite(RTexture::LoadSprite(kind->headImage));
    ShowName(nameText.get(), "");
  } else if (!kind->resLink.empty()) {
    // The fallback name is what follows the last slash: "a/b/cat" gives "cat". Without a slash,
    // npos + 1 wraps to 0 and the whole link is shown.
    const engine::Sprite* sprite = MEUtil::TryLoadSprite(kind->resLink);
    if (image) image->set_sprite(const_cast<engine::Sprite*>(sprite));
    // Without a picture the name of the resource tells the kinds apart.
    ShowName(nameText.get(), sprite ? "" : kind->resLink.substr(kind->resLink.find_last_of('/') + 1));
  }
  if (engine::Text* text = idText.get()) text->set_text(std::to_string(m_Id));
}

// Acts on the id of the latest SetItemData, so a cell must be filled before its toggle is used.
void KindSubItem::Callback_OnToggleValueChanged(bool value) {
  Tick(m_Id, value);
  Paint(value);
}

bool NpcSubItem::Ticked(int id) const { return MEDataMgr::Singleton().IsContainNpcInitParm(id); }
void NpcSubItem::Tick(int id, bool value) {
  if (value) MEDataMgr::Singleton().AddNpcInitParam(id);
  else MEDataMgr::Singleton().RemoveNpcInitParam(id);
}

bool PlayerSubItem::Ticked(int id) const { return MEDataMgr::Singleton().IsContainPlayerInitParm(id); }
void PlayerSubItem::Tick(int id, bool value) {
  if (value) MEDataMgr::Singleton().AddPlayerInitParam(id);
  else MEDataMgr::Singleton().RemovePlayerInitParam(id);
}

void NpcPicker::InitPanel() {
  // The list is set up a single time; later calls leave its rows and the source as they are.
  if (m_Inited) return;
  m_Inited = true;
  NpcDataSourceMgr* source = NpcDataSourceMgr::Get();
  if (source) source->Init();
  mListItemTotalCount = source ? source->TotalItemCount() : 0;
  // The callback holds a plain this, so the list may ask for rows only while the picker exists.
  if (engine::LoopListView* list = mLoopListView.get())
    list->InitListView(ListRowCount(mListItemTotalCount, mItemCountPerRow),
                       [this](engine::LoopListView& l, int row) { return OnGetItemByIndex(l, row); });
}

engine::LoopListViewItem* NpcPicker::OnGetItemByIndex(engine::LoopListView& list, int row) {
  return MultiColumnRow<NpcListItem>(list, row, mItemCountPerRow, mListItemTotalCount, NpcDataSourceMgr::Get());
}

void NpcPicker::Callback_OnToggleValueChanged(bool value) {
  NpcDataSourceMgr* source = NpcDataSourceMgr::Get();
  if (!source) return;
  // The filter changes how many items there are, so the count is read again before the rows are
  // reset.
  source->ShowCurrentNpcs(value);
  mListItemTotalCount = source->TotalItemCount();
  if (engine::LoopListView* list = mLoopListView.get())
    ResetRows(*list, ListRowCount(mListItemTotalCount, mItemCountPerRow));
}

void PlayerPicker::InitPanel() {
  if (m_Inited) return;
  m_Inited = true;
  // Same steps as in NpcPicker, with the player source; a missing source gives a count of zero.
  PlayerDataSourceMgr* source = PlayerDataSourceMgr::Get();
  if (source) source->Init();
  mListItemTotalCount = source ? source->TotalItemCount() : 0;
  if (engine::LoopListView* list = mLoopListView.get())
    list->InitListView(ListRowCount(mListItemTotalCount, mItemCountPerRow),
                       [this](engine::LoopListView& l, int row) { return OnGetItemByIndex(l, row); });
}

engine::LoopListViewItem* PlayerPicker::OnGetItemByIndex(engine::LoopListView& list, int row) {
  return MultiColumnRow<PlayerListItem>(list, row, mItemCountPerRow, mListItemTotalCount, PlayerDataSourceMgr::Get());
}

}  // namespace Client::MapEditor::UI
