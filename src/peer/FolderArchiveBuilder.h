#pragma once
// Builds folder archives: the client's own format for the local programming
// environment ("build.zip", not a ZIP file). All integers are 32-bit signed
// little-endian: the entry count, then per entry its id, the offset of its
// bytes from the start of the file, its size, the path's byte length and the
// path (UTF-8, "/" between folders); the files' bytes follow the table.

#include <cstdint>
#include <string>
#include <vector>

namespace peer {

struct ArchiveEntry {
  std::string path;
  std::string data;
  int32_t id = -1;  // -1: the entry's index
};

std::string BuildFolderArchive(const std::vector<ArchiveEntry>& entries);
// Every file under the folder, by its path relative to the folder's parent
// ("build/index.html" for <folder>=".../build"), sorted by path.
std::vector<ArchiveEntry> ArchiveEntriesOfFolder(const std::string& folder);

}  // namespace peer
