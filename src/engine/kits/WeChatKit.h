#pragma once
// The WeChat kit: whether a usable WeChat app is installed, and the
// authorisation that yields the WeChat login token, union id and open id.
// Without a kit installed (this machine has no WeChat) the default reports
// no app and refuses every authorisation with the log line "no WeChat kit".
// The kit answers on the main thread.

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct WeChatAuthorization {
  bool success = false;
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
};

// Facade over the installed backend.
class WeChatKit {
 public:
  static std::shared_ptr<IWeChatKit> Get();
  // nullptr restores the default.
  static void Install(std::shared_ptr<IWeChatKit> kit);
};

}  // namespace engine
