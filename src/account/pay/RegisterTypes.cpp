#include "account/pay/RegisterTypes.h"

#include "account/pay/CardExchangeItem.h"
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
}

}  // namespace Client::Pay
