#pragma once
// The catalogue of server calls that more than one window needs. This is the
// part of it the game data holders call; the calls are handed to the sender
// that the request layer (or a test) installs, and without one they are logged
// and dropped, so a caller never fails for want of the network.

#include <functional>
#include <string>
#include <utility>

#include "config/LogManager.h"
#include "core/TSingleton.h"

namespace Client {

class CommonNetRequest : public TSingleton<CommonNetRequest> {
 public:
  using LifeTaskSender = std::function<void(bool isInitData)>;

  // The life request (POST "/user/life"); its answer stores the new life state
  // and starts a new countdown.
  void REQLifeTaskInfo(bool isInitData) {
    if (m_LifeTaskSender) {
      m_LifeTaskSender(isInitData);
      return;
    }
    LogManager::LogWarning("CommonNetRequest.REQLifeTaskInfo: no request sender installed; dropped");
  }
  // Installs the sender of the life request; an empty one removes it.
  void SetLifeTaskSender(LifeTaskSender sender) { m_LifeTaskSender = std::move(sender); }

  // The login-game request with the stored login; its answer enters the Begin
  // scene with the home hub. Counted and handed to the installed sender
  // (without one it is logged and dropped).
  void REQLoginGame() {
    ++m_LoginGameCalls;
    if (m_LoginGameSender) {
      m_LoginGameSender();
      return;
    }
    LogManager::LogWarning("CommonNetRequest.REQLoginGame: no request sender installed; dropped");
  }
  void SetLoginGameSender(std::function<void()> sender) { m_LoginGameSender = std::move(sender); }
  int loginGameCalls() const { return m_LoginGameCalls; }
  void ResetLoginGameCalls() { m_LoginGameCalls = 0; }

 private:
  friend class TSingleton<CommonNetRequest>;
  CommonNetRequest() = default;

  LifeTaskSender m_LifeTaskSender;
  std::function<void()> m_LoginGameSender;
  int m_LoginGameCalls = 0;
};

}  // namespace Client
