#pragma once
// The learning-card pack window: the packs of the current life answer, one
// ProductItem row each, and the phone button that dials the sales contact.

#include <memory>

#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"
#include "net/messages/AdventureMessages.h"
#include "ui/WWindow.h"

namespace Client {

class UIBuyCardPanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIBuyCardPanel";
  static constexpr const char* kRow = "ProductItem";

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void InitUI();
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);
  void OnCallIphoneClick();

  const RecordList<UserBuyData>& packs() const { return m_atalist; }

  engine::Ref<engine::LoopListView> m_loopListView;

 private:
  RecordList<UserBuyData> m_atalist;
};

}  // namespace Client
