// The Android platform bridge: the platform class's calls with and without the
// app's Android side, the static proxies' failure lines, and the holder that
// picks the Android variants of the device and media components.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/Global.h"
#include "config/data/DataManager.h"
#include "core/SingletonComponentBase.h"
#include "core/session/LoginSession.h"
#include "engine/device/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/fakes/FakeJava.h"
#include "engine/testing/TestHost.h"
#include "platform/DeviceAndroid.h"
#include "platform/JavaClassStaticAgent.h"
#include "platform/MediaLibraryAndroid.h"
#include "platform/NativePlugins.h"
#include "platform/Platform.h"
#include "platform/RegisterTypes.h"
#include "support/FakeAndroidApp.h"

namespace Client {
namespace {

using NativePlugin::NativePlugins;

// Checks the platform calls in two worlds: with the fake Android app, where each call must reach
// the Java instance with its arguments, and without it, where defaults and log lines take over.
// The later tests cover static proxies for a class that does not exist, and the holder that
// creates device and media components on first use. Singletons, the cached channel and its source
// are shared between tests, so they are reset around each one.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonComponentBase::ResetAllSingletons();
    Bridges::RegisterTypes();
    // Global keeps the channel once it has it. With the cache empty, the next Global::Channel asks
    // the source set below.
    Global::m_Channel.clear();
    Global::set_ChannelSource([] { return Platform::GetChannel(); });  // as the client wires it
  }
  void TearDown() override {
    // The source is static and would otherwise still call the platform from tests that run later.
    Global::set_ChannelSource(nullptr);
    Global::m_Channel.clear();
  }
  engine::TestHost host;
};

TEST_F(PlatformTest, CallsGoToThePlatformInstanceWithTheirArguments) {
  test::FakeAndroidApp app(host.java());
  app.platformAnswers["IsPad"] = true;
  app.platformAnswers["GetURLConnection"] = std::string("http://proxy:8080");
  EXPECT_EQ(Platform::GetChannel().value_or("none"), "huawei");
  // This asks the platform a second time, because the direct call above does not fill the cache in
  // Global. Hence the two GetChannel calls expected below.
  EXPECT_EQ(Global::Channel(), "huawei");
  EXPECT_TRUE(Platform::IsPad());
  EXPECT_TRUE(Platform::IsWeixinAvailable());
  EXPECT_EQ(Platform::GetDeviceBrand().value_or("none"), "HUAWEI");
  EXPECT_EQ(Platform::GetURLConnection(), "http://proxy:8080");
  Platform::TelPhoneNumber("400-1");
  Platform::OpenApp("tavrel://open", true);
  Platform::OpenSystemSetting();
  EXPECT_TRUE(host.log().Contains("static OpenApp = tavrel://open"));

  // These are the Java names, which differ from the C++ ones in places: OpenApp calls OpenAPP, and
  // OpenSystemSetting calls OpenSystemTimeSetting. The spelling isWeixinAvilable must stay as it
  // is, since Java methods are found by their exact name.
  const struct {
    const char* method;
    std::vector<std::string> args;
  } sent[] = {{"GetChannel", {}}, {"IsPad", {}}, {"isWeixinAvilable", {}}, {"GetDeviceBrand", {}},
              {"GetURLConnection", {}}, {"TelPhoneNumber", {"400-1"}}, {"OpenAPP", {"tavrel://open", "True"}},
              {"OpenSystemTimeSetting", {}}};
  for (const auto& s : sent) {
    SCOPED_TRACE(s.method);
    auto calls = app.CallsOf(s.method);
    ASSERT_EQ(calls.size(), std::string(s.method) == "GetChannel" ? 2u : 1u);  // the channel: asked, then cached
    EXPECT_FALSE(calls[0].isStatic) << "an instance method of the getInstance object";
    std::vector<std::string> args;
    for (const auto& a : calls[0].args) args.push_back(engine::JavaValueText(a));
    EXPECT_EQ(args, s.args);
  }
  // The text comparison above would also accept the string True. This makes sure the flag crosses
  // as a real boolean.
  EXPECT_TRUE(std::holds_alternative<bool>(app.CallsOf("OpenAPP")[0].args.at(1)));
  // Eight methods were called, GetChannel twice, and each call fetches the instance anew: 8 + 1 =
  // 9. The same number of releases shows that no reference is kept.
  EXPECT_EQ(app.CallsOf("getInstance").size(), 9u);
  EXPECT_EQ(app.CallsOf("<release>").size(), 9u) << "each instance reference is released";

  // A null channel is no channel: the cached one falls back.
  app.platformAnswers["GetChannel"] = engine::JavaValue{};
  EXPECT_FALSE(Platform::GetChannel().has_value());
}

// No fake app is created here, so the Java class cannot be found. Answers that may be missing come
// back without a value, the others as false or an empty string, and nothing is thrown to the
// caller.
TEST_F(PlatformTest, WithoutTheAndroidClassEveryCallGivesItsDefaultAndALogLine) {
  EXPECT_FALSE(Platform::GetChannel().has_value());
  // The platform gives no channel here, so Global falls back to its own name.
  EXPECT_EQ(Global::Channel(), "tavrel");
  EXPECT_FALSE(Platform::IsPad());
  EXPECT_FALSE(Platform::IsWeixinAvailable());
  EXPECT_FALSE(Platform::GetDeviceBrand().has_value());
  EXPECT_EQ(Platform::GetURLConnection(), "");
  Platform::TelPhoneNumber("1");
  Platform::OpenApp("x://", false);
  Platform::OpenSystemSetting();
  // Eight different platform methods were called above, and each must leave at least one exception
  // line.
  EXPECT_GE(host.log().Count(engine::LogType::Exception), 8u);

  // The answers the client gives itself.
  engine::Application::set_version("2.3.4");
  engine::SystemInfo::set_deviceModel("Pad X");
  engine::SystemInfo::set_operatingSystem("Android 12");
  EXPECT_EQ(Platform::GetSoucre(), "android");
  EXPECT_EQ(Platform::GetVersion(), "2.3.4");
  EXPECT_EQ(Platform::GetDeviceModel(), "Pad X");
  EXPECT_EQ(Platform::GetOSVersion(), "Android 12");
  EXPECT_EQ(Platform::GetPackageName(), engine::Application::identifier());
  EXPECT_EQ(Platform::GetIphoneVersion(), "");
  EXPECT_FALSE(Platform::IsIpx() || Platform::IsIPad());
  EXPECT_EQ(Platform::GetiOSDeviceGeneration(), 0);
  // The token comes from the login session rather than from Java. It is empty after Init and
  // follows SetToken at once, without a cached copy in Platform.
  DataManager::Singleton().Init();
  EXPECT_EQ(Platform::GetToken(), "");
  LoginSession::Current().SetToken("t-1");
  EXPECT_EQ(Platform::GetToken(), "t-1");
  DataManager::Singleton().playerData()->Clear();
}

// A proxy only has to name its Java class; the calls and the single instance come from the base
// template. The named class is unknown to the fake until the test defines a result for it.
class Proxy : public NativePlugin::JavaClassStaticAgent<Proxy> {
 public:
  std::string m_JavaClassName() const override { return "com.tavrel.mirvex.Missing"; }
};

TEST_F(PlatformTest, StaticProxiesLogTheirFailuresAndGiveTheDefaults) {
  EXPECT_EQ(&Proxy::Singleton(), &Proxy::Singleton());
  // A failed call with a result type gives that type's zero value and an error line naming the
  // method and the class.
  EXPECT_EQ(Proxy::Singleton().CallStatic<int32_t>("count"), 0);
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "Could not call class method count of class com.tavrel.mirvex.Missing"));
  EXPECT_EQ(Proxy::Singleton().GetStatic<std::string>("name"), "");
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "Could not get class field name of class com.tavrel.mirvex.Missing"));
  // Clears the two error lines above, so that the counts below belong to the call without a
  // result. That one reports its failure as an exception line only.
  host.log().Clear();
  Proxy::Singleton().CallStatic("run");
  EXPECT_EQ(host.log().Count(engine::LogType::Error), 0u);
  EXPECT_EQ(host.log().Count(engine::LogType::Exception), 1u);

  host.java().DefineStaticResult("com.tavrel.mirvex.Missing", "count", int32_t{7});
  EXPECT_EQ(Proxy::Singleton().CallStatic<int32_t>("count"), 7);
  // A result of another kind is a failure too.
  EXPECT_FALSE(Proxy::Singleton().CallStatic<bool>("count"));
  // No Android app was installed in this test, so there is no activity to return.
  EXPECT_EQ(NativePlugin::ActivityAgent::CurrentActivity(), nullptr);
}

TEST_F(PlatformTest, TheHolderAddsEachComponentOnceAndPrefersTheAndroidVariantOnAndroid) {
  // Asking for a component does not create the holder. Only Singleton does, so these two checks
  // must come before the first use of it.
  EXPECT_EQ(NativePlugins::device(), nullptr) << "no holder yet";
  EXPECT_EQ(NativePlugins::mediaLibrary(), nullptr);
  ASSERT_NE(NativePlugins::Singleton(), nullptr);
  EXPECT_EQ(NativePlugins::Singleton()->sceneObject().name(), "NativePlugins");
  NativePlugin::Device* device = NativePlugins::device();
  ASSERT_NE(device, nullptr);
  // The second request must return the same object. The count of one at the end confirms that no
  // further Device was added beside it.
  EXPECT_EQ(NativePlugins::device(), device);
  EXPECT_NE(dynamic_cast<NativePlugin::DeviceAndroid*>(device), nullptr);
  EXPECT_NE(dynamic_cast<NativePlugin::MediaLibraryAndroid*>(NativePlugins::mediaLibrary()), nullptr);
  EXPECT_EQ(NativePlugins::Singleton()->sceneObject().GetComponents<NativePlugin::Device>().size(), 1u);
}

TEST_F(PlatformTest, OffAndroidTheBaseClassesAreAddedAndAComponentAlreadyThereIsKept) {
  // The platform is read when a component is first requested, so it has to be changed before the
  // first call of device.
  engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
  NativePlugins* holder = NativePlugins::Singleton();
  ASSERT_NE(holder, nullptr);
  // Compares the exact type. A dynamic_cast to the base would also succeed for the Android variant
  // and prove nothing.
  EXPECT_EQ(typeid(*NativePlugins::device()), typeid(NativePlugin::Device));

  engine::Application::set_platform(engine::RuntimePlatform::Android);
  // Added by hand before mediaLibrary is first called. Although the platform is Android again, the
  // lookup finds this base component and returns it instead of adding the Android variant.
  auto& base = holder->sceneObject().AddComponent<NativePlugin::MediaLibrary>();
  EXPECT_EQ(NativePlugins::mediaLibrary(), &base);
  EXPECT_EQ(typeid(*NativePlugins::mediaLibrary()), typeid(NativePlugin::MediaLibrary));
}

}  // namespace
}  // namespace Client
