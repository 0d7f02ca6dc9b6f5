/*
 * Logs what the program asks of the push kit and lets a test speak back as the kit. Each report
 * method picks a callback name and goes through Report, which sends the text to the object named
 * by the latest initPush.
 */
#include "engine/fakes/FakePushKit.h"

#include "engine/device/HostMessage.h"

namespace engine {

void FakePushKit::initPush(const std::string& objectName) {
  calls_.push_back({"initPush", objectName});
  objectName_ = objectName;
}

void FakePushKit::setTag(const std::string& tag) { calls_.push_back({"setTag", tag}); }

bool FakePushKit::Report(const char* callback, const std::string& text) {
  // The name is empty before initPush and again after Clear, so reports are dropped until the next
  // initPush.
  if (objectName_.empty()) return false;
  SendMessage(objectName_, callback, text);
  return true;
}

bool FakePushKit::ReportClientId(const std::string& id) { return Report(PushChannelBridge::kOnReceiveClientId, id); }
bool FakePushKit::ReportMessage(const std::string& payload) {
  return Report(PushChannelBridge::kOnReceiveMessage, payload);
}
bool FakePushKit::ReportNotificationArrived(const std::string& text) {
  return Report(PushChannelBridge::kOnNotificationMessageArrived, text);
}
bool FakePushKit::ReportNotificationClicked(const std::string& text) {
  return Report(PushChannelBridge::kOnNotificationMessageClicked, text);
}

// Tags come in call order, with repeats kept.
std::vector<std::string> FakePushKit::tags() const {
  std::vector<std::string> out;
  for (const Call& c : calls_)
    if (c.op == "setTag") out.push_back(c.arg);
  return out;
}

void FakePushKit::Clear() {
  calls_.clear();
  objectName_.clear();
}

}  // namespace engine
