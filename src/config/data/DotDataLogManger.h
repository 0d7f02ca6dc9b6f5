#pragma once
// A few user actions ("dots") reported straight to the maker's event
// collection: one pipe-separated line per action (time, user id, product "14",
// version, app source, channel, page code, page from, device type, operating
// system, device id, a one-key extension, the action code), posted one frame
// later as JSON {"data": "[\"<line>\"]", "timestamp": ms, "code": MD5(data +
// timestamp + signing constant)} to the dot-log endpoint with the user token
// in the query. The endpoint and the constant come from game.xml ("dotlog");
// without them nothing is posted. The token is percent-encoded and never
// logged. Fields are not escaped: a "|" in a page code shifts the fields after
// it. Failed posts are dropped. Main thread.

#include <string>

#include "core/SingletonComponent.h"
#include "engine/scene/Routine.h"

namespace Client {

class DotDataConfig {
 public:
  enum class ActionCodeType : int {
    qrvt001, qrvt002, qrvt003, qrvt004, qrvt005, qrvt006, qrvt007,
    qrvt008, qrvt009, qrvt010, qrvt011, qrvt012, qrvt013,
  };
  static std::string Name(ActionCodeType code);
};

class DotDataLogManger : public SingletonComponent<DotDataLogManger> {
 public:
  void SendNetLog(DotDataConfig::ActionCodeType actionCode, const std::string& extensionValue);
  void SendNetLog(DotDataConfig::ActionCodeType actionCode);
  void SendNetLog(const std::string& actionCode, const std::string& extensionJson, const std::string& pageCode,
                  const std::string& pageFrom);
  void SendNetLog(const std::string& log);

  static std::string getUserId();
  static std::string getToken();
  static std::string getProductId() { return "14"; }
  static std::string getAppSource();
  static std::string getAppChannel();
  static std::string getRecordLogUrl();
  // The line of one action, with the local time now.
  static std::string getLogCommons(const std::string& actionCode, const std::string& extensionJson,
                                   const std::string& pageCode, const std::string& pageFrom);
  // {\"K\":\"V\"} with the key of the action and the value.
  static std::string Extension(DotDataConfig::ActionCodeType actionCode, const std::string& value);
  // The upload body of a line at a timestamp, signed with the key.
  static std::string Body(const std::string& line, int64_t timestamp, const std::string& signKey);
  static std::string Code(const std::string& data, const std::string& timestamp, const std::string& signKey);
  // The platform's device kind: "Unknown", "Handheld", "Console" or "Desktop".
  static std::string DeviceType();

  void Test();

 private:
  engine::Routine Send(std::string line);
};

}  // namespace Client
