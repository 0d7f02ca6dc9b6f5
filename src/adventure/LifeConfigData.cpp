/*
 * Builds the table of life tasks and looks tasks up by type. Every task goes into taskDataDic,
 * while taskDataList receives the BINDING task alone. Both containers share that one object, so a
 * change made through either shows in the other.
 */
#include "adventure/LifeConfigData.h"

namespace Client {

std::shared_ptr<TaskItemData> LifeConfigData::GetTaskDateByType(TASKTYPE type) const {
  // A lookup by find leaves the table unchanged for an unknown type, where operator[] would insert
  // a null task.
  auto it = taskDataDic.find(type);
  return it == taskDataDic.end() ? nullptr : it->second;
}

void LifeConfigData::InitTaskData() {
  // Tasks handed out earlier live on with their holders but no longer belong to the table.
  taskDataDic.clear();
  taskDataList.clear();
  auto add = [this](TASKTYPE type, const char* name, const char* des, bool isProgress, int hearts,
                    const char* haveed, const char* no, const char* sprite, bool buyItem) {
    auto task = std::make_shared<TaskItemData>();
    task->taskType = type;
    task->taskName = name;
    task->taskDes = des;
    task->isProgress = isProgress;
    task->rewardHeart = hearts;
    task->haveedText = haveed;
    task->noText = no;
    task->nameSpriteBtn = sprite;
    if (buyItem) task->buyItem = BuyItem{};
    taskDataDic[type] = task;
    return task;
  };
  add(TASKTYPE::BUY, "兑换生命值", "使用学习卡立即兑换生命值", false, 0, "", "", "MoreHp_btnbuy", true);
  add(TASKTYPE::EVALUATE, "评价一下", "评论领取生命值,每个版本限一次", true, 2, "已评价", "已评价", "MoreHp_btnbuy", true);
  add(TASKTYPE::SHARE, "每日分享", "分享领取生命值，每日限一次", true, 1, "已领取", "未分享", "MoreHp_nohavaget", false);
  add(TASKTYPE::INVITE, "邀请成功", "邀请好友绑定你的邀请码", true, 5, "已兑换", "无绑定", "MoreHp_exchangebtn", false);
  taskDataList.push_back(
      add(TASKTYPE::BINDING, "绑定邀请人", "填入邀请人分享的邀请码", false, 10, "已绑定", "未绑定", "MoreHp_bindingbtn", false));
}

}  // namespace Client
