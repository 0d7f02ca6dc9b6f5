/*
 * Resolves the channel on first request and caches it in m_Channel, which Clear leaves alone, so
 * the resolved channel survives a logout.
 */
#include "config/Global.h"

#include "platform/Platform.h"

namespace Client {

const std::string& Global::Channel() {
  if (m_Channel.empty()) {
    std::string channel = Platform::GetChannel().value_or(std::string());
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
