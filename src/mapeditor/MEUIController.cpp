#include "mapeditor/MEUIController.h"

#include "config/LogManager.h"
#include "mapeditor/MapElement.h"

namespace Client::MapEditor {

void MEUIController::ShowMsgBox(const std::string& info) {
  LogManager::Log("MsgBox >>> " + info);
  m_Messages.push_back(info);
}

void MEUIController::ShowSaveFile() { ++m_SaveFileRequests; }

void MEUIController::ShowShortCut(MapElement* element) { m_ShortCutElement = engine::Ref<MapElement>(element); }

bool MEUIController::TryHideShortCut() {
  // No pop-up is shown yet, so none closes.
  return false;
}

const std::string& MEUIController::lastMessage() const {
  static const std::string kNone;
  return m_Messages.empty() ? kNone : m_Messages.back();
}

void MEUIController::ClearRecords() {
  m_Messages.clear();
  m_SaveFileRequests = 0;
  m_ShortCutElement.reset();
}

}  // namespace Client::MapEditor
