#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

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

// A pipe tells no size: what its writer sends is read to the end, across the
// buffer's first block and several growths of it.
TEST(FileReadTest, ReadsAPipeToItsEnd) {
  const fs::path fifo = fs::temp_directory_path() / ("mirvex-fileread-fifo-" + std::to_string(::getpid()));
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  std::string text(20000, '\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('A' + i % 23);
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
  const auto read = ReadFileText(fifo.string());
  writer.join();
  fs::remove(fifo);
  EXPECT_EQ(text, read.value_or("(none)"));
}

}  // namespace
}  // namespace engine
