#pragma once
// The card exchange window: learning cards for lives (the life products of
// the server) or for level tutorials (one level, or all remaining ones), two
// CardExchangeItem rows at most, and the player's card count. Opened with an
// ExchangeParam; opened without one it keeps the last one it had, and before
// any it shows only the card count.

#include <any>
#include <optional>

#include "account/pay/ExchangeParam.h"
#include "engine/base/Object.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "net/messages/AdventureMessages.h"
#include "ui/WWindow.h"

namespace Client {

class UICardExchangePanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UICardExchangePanel";
  static constexpr const char* kRow = "CardExchangeItem";
  static constexpr int kRows = 2;
  static constexpr const char* kLevelTitle = "兑换关卡教程";
  static constexpr const char* kLifeTitle = "兑换生命值";

  void Init() override;
  using WWindow::Show;
  void Show(std::any param) override;
  void OnDestroyed() override;
  void InitUI();
  void ExchangeLifeREQ();
  void ExchangeMapREQ();
  engine::LoopListViewItem* OnGetItemByIndex(engine::LoopListView& list, int index);
  void OnCardClick();

  const std::optional<ExchangeParam>& exchangeParam() const { return m_exchangeParam; }
  const RecordList<LifeProductData>& offers() const { return m_atalist; }

  engine::Ref<engine::LoopListView> m_loopListView;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> cardCountText;

 private:
  void OnLearningCard(const std::string& key, const int& count);
  void RefreshRows();

  std::optional<ExchangeParam> m_exchangeParam;
  RecordList<LifeProductData> m_atalist;
  bool m_subscribed = false;
};

}  // namespace Client
