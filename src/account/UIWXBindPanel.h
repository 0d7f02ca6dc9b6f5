#pragma once
// Binding an account that logged in by mobile number to a WeChat account by
// QR code. Opened as a queued prompt (REQWXBING) with an action as its
// parameter: going back before any bind answer runs the action once.
//
// The bind answer's token replaces and saves the login token whatever its
// status (an empty one keeps the login); status 1 is bound, statuses 2 to 4
// are refusals that show a new QR code.

#include <functional>
#include <memory>
#include <string>

#include "account/QrTicketPoll.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "ui/UIButtonExtension.h"
#include "ui/WWindow.h"

namespace Client {

class UIWXBindPanel : public WWindow {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPath = "Kelmarks/UI/Main/UIWXBindPanel";
  static constexpr const char* kCodeEntrancePanel = "Kelmarks/UI/Main/UICodeEntrancePanel";

  void Init() override;
  using WWindow::Show;
  void Show() override;
  void OnDestroyed() override;
  void LoadWXImg();
  void ReqSubscribeLogin();
  void ToBack() override;

  QrTicketPoll* qrPoll() { return m_Poll.get(); }

  engine::Transform* mPrarent = nullptr;
  engine::Ref<engine::RawImage> mRawImage;
  engine::Ref<UIButtonExtension> mCloseBtn;
  std::string mTicket;
  Action mAction;
  int mBindStatus = -1;

 private:
  void Bind(const std::string& wxToken);
  std::unique_ptr<QrTicketPoll> m_Poll;
};

}  // namespace Client
