#include "config/LaunchConfig.h"

#include "config/LogUtils.h"

void LaunchConfig::Init(const std::string& methodName) {
  mMethodName = methodName;
  ApplyLogSwitch();
}

void LaunchConfig::ApplyLogSwitch() const { LogUtils::set_showLogFlag(m_showLogFlag); }
