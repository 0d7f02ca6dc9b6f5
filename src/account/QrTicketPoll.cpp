/*
 * Fetches a login ticket, shows its QR picture and asks once a second whether a token has come for
 * it. LoadWXImg begins a round, its answer starts the repeating ReqSubscribeLogin, and the first
 * non-empty token stops the polling and goes to onToken. Request callbacks hold State weakly and
 * compare round numbers, so answers of an ended round do nothing.
 */
#include "account/QrTicketPoll.h"

#include "config/GameConfig.h"
#include "base/LogManager.h"
#include "engine/device/IHttpTransport.h"
#include "engine/ui/RectTransform.h"
#include "net/messages/CatalogueSupport.h"
#include "net/NLoader.h"
#include "net/messages/AccountMessages.h"
#include "resource/RTexture.h"

namespace Client {

// Held by shared_ptr so that request callbacks can keep a weak_ptr and notice when the poll is
// gone.
struct QrTicketPoll::State {
  TokenAction onToken;
  std::string ticket;
  // Raised by every stop and new ticket: answers of an older round are ignored.
  uint64_t round = 0;
  bool polling = false;
  // True while a subscribe request awaits its answer.
  bool pending = false;
};

QrTicketPoll::QrTicketPoll(engine::SceneBehaviour* host, engine::Ref<engine::RawImage> picture, TokenAction onToken)
    : m_Host(host), m_Picture(std::move(picture)), m_State(std::make_shared<State>()) {
  m_State->onToken = std::move(onToken);
}

QrTicketPoll::~QrTicketPoll() {
  // Answers still on their way find no poll.
  ++m_State->round;
  m_State->onToken = nullptr;
}

const std::string& QrTicketPoll::ticket() const { return m_State->ticket; }
bool QrTicketPoll::polling() const { return m_State->polling; }
bool QrTicketPoll::pending() const { return m_State->pending; }

std::string QrTicketPoll::PictureUrl(const std::string& ticket) {
  // Escaping keeps characters such as '&' or '+' in a ticket from changing the query.
  return GameConfig::Singleton().WxQrImageBaseUrl() + "/cgi-bin/showqrcode?ticket=" + engine::UrlEscape(ticket);
}

void QrTicketPoll::Stop() {
  if (m_Host && m_Host->alive()) m_Host->CancelInvoke(kInvokeName);
  ++m_State->round;
  m_State->polling = false;
  m_State->pending = false;
}

void QrTicketPoll::LoadWXImg() {
  Stop();
  std::weak_ptr<State> weak = m_State;
  // Read after Stop, which raises the round; a number taken earlier would make this request's own
  // answer look stale.
  const uint64_t round = m_State->round;
  auto request = std::make_shared<GetLoginTicketReq>();
  request->SetCallBack([this, weak, round](Framework::NHSender& sent) {
    auto state = weak.lock();
    if (!state || state->round != round) return;
    if (!catalogue::Usable(sent)) return;
    auto* rsp = sent.GetReceiver<GetLoginTicketRsp>();
    if (!rsp || !rsp->data) return;
    state->ticket = rsp->data->ticket;
    if (m_Picture) {
      engine::Vec2 size{0, 0};
      if (auto* rect = m_Picture->sceneObject().GetComponent<engine::RectTransform>()) size = rect->sizeDelta();
      RTexture::LoadFromUrl(PictureUrl(state->ticket), m_Picture.get(), size.x, size.y, m_Host, [] {}, nullptr);
    }
    // Without a live host there is no timer: the ticket is stored, but polling stays false.
    if (!m_Host || !m_Host->alive()) return;
    state->polling = true;
    m_Host->InvokeRepeating(1.0, 1.0, [this] { ReqSubscribeLogin(); }, kInvokeName);
  });
  Framework::NLoader::Send(request);
}

void QrTicketPoll::ReqSubscribeLogin() {
  State& state = *m_State;
  // One request at a time: if the one sent at second 1 is answered after 2.5 seconds, the ticks at
  // 2 and 3 are skipped and the one at 4 asks again.
  if (state.pending || state.ticket.empty()) return;
  state.pending = true;
  std::weak_ptr<State> weak = m_State;
  const uint64_t round = state.round;
  const std::string ticket = state.ticket;
  auto request = std::make_shared<SubscribeLoginReq>(ticket);
  request->SetCallBack([this, weak, round, ticket](Framework::NHSender& sent) {
    auto s = weak.lock();
    if (!s || s->round != round || s->ticket != ticket) return;
    // Cleared before the success test, so that after a failed or empty answer the next tick can
    // ask again.
    s->pending = false;
    if (!sent.recevieSuccess()) return;
    auto* rsp = sent.GetReceiver<SubscribeLoginRsp>();
    if (!rsp || !rsp->data || rsp->data->token.empty()) return;
    const std::string token = rsp->data->token;
    // Stops before the callback runs, so a new round that onToken might start is not cancelled
    // here.
    Stop();
    if (s->onToken) s->onToken(token);
  });
  Framework::NLoader::Send(request);
}

}  // namespace Client
