#pragma once
// A push kit for tests: it records initPush and setTag, and sends the kit's
// callbacks by name to the object given to the last initPush (delivered at the
// next frame, as the host's messages are). Before an initPush there is no one
// to call back, and a report is dropped (false).

#include <string>
#include <vector>

#include "engine/kits/PushKit.h"

namespace engine {

class FakePushKit final : public IPushKit {
 public:
  struct Call {
    std::string op;  // "initPush" or "setTag"
    std::string arg;
  };

  void initPush(const std::string& objectName) override;
  void setTag(const std::string& tag) override;

  bool ReportClientId(const std::string& id);
  bool ReportMessage(const std::string& payload);
  bool ReportNotificationArrived(const std::string& text);
  bool ReportNotificationClicked(const std::string& text);

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> tags() const;
  const std::string& objectName() const { return objectName_; }
  void Clear();

 private:
  bool Report(const char* callback, const std::string& text);

  std::vector<Call> calls_;
  std::string objectName_;
};

}  // namespace engine
