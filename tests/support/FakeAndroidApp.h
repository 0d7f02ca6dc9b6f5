/*
 * Installs scripted Java classes and objects into the host's FakeJava, so that client code calling
 * across the bridge gets answers a test controls. The constructor does all the wiring; after that
 * the handlers look up the public answer tables and flags at the moment of each call, so a test
 * may change them at any time. Calls to the host activity are also kept as raw text in hostCalls,
 * which Parse splits on demand, while calls on the other objects are read back through CallsOf.
 */
#pragma once
// The app's Android side for tests, over the host's FakeJava: the native host
// activity (its static "m_instance"; "receiveFromGame" records each call text
// and answers from a table by function name), "com.tavrel.mirvex.Platform"
// (from "getInstance", answering from a table by method name),
// "com.tavrel.mirvex.NativeCodeGlobalInterface" (statics from a table), the
// engine player class's "currentActivity" ("installApk", "selectMarket",
// "registerRecevierSMS" recorded) and "com.tavrel.mirvex.PhotoPickerManager"
// (from "getInstance"; "PickImage" and "UpLoadImage" record their arguments).
// Tests answer as the app would, by messages:
//   host().SendMessage("NativePlugins", "PickImageFinished", json);
//
//   Client::test::FakeAndroidApp app(host().java());
//   app.hostAnswers["GetResourceUrl"] = "http://...";
//   app.platformAnswers["IsPad"] = true;

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/IJavaBridge.h"
#include "engine/fakes/FakeJava.h"
#include "platform/DeviceAndroid.h"
#include "platform/JavaClassStaticAgent.h"
#include "platform/MediaLibrary.h"
#include "platform/NativeInterface.h"
#include "platform/Platform.h"

namespace Client::test {

// The handlers left in the FakeJava capture this object's address, and nothing here removes them,
// so the app must stay alive for as long as code may still call into that FakeJava.
class FakeAndroidApp {
 public:
  // A host call as the host reads it: the function name and the decoded pairs.
  struct HostCall {
    std::string funName;
    // Filled only when "methodName" is the first pair; in a later place it lands in args like any
    // other key.
    std::string methodName;
    std::vector<std::pair<std::string, std::string>> args;
    // The first match wins for a repeated key. A missing key and an empty value both give "", so
    // look through args to tell them apart.
    std::string Arg(const std::string& key) const {
      for (const auto& [k, v] : args)
        if (k == key) return v;
      return {};
    }
  };

  explicit FakeAndroidApp(engine::FakeJava& java) : java_(java) {
    const std::string hostClass = NativeInterface::HostActivityClassName();
    hostActivity = java.NewObject(hostClass);
    java.SetStaticField(hostClass, "m_instance", hostActivity);
    // The text is recorded before the lookup, so a call without an answer still shows in
    // hostCalls. Such a call gets an empty string, unlike the two tables below, where a missing
    // entry throws.
    java.DefineMethod(hostClass, "receiveFromGame", [this](const engine::JavaObject&, const engine::JavaArgs& args) {
      const std::string text = std::get<std::string>(args.at(0));
      hostCalls.push_back(text);
      auto it = hostAnswers.find(Parse(text).funName);
      return it == hostAnswers.end() ? engine::JavaValue{std::string()} : it->second;
    });

    platform = java.DefineSingleton(Platform::kJavaClassName);
    for (const char* m : {"OpenSystemTimeSetting", "GetChannel", "TelPhoneNumber", "GetURLConnection",
                          "isWeixinAvilable", "GetDeviceBrand", "OpenAPP", "IsPad"}) {
      // The captured m points at a string literal, so it stays valid after the loop ends.
      java.DefineMethod(Platform::kJavaClassName, m, [this, m](const engine::JavaObject&, const engine::JavaArgs&) {
        auto it = platformAnswers.find(m);
        if (it == platformAnswers.end()) throw engine::JavaError(std::string("no answer for ") + m);
        return it->second;
      });
    }
    // An empty {} is still an entry: the call returns a default JavaValue instead of throwing.
    // Erase an entry to make its method fail with JavaError.
    platformAnswers = {{"OpenSystemTimeSetting", {}}, {"GetChannel", std::string("huawei")},
                       {"TelPhoneNumber", {}},        {"GetURLConnection", std::string()},
                       {"isWeixinAvilable", true},     {"GetDeviceBrand", std::string("HUAWEI")},
                       {"OpenAPP", {}},                {"IsPad", false}};

    const std::string global = NativePlugin::DeviceAndroid::AndroidGlobal::kClassName;
    for (const char* m : {"getModel", "getMacAddress", "getTotalMemory", "getAvailMemory", "getWifiIP",
                          "getWifiNetMask", "restartApp", "showTips"}) {
      java.DefineStatic(global, m, [this, m](const engine::JavaArgs&) {
        auto it = globalAnswers.find(m);
        if (it == globalAnswers.end()) throw engine::JavaError(std::string("no answer for ") + m);
        return it->second;
      });
    }
    // Answers go back exactly as stored, with no conversion: the memory sizes are strings and the
    // Wi-Fi values int32_t, so a replacement should keep the type.
    globalAnswers = {{"getModel", std::string("MatePad")}, {"getMacAddress", std::string("02AB03CD04EF")},
                     {"getTotalMemory", std::string("3800")}, {"getAvailMemory", std::string("1200")},
                     {"getWifiIP", int32_t{-1062731418}},     {"getWifiNetMask", int32_t{-256}},
                     {"restartApp", {}},                       {"showTips", {}}};

    const std::string player = NativePlugin::ActivityAgent::kPlayerClass;
    activity = java.NewObject(player + "$Activity");
    java.SetStaticField(player, "currentActivity", activity);
    // The methods belong to the "$Activity" class of the object, while the static field that leads
    // to it sits on the player class itself.
    java.DefineMethod(player + "$Activity", "installApk", Null());
    java.DefineMethod(player + "$Activity", "selectMarket",
                      [this](const engine::JavaObject&, const engine::JavaArgs&) { return engine::JavaValue{marketChosen}; });
    java.DefineMethod(player + "$Activity", "registerRecevierSMS", Null());

    picker = java.DefineSingleton(NativePlugin::MediaLibrary::kPickerClass);
    java.DefineMethod(NativePlugin::MediaLibrary::kPickerClass, "isCameraSupported",
                      [this](const engine::JavaObject&, const engine::JavaArgs&) { return engine::JavaValue{cameraSupported}; });
    java.DefineMethod(NativePlugin::MediaLibrary::kPickerClass, "PickImage", Null());
    java.DefineMethod(NativePlugin::MediaLibrary::kPickerClass, "UpLoadImage", Null());
  }
  // A copy would have its own tables, but the installed handlers would go on using those of the
  // first object.
  FakeAndroidApp(const FakeAndroidApp&) = delete;
  FakeAndroidApp& operator=(const FakeAndroidApp&) = delete;

  // The calls of one method on the app's side, in order.
  std::vector<engine::FakeJava::Invocation> CallsOf(const std::string& method) const { return java_.CallsOf(method); }

  // Decodes a call text "client://method/F?methodName==m&&k==v..." as the host does.
  static HostCall Parse(const std::string& text) {
    HostCall call;
    const std::string scheme = "client://method/";
    // Text without the scheme at its very start gives an empty HostCall, so the handler above then
    // looks for an answer under "".
    if (text.rfind(scheme, 0) != 0) return call;
    const size_t q = text.find('?', scheme.size());
    call.funName = text.substr(scheme.size(), q == std::string::npos ? std::string::npos : q - scheme.size());
    if (q == std::string::npos) return call;
    const std::string rest = text.substr(q + 1);
    size_t at = 0;
    bool first = true;
    while (at <= rest.size()) {
      size_t end = rest.find("&&", at);
      const std::string pair = rest.substr(at, end == std::string::npos ? std::string::npos : end - at);
      // Only the first "==" splits a pair, so "k==a==b" keeps "a==b" as its value. Nothing is
      // unescaped, and a value holding "&&" would be cut there.
      const size_t eq = pair.find("==");
      const std::string key = pair.substr(0, eq);
      const std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 2);
      if (first && key == "methodName") call.methodName = value;
      else call.args.emplace_back(key, value);
      first = false;
      if (end == std::string::npos) break;
      at = end + 2;
    }
    return call;
  }
  // Parsed afresh from hostCalls each time, one entry for each text and in the same order, so the
  // indexes match.
  std::vector<HostCall> ParsedHostCalls() const {
    std::vector<HostCall> out;
    for (const auto& t : hostCalls) out.push_back(Parse(t));
    return out;
  }

  engine::JavaObject hostActivity;
  engine::JavaObject platform;
  engine::JavaObject activity;
  engine::JavaObject picker;
  std::vector<std::string> hostCalls;
  std::map<std::string, engine::JavaValue> hostAnswers;
  std::map<std::string, engine::JavaValue> platformAnswers;
  std::map<std::string, engine::JavaValue> globalAnswers;
  bool marketChosen = true;
  bool cameraSupported = true;

 private:
  static engine::FakeJava::MethodFn Null() {
    return [](const engine::JavaObject&, const engine::JavaArgs&) { return engine::JavaValue{}; };
  }
  // Not owned; CallsOf reads through it, so the FakeJava must outlive this object's use.
  engine::FakeJava& java_;
};

}  // namespace Client::test
