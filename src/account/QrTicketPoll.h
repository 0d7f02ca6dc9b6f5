#pragma once
// The QR-code side of the WeChat login on a tablet and of the WeChat binding:
// a login ticket from the server, its QR picture from the QR image service
// ("<origin>/cgi-bin/showqrcode?ticket=<ticket>", the origin a setting) and a
// poll once a second, the first after a second, that asks whether the code
// was scanned. The first answer with a token stops the poll and hands the
// token on.
//
// At most one poll is on its way: a tick while one is pending sends nothing.
// An answer for an older ticket (the poll was stopped or a new ticket was
// asked for meanwhile) is ignored. A failed ticket answer, or one without
// "data", leaves the picture empty and starts no poll; a failed picture load
// does nothing (the poll runs anyway).

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/SceneBehaviour.h"
#include "engine/ui/Image.h"

namespace Client {

class QrTicketPoll {
 public:
  using TokenAction = std::function<void(const std::string& wxToken)>;

  // host runs the poll (its repeating calls); picture shows the QR code.
  QrTicketPoll(engine::SceneBehaviour* host, engine::Ref<engine::RawImage> picture, TokenAction onToken);
  ~QrTicketPoll();
  QrTicketPoll(const QrTicketPoll&) = delete;
  QrTicketPoll& operator=(const QrTicketPoll&) = delete;

  // Stops the poll, asks for a new ticket and, with it, shows its picture and polls.
  void LoadWXImg();
  // One poll (nothing while one is pending or without a ticket).
  void ReqSubscribeLogin();
  void Stop();

  const std::string& ticket() const;
  bool polling() const;
  bool pending() const;

  // The QR picture address of a ticket.
  static std::string PictureUrl(const std::string& ticket);
  static constexpr const char* kInvokeName = "qr_poll";

 private:
  struct State;
  engine::SceneBehaviour* m_Host;
  engine::Ref<engine::RawImage> m_Picture;
  std::shared_ptr<State> m_State;
};

}  // namespace Client
