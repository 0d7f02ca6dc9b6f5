/*
 * Enters the purchase windows and their rows into the type registry, each under a text name
 * together with its base class, and binds the fields and methods that can be reached by name. The
 * strings are the lasting contract: a C++ member can be renamed freely as long as its string
 * stays, while a changed string cuts off whatever was stored under the old one. The function's own
 * address serves as the key of the run-once guard, so a repeated call returns before touching the
 * registry.
 */
#include "account/pay/RegisterTypes.h"

#include "account/pay/CardExchangeItem.h"
#include "account/pay/ProductItem.h"
#include "account/pay/PurchaseCourse.h"
#include "account/pay/UIBuyCardPanel.h"
#include "account/pay/UICardExchangePanel.h"
#include "account/pay/UICoursePayPanel.h"
#include "account/pay/UICoursePaySuccPanel.h"
#include "account/pay/WebViewPanel.h"
#include "platform/web/PluginWebView.h"
#include "engine/base/TypeGroups.h"
#include "engine/base/TypeRegistry.h"

namespace Client::Pay {

void RegisterTypes() {
  if (!engine::TypeGroups::FirstRegistration(&RegisterTypes)) return;  // registered once until the registry is cleared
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
  // Registered with its base alone: no field or method of this type can be reached by name through
  // this entry.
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
  // The four references may be left unset in the template, since WebViewPanel::Init looks up those
  // that are empty.
  r.Add<WebViewPanel, WWindow>("Client.WebViewPanel")
      .Field("m_webView", &WebViewPanel::m_webView)
      .Field("m_bg", &WebViewPanel::m_bg)
      .Field("m_close", &WebViewPanel::m_close)
      .Field("m_title", &WebViewPanel::m_title)
      .Method("OnButtonCloseClicked", &WebViewPanel::OnButtonCloseClicked);
  // OnBuyClick is left out on purpose of wiring: Show attaches it to btn in code. Binding it by
  // name as well could make one press ask for confirmation twice.
  r.Add<UICoursePayPanel, WWindow>("Client.UICoursePayPanel")
      .Field("titleText", &UICoursePayPanel::titleText)
      .Field("desText", &UICoursePayPanel::desText)
      .Field("oldPriceText", &UICoursePayPanel::oldPriceText)
      .Field("PriceText", &UICoursePayPanel::PriceText)
      .Field("timeText", &UICoursePayPanel::timeText)
      .Field("btn", &UICoursePayPanel::btn)
      .Method("ToBack", &UICoursePayPanel::ToBack);
  r.Add<UICoursePaySuccPanel, WWindow>("Client.UICoursePaySuccPanel")
      .Field("input", &UICoursePaySuccPanel::input)
      .Field("uIButton", &UICoursePaySuccPanel::uIButton)
      .Field("clearImage", &UICoursePaySuccPanel::clearImage)
      .Method("ToBack", &UICoursePaySuccPanel::ToBack);
  // The template wires both buttons by these two names, so they must match it exactly.
  r.Add<PurchaseCourse, WWindow>("Client.PurchaseCourse")
      .Method("OnClick", &PurchaseCourse::OnClick)
      .Method("Exit", &PurchaseCourse::Exit);
}

}  // namespace Client::Pay
