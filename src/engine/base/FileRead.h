#pragma once
// A whole file read at once, in blocks as large as the file (not byte by byte
// through a stream iterator, nor copied through a string stream).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The file's bytes; nullopt when it cannot be opened or read (a folder). A file
// that changes while it is read gives what could be read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);
std::optional<std::string> ReadFileText(const std::string& path);

}  // namespace engine
