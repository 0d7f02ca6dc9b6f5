#include "adventure/AdventureRequests.h"

#include "config/LogManager.h"
#include "net/CommonNetRequest.h"

namespace Client {

namespace {
void Dropped(const char* call) {
  LogManager::LogWarning(std::string("AdventureRequests.") + call + ": the request catalogue has no such call yet; dropped");
}
std::unique_ptr<AdventureRequests>& Installed() {
  static std::unique_ptr<AdventureRequests> installed;
  return installed;
}
}  // namespace

AdventureRequests& AdventureRequests::Current() {
  auto& installed = Installed();
  if (!installed) installed = std::make_unique<AdventureRequests>();
  return *installed;
}

void AdventureRequests::Install(std::unique_ptr<AdventureRequests> requests) { Installed() = std::move(requests); }

void AdventureRequests::RequestToMainMap(Action, bool) { Dropped("RequestToMainMap"); }
void AdventureRequests::RequestToLevel(int, Action, bool) { Dropped("RequestToLevel"); }
void AdventureRequests::REQOpenApp() { Dropped("REQOpenApp"); }
void AdventureRequests::REQLifeTaskInfo(bool isInitData) { CommonNetRequest::Singleton().REQLifeTaskInfo(isInitData); }
void AdventureRequests::BeatAllRate(std::function<void(int)>) { Dropped("BeatAllRate"); }
void AdventureRequests::BestThroughResult(int, std::function<void(std::shared_ptr<BestThroughResultRsp>)>) {
  Dropped("BestThroughResult");
}
void AdventureRequests::REQUnLockMap(UNLOCKMAPTYPE, int, Action, const std::string&) { Dropped("REQUnLockMap"); }
void AdventureRequests::InviteLog(std::function<void(std::shared_ptr<InviteLogRsp>)>) { Dropped("InviteLog"); }
void AdventureRequests::REQGetInvitePrize(int, Action) { Dropped("REQGetInvitePrize"); }

}  // namespace Client
