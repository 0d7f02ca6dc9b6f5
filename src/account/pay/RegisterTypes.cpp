#include "account/pay/RegisterTypes.h"

#include "account/pay/CardExchangeItem.h"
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
  r.Add<WebViewPanel, WWindow>("Client.WebViewPanel")
      .Field("m_webView", &WebViewPanel::m_webView)
      .Field("m_bg", &WebViewPanel::m_bg)
      .Field("m_close", &WebViewPanel::m_close)
      .Field("m_title", &WebViewPanel::m_title)
      .Method("OnButtonCloseClicked", &WebViewPanel::OnButtonCloseClicked);
}

}  // namespace Client::Pay
