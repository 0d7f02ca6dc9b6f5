/*
 * Builds four requests and reads their answers. Each request's constructor fixes its path, address
 * kind and the receiver that will hold the answer; its own values, if it has any, are written in
 * two forms, as form fields and as a JSON object, so a field added to one has to be added to the
 * other. Each answer passes through one shared reader, which handles the envelope and then runs
 * that answer's key reads.
 */
#include "net/messages/VersionMessages.h"

#include "base/LogManager.h"

namespace Client {

using Framework::MJson;

namespace {

// The common answer form: the envelope first (it throws when unreadable), the
// error line for an empty text, then the keys under one guard.
template <class Read>
void ParseAnswer(NHReceiver& self, const char* name, const std::string& text, Read read) {
  // The qualified name calls the base version directly. A plain Parse(text) would dispatch back to
  // the derived override, which calls this function again without end. It stands outside the try,
  // so an exception from the envelope reaches the caller.
  self.NHReceiver::Parse(text);
  if (text.empty()) {
    LogManager::LogError(std::string(name) + " parse error. text is null. ");
    return;
  }
  try {
    read(self.root());
  } catch (const std::exception& e) {
    // The exception stops here, so the caller sees a normal return and keeps the keys read before
    // the failure.
    LogManager::LogException(e);
  }
}

Framework::JsonNode Object() { return Framework::JsonNode::object(); }

}  // namespace

// ---- the service addresses ----

GetVersionUrlReq::GetVersionUrlReq(int32_t version, std::string deviceType)
    : m_version(version), m_deviceType(std::move(deviceType)) {
  mApi = "/version/getVersionUrl";
  mUrlType = 2;
  // Must be the type that receiver() names in its GetReceiver call.
  mReceiver = std::make_unique<GetVersionUrlRsp>();
  mForm = std::make_shared<Framework::HttpKitUrlEncodedForm>();
}

void GetVersionUrlReq::FormatOwnForm(HttpKitForm& form) {
  // The version travels as decimal text here but as a number in the JSON: 12 gives "12" in the
  // form and 12 there.
  form.AddField("version", std::to_string(m_version));
  form.AddField("deviceType", m_deviceType);
}

std::string GetVersionUrlReq::FormatToJson() {
  auto j = Object();
  j["version"] = m_version;
  j["deviceType"] = m_deviceType;
  // Stored before the base call, whose result is what the caller gets.
  mSendData = j.dump();
  return NHSender::FormatToJson();
}

void GetVersionUrlRsp::Parse(const std::string& text) {
  ParseAnswer(*this, "GetVersionUrlRsp", text, [this](const JsonNode* jd) {
    MJson::Parse(jd, "status", status);
    MJson::Parse(jd, "apiUrl", apiUrl);
    MJson::Parse(jd, "h5url", h5url);
    MJson::Parse(jd, "appleinnerurl", appleinnerurl);
    MJson::Parse(jd, "certificate", certificate);
    MJson::Parse(jd, "bianChengAPIH5PayUrl", bianChengAPIH5PayUrl);
    MJson::Parse(jd, "bianChengAPIH5CodeMatchUrl", bianChengAPIH5CodeMatchUrl);
    MJson::Parse(jd, "bianChengAPIH5WorkPreviewUrl", bianChengAPIH5WorkPreviewUrl);
    MJson::Parse(jd, "bianChengAPIH5IDEUrl", bianChengAPIH5IDEUrl);
    MJson::Parse(jd, "bianChengAPIH5LoadingUrl", bianChengAPIH5LoadingUrl);
    // Read last, so an exception from an earlier key leaves this pointer null.
    MJson::Parse(jd, "switchInfo", switchInfo);
  });
}

// ---- the newest client version ----

GetVersionReq::GetVersionReq(std::string deviceType) : m_deviceType(std::move(deviceType)) {
  mApi = "/base/getVersion";
  mUrlType = 0;
  mReceiver = std::make_unique<GetVersionRsp>();
  mForm = std::make_shared<Framework::HttpKitUrlEncodedForm>();
}

void GetVersionReq::FormatOwnForm(HttpKitForm& form) { form.AddField("deviceType", m_deviceType); }

std::string GetVersionReq::FormatToJson() {
  auto j = Object();
  j["deviceType"] = m_deviceType;
  mSendData = j.dump();
  return NHSender::FormatToJson();
}

void GetVersionData::Parse(const JsonNode* jd) {
  // These keys start with a capital letter, unlike those of the other answers here.
  ReadRecord("GetVersionData", jd, [&] {
    MJson::Parse(jd, "Versionid", Versionid);
    MJson::Parse(jd, "Versionnum", Versionnum);
    MJson::Parse(jd, "Devicetype", Devicetype);
    MJson::Parse(jd, "Downloadurl", Downloadurl);
    MJson::Parse(jd, "Newfeature", Newfeature);
    MJson::Parse(jd, "Addtime", Addtime);
    MJson::Parse(jd, "Isforceupdate", Isforceupdate);
  });
}

void GetVersionRsp::Parse(const std::string& text) {
  ParseAnswer(*this, "GetVersionRsp", text, [this](const JsonNode* jd) {
    MJson::Parse(jd, "data", data);
    // Skipped when reading data throws, and the token then stays empty.
    MJson::Parse(jd, "tourist", tourist);
  });
}

// ---- the web programming environment package ----

GetIDEVersionUrlReq::GetIDEVersionUrlReq(int32_t version) : m_version(version) {
  mApi = "/version/getIDEVersionUrl";
  mUrlType = 2;
  mReceiver = std::make_unique<GetIDEVersionRsp>();
  mForm = std::make_shared<Framework::HttpKitUrlEncodedForm>();
}

void GetIDEVersionUrlReq::FormatOwnForm(HttpKitForm& form) { form.AddField("version", std::to_string(m_version)); }

std::string GetIDEVersionUrlReq::FormatToJson() {
  auto j = Object();
  j["version"] = m_version;
  mSendData = j.dump();
  return NHSender::FormatToJson();
}

void GetIDEVersionRsp::Parse(const std::string& text) {
  ParseAnswer(*this, "GetIDEVersionRsp", text, [this](const JsonNode* jd) {
    MJson::Parse(jd, "haveNew", haveNew);
    MJson::Parse(jd, "url", url);
    MJson::Parse(jd, "version", version);
    MJson::Parse(jd, "versionDesc", versionDesc);
  });
}

// ---- the works community configuration ----

GetConfigReq::GetConfigReq() {
  mApi = "/coding/getConfig";
  mUrlType = 2;
  // This request has no values of its own, so it sets no form here and overrides neither writer.
  mReceiver = std::make_unique<GetConfigRsp>();
}

void GetConfigRsp::Parse(const std::string& text) {
  ParseAnswer(*this, "GetConfigRsp", text, [this](const JsonNode* jd) { MJson::Parse(jd, "data", data); });
}

}  // namespace Client
