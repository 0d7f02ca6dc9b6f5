/*
 * Make packs the last run into a request, and Send posts it with a callback that either hands the
 * typed answer on or opens the retry dialog. Confirming there calls Send again with the same
 * request and callbacks, so the cycle goes on until an answer is usable, the player gives up or
 * alive turns false.
 */
#include "editor/LevelReport.h"

#include "base/LogManager.h"
#include "config/TextType.h"
#include "net/messages/CatalogueSupport.h"
#include "net/NLoader.h"
#include "puzzle/code/ExecutionMgr.h"
#include "puzzle/map/MapMgr.h"
#include "ui/DialogBox.h"

namespace Client {

std::shared_ptr<AddThroughReq> LevelReport::Make(bool isPass) {
  auto& map = Game::Map::MapMgr::Singleton();
  auto& run = Game::ExecutionMgr::Singleton();
  auto request = std::make_shared<AddThroughReq>(map.section(), map.level(), run.Serialize(), isPass ? 1 : 0,
                                                 run.lineCount(), 0, run.spendTime());
  request->onErrorShowMessageBox = false;
  return request;
}

void LevelReport::Send(std::shared_ptr<AddThroughReq> request, std::function<bool()> alive, OnAnswer onAnswer,
                       OnGiveUp onGiveUp) {
  if (!request) return;
  // The callback is kept by the request itself, so a strong capture would make the request own
  // itself and never be freed.
  std::weak_ptr<AddThroughReq> weak = request;
  request->SetCallBack([weak, alive, onAnswer, onGiveUp](Framework::NHSender& sent) {
    if (alive && !alive()) return;
    if (catalogue::Usable(sent)) {
      if (auto* answer = sent.GetReceiver<AddThroughRsp>(); answer && onAnswer) {
        onAnswer(*answer);
        return;
      }
    }
    LogManager::LogWarning("the level report got no usable answer (code " +
                           std::to_string(sent.receiver() ? sent.receiver()->code : -1) + "); asking to retry");
    // The dialog's callback holds the request: the same report goes again.
    std::shared_ptr<AddThroughReq> again = weak.lock();
    DialogBox::ShowWith(DIALOG_TYPE::ADDTHROUGH_ERROR,
                        [again, alive, onAnswer, onGiveUp](DIALOG_BOTTON_TYPE button, const ToastData::Values&) {
                          // The asker may have gone while the dialog stood open, so alive is asked
                          // again here; an empty alive counts as true.
                          if (alive && !alive()) return;
                          if (button == DIALOG_BOTTON_TYPE::CONFIRM && again) {
                            Send(again, alive, onAnswer, onGiveUp);
                            return;
                          }
                          if (onGiveUp) onGiveUp();
                        });
  });
  Framework::NLoader::Send(request);
}

}  // namespace Client
