#include "startup/LaunchConfig.h"

#include <stdexcept>

#include "base/LogUtils.h"
#include "config/GameConfig.h"
#include "core/utils/LaunchFileUtils.h"
#include "core/utils/LaunchPathUtils.h"
#include "core/utils/LaunchStringUtils.h"
#include "platform/NativeInterface.h"

namespace {

std::string AttributeOr(const Client::SecurityElement& e, const char* name) {
  const std::string* v = e.Attribute(name);
  return v ? *v : std::string();
}

std::function<void()>& LogConsoleStarter() {
  static std::function<void()> starter;
  return starter;
}

}  // namespace

std::string LaunchConfig::GameConfigFile() {
  return PathUtils::CombinePath(PathUtils::BaseDataWWWPath(), "Config", "game.xml");
}

bool LaunchConfig::Init(const std::string& methodName) {
  mMethodName = methodName;
  bool loaded = Load(GameConfigFile());
  ApplyLogSwitch();
  if (m_showLogFlag && LogConsoleStarter()) LogConsoleStarter()();
  return loaded;
}

void LaunchConfig::SetLogConsoleStarter(std::function<void()> starter) { LogConsoleStarter() = std::move(starter); }

void LaunchConfig::ApplyLogSwitch() const { LogUtils::set_showLogFlag(m_showLogFlag); }

bool LaunchConfig::Load(const std::string& pathConfig) {
  try {
    auto root = FileUtils::ReadXMLFile(pathConfig);
    if (!root) throw std::runtime_error("LaunchConfig: cannot read " + pathConfig);

    const Client::SecurityElement* cdn = root->SearchForChildByTag("cdnurl");
    if (!cdn) throw std::runtime_error("LaunchConfig: " + pathConfig + " has no cdnurl");
    m_DownLoadCDNURL = AttributeOr(*cdn, "baseurl");

    if (!mMethodName.empty()) {
      const Client::SecurityElement* methods = root->SearchForChildByTag("methods");
      if (!methods) throw std::runtime_error("LaunchConfig: " + pathConfig + " has no methods");
      for (const Client::SecurityElement& m : methods->Children) {
        const std::string* name = m.Attribute("name");
        if (name && *name == mMethodName) {
          m_MethodVersion = AttributeOr(m, "version");
          break;
        }
      }
    }

    if (const Client::SecurityElement* host = root->SearchForChildByTag("hostactivity"))
      NativeInterface::set_HostActivityClassName(AttributeOr(*host, "class"));
    if (const Client::SecurityElement* api = root->SearchForChildByTag("api")) m_ApiURL = AttributeOr(*api, "baseurl");
    if (const Client::SecurityElement* log = root->SearchForChildByTag("downloadlog")) {
      m_DownloadLogLiveUrl = Client::GameConfig::WithServerOverride(AttributeOr(*log, "live"));
      m_DownloadLogTestUrl = Client::GameConfig::WithServerOverride(AttributeOr(*log, "test"));
    } else {
      LogUtils::Log("LaunchConfig: no downloadlog element; download lines are not posted");
    }
    if (const Client::SecurityElement* showLog = root->SearchForChildByTag("showLog"))
      m_showLogFlag = StringUtils::StringToBool(AttributeOr(*showLog, "flag"));

    m_DownLoadCDNURL = Client::GameConfig::WithServerOverride(m_DownLoadCDNURL);
    m_ApiURL = Client::GameConfig::WithServerOverride(m_ApiURL);
    LogUtils::Log("methodName " + mMethodName + "\nCDNBaseUrl " + m_DownLoadCDNURL + "\nApiURL" + m_ApiURL);
    return true;
  } catch (const std::exception& e) {
    LogUtils::LogException(e);
    return false;
  }
}
