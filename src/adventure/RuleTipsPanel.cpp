/*
 * Chooses between built-in and server rules and formats the latter as bullets. Show sends a
 * tourist straight to the built-in text; otherwise SetContent decides.
 */
#include "adventure/RuleTipsPanel.h"

#include "config/Global.h"
#include "config/data/GameData.h"

namespace Client {

RuleTipsPanel::RuleTipsPanel() {
  m_defStr =
      "●每次失败扣除1点生命值，少于10点时每小时恢复1点，最多恢复到10点。\n"
      "●关卡星数由代码精简程度判定的，代码行数越少星数越多。星数不足则后续关卡不能解锁。多多思考，编写最简代码完成任务吧。\n"
      "●每天分享可获取1点生命值,奖励当日有效，记得及时领取哦。\n"
      "●邀请好友成功、绑定好友邀请码，也能获得生命值哦，奖励长期有效，推荐给其他小朋友，一起营救莉克吧。\n"
      "●游客模式只能体验第一章绿色森林的内容";
}

void RuleTipsPanel::Show() {
  WWindow::Show();
  if (Global::IsTourist()) {
    if (text) text->set_text(m_defStr);
    return;
  }
  const auto& scenes = GameData::mapData().myScenesRspData();
  // Without section data the empty string makes SetContent fall back to the built-in rules.
  SetContent(scenes ? scenes->rule : std::string());
}

void RuleTipsPanel::SetContent(const std::string& message) {
  if (!text) return;
  if (message.empty()) {
    text->set_text(m_defStr);
    return;
  }
  strbuilder.clear();
  size_t start = 0;
  // "a\nb" becomes "●a\n●b\n"; a message ending in a line feed gets a last bullet with no text.
  while (true) {
    const size_t end = message.find('\n', start);
    strbuilder += "●";
    strbuilder.append(message, start, end == std::string::npos ? std::string::npos : end - start);
    strbuilder += "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  text->set_text(strbuilder);
}

}  // namespace Client
