#pragma once
// Buys a level's video tutorial for good, with coins or with learning cards.
// Each opening asks for the single-level offer; a press that finds no offer
// asks again and does nothing else. One exchange at a time: a press while an
// exchange, or the offer request of a press, is on its way does nothing. A
// successful exchange that carries the video sets the new counts, marks the
// level bought, tells the coding screen ("buy_tutorial_succ"), goes back and
// opens the tutorial page through the loading window; one without the video
// only sets the counts.

#include <any>
#include <memory>
#include <string>

#include "account/TutorialExchangeParam.h"
#include "config/data/DataRecordType.h"
#include "engine/base/Object.h"
#include "engine/ui/Text.h"
#include "net/messages/AdventureMessages.h"
#include "ui/WWindow.h"

namespace Client {

class ExchangeProductRsp;

enum class EXCHANGTUTORIALTYPE : int { LEARDCARD = 1, COIN = 2 };

class UITutorialExchangePanel : public WWindow {
 public:
  static constexpr const char* kPath = "Kelmarks/UI/Main/UITutorialExchangePanel";
  static constexpr const char* kCodingWindow = "Kelmarks/UI/Game/UICodingWindow";
  static constexpr const char* kCodingFailWindow = "Kelmarks/UI/Game/UICodingFailWindow";
  static constexpr const char* kLoadingWindow = "Kelmarks/UI/Common/UILoadingWindow";
  static constexpr const char* kWebTutorialPanel = "Kelmarks/UI/Main/WebTutorialPanel";
  static constexpr const char* kBoughtKey = "buy_tutorial_succ";

  void Init() override;
  using WWindow::Show;
  // The parameter is a TutorialExchangeParam.
  void Show(std::any param) override;
  void InitUI();
  void ExchangeMapREQ();
  void OnCoinBuyClick();
  void OnCardBuyClick();
  void OnExchangeClick(EXCHANGTUTORIALTYPE type);

  const std::shared_ptr<OneMapData>& offer() const { return m_oneMapData; }

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> cardCountText;
  engine::Ref<engine::Text> coinCountText;

 private:
  // The analytics event of the origin: the coding window's, the failure window's, none for another.
  static void RecordByOrigin(const std::string& from, DATA_RECORD_TYPE fromCoding, DATA_RECORD_TYPE fromFail);
  // The answer of an exchange pressed for the level from that origin (self: the window, if it is still there).
  static void OnExchanged(const ExchangeProductRsp& rsp, const std::shared_ptr<MapListData>& level,
                          EXCHANGTUTORIALTYPE type, const std::string& from,
                          const engine::Ref<UITutorialExchangePanel>& self);

  std::shared_ptr<MapListData> m_mapListData;
  std::shared_ptr<OneMapData> m_oneMapData;
  TutorialExchangeParam m_tutorialExchangeParam;
  // An exchange, or the offer request of a press, is on its way.
  bool m_exchanging = false;
  bool m_askingOffer = false;
};

}  // namespace Client
