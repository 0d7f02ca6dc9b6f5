/*
 * Leaves splitting and percent-decoding to the web view kit and moves the kit's result into the
 * client's own type.
 */
#include "platform/PluginWebViewMessage.h"

#include "base/LogManager.h"
#include "engine/kits/WebViewMessage.h"

namespace Client {

std::string PluginWebViewMessage::Unescape(std::string_view text) { return engine::WebViewMessage::Unescape(text); }

PluginWebViewMessage PluginWebViewMessage::Parse(std::string_view raw) {
  engine::WebViewMessage split = engine::WebViewMessage::Parse(raw);
  // Logged before the moves below, which take rawMessage away; the message is still returned after
  // a failed split.
  if (!split.split) LogManager::LogError("Bad url scheme. Can not be parsed to PluginWebViewMessage: " + split.rawMessage);
  PluginWebViewMessage m;
  m.rawMessage = std::move(split.rawMessage);
  m.scheme = std::move(split.scheme);
  m.path = std::move(split.path);
  m.args = std::move(split.args);
  return m;
}

}  // namespace Client
