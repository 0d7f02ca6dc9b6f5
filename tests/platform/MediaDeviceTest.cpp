// The device and media bridge: device facts and actions with and without the
// app's Android side, picks, uploads and saves ended by the host's answers,
// and the answers that are not what the host should send.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponentBase.h"
#include "engine/assets/Texture2D.h"
#include "engine/device/Folders.h"
#include "engine/device/SystemInfo.h"
#include "engine/fakes/FakeFileDialogs.h"
#include "engine/fakes/FakeJava.h"
#include "engine/kits/DesktopFileDialog.h"
#include "engine/testing/TestHost.h"
#include "platform/DeviceAndroid.h"
#include "platform/MediaLibraryAndroid.h"
#include "platform/NativePlugins.h"
#include "platform/RegisterTypes.h"
#include "resource/PictureBytes.h"
#include "support/FakeAndroidApp.h"

namespace Client::NativePlugin {
namespace {

namespace fs = std::filesystem;

// Drives the Device and MediaLibrary bridges in a test host whose Java side is a fake that records
// calls. Requests go out as recorded Java calls, and the host's replies come back through Answer
// as text messages to the "NativePlugins" object, which run the completion given with the request.
// App() has to come before Dev() or Media() when a test wants the app's side; leaving it out gives
// the bridge without an activity or picker. Pictures are loaded over later frames, so tests step
// the host before looking at a result.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Singletons are static and outlive a test, so leftovers are dropped before the types are
    // registered and new components are made.
    SingletonComponentBase::ResetAllSingletons();
    Bridges::RegisterTypes();
  }
  // The app's Android side, before the components are made (they take its objects then).
  test::FakeAndroidApp& App() {
    // Later calls return the same object, so App() also serves as a getter in the middle of a
    // test.
    if (!app) app = std::make_unique<test::FakeAndroidApp>(host.java());
    return *app;
  }
  MediaLibrary& Media() {
    // Called for its effect: the component has to exist before the static mediaLibrary() pointer
    // is dereferenced.
    NativePlugins::Singleton();
    return *NativePlugins::mediaLibrary();
  }
  Device& Dev() {
    NativePlugins::Singleton();
    return *NativePlugins::device();
  }
  std::string PictureFile(const std::string& name, int w, int h) {
    const fs::path path = host.persistentDir() / name;
    // The bytes are PNG whatever the name says, so "a.jpg" in the pick test also shows that a
    // picture is read by its content.
    auto png = engine::Texture2D(w, h, engine::Color(1, 0, 0, 1)).EncodeToPNG();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
    return path.string();
  }
  void Answer(const std::string& method, const std::string& text) {
    // A failed ASSERT returns from this helper alone; the calling test is marked failed but
    // carries on.
    ASSERT_TRUE(host.SendMessage("NativePlugins", method, text)) << method;
  }

  // Declared before app, so it is destroyed after it: the fake app is built on host.java() and
  // must not outlive it.
  engine::TestHost host;
  std::unique_ptr<test::FakeAndroidApp> app;
};

// ---- device ----

TEST_F(BridgeTest, TheMacAddressIsTheFirstNonEmptyOneUnlessAnInterfaceIsEn0) {
  using I = engine::NetworkInterfaceInfo;
  // An interface named en0 ends the search even with an empty address: en0 "" followed by eth0
  // gives "", while lo "" followed by eth0 gives eth0's address.
  const struct {
    const char* name;
    std::vector<I> interfaces;
    std::string address;
  } cases[] = {
      {"first empty, second set", {{"lo", ""}, {"eth0", "0A1B2C3D4E5F"}}, "0A1B2C3D4E5F"},
      {"en0 first and empty", {{"en0", ""}, {"eth0", "0A1B2C3D4E5F"}}, ""},
      {"en0 after an empty one", {{"lo", ""}, {"en0", "112233445566"}, {"eth1", "AABBCCDDEEFF"}}, "112233445566"},
      {"none set", {{"lo", ""}}, ""},
      {"no interfaces", {}, ""},
  };
  // Set before Dev(), since the platform decides which device is made; tests without this line get
  // a DeviceAndroid from the same call.
  engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
  Device& device = Dev();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SystemInfo::set_networkInterfaces(c.interfaces);
    // Several cases start with "lo", so a line left by an earlier case could satisfy the
    // description check below.
    host.log().Clear();
    EXPECT_EQ(device.GetMacAddress(), c.address);
    // With no interfaces there is no first entry to index.
    if (!c.interfaces.empty()) {
      EXPECT_TRUE(host.log().Contains(c.interfaces[0].description));
    }
  }
}

TEST_F(BridgeTest, TheBaseDeviceAnswersWithoutThePlatform) {
  engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
  Device& device = Dev();
  EXPECT_FALSE(device.IsLowDevice());
  EXPECT_EQ(device.GetDeviceName(), "Editor");
  EXPECT_EQ(device.GetIdentifier(), engine::SystemInfo::deviceUniqueIdentifier());
  EXPECT_EQ(device.GetTotalMemory(), "");
  EXPECT_EQ(device.GetWifiIP(), 0u);
  device.InstallApp("/a", "b.apk");
  EXPECT_TRUE(host.log().Contains("Android Only."));
  EXPECT_FALSE(device.SelectMarket("a", "b"));
  EXPECT_TRUE(host.log().Contains("SelectMarket Only."));
  device.OpenAppStore("https://store");
  EXPECT_TRUE(host.log().Contains("ios only!"));
  std::vector<std::string> codes;
  device.onSMSReciveSucc.AddListener([&](std::string code) { codes.push_back(code); });
  // The text takes the host message route and reaches the listeners of onSMSReciveSucc unchanged.
  Answer("OnReciveSMS", "482913");
  EXPECT_EQ(codes, std::vector<std::string>{"482913"});
  EXPECT_TRUE(host.java().calls().empty()) << "the base reaches no Android class";
}

TEST_F(BridgeTest, TheAndroidDeviceAsksTheAppAndItsActivity) {
  test::FakeAndroidApp& a = App();
  auto* device = dynamic_cast<DeviceAndroid*>(&Dev());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->AppActivity(), a.activity);
  EXPECT_EQ(device->GetDeviceName(), "MatePad");
  EXPECT_EQ(device->GetMacAddress(), "02AB03CD04EF");
  EXPECT_EQ(device->GetTotalMemory(), "3800");
  EXPECT_EQ(device->GetAvailMemory(), "1200");
  // 192*16777216 + 168*65536 + 1*256 + 102 = 3232235878, which is above 2147483647. Java's int
  // therefore holds -1062731418, and the bridge has to reinterpret the bits as unsigned rather
  // than clamp or reject a negative value.
  EXPECT_EQ(device->GetWifiIP(), 3232235878u);  // 192.168.1.102 as the app's signed int
  EXPECT_EQ(device->GetWifiNetMask(), 0xFFFFFF00u);
  device->RestartApp();
  device->ShowTips("hello");
  EXPECT_EQ(engine::JavaValueText(a.CallsOf("showTips").at(0).args.at(0)), "hello");
  EXPECT_EQ(a.CallsOf("restartApp").size(), 1u);
  EXPECT_TRUE(device->SelectMarket("com.tavrel.mirvex", "com.market"));
  // The fake's answer is flipped to show that SelectMarket passes on the app's result and not
  // merely that the call went through.
  a.marketChosen = false;
  EXPECT_FALSE(device->SelectMarket("com.tavrel.mirvex", "com.market"));
  device->OpenReciveSMS();
  EXPECT_EQ(a.CallsOf("registerRecevierSMS").size(), 1u);

  // A failing static call gives the default.
  a.globalAnswers.erase("getModel");
  EXPECT_EQ(device->GetDeviceName(), "");
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "Could not call class method getModel"));
}

TEST_F(BridgeTest, InstallAppTakesOnlyAnApkInAFolderOfTheDataFolder) {
  test::FakeAndroidApp& a = App();
  Device& device = Dev();
  const std::string data = engine::Folders::persistentDataPath();
  fs::create_directories(fs::path(data) / "downloads");
  // The link's path lies under the data folder but its target does not, so a check on the path
  // text alone would accept it.
  fs::create_symlink("/etc", fs::path(data) / "etc-link");
  const std::string downloads = (fs::path(data) / "downloads").string();
  // The folder must be absolute and lie strictly below the data folder once ".." and links are
  // resolved: downloads + "/.." is the data folder itself and is refused. The file must be a bare
  // name with something before ".apk", so "sub/x.apk" and ".apk" are refused too.
  const struct {
    std::string folder, file;
    bool taken;
  } cases[] = {
      {downloads, "mirvex.apk", true},
      {downloads, "../x.apk", false},
      {"/etc", "x.apk", false},
      {downloads + "/..", "x.apk", false},
      {data, "x.apk", false},
      {downloads, "x.zip", false},
      {downloads, ".apk", false},
      {"downloads", "x.apk", false},
      {(fs::path(data) / "etc-link").string(), "x.apk", false},
      {downloads, "sub/x.apk", false},
      {"", "x.apk", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder + " | " + c.file);
    // Counting before and after each case shows a refusal as an unchanged number, whatever earlier
    // cases did.
    const size_t before = a.CallsOf("installApk").size();
    device.InstallApp(c.folder, c.file);
    EXPECT_EQ(a.CallsOf("installApk").size(), before + (c.taken ? 1 : 0));
  }
  // One case in the table is accepted, so the first recorded call is that one, and its folder and
  // file arrive as separate arguments.
  auto call = a.CallsOf("installApk").at(0);
  EXPECT_EQ(engine::JavaValueText(call.args.at(0)), downloads);
  EXPECT_EQ(engine::JavaValueText(call.args.at(1)), "mirvex.apk");
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "InstallApp refused"));
}

TEST_F(BridgeTest, WithoutAnActivityTheAndroidDeviceFailsSoft) {
  // App() is left out on purpose: the device is still the Android one, but it finds no activity.
  auto* device = dynamic_cast<DeviceAndroid*>(&Dev());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->AppActivity(), nullptr);
  EXPECT_FALSE(device->SelectMarket("a", "b"));
  device->OpenReciveSMS();
  EXPECT_EQ(device->GetWifiIP(), 0u);
  // Soft failure means an exception is logged and a default such as false or 0 is returned. The
  // lower bound does not fix which of the calls above write the lines.
  EXPECT_GE(host.log().Count(engine::LogType::Exception), 2u);
}

// ---- media ----

struct PickRecord {
  int calls = 0;
  // Starts as SELECTED so that an expected FAILED or CANCELLED cannot pass by default; an expected
  // SELECTED needs the calls count beside it.
  ePickImageFinishReason reason = ePickImageFinishReason::SELECTED;
  std::shared_ptr<engine::Texture2D> picture;
};

MediaLibrary::PickImageCompletion Into(PickRecord& r) {
  // Holds the record by reference, so the record must live until the pick has ended or its
  // completion has been replaced.
  return [&r](ePickImageFinishReason reason, std::shared_ptr<engine::Texture2D> picture) {
    ++r.calls;
    r.reason = reason;
    r.picture = std::move(picture);
  };
}

TEST_F(BridgeTest, APickEndsByTheHostsAnswerAndTheSelectedPictureIsLoadedFromItsFile) {
  test::FakeAndroidApp& a = App();
  MediaLibrary& media = Media();
  const std::string first = PictureFile("a.jpg", 30, 20);
  PictureFile("b.jpg", 5, 5);

  PickRecord r;
  media.PickImageFromCamera(Into(r));
  auto pick = a.CallsOf("PickImage").at(0);
  EXPECT_EQ(engine::JavaValueText(pick.args.at(0)), "1");
  EXPECT_FLOAT_EQ(std::get<float>(pick.args.at(1)), 1.0f);
  // The path field may hold several paths joined by ";". Cutting five characters takes "a.jpg" off
  // the first path, and "b.jpg" is put in its place. The width of 30 checked below, against 5 for
  // the second picture, shows that the first path is the one loaded.
  Answer("PickImageFinished", R"({"image-path":")" + first + ";" + first.substr(0, first.size() - 5) +
                                  R"(b.jpg","finish-reason":"pick-image-selected"})");
  EXPECT_EQ(r.calls, 0) << "the picture is loaded in a later frame";
  host.Step(3);
  ASSERT_EQ(r.calls, 1);
  EXPECT_EQ(r.reason, ePickImageFinishReason::SELECTED);
  ASSERT_TRUE(r.picture);
  EXPECT_EQ(r.picture->width(), 30);
  EXPECT_TRUE(host.log().Contains("[MediaLibrary] Finishing pick image, Path=" + first + " Reason=SELECTED"));

  // A second pick replaces the first one's completion.
  PickRecord older, newer;
  media.PickImageFromALBUM(Into(older));
  media.PickImageFromCameraOrALBUM(Into(newer));
  // Index 2 is the third request of this test, after the camera and album ones; the source travels
  // as text, "1" for the camera and "2" for camera or album.
  EXPECT_EQ(engine::JavaValueText(a.CallsOf("PickImage").at(2).args.at(0)), "2");
  Answer("PickImageFinished", R"({"image-path":")" + first + R"(","finish-reason":"pick-image-selected"})");
  host.Step(3);
  // One answer runs one completion, the latest; the replaced one is dropped without being told.
  EXPECT_EQ(older.calls, 0);
  EXPECT_EQ(newer.calls, 1);
}

TEST_F(BridgeTest, PickAnswersThatAreNotSelectionsEndWithoutAPicture) {
  App();
  MediaLibrary& media = Media();
  const std::string good = PictureFile("p.png", 4, 4);
  const std::string notPicture = (host.persistentDir() / "text.png").string();
  std::ofstream(notPicture) << "not a picture";
  const std::string huge = (host.persistentDir() / "huge.png").string();
  std::ofstream(huge).close();
  // 33 << 20 is 34603008 bytes.
  fs::resize_file(huge, (33u << 20));  // sparse: refused by its size, never read
  // An empty path outranks the reason: with "pick-image-cancelled" it still ends as FAILED, while
  // the same reason with a path gives CANCELLED. Malformed JSON, wrong value types and unknown
  // reasons end as FAILED too, so a waiting caller hears back from each of these answers.
  const struct {
    const char* name;
    std::string answer;
    ePickImageFinishReason reason;
  } cases[] = {
      {"cancelled with a path", R"({"image-path":")" + good + R"(","finish-reason":"pick-image-cancelled"})",
       ePickImageFinishReason::CANCELLED},
      {"empty path, cancelled", R"({"image-path":"","finish-reason":"pick-image-cancelled"})",
       ePickImageFinishReason::FAILED},
      {"failed", R"({"image-path":")" + good + R"(","finish-reason":"pick-image-failed"})",
       ePickImageFinishReason::FAILED},
      {"not JSON", "pick-image-selected", ePickImageFinishReason::FAILED},
      {"a JSON array", "[1,2]", ePickImageFinishReason::FAILED},
      {"no reason", R"({"image-path":")" + good + R"("})", ePickImageFinishReason::FAILED},
      {"unknown reason", R"({"image-path":")" + good + R"(","finish-reason":"ok"})", ePickImageFinishReason::FAILED},
      {"reason not a text", R"({"image-path":")" + good + R"(","finish-reason":0})", ePickImageFinishReason::FAILED},
      {"path not a text", R"({"image-path":7,"finish-reason":"pick-image-selected"})", ePickImageFinishReason::FAILED},
      {"missing file", R"({"image-path":"/nonexistent/x.png","finish-reason":"pick-image-selected"})",
       ePickImageFinishReason::FAILED},
      {"not a picture", R"({"image-path":")" + notPicture + R"(","finish-reason":"pick-image-selected"})",
       ePickImageFinishReason::FAILED},
      {"too large a file", R"({"image-path":")" + huge + R"(","finish-reason":"pick-image-selected"})",
       ePickImageFinishReason::FAILED},
      {"a folder", R"({"image-path":")" + host.persistentDir().string() + R"(","finish-reason":"pick-image-selected"})",
       ePickImageFinishReason::FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PickRecord r;
    media.PickImageFromALBUM(Into(r));
    Answer("PickImageFinished", c.answer);
    // The same three frames serve answers refused outright and those that fail while loading, so
    // the count also catches a completion run twice.
    host.Step(3);
    ASSERT_EQ(r.calls, 1);
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_FALSE(r.picture);
  }
  EXPECT_TRUE(host.log().Contains("[MediaLibrary] Texture download failed, URL=file://" + huge));
  EXPECT_TRUE(host.log().Contains("[DownloadTexture] Failed to download texture. Error = picture file too large"));
}

// On a desktop the file chooser is the album: the chosen file is loaded as a
// picked picture (through the picture checks), a cancel is a cancel.
TEST_F(BridgeTest, OnADesktopTheFileChooserIsTheAlbumAndOnlyPicturesAreTaken) {
  test::FakeAndroidApp& a = App();
  auto dialogs = std::make_shared<engine::FakeFileDialogs>();
  engine::DesktopFileDialog::Install(dialogs, true);
  MediaLibrary& media = Media();
  const std::string picture = PictureFile("c.png", 12, 8);
  const fs::path text = host.persistentDir() / "notes.png";
  std::ofstream(text) << "not a picture";
  const fs::path huge = host.persistentDir() / "huge.png";
  std::ofstream{huge};
  // One byte over the limit, so this case sits right on the edge and follows the constant if it
  // changes.
  fs::resize_file(huge, PictureBytes::kMaxBodyBytes + 1);
  struct Case {
    std::vector<std::string> answer;
    ePickImageFinishReason reason;
    int width;
  } cases[] = {
      {{picture}, ePickImageFinishReason::SELECTED, 12},
      {{}, ePickImageFinishReason::CANCELLED, 0},
      {{text.string()}, ePickImageFinishReason::FAILED, 0},
      {{huge.string()}, ePickImageFinishReason::FAILED, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.empty() ? "cancelled" : c.answer[0]);
    // The reply is prepared before the pick because the fake chooser answers when it opens, a
    // frame later; an empty list stands for a cancel.
    dialogs->AnswerOpen(c.answer);
    PickRecord r;
    media.PickImageFromALBUM(Into(r));
    EXPECT_EQ(r.calls, 0) << "the chooser opens in the next frame";
    // More frames than for a phone pick: the chooser takes one to open before loading can begin.
    host.Step(6);
    ASSERT_EQ(r.calls, 1);
    EXPECT_EQ(r.reason, c.reason);
    // A missing picture is counted as width 0, so one comparison covers both the loaded and the
    // empty outcomes.
    EXPECT_EQ(r.picture ? r.picture->width() : 0, c.width);
  }
  ASSERT_EQ(dialogs->calls().size(), 4u);
  EXPECT_EQ(dialogs->calls()[0].title, "选择图片");
  EXPECT_EQ(dialogs->calls()[0].filters.at(0).extensions, (std::vector<std::string>{"png", "jpg", "jpeg"}));
  EXPECT_TRUE(a.CallsOf("PickImage").empty()) << "the phone's picker is not asked";
  // The camera alone stays the phone's.
  PickRecord camera;
  media.PickImageFromCamera(Into(camera));
  EXPECT_EQ(a.CallsOf("PickImage").size(), 1u);
  EXPECT_EQ(dialogs->calls().size(), 4u);
  // The installed chooser is static state; removing it keeps this fake out of later tests.
  engine::DesktopFileDialog::Install(nullptr);
}

TEST_F(BridgeTest, AScaleOfZeroOrAMissingPickerEndsThePickAtOnce) {
  {
    App();
    PickRecord r;
    // A zero scale is refused inside the call itself: the completion has run before PickImage
    // returns, no frame is stepped, and the Java picker is not reached.
    Media().PickImage(eImageSource::ALBUM, 0.0f, Into(r));
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.reason, ePickImageFinishReason::FAILED);
    EXPECT_TRUE(App().CallsOf("PickImage").empty());
  }
  // No picker class: the component has no instance, the calls fail soft.
  SingletonComponentBase::ResetAllSingletons();
  // The existing component took the app's objects when it was made, so it has to go before the
  // fake app and the Java classes do. The next Media() then builds a new one that finds no picker
  // class.
  engine::DestroyImmediate(NativePlugins::Singleton()->sceneObject());
  SingletonComponentBase::ResetAllSingletons();
  app.reset();
  host.java().Clear();
  MediaLibrary& media = Media();
  PickRecord r;
  media.PickImageFromALBUM(Into(r));
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(r.reason, ePickImageFinishReason::FAILED);
  int uploads = 0;
  // Starts as true so that the false checked below must have come from the callback.
  bool uploaded = true;
  const std::vector<uint8_t> bytes{1, 2, 3};
  media.PickUploadImage(&bytes, "k", "t", [&](bool ok) {
    ++uploads;
    uploaded = ok;
  });
  EXPECT_EQ(uploads, 1);
  EXPECT_FALSE(uploaded);
  EXPECT_FALSE(media.IsCameraSupported());
}

TEST_F(BridgeTest, UploadsAndSavesEndByTheHostsBooleanAnswers) {
  test::FakeAndroidApp& a = App();
  MediaLibrary& media = Media();
  std::vector<bool> uploads;
  const std::vector<uint8_t> bytes{9, 8, 7};
  media.PickUploadImage(&bytes, "90_42_7.jpg", "token-1", [&](bool ok) { uploads.push_back(ok); });
  auto up = a.CallsOf("UpLoadImage").at(0);
  EXPECT_EQ(std::get<engine::JavaBytes>(up.args.at(0)), bytes);
  EXPECT_EQ(engine::JavaValueText(up.args.at(1)), "90_42_7.jpg");
  EXPECT_EQ(engine::JavaValueText(up.args.at(2)), "token-1");
  EXPECT_EQ(media.m_key, "90_42_7.jpg");
  // The completion stays in place after an answer, so six answers to a single upload give six
  // entries. Unlike a pick, nothing here depends on a frame being stepped.
  for (const char* text : {"True", "false", "TRUE", "yes", "", "1"}) Answer("UpLoadImageFinished", text);
  // Success is the word "true" in any letter case; "yes", "1" and the empty text all count as
  // false.
  EXPECT_EQ(uploads, (std::vector<bool>{true, false, true, false, false, false}));
  // Null data hands nothing over.
  media.PickUploadImage(nullptr, "k", "t", [&](bool ok) { uploads.push_back(ok); });
  EXPECT_EQ(a.CallsOf("UpLoadImage").size(), 1u);
  // The completion is not run either: the count stays at the six answers above, so a caller
  // passing null hears nothing.
  EXPECT_EQ(uploads.size(), 6u);

  std::vector<bool> saves;
  auto save = [&](bool ok) { saves.push_back(ok); };
  // The cast picks the byte overload, since a bare nullptr would also fit the Texture2D one.
  // Unlike an upload, a null save does run its callback, with false and at once.
  media.SaveImageToGallery(static_cast<const std::vector<uint8_t>*>(nullptr), save);
  EXPECT_TRUE(host.log().Contains("[MediaLibrary] Saving image to album failed, texture data is null"));
  EXPECT_TRUE(host.log().Contains("[MediaLibrary] Saving image to gallery finished, Success=False"));
  engine::Texture2D picture(2, 2);
  media.SaveImageToGallery(&picture, save);
  EXPECT_EQ(saves, std::vector<bool>{false}) << "a picture waits for the host's answer";
  Answer("SaveImageToGalleryFinished", "TRUE");
  EXPECT_EQ(saves, (std::vector<bool>{false, true}));
  // Saving from a URL downloads first, and a failed download ends the save by itself, with no host
  // answer sent here.
  media.SaveImageToGalleryFromUrl("file:///nonexistent/x.png", save);
  host.Step(3);
  EXPECT_EQ(saves, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(host.log().Contains(engine::LogType::Error, "[MediaLibrary] Texture download failed, URL=file:///nonexistent/x.png"));

  EXPECT_TRUE(media.IsCameraSupported());
  EXPECT_TRUE(host.log().Contains("[MediaLibrary] IsCameraSupported=True"));
  media.SetPopoverPoint({1, 2});
  EXPECT_TRUE(host.log().Contains("iOS only!"));
}

}  // namespace
}  // namespace Client::NativePlugin
