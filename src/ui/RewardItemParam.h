#pragma once
// The parameter of the reward window "Kelmarks/UI/Main/RewardPanel": what
// kind of reward it announces, the prize items it shows, and the action that
// runs once when the child confirms.

#include <functional>
#include <memory>
#include <vector>

#include "config/data/DataRecordType.h"
#include "net/messages/AdventureMessages.h"

namespace Client {

enum class REWARDTYPE : int { PAYSUCC = 0, GETREWARD = 1, DROP = 2, ABILITYUPLEVEL = 3 };

class RewardItemParam {
 public:
  using Action = std::function<void()>;
  // The reward window's path (RewardPanel::kPath).
  static constexpr const char* kWindowPath = "Kelmarks/UI/Main/RewardPanel";

  RewardItemParam(std::shared_ptr<RecordList<PrizedetailData>> prizeDatas, Action action)
      : PrizeDatas(std::move(prizeDatas)), okAction(std::move(action)), TYPE(REWARDTYPE::GETREWARD) {}
  RewardItemParam(REWARDITEMTYPE pType, int pCount, Action action, REWARDTYPE eWARDTYPE)
      : okAction(std::move(action)), TYPE(eWARDTYPE) {
    auto item = std::make_shared<PrizedetailData>();
    item->type = static_cast<int32_t>(pType);
    item->count = pCount;
    AddPrizeDatas(std::move(item));
  }
  RewardItemParam(REWARDTYPE eWARDTYPE, Action action) : okAction(std::move(action)), TYPE(eWARDTYPE) {}

  // Appends an item, making the list when there is none.
  void AddPrizeDatas(std::shared_ptr<PrizedetailData> item) {
    if (!PrizeDatas) PrizeDatas = std::make_shared<RecordList<PrizedetailData>>();
    PrizeDatas->push_back(std::move(item));
  }

  std::shared_ptr<RecordList<PrizedetailData>> PrizeDatas;
  Action okAction;
  REWARDTYPE TYPE;
};

}  // namespace Client
