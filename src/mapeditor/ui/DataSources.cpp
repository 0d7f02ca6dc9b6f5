/*
 * Fills the rows that the pickers list, from the command table, the map data and the actor kinds.
 * Each Init loads a first set of rows and then records their number in mTotalDataCount; the later
 * switches replace the rows but leave that count as it was. A lookup by id searches only the rows
 * loaded at that moment.
 */
#include "mapeditor/ui/DataSources.h"

#include "mapeditor/MEDataMgr.h"
#include "mapeditor/ResType.h"

namespace Client::MapEditor::UI {

namespace {
std::vector<Kind> KindsOf(ResType type) {
  const auto* list = MEDataMgr::Singleton().GetActorInfoList(static_cast<int>(type));
  // A type without a list gives an empty vector, so the picker shows no rows and callers need no
  // null test.
  return list ? *list : std::vector<Kind>{};
}

template <class Rows>
Kind FindKind(const Rows& rows, int id) {
  // A null row is skipped, and with a repeated id the first row wins.
  for (Kind k : rows)
    if (k && k->id == id) return k;
  return nullptr;
}
}  // namespace

void CmdDataSourceMgr::Init() {
  ChangeCmdType(1);
  mTotalDataCount = TotalItemCount();
}

void CmdDataSourceMgr::ChangeCmdType(int cmdType) { m_ItemDataList = CmdConfig::Singleton().GetDatasByType(cmdType); }

const CmdData* CmdDataSourceMgr::GetItemDataById(int id) const {
  for (const CmdData* c : m_ItemDataList)
    if (c && c->id == id) return c;
  return nullptr;
}

void VarDataSourceMgr::Init() {
  UpdateData();
  mTotalDataCount = TotalItemCount();
}

void VarDataSourceMgr::UpdateData() { m_ItemDataList = MEDataMgr::Singleton().GetVarList(); }

void NpcDataSourceMgr::Init() {
  ShowCurrentNpcs(false);
  mTotalDataCount = TotalItemCount();
}

void NpcDataSourceMgr::ShowCurrentNpcs(bool value) {
  // While the placed NPCs are listed, GetItemDataById returns null for a kind that is not among
  // them.
  m_ItemDataList = value ? MEDataMgr::Singleton().CurrentNpcs() : KindsOf(ResType::Npc);
}

Kind NpcDataSourceMgr::GetItemDataById(int id) const { return FindKind(m_ItemDataList, id); }

void PlayerDataSourceMgr::Init() {
  m_ItemDataList = KindsOf(ResType::Player);
  mTotalDataCount = TotalItemCount();
}

Kind PlayerDataSourceMgr::GetItemDataById(int id) const { return FindKind(m_ItemDataList, id); }

void RPDataSourceMgr::Init() {
  ChangeResType(static_cast<int>(ResType::Player));
  mTotalDataCount = TotalItemCount();
}

void RPDataSourceMgr::ChangeResType(int resType) { m_ItemDataList = KindsOf(static_cast<ResType>(resType)); }

Kind RPDataSourceMgr::GetItemDataById(int id) const { return FindKind(m_ItemDataList, id); }

void FileDataSourceMgr::Init() {
  m_ItemDataList = MEDataMgr::Singleton().GetFileDataList();
  mTotalDataCount = TotalItemCount();
}

}  // namespace Client::MapEditor::UI
