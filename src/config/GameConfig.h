#pragma once
// The client's configuration from "Config/game.xml": the service base URLs by
// request kind, the certificate file name and two switches. Loaded on the
// application's first frame; the version check later replaces some URLs with
// the server's.

#include <string>
#include <string_view>
#include <vector>

#include "core/utils/TSingleton.h"

namespace Client {

class GameConfig : public TSingleton<GameConfig> {
 public:
  // The request kinds with their own base URL; every other kind uses
  // MirvexInterfaceBaseUrl.
  static constexpr int kServerUrlKind = 1;
  static constexpr int kMirvex2UrlKind = 3;
  static constexpr int kAppleInnerUrlKind = 99;

  static std::string GameConfigFile();

  bool Init();
  bool ReInit(const std::string& localPath);
  // Reads the file. Values read before a failure stay; the later ones keep
  // their previous values. False (and the failure logged) when the file is
  // missing, not XML, has another root or lacks a required element.
  bool Load(const std::string& pathConfig);

  const std::string& DownLoadCDNURL() const { return m_BaseUrl_; }
  const std::string& AppleInnerBaseUrl() const { return m_AppleInnerBaseUrl; }
  const std::string& ServerInterFaceBaseURL() const { return m_ServerBaeUrl; }
  const std::string& MirvexInterfaceBaseUrl() const { return m_MirvexInterfaceBaseUrl; }
  const std::string& Mirvex2InterfaceBaseUrl() const { return m_Mirvex2InterfaceBaseUrl; }
  const std::string& H5InterFaceBaseURL() const { return m_H5BaseUrl; }
  const std::string& VideoBaseURL() const { return m_VideoBaseUrl; }
  // The dot-log endpoint and the constant its uploads are signed with (the
  // optional element "dotlog"; empty when missing).
  const std::string& DotLogUrl() const { return m_DotLogUrl; }
  const std::string& DotLogSignKey() const { return m_DotLogSignKey; }
  void set_DotLog(const std::string& url, const std::string& signKey) {
    m_DotLogUrl = url;
    m_DotLogSignKey = signKey;
  }
  const std::string& CertificateName() const { return m_certificate; }
  // The origin of the WeChat QR-code image service (optional element
  // "wxqrurl"; the server override replaces it like the other addresses).
  const std::string& WxQrImageBaseUrl() const { return m_WxQrImageBaseUrl; }
  // The customer-service number the settings window dials (optional element "servicephone").
  const std::string& ServicePhoneNumber() const { return m_ServicePhoneNumber; }
  // Sharing (optional element "share"): the thumbnail of text shares, the
  // WeChat ids and page paths of the works and pay mini programs, and the link
  // that level, life, invitation and screenshot shares carry (the app's page).
  struct ShareSettings {
    std::string thumbnail = "https://img.tavrel.invalid/553675428_11929979_1191966757.jpg";
    std::string worksMiniProgram = "gh_tavrel_works";
    std::string worksPath = "pages/works/works";
    std::string payMiniProgram = "gh_tavrel_pay";
    std::string payPath = "pages/payV2/payV2";
    std::string link = "https://www.tavrel.invalid/mirvex/";
  };
  const ShareSettings& Share() const { return m_Share; }
  // Further hosts whose https pages are the client's own (optional element
  // "trustedhosts", its attribute "hosts" split at blanks and commas).
  const std::vector<std::string>& TrustedHosts() const { return m_TrustedHosts; }
  bool IsShowLog() const { return m_showLog == "1"; }
  bool isShowBundleVersion() const { return m_ShowBundleVersion == "1"; }

  // Setters for values from a server answer. A base URL is taken only when it
  // is an absolute http(s) URL and does not turn a configured https address
  // into a plain http one, the certificate only as a bare file name (no
  // folder separators, not "." or ".."); anything else is logged and refused
  // (false), and the old value stays.
  bool set_AppleInnerBaseUrl(const std::string& v);
  bool set_ServerInterFaceBaseURL(const std::string& v);
  bool set_MirvexInterfaceBaseUrl(const std::string& v);
  bool set_Mirvex2InterfaceBaseUrl(const std::string& v);
  bool set_H5InterFaceBaseURL(const std::string& v);
  bool set_CertificateName(const std::string& v);

  // The base URL of a request kind: 1 server, 3 second product service, 99
  // store purchase, any other the product service.
  const std::string& BaseUrlByKind(int urlKind) const;

  // A debug line through LogManager, only while IsShowLog.
  void Log(const std::string& content) const;

  static bool IsAbsoluteHttpUrl(std::string_view url);

  // Another server for every configured address (`mirvex --server URL`, the
  // embedded test peer): the scheme, host and port of each address are
  // replaced by the root's, the paths kept. With portZeroOnly only addresses
  // on port 0 change (port 0 names the embedded peer). Applied at once and
  // after every later load of the file. False when the root is not an
  // absolute http(s) URL.
  static bool SetServerOverride(const std::string& root, bool portZeroOnly);
  static void ClearServerOverride();
  // The url with the server override applied (unchanged without one); the
  // launch configuration's addresses follow the same override.
  static std::string WithServerOverride(const std::string& url) {
    return s_ServerOverride.empty() ? url : ReplaceOrigin(url, s_ServerOverride, s_OverridePortZeroOnly);
  }
  // "http://h:0/api" -> root + "/api".
  static std::string ReplaceOrigin(const std::string& url, const std::string& root, bool portZeroOnly);
  static bool HasPortZero(std::string_view url);
  // Some configured address is on port 0.
  bool UsesEmbeddedServer() const;
  static bool IsBareFileName(std::string_view name);

 private:
  friend class TSingleton<GameConfig>;
  GameConfig() = default;

  bool SetUrl(std::string& field, const std::string& v, const char* what);
  void ApplyServerOverride();

  inline static std::string s_ServerOverride;
  inline static bool s_OverridePortZeroOnly = false;

  std::string m_BaseUrl_;
  std::string m_AppleInnerBaseUrl;
  std::string m_ServerBaeUrl;
  std::string m_MirvexInterfaceBaseUrl;
  std::string m_Mirvex2InterfaceBaseUrl;
  std::string m_H5BaseUrl;
  std::string m_VideoBaseUrl;
  std::string m_DotLogUrl;
  std::string m_DotLogSignKey;
  std::string m_WxQrImageBaseUrl = "https://wxqr.tavrel.invalid";
  std::string m_ServicePhoneNumber = "400-000-0000";
  ShareSettings m_Share;
  std::vector<std::string> m_TrustedHosts;
  std::string m_certificate;
  std::string m_showLog;
  std::string m_ShowBundleVersion;
};

}  // namespace Client
