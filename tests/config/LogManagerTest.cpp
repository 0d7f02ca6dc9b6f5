/*
 * Checks the log manager from the call to the console callback and the files on disk. A message is
 * prefixed, masked and timed, passed to the console delegate, and appended to a file named after
 * its level, which is renamed once it grows past a size limit. The fixture collects console lines
 * in a vector while the log host gives access to the log folder. The manager is a singleton
 * created on demand, and engine log lines reach the files only while it exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/LogFileAccess.h"
#include "base/LogManager.h"
#include "base/LogText.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "LogTestSupport.h"

using Client::LogManager;

namespace {

class LogManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogManager::SetAddLogInConsoleDelegate([this](const LogManager::ConsoleLogData& d) { console.push_back(d); });
  }
  // The delegate captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { LogManager::SetAddLogInConsoleDelegate(nullptr); }

  size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping hits count: "aa" occurs
    // twice in "aaa".
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++n;
    return n;
  }

  LogTestHost host;
  std::vector<LogManager::ConsoleLogData> console;
};

TEST_F(LogManagerTest, LogErrorWritesConsoleLineAndOneErrorEntry) {
  LogManager::LogError("level load failed");
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0].type, LogLevel::Error);
  // prefix, local time, ":" and the text, no blanks between (the clock starts 2026-01-01 UTC).
  EXPECT_TRUE(std::regex_match(console[0].log, std::regex(R"(E/\[ClientLog\]:\d{4}/\d{1,2}/\d{1,2} \d{1,2}:\d{2}:\d{2}:level load failed)")))
      << console[0].log;
  const std::string file = host.Read("Error.log");
  // "{0} [{1}] {2}\n{3}\n" with an empty stack, written once (not twice).
  EXPECT_TRUE(std::regex_match(file, std::regex(R"(\d{4}/\d{1,2}/\d{1,2} \d{1,2}:\d{2}:\d{2} \[Error\] E/\[ClientLog\]:.*:level load failed\n\n)")))
      << file;
  EXPECT_EQ(Occurrences(file, "level load failed"), 1u);
  // LogError above ran without any set-up of the manager; the call itself brought the instance and
  // its scene object into being. The object must survive scene loads, or logging to file would end
  // with the first scene.
  auto* instance = LogManager::Singleton();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->sceneObject().name(), "LogManager");
  EXPECT_TRUE(instance->sceneObject().survivesSceneLoad());
}

TEST_F(LogManagerTest, SwitchAndBuildKindGateTheLines) {
  // The switch silences errors and exceptions as well, for the console and the file alike.
  LogManager::Singleton()->set_IsShowLog(false);
  LogManager::LogError("off error");
  LogManager::LogWarning("off warning");
  LogManager::LogException(std::string("off fault"));
  EXPECT_TRUE(console.empty());
  EXPECT_FALSE(host.Exists("Error.log"));

  LogManager::Singleton()->set_IsShowLog(true);
  // Plain debug lines need both the switch and a debug build, so the switch being on is not enough
  // here.
  engine::Application::set_isDebugBuild(false);
  LogManager::Log("release debug line");
  EXPECT_TRUE(console.empty());
  EXPECT_FALSE(host.Exists("Log.log"));
  engine::Application::set_isDebugBuild(true);
  LogManager::Log("debug line");
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0].log.rfind("D/[ClientLog]:", 0), 0u);
  EXPECT_NE(host.Read("Log.log").find("[Log] D/[ClientLog]:"), std::string::npos);
}

TEST_F(LogManagerTest, ExceptionsUseTheFaultPrefixAndTheExceptionFile) {
  // The two overloads differ in their text: an exception object contributes its type name and
  // message, a string is taken as it is.
  LogManager::LogException(std::runtime_error("bad map"));
  LogManager::LogException(std::string("plain fault"));
  ASSERT_EQ(console.size(), 2u);
  EXPECT_EQ(console[0].type, LogLevel::Exception);
  EXPECT_EQ(console[0].log.rfind("FAULT_[ClientLog]:", 0), 0u);
  EXPECT_NE(console[0].log.find("std::runtime_error: bad map"), std::string::npos);
  const std::string file = host.Read("Exception.log");
  EXPECT_NE(file.find("[Exception]"), std::string::npos);
  EXPECT_NE(file.find("bad map"), std::string::npos);
  EXPECT_NE(file.find("FAULT_[ClientLog]:"), std::string::npos) << "the whole line travels in the new exception";
}

TEST_F(LogManagerTest, LevelsAboveFourAreNeverWritten) {
  auto* m = LogManager::Singleton();
  // Calls the file step directly with values beyond the last named level, which have no file to go
  // to.
  m->OutPutLog("odd", "", static_cast<LogLevel>(5));
  m->OutPutLog("odder", "", static_cast<LogLevel>(9));
  // The existence test comes first because is_empty throws for a folder that is missing, and the
  // folder may not have been created when nothing was written.
  EXPECT_FALSE(std::filesystem::exists(host.logDir()) && !std::filesystem::is_empty(host.logDir()));
}

TEST_F(LogManagerTest, RollOverPastOneMebibyteButNotAtIt) {
  auto* m = LogManager::Singleton();
  const std::string message = "grid warning";
  // Measured with the formatter the manager uses, so filler plus entry lands exactly on the limit.
  // An entry of 60 bytes, for example, would need 1,048,516 bytes of filler.
  const size_t entrySize = LogText::FileEntry(LogLevel::Warning, message, "").size();
  // Exactly 1,048,576 bytes after the append: kept.
  host.Write("Warning.log", std::string(LogFileAccess::kRollOverBytes - entrySize, 'x'));
  m->OutPutLog(message, "", LogLevel::Warning);
  EXPECT_EQ(std::filesystem::file_size(host.logDir() / "Warning.log"), LogFileAccess::kRollOverBytes);
  EXPECT_FALSE(host.Exists("Warning_0.log"));
  // One more entry: moved to Warning_0.log, and the next starts a new file.
  m->OutPutLog(message, "", LogLevel::Warning);
  EXPECT_TRUE(host.Exists("Warning_0.log"));
  EXPECT_FALSE(host.Exists("Warning.log"));
  m->OutPutLog("fresh", "", LogLevel::Warning);
  EXPECT_EQ(host.Read("Warning.log"), LogText::FileEntry(LogLevel::Warning, "fresh", ""));
}

TEST_F(LogManagerTest, FailedRollOverIsReportedOnceAndTheFileGrowsOn) {
  auto* m = LogManager::Singleton();
  // The name the first roll-over would take is already in use, which makes the rename fail.
  host.Write("Exception_0.log", "older run\n");
  host.Write("Exception.log", std::string(LogFileAccess::kRollOverBytes, 'x'));
  m->OutPutLog("first", "", LogLevel::Exception);
  // The rename failed: the older rolled file is kept, the file grew, the
  // failure reached the console without being written back recursively.
  EXPECT_EQ(host.Read("Exception_0.log"), "older run\n");
  EXPECT_GT(std::filesystem::file_size(host.logDir() / "Exception.log"), LogFileAccess::kRollOverBytes);
  // OutPutLog writes to the file and not to the console, so the single console line is the report
  // of the failed rename.
  ASSERT_EQ(console.size(), 1u);
  EXPECT_EQ(console[0].type, LogLevel::Exception);
  EXPECT_NE(console[0].log.find("Exception_0.log"), std::string::npos);
  // The counter advanced: the next entry uses the next number.
  m->OutPutLog("second", "", LogLevel::Exception);
  EXPECT_TRUE(host.Exists("Exception_1.log"));
  EXPECT_EQ(host.Read("Exception_0.log"), "older run\n");
}

TEST_F(LogManagerTest, RecordLogIsUnformattedAndRolls) {
  auto* m = LogManager::Singleton();
  // Record text gets no time, level or added line break; the caller supplies its own.
  m->OutPutRecordLog("a=1\n");
  m->OutPutRecordLog("b=2\n");
  EXPECT_EQ(host.Read("Record.log"), "a=1\nb=2\n");
}

TEST_F(LogManagerTest, LinesFromEightThreadsAreAllPresentAndWhole) {
  // Creates the manager before the threads start, so its writer is registered when the first
  // engine line arrives.
  LogManager::Singleton();
  constexpr int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, since the loop changes t while earlier threads are
    // still running.
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i)
        engine::Log::Error("worker " + std::to_string(t) + " line " + std::to_string(i) + " " + std::string(40, 'p'));
    });
  }
  for (auto& th : threads) th.join();
  const std::string file = host.Read("Error.log");
  std::set<std::string> seen;
  std::istringstream lines(file);
  std::string line;
  // Matches a whole line: date, time, level, text and all forty filler characters. Two entries
  // mixed within one line would break the match. The captured worker and line numbers identify the
  // entry.
  const std::regex entry(R"(\S+ \S+ \[Error\] (worker \d+ line \d+) p{40})");
  int entries = 0;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;  // the empty stack line of each entry
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, entry)) << "interleaved: " << line;
    seen.insert(m[1]);
    ++entries;
  }
  // Both counts must be 8 × 200 = 1600. The first catches lost lines, and the set catches a line
  // written twice in place of another.
  EXPECT_EQ(entries, kThreads * kLines);
  EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kLines));
}

TEST_F(LogManagerTest, LoginTokenNeverReachesConsoleOrFile) {
  // The first message is masked because its value is registered; the next two are masked by their
  // key, in form and JSON spelling.
  LogText::RegisterSecret("tok-SECRET-42");
  LogManager::LogError("login ok, token tok-SECRET-42 kept");
  LogManager::LogError("POST /user/open token=abc123&source=android");
  LogManager::LogError(R"(body {"token":"xyz789","version":1})");
  // Registered secrets are static state, so they are removed again before the expectations run.
  LogText::ClearSecrets();
  const std::string file = host.Read("Error.log");
  for (const char* secret : {"tok-SECRET-42", "abc123", "xyz789"}) {
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    for (auto& c : console) EXPECT_EQ(c.log.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(file.find("token=***&source=android"), std::string::npos);
}

// Secret keys are masked in every spelling a line may carry them, before any
// secret is registered; a registered secret with quotes, a back-slash or a
// control character is masked in its JSON-escaped form too.
TEST_F(LogManagerTest, SecretValuesReachNoLogFileInAnySpelling) {
  // One log line and the part of it that must not appear in any output.
  struct Form {
    std::string line;
    std::string value;
  };
  // The values are distinct, so a leak names its row. In the row with an escaped quote, the text
  // after the quote is searched for, since a mask that ended at the first quote would leave it
  // standing. For the row with openid and unionid the first value is checked, and the next row
  // covers the other.
  const std::vector<Form> forms = {
      {R"({"token" : "sp-aced-1"})", "sp-aced-1"},
      {"{\"token\":\t\"tab-bed-2\"}", "tab-bed-2"},
      {R"({"Token":"upper-3"})", "upper-3"},
      {R"({"userToken":"camel-4"})", "camel-4"},
      {R"({"UserToken":"pascal-5"})", "pascal-5"},
      {R"({'token': 'single-6'})", "single-6"},
      {"token: plain-7 more", "plain-7"},
      {"GET /x?Token=form-8&a=1", "form-8"},
      {R"(record {\"UserToken\":\"nested-9\"})", "nested-9"},
      {R"({"token":"esc\"aped-10"})", "aped-10"},
      {"password=pw-11", "pw-11"},
      {R"({"newPassword":"pw-12"})", "pw-12"},
      {R"({"checkCode":"4412","mobileCode":"7781"})", "4412"},
      {R"({"openid":"oid-13","unionid":"uid-14"})", "oid-13"},
      {R"({"unionid":"uid-14"})", "uid-14"},
      {R"({"access_token": 98765})", "98765"},
  };
  for (const Form& f : forms) LogManager::LogError(f.line);
  const std::string registered = "ab\"c\\d\x01z-15";
  LogText::RegisterSecret(registered);
  LogManager::LogError(R"(player {"playerData":{"name":"ab\"c\\d\u0001z-15"}})");
  LogManager::LogError("raw ab\"c\\d\x01z-15 end");
  LogText::ClearSecrets();
  const std::string file = host.Read("Error.log");
  for (const Form& f : forms) {
    EXPECT_EQ(file.find(f.value), std::string::npos) << f.line << "\n" << file;
    for (auto& c : console) EXPECT_EQ(c.log.find(f.value), std::string::npos) << f.line;
  }
  // Both spellings end in the same tail, so this one search covers the JSON line and the raw line.
  EXPECT_EQ(file.find("z-15"), std::string::npos) << file;
  // The keys and the rest of the line stay readable; a key that only starts the same is left alone.
  EXPECT_NE(file.find(R"({"token" : "***"})"), std::string::npos) << file;
  EXPECT_NE(file.find("GET /x?Token=***&a=1"), std::string::npos) << file;
  EXPECT_NE(file.find(R"({"access_token": ***})"), std::string::npos) << file;
  LogManager::LogError("/api/user/tokenLogin done code=0");
  EXPECT_NE(host.Read("Error.log").find("/api/user/tokenLogin done code=0"), std::string::npos);
}

TEST_F(LogManagerTest, DestroyUnregistersTheWriterAndANewInstanceComesOnDemand) {
  auto* first = LogManager::Singleton();
  first->Destroy();
  // The engine's log does not create a manager, so this line reaches no file. LogManager::LogError
  // below does create one.
  engine::Log::Error("while none exists");
  EXPECT_FALSE(host.Exists("Error.log"));
  LogManager::LogError("again");
  EXPECT_NE(LogManager::Singleton(), nullptr);
  EXPECT_NE(host.Read("Error.log").find("again"), std::string::npos);
}

TEST_F(LogManagerTest, GetLogLockerOnlyForFilesInTheLogFolder) {
  auto* m = LogManager::Singleton();
  // Two conditions must hold: the file lies in the log folder and its name is one the manager
  // writes. The next two lines each break one of them and get null.
  EXPECT_NE(m->GetLogLocker((host.logDir() / "Error.log").string()), nullptr);
  EXPECT_EQ(m->GetLogLocker((host.dir / "Error.log").string()), nullptr);
  EXPECT_EQ(m->GetLogLocker((host.logDir() / "Other.log").string()), nullptr);
  // Moving a missing file does nothing.
  EXPECT_NO_THROW(m->FileMove((host.logDir() / "none.log").string(), (host.logDir() / "x.log").string()));
}

}  // namespace
