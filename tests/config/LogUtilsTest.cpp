/*
 * Follows log lines through LogUtils into the engine log, the console callback, the crash kit and
 * the files. The fixture installs a fake crash kit and a listener that records engine log entries,
 * and starts each test with the log flag off. Init registers callbacks with the kit, through which
 * messages reach the console delegate and the log files, and Clear undoes the console part. A
 * console delegate has to be set after Init, because Init drops an earlier one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "LogTestSupport.h"
#include "base/LogUtils.h"
#include "engine/fakes/FakeCrashKit.h"
#include "engine/kits/CrashKit.h"
#include "engine/scene/Log.h"
#include "startup/LaunchConfig.h"

namespace {

class LogUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit = std::make_shared<engine::FakeCrashKit>();
    // The kit has to be in place before a test calls Init, which registers its callbacks there.
    engine::CrashKit::Install(kit);
    listener = engine::Log::AddListener([this](const engine::LogEntry& e) { lines.push_back(e); });
    LogUtils::set_showLogFlag(false);
  }
  void TearDown() override {
    // Clear runs while the kit is still installed, so its callback can be taken off. The listener
    // captures this fixture and must go before the fixture does.
    LogUtils::Clear();
    engine::Log::RemoveListener(listener);
    engine::CrashKit::Install(nullptr);
    LogUtils::set_showLogFlag(false);
  }

  LogTestHost host;
  std::shared_ptr<engine::FakeCrashKit> kit;
  int listener = 0;
  std::vector<engine::LogEntry> lines;
};

TEST_F(LogUtilsTest, ErrorsAndExceptionsIgnoreTheFlagDebugAndWarningDoNot) {
  LogUtils::Log("quiet debug");
  LogUtils::LogWarning("quiet warning");
  LogUtils::LogError("socket closed");
  LogUtils::LogException(std::runtime_error("frame broken"));
  // The flag is off, so the debug line and the warning are missing and the error is the first
  // entry.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].type, engine::LogType::Error);
  EXPECT_EQ(lines[0].message.rfind("E/[ClientLog]:", 0), 0u);
  EXPECT_EQ(lines[1].type, engine::LogType::Exception);
  EXPECT_NE(lines[1].message.find("FAULT/[ClientLog]:"), std::string::npos);
  EXPECT_NE(lines[1].message.find("frame broken"), std::string::npos);

  LaunchConfig config;
  config.set_showLogFlag(true);
  // Setting the flag on the configuration alone just stores it; this call passes it on to
  // LogUtils.
  config.ApplyLogSwitch();
  EXPECT_TRUE(LogUtils::showLogFlag());
  LogUtils::Log("loud debug");
  LogUtils::LogWarning("loud warning");
  // The two entries from the first half are still in the list, so the new ones are at index 2 and
  // 3.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].message.rfind("D/[ClientLog]:", 0), 0u);
  EXPECT_EQ(lines[3].message.rfind("W/[ClientLog]:", 0), 0u);
}

TEST_F(LogUtilsTest, ConsoleDelegateBeforeInitIsDroppedAfterInitFedFromMainThreadLog) {
  std::vector<ConsoleLogData> console;
  LogUtils::SetAddLogInConsoleDelegate([&](const ConsoleLogData& d) { console.push_back(d); });
  LogUtils::Init();
  LogUtils::LogError("before delegate");
  EXPECT_TRUE(console.empty()) << "the early callback was dropped";
  LogUtils::SetAddLogInConsoleDelegate([&](const ConsoleLogData& d) { console.push_back(d); });
  engine::Log::Error("engine says");
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0].type, engine::LogType::Error);
  // The text is the message, a line break and the stack. The stack is empty here, so the line ends
  // with the break.
  EXPECT_EQ(console[0].log, "engine says\n");
}

TEST_F(LogUtilsTest, CrashKitMessagesReachTheFilesFromAnyThreadOnce) {
  LogUtils::Init();
  LogUtils::Init();  // a second start-up path: still one registration
  EXPECT_EQ(kit->callbackCount(), 1u);
  // Emitted away from the main thread and joined before the file is read, so the entry has to be
  // written by the time the call returns.
  std::thread t([this] { kit->EmitLog("native crash", "at frame 3", engine::LogType::Exception); });
  t.join();
  kit->EmitLog("kit error", "", engine::LogType::Error);
  kit->EmitLog("odd level", "", static_cast<engine::LogType>(6));
  const std::string exceptions = host.Read("Exception.log");
  // The pattern must match the whole file, so a second copy, or the entry with level 6, would make
  // it fail.
  EXPECT_TRUE(std::regex_match(exceptions, std::regex(R"(\S+ \S+ \[Exception\] native crash\nat frame 3\n)"))) << exceptions;
  EXPECT_NE(host.Read("Error.log").find("[Error] kit error\n\n"), std::string::npos);
}

TEST_F(LogUtilsTest, MirvexAdapterStartsTheKitWithTheConfiguredAppId) {
  LogUtils::Init(std::make_shared<MirvexLogAdapter>());
  EXPECT_EQ(kit->appId(), "3c07e1f42a");
  EXPECT_TRUE(kit->exceptionHandlerEnabled());
  EXPECT_EQ(kit->debugMode(), engine::Application::isDebugBuild());
  EXPECT_EQ(kit->callbackCount(), 2u) << "console feed and file writer";
  std::vector<ConsoleLogData> console;
  LogUtils::SetAddLogInConsoleDelegate([&](const ConsoleLogData& d) { console.push_back(d); });
  kit->EmitLog("from kit", "stack", engine::LogType::Warning);
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0].log, "from kit\nstack");
  // Clear takes off the console feed and leaves the file writer registered, so one callback
  // remains.
  LogUtils::Clear();
  EXPECT_EQ(kit->callbackCount(), 1u);

  // Resets the fake so that the second start is judged by itself. An id given to the adapter's
  // constructor takes the place of the default one.
  kit->Clear();
  LogUtils::Init(std::make_shared<MirvexLogAdapter>("staging-id"));
  EXPECT_EQ(kit->appId(), "staging-id");
}

TEST_F(LogUtilsTest, RolledFileNameCarriesTheLocalTimeStamp) {
  LogUtils::Init();
  // The file is already at the limit, so one further entry of any length pushes it over and causes
  // the rename.
  host.Write("Warning.log", std::string(1048576, 'x'));
  kit->EmitLog("over", "", engine::LogType::Warning);
  EXPECT_FALSE(host.Exists("Warning.log"));
  // The manual clock starts at 2026-01-01 00:00 UTC; the stamp is that less the zone offset.
  auto& clock = engine::Engine::Get().clock();
  const int64_t now = clock.WallClockMillis();
  // The offset is taken for the same instant as the stamp, as it may vary over the year in some
  // zones.
  const int64_t stamp = LogUtils::ConvertDateTimeToUTC(now, clock.UtcOffsetSeconds(now));
  EXPECT_TRUE(host.Exists("Warning_" + std::to_string(stamp) + ".log"));
}

TEST_F(LogUtilsTest, ConvertDateTimeToUTCSubtractsTheZoneOffset) {
  // Eight hours are 28,800,000 ms, giving 1767196800000. A zone west of UTC has a negative offset,
  // so five hours are added instead: 1767243600000.
  EXPECT_EQ(LogUtils::ConvertDateTimeToUTC(1767225600000, 8 * 3600), 1767225600000 - 8 * 3600 * 1000LL);
  EXPECT_EQ(LogUtils::ConvertDateTimeToUTC(1767225600000, 0), 1767225600000);
  EXPECT_EQ(LogUtils::ConvertDateTimeToUTC(1767225600000, -5 * 3600), 1767225600000 + 5 * 3600 * 1000LL);
}

TEST_F(LogUtilsTest, ScriptLogRedirection) {
  const std::string hyphens(59, '-');
  struct Case {
    LogLevel type;
    bool debugBuild;
    bool written;
    const char* prefix;
  };
  // The log flag stays off throughout, so the build kind alone decides about debug lines and
  // warnings. Errors and exceptions are written in a release build too.
  for (const Case& c : {Case{LogLevel::Log, false, false, ""}, Case{LogLevel::Warning, false, false, ""},
                        Case{LogLevel::Error, false, true, "E/[ClientLog]:"},
                        Case{LogLevel::Log, true, true, "D/[ClientLog]:"},
                        Case{LogLevel::Warning, true, true, "W/[ClientLog]:"},
                        Case{LogLevel::Exception, false, true, "FAULT/[ClientLog]:"}}) {
    lines.clear();
    engine::Application::set_isDebugBuild(c.debugBuild);
    LogUtils::RedirectScriptLog(c.type, "hello", "at main.lua:3");
    ASSERT_EQ(lines.size(), c.written ? 1u : 0u) << static_cast<int>(c.type) << " debug=" << c.debugBuild;
    // Nothing was recorded for this case, so there is no first entry to look at.
    if (!c.written) continue;
    EXPECT_EQ(lines[0].type, c.type);
    EXPECT_NE(lines[0].message.find(c.prefix), std::string::npos);
    // The script's stack follows the message after a line of 59 hyphens. Just the end is compared,
    // because the prefix and time come before it.
    const std::string tail = "hello\n" + hyphens + "\nat main.lua:3";
    EXPECT_EQ(lines[0].message.substr(lines[0].message.size() - tail.size()), tail);
  }
}

}  // namespace
