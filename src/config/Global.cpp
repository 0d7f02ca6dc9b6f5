#include "config/Global.h"

namespace Client {

const std::string& Global::Channel() {
  if (m_Channel.empty()) {
    std::string channel = s_ChannelSource ? s_ChannelSource().value_or(std::string()) : std::string();
    m_Channel = channel.empty() ? "tavrel" : channel;
  }
  return m_Channel;
}

void Global::Clear() {
  CurrentLevel = -1;
  OnUpdateView = nullptr;
  _isLevelScrollFristLoad = false;
  _isLevelFristLoad = false;
  _isTourist = false;
}

}  // namespace Client
