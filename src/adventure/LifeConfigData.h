#pragma once
// The fixed table of the five life-earning tasks with the lives each gives.
// The life panel's answer replaces the rewards of four of them with the
// server's amounts; the others keep their defaults.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/TSingleton.h"

namespace Client {

enum class TASKTYPE : int { BUY = 0, EVALUATE = 1, SHARE = 2, INVITE = 3, BINDING = 4 };

// The purchase a task row offers; only whether a task has one is read.
struct BuyItem {
  int life = 0;
  int price = 0;
  int productId = 0;
};

// One life task.
struct TaskItemData {
  TASKTYPE taskType = TASKTYPE::BUY;
  std::string taskName;
  std::string taskDes;
  bool isProgress = false;
  int progress = 0;
  int rewardHeart = 0;  // lives the task gives
  std::string haveedText;
  std::string noText;
  std::string nameSpriteBtn;
  std::optional<BuyItem> buyItem;
};

class LifeConfigData : public TSingleton<LifeConfigData> {
 public:
  static LifeConfigData& Instance() { return Singleton(); }

  // The task of that type, null when the table has none.
  std::shared_ptr<TaskItemData> GetTaskDateByType(TASKTYPE type) const;
  // Rebuilds the table with its defaults.
  void Init() { InitTaskData(); }

  std::map<TASKTYPE, std::shared_ptr<TaskItemData>> taskDataDic;
  std::vector<std::shared_ptr<TaskItemData>> taskDataList;

 private:
  friend class TSingleton<LifeConfigData>;
  LifeConfigData() { InitTaskData(); }
  void InitTaskData();
};

}  // namespace Client
