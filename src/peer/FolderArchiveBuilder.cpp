/*
 * Reads a folder into memory as sorted entries and packs entries into one archive string. The
 * packer sizes the table first, because each entry in it holds the absolute offset of data that
 * comes later.
 */
#include "peer/FolderArchiveBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace peer {

namespace {
void PutInt(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  // Lowest byte first: 258 becomes 02 01 00 00.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}
}  // namespace

std::string BuildFolderArchive(const std::vector<ArchiveEntry>& entries) {
  // Four bytes hold the count and each entry adds four integers plus its path. Paths of 3 and 5
  // bytes give 4 + 19 + 21 = 44, the first data offset.
  size_t tableBytes = 4;
  for (const ArchiveEntry& e : entries) tableBytes += 16 + e.path.size();
  std::string out;
  PutInt(out, static_cast<int32_t>(entries.size()));
  size_t dataAt = tableBytes;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ArchiveEntry& e = entries[i];
    PutInt(out, e.id >= 0 ? e.id : static_cast<int32_t>(i));
    PutInt(out, static_cast<int32_t>(dataAt));
    PutInt(out, static_cast<int32_t>(e.data.size()));
    PutInt(out, static_cast<int32_t>(e.path.size()));
    out += e.path;
    dataAt += e.data.size();
  }
  // Must keep the table's order, or the offsets would point at other files' bytes.
  for (const ArchiveEntry& e : entries) out += e.data;
  return out;
}

std::vector<ArchiveEntry> ArchiveEntriesOfFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<ArchiveEntry> entries;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return entries;
  const fs::path base = fs::path(folder).parent_path();
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    entries.push_back({fs::relative(it->path(), base).generic_string(), bytes.str()});
  }
  // Directory order is unspecified; sorting keeps index-based ids the same between runs.
  std::sort(entries.begin(), entries.end(), [](const ArchiveEntry& a, const ArchiveEntry& b) { return a.path < b.path; });
  return entries;
}

}  // namespace peer
