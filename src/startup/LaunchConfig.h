#pragma once
// The launch layer's configuration (held by the launch-layer service registry):
// the script package's version for the current method name, the download and
// API base URLs and the launch-layer log switch, read from "Config/game.xml".

#include <functional>
#include <string>

class LaunchConfig {
 public:
  LaunchConfig() = default;

  // BaseDataWWWPath / "Config" / "game.xml".
  static std::string GameConfigFile();

  const std::string& MethodVersion() const { return m_MethodVersion; }
  void set_MethodVersion(const std::string& v) { m_MethodVersion = v; }
  const std::string& DownLoadCDNURL() const { return m_DownLoadCDNURL; }
  void set_DownLoadCDNURL(const std::string& v) { m_DownLoadCDNURL = v; }
  const std::string& ApiURL() const { return m_ApiURL; }
  void set_ApiURL(const std::string& v) { m_ApiURL = v; }
  // The download log's collectors, live and test (the optional element
  // "downloadlog"; empty when missing).
  const std::string& DownloadLogLiveUrl() const { return m_DownloadLogLiveUrl; }
  const std::string& DownloadLogTestUrl() const { return m_DownloadLogTestUrl; }
  void set_DownloadLogUrls(const std::string& live, const std::string& test) {
    m_DownloadLogLiveUrl = live;
    m_DownloadLogTestUrl = test;
  }
  bool showLogFlag() const { return m_showLogFlag; }
  void set_showLogFlag(bool on) { m_showLogFlag = on; }
  const std::string& methodName() const { return mMethodName; }

  // Stores the method name, reads GameConfigFile() and copies the log switch
  // into LogUtils; with the switch on, starts the launch log console. Returns
  // what Load returned.
  bool Init(const std::string& methodName);
  // What starts the launch log console (the start-up layer sets it; none: nothing).
  static void SetLogConsoleStarter(std::function<void()> starter);
  // Copies showLogFlag into LogUtils::showLogFlag.
  void ApplyLogSwitch() const;

  // Reads the file over the current values. Values read before a failure stay.
  // False (and the failure logged) for a missing or malformed file, a missing
  // "cdnurl", or a missing "methods" while a method name is set.
  bool Load(const std::string& pathConfig);

  std::string CertificateName;

 private:
  std::string m_MethodVersion;
  std::string m_DownLoadCDNURL;
  std::string m_ApiURL;
  std::string m_DownloadLogLiveUrl;
  std::string m_DownloadLogTestUrl;
  bool m_showLogFlag = false;
  std::string mMethodName;
};
