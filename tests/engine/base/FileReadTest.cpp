#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/FileRead.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Whole files of every size around the first block, files the system gives no
// size for, and what cannot be read.
TEST(FileReadTest, WholeFilesOfAnySizeAndNothingForWhatCannotBeOpened) {
  const fs::path dir = fs::temp_directory_path() / ("mirvex-fileread-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{100000}}) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
    const fs::path file = dir / ("f" + std::to_string(size));
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(text, ReadFileText(file.string()).value_or("(none)")) << size;
    const auto bytes = ReadFileBytes(file.string());
    ASSERT_TRUE(bytes) << size;
    EXPECT_EQ(text, std::string(bytes->begin(), bytes->end())) << size;
  }
  // A file whose size the system does not tell reads to its end.
  const auto status = ReadFileText("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_NE(std::string::npos, status->find("Name:"));
  EXPECT_EQ(std::nullopt, ReadFileText((dir / "missing").string()));
  EXPECT_EQ(std::nullopt, ReadFileBytes(""));
  // A folder opens but cannot be read (this once threw out of the reader).
  EXPECT_EQ(std::nullopt, ReadFileText(dir.string()));
  EXPECT_EQ(std::nullopt, ReadFileBytes(dir.string()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
