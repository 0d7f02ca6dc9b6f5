#pragma once
// The launch layer's configuration (held by the launch-layer service registry).
// This part holds the fields and the launch-layer log switch; reading
// "game.xml" comes with the configuration reader.

#include <string>

class LaunchConfig {
 public:
  LaunchConfig() = default;

  const std::string& MethodVersion() const { return m_MethodVersion; }
  void set_MethodVersion(const std::string& v) { m_MethodVersion = v; }
  const std::string& DownLoadCDNURL() const { return m_DownLoadCDNURL; }
  void set_DownLoadCDNURL(const std::string& v) { m_DownLoadCDNURL = v; }
  const std::string& ApiURL() const { return m_ApiURL; }
  void set_ApiURL(const std::string& v) { m_ApiURL = v; }
  bool showLogFlag() const { return m_showLogFlag; }
  void set_showLogFlag(bool on) { m_showLogFlag = on; }
  const std::string& methodName() const { return mMethodName; }

  // Stores the method name and copies the log switch into LogUtils.
  void Init(const std::string& methodName);
  // Copies showLogFlag into LogUtils::showLogFlag.
  void ApplyLogSwitch() const;

  std::string CertificateName;

 private:
  std::string m_MethodVersion;
  std::string m_DownLoadCDNURL;
  std::string m_ApiURL;
  bool m_showLogFlag = false;
  std::string mMethodName;
};
