/*
 * Sends the adventure windows' server calls through one replaceable object. Callers reach it
 * through Current, which builds the default on first use; Install swaps it. Calls with shared
 * answer handling go to the request catalogue, while the others send their own request and pass on
 * the answer, or the part of it the window needs. The leaderboards take a separate path that
 * reports failures as well.
 */
#include "adventure/AdventureRequests.h"

#include "net/messages/CatalogueSupport.h"
#include "net/NLoader.h"
#include "net/messages/CommonNetRequest.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/WorksMessages.h"

namespace Client {

namespace {
// A local static is built on first use, so Install and Current work even during the start-up of
// other files' globals.
std::unique_ptr<AdventureRequests>& Installed() {
  static std::unique_ptr<AdventureRequests> installed;
  return installed;
}
CommonNetRequest& Catalogue() { return CommonNetRequest::Singleton(); }
}  // namespace

// The reference holds only until the next Install, which destroys the object behind it; ask again
// for each call rather than storing it.
AdventureRequests& AdventureRequests::Current() {
  auto& installed = Installed();
  if (!installed) installed = std::make_unique<AdventureRequests>();
  return *installed;
}

// After a null, the next Current finds nothing installed and builds the default again.
void AdventureRequests::Install(std::unique_ptr<AdventureRequests> requests) { Installed() = std::move(requests); }

void AdventureRequests::RequestToMainMap(Action action, bool showUI) {
  Catalogue().RequestToMainMap(std::move(action), showUI);
}

void AdventureRequests::RequestToLevel(int section, Action action, bool showUI) {
  Catalogue().RequestToLevel(section, std::move(action), showUI);
}

void AdventureRequests::REQOpenApp() { Catalogue().REQOpenApp(nullptr); }

void AdventureRequests::REQLifeTaskInfo(bool isInitData) { Catalogue().REQLifeTaskInfo(isInitData); }

void AdventureRequests::BeatAllRate(std::function<void(int)> onSuccess) {
  catalogue::Send<BeatAllRateReq>([onSuccess = std::move(onSuccess)](BeatAllRateRsp& rsp) {
    // The check matters because calling an empty std::function throws; a caller may pass none.
    if (onSuccess) onSuccess(rsp.rate);
  });
}

void AdventureRequests::BestThroughResult(int mapId,
                                          std::function<void(std::shared_ptr<BestThroughResultRsp>)> onSuccess) {
  catalogue::Send<BestThroughResultReq>(
      [onSuccess = std::move(onSuccess)](BestThroughResultRsp& rsp) {
        // The callback gets a shared_ptr, so the window can hold the answer beyond this call.
        if (onSuccess) onSuccess(catalogue::Keep(rsp));
      },
      mapId);
}

void AdventureRequests::REQUnLockMap(UNLOCKMAPTYPE type, int mapId, Action onSuccess, const std::string& inviteId) {
  Catalogue().REQUnLockMap(
      type, mapId,
      [onSuccess = std::move(onSuccess)](UnLockMapRsp&) {
        // The answer itself is dropped: the caller learns only that the unlock succeeded.
        if (onSuccess) onSuccess();
      },
      inviteId);
}

void AdventureRequests::InviteLog(std::function<void(std::shared_ptr<InviteLogRsp>)> onSuccess) {
  catalogue::Send<InviteLogReq>([onSuccess = std::move(onSuccess)](InviteLogRsp& rsp) {
    if (onSuccess) onSuccess(catalogue::Keep(rsp));
  });
}

void AdventureRequests::REQGetInvitePrize(int inviteId, Action completeEvent, Action failed) {
  // An invitation is named by the third argument; the second, where the sign-in and system claims
  // pass their id, stays 0.
  Catalogue().REQGetPrizeByType(PRIZETYPE::INVITE, 0, inviteId, std::move(completeEvent), std::move(failed));
}

void AdventureRequests::REQMyAlibityRank(bool isShowPanel) { Catalogue().REQMyAlibityRank(isShowPanel); }

void AdventureRequests::ReqGetConf() { Catalogue().ReqGetConf(); }

void AdventureRequests::ReqRemind() { Catalogue().ReqRemind(); }

void AdventureRequests::GetNewMsgNum(std::function<void(int, int)> onSuccess) {
  catalogue::Send<GetNewMsgNumReq>([onSuccess = std::move(onSuccess)](GetNewMsgNumRsp& rsp) {
    // An answer without data runs no callback, so the caller's old counts stand.
    if (rsp.data && onSuccess) onSuccess(rsp.data->commentNum, rsp.data->praiseNum);
  });
}

namespace {
// Sends the request; done runs once, with the answer when it is usable, else with null.
template <class Req, class Rsp>
void SendAnswered(std::function<void(std::shared_ptr<Rsp>)> done) {
  auto request = std::make_shared<Req>();
  request->SetCallBack([done = std::move(done)](Framework::NHSender& sent) {
    // An unusable answer and one without a receiver of the expected type both end as null, which
    // lets a leaderboard stop waiting after a failure.
    Rsp* rsp = catalogue::Usable(sent) ? sent.GetReceiver<Rsp>() : nullptr;
    if (done) done(rsp ? catalogue::Keep(*rsp) : nullptr);
  });
  Framework::NLoader::Send(request);
}
}  // namespace

void AdventureRequests::AllRank(std::function<void(std::shared_ptr<AllRankRsp>)> done) {
  SendAnswered<AllRankReq, AllRankRsp>(std::move(done));
}

void AdventureRequests::WeekRank(std::function<void(std::shared_ptr<WeekRankRsp>)> done) {
  SendAnswered<WeekRankReq, WeekRankRsp>(std::move(done));
}

}  // namespace Client
