/*
 * Turns download events into one text line each and posts it to a collector. The three event
 * methods go through Line, which masks the URL, then LogInfo and Log, which puts the device facts
 * in front, and SendLogToServer, which adds the texts and sends. The facts are static and kept
 * once filled, so the launch registry should hold its version and configuration before the first
 * line is logged.
 */
#include "startup/DownloaderManagerLog.h"

#include "base/LogMask.h"
#include "base/LogUtils.h"
#include "config/GameConfig.h"
#include "engine/device/IHttpTransport.h"
#include "engine/device/SystemInfo.h"
#include "net/NetWorkManager.h"
#include "startup/LaunchVersion.h"
#include "startup/SingleManager.h"

using Client::Framework::LogMask;

std::string DownloaderManagerLog::msystem;
std::string DownloaderManagerLog::mversion;
std::string DownloaderManagerLog::mOSVersion;
std::string DownloaderManagerLog::manufacturer;
std::string DownloaderManagerLog::model;

namespace {
// May be null; both users here test for that.
const LaunchConfig* Config() { return SingleManager::Singleton().GetGameConfig(); }
}  // namespace

void DownloaderManagerLog::InitDeviceFacts() {
  if (msystem.empty()) msystem = "Android";
  // Whatever the first line finds is kept. Without a version record the text is "v" plus the
  // configuration's version, and with neither it is just "v".
  if (mversion.empty()) {
    const LaunchVersion* version = SingleManager::Singleton().GetVersion();
    const LaunchConfig* config = Config();
    mversion = version ? version->GetViewVersion() : "v" + (config ? config->MethodVersion() : std::string());
  }
  if (mOSVersion.empty()) mOSVersion = engine::SystemInfo::operatingSystem();
  if (model.empty()) model = engine::SystemInfo::deviceModel();
  // Takes the model as its value, so it has to follow the line that fills model.
  if (manufacturer.empty()) manufacturer = model;
}

// The argument is unused because LogType has a single value.
const char* DownloaderManagerLog::TypeName(LogType) { return "download"; }

const char* DownloaderManagerLog::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::debug: return "debug";
    case LogLevel::info: return "info";
    case LogLevel::warning: return "warning";
    case LogLevel::error: return "error";
  }
  // Reached by a number cast to LogLevel that matches no enumerator.
  return "info";
}

void DownloaderManagerLog::Line(const char* active, const char* debugPrefix, const std::string& url) {
  // Masked once, before both uses, so neither the local log nor the posted line carries the raw
  // URL.
  const std::string masked = LogMask::Mask(url, LogMask::Kind::Request);
  LogUtils::Log(debugPrefix + masked);
  LogInfo(LogType::download, {std::string("active: ") + active + "|url:" + masked});
}

void DownloaderManagerLog::LogDownloadStarted(const std::string& url) {
  Line("downloadStarted", "LogDownloadStarted: ", url);
}
void DownloaderManagerLog::LogDownloadFail(const std::string& url) { Line("downloadFail", "LogDownloadFail: ", url); }
void DownloaderManagerLog::LogDownloadComplete(const std::string& url) {
  Line("downloadComplete", "LogDownloadComplete: ", url);
}

void DownloaderManagerLog::LogInfo(LogType type, const std::vector<std::string>& texts) {
  Log(type, LogLevel::info, texts);
}

void DownloaderManagerLog::Log(LogType type, LogLevel level, const std::vector<std::string>& texts) {
  InitDeviceFacts();
  std::string text = "role: student";
  text += ", userId: 0";
  text += ", mobile: 0";
  text += ", classId: 0";
  text += std::string(", level: ") + LevelName(level);
  text += std::string(", type: ") + TypeName(type);
  text += ", system: " + msystem;
  text += ", version: " + mversion;
  text += ", platform: " + msystem;
  text += ", OSVersion: " + mOSVersion;
  text += ", manufacturer: " + manufacturer;
  text += ", model: " + model;
  // SendLogToServer puts ", " before each text, the first included, which is why a line reads
  // "message: , active: ...".
  text += ", message: ";
  SendLogToServer(text, texts);
}

std::string DownloaderManagerLog::CollectorUrl(const std::string& line) {
  const LaunchConfig* config = Config();
  // An empty address tells SendLogToServer to write the line to the local log and post nothing.
  if (!config) return {};
  const bool online = config->DownLoadCDNURL().find("_online") != std::string::npos;
  std::string base =
      Client::GameConfig::WithServerOverride(online ? config->DownloadLogLiveUrl() : config->DownloadLogTestUrl());
  if (base.empty()) return {};
  if (base.back() != '/') base += '/';
  // The whole line travels as one query value; unescaped, its spaces and any "&" or "#" would
  // break or end the parameter.
  return base + "logger-api/collect/fe?message=" + engine::UrlEscape(line);
}

void DownloaderManagerLog::SendLogToServer(const std::string& text, const std::vector<std::string>& texts) {
  std::string line = text;
  for (const std::string& t : texts) line += ", " + t;
  const std::string url = CollectorUrl(line);
  if (url.empty()) {
    LogUtils::Log("DownloaderManagerLog: no collector configured; " + line);
    return;
  }
  // The answer's body is just logged, so the outcome of the post has no effect on the download it
  // reports.
  auto request = NetWorkManager::CreateMessage(
      Client::Framework::HttpKitMethod::Post, url, [](const std::string& body) { LogUtils::Log(body); }, nullptr);
  request->Send();
}
