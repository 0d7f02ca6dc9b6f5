#pragma once
// The messages that set the client up: the service addresses (with the
// payment certificate name and the feature switches), the newest client
// version with a visitor token, the version of the web programming
// environment package, and the works community configuration.
//
// Answers read their keys in order inside one guard: a value of the wrong
// kind logs the error and leaves the later keys at their initial values.

#include <cstdint>
#include <memory>
#include <string>

#include "config/data/ServerRecords.h"
#include "net/NHSender.h"

namespace Client {

using Framework::HttpKitForm;
using Framework::NHReceiver;
using Framework::NHSender;

class GetVersionUrlRsp : public NHReceiver {
 public:
  using NHReceiver::Parse;
  void Parse(const std::string& text) override;

  int32_t status = 0;
  std::string apiUrl;
  std::string h5url;
  std::string appleinnerurl;
  std::string certificate;
  std::string bianChengAPIH5PayUrl;
  std::string bianChengAPIH5CodeMatchUrl;
  std::string bianChengAPIH5WorkPreviewUrl;
  std::string bianChengAPIH5IDEUrl;
  std::string bianChengAPIH5LoadingUrl;
  std::shared_ptr<SwitchInfoData> switchInfo;
};

class GetVersionUrlReq : public NHSender {
 public:
  GetVersionUrlReq(int32_t version, std::string deviceType);
  GetVersionUrlRsp* receiver() const { return GetReceiver<GetVersionUrlRsp>(); }
  int32_t mVersion() const { return m_version; }
  const std::string& mDeviceType() const { return m_deviceType; }
  std::string FormatToJson() override;

 protected:
  void FormatOwnForm(HttpKitForm& form) override;

 private:
  int32_t m_version;
  std::string m_deviceType;
};

// The newest client version.
struct GetVersionData : Framework::MJson {
  int32_t Versionid = 0;
  int32_t Versionnum = 0;
  std::string Devicetype;
  std::string Downloadurl;
  std::string Newfeature;
  std::string Addtime;
  int32_t Isforceupdate = 0;
  void Parse(const JsonNode* jd) override;
};

class GetVersionRsp : public NHReceiver {
 public:
  using NHReceiver::Parse;
  void Parse(const std::string& text) override;

  std::shared_ptr<GetVersionData> data;
  std::string tourist;  // the visitor token
};

class GetVersionReq : public NHSender {
 public:
  explicit GetVersionReq(std::string deviceType);
  GetVersionRsp* receiver() const { return GetReceiver<GetVersionRsp>(); }
  const std::string& mDeviceType() const { return m_deviceType; }
  std::string FormatToJson() override;

 protected:
  void FormatOwnForm(HttpKitForm& form) override;

 private:
  std::string m_deviceType;
};

class GetIDEVersionRsp : public NHReceiver {
 public:
  using NHReceiver::Parse;
  void Parse(const std::string& text) override;

  bool haveNew = false;
  std::string url;
  int32_t version = 0;
  std::string versionDesc;
};

class GetIDEVersionUrlReq : public NHSender {
 public:
  explicit GetIDEVersionUrlReq(int32_t version);
  GetIDEVersionRsp* receiver() const { return GetReceiver<GetIDEVersionRsp>(); }
  int32_t mVersion() const { return m_version; }
  std::string FormatToJson() override;

 protected:
  void FormatOwnForm(HttpKitForm& form) override;

 private:
  int32_t m_version;
};

class GetConfigRsp : public NHReceiver {
 public:
  using NHReceiver::Parse;
  void Parse(const std::string& text) override;

  std::shared_ptr<GetConfigData> data;
};

class GetConfigReq : public NHSender {
 public:
  GetConfigReq();
  GetConfigRsp* receiver() const { return GetReceiver<GetConfigRsp>(); }
};

}  // namespace Client
