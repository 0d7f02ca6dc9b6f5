#pragma once
// The report of a finished run to the server: the current level, the program
// as JSON, its line count and the editing seconds, with the server's rating
// in the answer (stars, lives, the life countdown, coins, the ability gain).
// The request's own error box is off; every outcome but a usable answer
// (no answer, an answer that does not read, a refusal) opens the retry
// dialog: its confirm sends the same report again, any other button gives up.

#include <functional>
#include <memory>

#include "net/messages/AdventureMessages.h"

namespace Client {

class LevelReport {
 public:
  using OnAnswer = std::function<void(const AddThroughRsp& answer)>;
  using OnGiveUp = std::function<void()>;

  // The report of the execution manager's last run on the map manager's level.
  static std::shared_ptr<AddThroughReq> Make(bool isPass);
  // Sends it; exactly one of onAnswer (a usable answer), the retry dialog
  // (anything else) follows each send. Both callbacks are dropped when
  // `alive` says false by the time the answer comes.
  static void Send(std::shared_ptr<AddThroughReq> request, std::function<bool()> alive, OnAnswer onAnswer,
                   OnGiveUp onGiveUp);
};

}  // namespace Client
