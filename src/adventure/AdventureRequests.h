#pragma once
// The server calls the adventure windows make, each with the answer handling
// the window itself owns. The installed implementation sends them through the
// request catalogue; tests install their own to see what is asked and to
// answer it. A window's own answer handling is the callback it passes; a
// failed answer runs no callback unless the call takes one for failures.

#include <functional>
#include <memory>
#include <string>

#include "config/data/ServerRecords.h"
#include "net/messages/CommonNetRequest.h"

namespace Client {

class AdventureRequests {
 public:
  using Action = std::function<void()>;

  virtual ~AdventureRequests() = default;
  // The implementation in use: the catalogue's unless another is installed.
  static AdventureRequests& Current();
  // Installs an implementation; null puts the catalogue's back.
  static void Install(std::unique_ptr<AdventureRequests> requests);

  // The section list; with showUI its answer opens the chapter map. The action
  // runs after a successful answer has been stored.
  virtual void RequestToMainMap(Action action, bool showUI);
  // A section's level list; with showUI its answer opens the level list.
  virtual void RequestToLevel(int section, Action action, bool showUI);
  // Refreshes lives, cards, coins and ability; no callback.
  virtual void REQOpenApp();
  // The life record; with isInitData false its answer opens the lives panel.
  virtual void REQLifeTaskInfo(bool isInitData);
  // The share of all players the player has beaten, in percent.
  virtual void BeatAllRate(std::function<void(int rate)> onSuccess);
  // The player's best run of a level.
  virtual void BestThroughResult(int mapId, std::function<void(std::shared_ptr<BestThroughResultRsp>)> onSuccess);
  // A level unlock; the catalogue's own handling (level marked, toast, coins,
  // start panel) follows the callback.
  virtual void REQUnLockMap(UNLOCKMAPTYPE type, int mapId, Action onSuccess, const std::string& inviteId);
  // The player's invitation log.
  virtual void InviteLog(std::function<void(std::shared_ptr<InviteLogRsp>)> onSuccess);
  // The prize of an invited friend: completeEvent after a usable answer,
  // failed after any other end.
  virtual void REQGetInvitePrize(int inviteId, Action completeEvent, Action failed);

  // The player's ability rank; its answer posts "update_abilityIcon" and, with
  // isShowPanel, opens the ability panel.
  virtual void REQMyAlibityRank(bool isShowPanel);
  // The holiday configuration and the reminder list of this login (each asked
  // for once per login; their answers queue prompts).
  virtual void ReqGetConf();
  virtual void ReqRemind();
  // The count of new comments and praises; onSuccess only for a usable answer.
  virtual void GetNewMsgNum(std::function<void(int commentNum, int praiseNum)> onSuccess);
  // The leaderboards: done runs once, with the answer, or with null after a failure.
  virtual void AllRank(std::function<void(std::shared_ptr<AllRankRsp>)> done);
  virtual void WeekRank(std::function<void(std::shared_ptr<WeekRankRsp>)> done);
};

}  // namespace Client
