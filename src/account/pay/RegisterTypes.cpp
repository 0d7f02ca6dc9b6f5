#include "account/pay/RegisterTypes.h"

#include "account/pay/CardExchangeItem.h"
#include "account/pay/ProductItem.h"
#include "account/pay/UIBuyCardPanel.h"
#include "account/pay/UICardExchangePanel.h"
#include "account/pay/WebViewPanel.h"
#include "platform/web/PluginWebView.h"
#include "engine/base/TypeRegistry.h"

namespace Client::Pay {

void RegisterTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<CardExchangeItem, WObject>("Client.CardExchangeItem")
      .Field("dicText", &CardExchangeItem::dicText)
      .Field("cardText", &CardExchangeItem::cardText)
      .Field("lifeText", &CardExchangeItem::lifeText)
      .Field("heatIconArr", &CardExchangeItem::heatIconArr)
      .Field("levelIconArr", &CardExchangeItem::levelIconArr)
      .Field("heatIconBtn", &CardExchangeItem::heatIconBtn)
      .Field("levelIconBtn", &CardExchangeItem::levelIconBtn)
      .Method("OnExchangeClick", &CardExchangeItem::OnExchangeClick);
  r.Add<ExchangePanel, engine::SceneBehaviour>("Client.ExchangePanel");
  r.Add<ProductItem, WObject>("Client.ProductItem")
      .Field("dicText", &ProductItem::dicText)
      .Field("cardText", &ProductItem::cardText)
      .Field("moneyText", &ProductItem::moneyText)
      .Method("OnBuyClick", &ProductItem::OnBuyClick);
  r.Add<UIBuyCardPanel, WWindow>("Client.UIBuyCardPanel")
      .Field("m_loopListView", &UIBuyCardPanel::m_loopListView)
      .Method("OnCallIphoneClick", &UIBuyCardPanel::OnCallIphoneClick)
      .Method("ToBack", &UIBuyCardPanel::ToBack);
  r.Add<UICardExchangePanel, WWindow>("Client.UICardExchangePanel")
      .Field("m_loopListView", &UICardExchangePanel::m_loopListView)
      .Field("title", &UICardExchangePanel::title)
      .Field("cardCountText", &UICardExchangePanel::cardCountText)
      .Method("OnCardClick", &UICardExchangePanel::OnCardClick)
      .Method("ToBack", &UICardExchangePanel::ToBack);
  r.Add<WebViewPanel, WWindow>("Client.WebViewPanel")
      .Field("m_webView", &WebViewPanel::m_webView)
      .Field("m_bg", &WebViewPanel::m_bg)
      .Field("m_close", &WebViewPanel::m_close)
      .Field("m_title", &WebViewPanel::m_title)
      .Method("OnButtonCloseClicked", &WebViewPanel::OnButtonCloseClicked);
}

}  // namespace Client::Pay
