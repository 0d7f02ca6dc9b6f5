#pragma once
// The WeChat kit: whether a usable WeChat app is installed, and the
// authorisation that yields the WeChat login token, union id and open id.
// Without a kit installed (this machine has no WeChat) the default reports
// no app and refuses every authorisation with the log line "no WeChat kit".
// The kit answers on the main thread.
//
// Each answer carries its state (1 success, 2 failure, 3 cancelled) and the
// kit's result table as JSON text; a failed table holds "stack" and "msg".
// The authorisation info is the kept authorisation's table as JSON text (the
// keys of the authorisation record, a table under "credential"); the user
// info is asked for after an authorisation and answers like it.

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class WeChatState : int { None = 0, Success = 1, Fail = 2, Cancel = 3 };

struct WeChatAuthorization {
  bool success = false;
  WeChatState state = WeChatState::None;  // None: Success or Fail by `success`
  std::string table;                      // the result table as JSON text
  std::string token;
  std::string unionID;
  std::string openID;
  std::string error;  // why it failed
};

class IWeChatKit {
 public:
  using Done = std::function<void(const WeChatAuthorization&)>;
  virtual ~IWeChatKit() = default;
  virtual bool IsClientValid() = 0;
  // Starts an authorisation; done runs once with its result.
  virtual void Authorize(Done done) = 0;
  virtual bool IsAuthorized() = 0;
  virtual void CancelAuthorize() = 0;
  // The kept authorisation's table as JSON text; "{}" without one.
  virtual std::string AuthorizationInfo() { return "{}"; }
  // Asks for the WeChat user record; done runs once with its result.
  virtual void GetUserInfo(Done done) {
    WeChatAuthorization result;
    result.state = WeChatState::Fail;
    result.error = "no user info";
    if (done) done(result);
  }
};

// The state of an answer (Success or Fail for a kit that leaves it None).
inline WeChatState StateOf(const WeChatAuthorization& result) {
  if (result.state != WeChatState::None) return result.state;
  return result.success ? WeChatState::Success : WeChatState::Fail;
}

// Facade over the installed backend.
class WeChatKit {
 public:
  static std::shared_ptr<IWeChatKit> Get();
  // nullptr restores the default.
  static void Install(std::shared_ptr<IWeChatKit> kit);
};

}  // namespace engine
