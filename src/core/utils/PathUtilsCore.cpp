#include "core/utils/PathUtilsCore.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace Client::PathCore {
namespace {

// The folders or the other entries of `dir`, sorted. A link to a folder
// counts as a folder only with `followLinks`; otherwise it is an entry like a
// file, so that a walk that deletes never reaches what lies behind it.
std::vector<fs::path> SortedEntries(const fs::path& dir, bool wantDirectories, bool followLinks = true) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::error_code ec;
    bool isDir = (followLinks || !entry.is_symlink(ec)) && entry.is_directory(ec);
    if (isDir == wantDirectories) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

void MakeWritable(const fs::path& file) {
  std::error_code ec;
  if (fs::is_symlink(file, ec)) return;  // the link goes; what it names is left alone
  auto perms = fs::status(file, ec).permissions();
  if (!ec && (perms & fs::perms::owner_write) == fs::perms::none)
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
}

// Moves one file; across file systems by copy and remove.
void MoveFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return;
  fs::copy_file(from, to, fs::copy_options::none);  // throws on failure; the source stays
  MakeWritable(from);
  fs::remove(from);
}

void MoveTree(const fs::path& source, const fs::path& dest) {
  fs::create_directories(dest);
  for (const fs::path& file : SortedEntries(source, false)) {
    fs::path target = dest / file.filename();
    if (fs::exists(target)) throw fs::filesystem_error("target file already exists", file, target,
                                                       std::make_error_code(std::errc::file_exists));
    MoveFile(file, target);
  }
  for (const fs::path& dir : SortedEntries(source, true)) MoveTree(dir, dest / dir.filename());
  fs::remove(source);  // empty by now; removes nothing that was not moved
}

}  // namespace

std::string Combine(const std::vector<std::string_view>& parts) { return Combine(parts.data(), parts.size()); }

std::string Combine(const std::string_view* parts, size_t count) {
  // The parts are joined with one '/' between them: the first ends in one (added
  // when missing), the middle ones lose one '/' at each end and get one at the
  // end, the last loses one at its start; '\\' counts as '/' and becomes one.
  auto isSlash = [](char c) { return c == '/' || c == '\\'; };
  size_t size = count;
  for (size_t i = 0; i < count; ++i) size += parts[i].size();
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < count; ++i) {
    std::string_view p = parts[i];
    const bool first = i == 0, last = i + 1 == count;
    if (!first && !p.empty() && isSlash(p.front())) p.remove_prefix(1);
    if (!first && !last && !p.empty() && isSlash(p.back())) p.remove_suffix(1);
    const size_t at = out.size();
    out.append(p);
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), '\\', '/');
    if (!last || first) {
      if (!first || p.empty() || !isSlash(p.back())) out += '/';
    }
  }
  return out;
}

std::string FileNameFromUrl(std::string_view url, bool needNameSuffix) {
  if (url.empty()) return std::string();
  size_t sep = url.find_last_of("/\\");
  if (sep == std::string_view::npos) return std::string(url);
  std::string_view name = url.substr(sep + 1);
  if (needNameSuffix) return std::string(name);
  size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

bool Wildcard(std::string_view name, std::string_view pattern) {
  // Iterative glob with back-tracking to the last '*'.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void CreateDirectory(const std::string& dirName, bool recursive) {
  std::error_code ec;
  if (dirName.empty() || fs::is_directory(dirName, ec)) return;
  if (recursive) {
    fs::create_directories(dirName);
  } else {
    fs::create_directory(dirName);
  }
}

void CopyDirectoryFiles(const std::string& source, const std::string& dest) {
  std::error_code ec;
  if (!fs::is_directory(source, ec)) return;
  fs::create_directories(dest);
  for (const fs::path& file : SortedEntries(source, false)) {
    fs::copy_file(file, fs::path(dest) / file.filename(), fs::copy_options::none);  // an existing file throws
  }
}

void MoveDirectory(const std::string& source, const std::string& dest) {
  std::error_code ec;
  if (!fs::is_directory(source, ec)) return;
  if (!fs::exists(dest, ec)) {
    fs::create_directories(fs::path(dest).parent_path().empty() ? fs::path(".") : fs::path(dest).parent_path());
    fs::rename(source, dest, ec);
    if (!ec) return;  // the whole folder moved at once
  }
  MoveTree(source, dest);
}

void DeleteDirectory(const std::string& dirName, bool recursive) {
  std::error_code ec;
  if (!fs::is_directory(dirName, ec)) return;
  if (fs::is_symlink(dirName, ec)) {
    fs::remove(dirName);  // a link to a folder: the link is deleted, never the folder behind it
    return;
  }
  if (recursive) {
    for (const fs::path& dir : SortedEntries(dirName, true, false)) DeleteDirectory(dir.string(), true);
  }
  for (const fs::path& file : SortedEntries(dirName, false, false)) {
    MakeWritable(file);
    fs::remove(file);
  }
  fs::remove(dirName);  // throws when sub-folders remain
}

void ListFiles(const std::string& dirName, const std::string& pattern, bool recursive, std::vector<std::string>& out,
               const std::function<void(const std::exception&)>& logException) {
  std::error_code ec;
  if (!fs::is_directory(dirName, ec)) return;
  try {
    for (const fs::path& file : SortedEntries(dirName, false)) {
      if (pattern.empty() || Wildcard(file.filename().string(), pattern)) out.push_back(file.string());
    }
  } catch (const std::exception& e) {
    if (logException) logException(e);
  }
  if (!recursive) return;
  std::vector<fs::path> dirs;
  try {
    dirs = SortedEntries(dirName, true);
  } catch (const std::exception& e) {
    if (logException) logException(e);
  }
  for (const fs::path& dir : dirs) ListFiles(dir.string(), pattern, true, out, logException);
}

void DeleteMatchingFiles(const std::string& dirName, const std::string& pattern, bool recursive) {
  std::error_code ec;
  if (!fs::is_directory(dirName, ec) || IsBlank(pattern)) return;
  try {
    for (const fs::path& file : SortedEntries(dirName, false, false)) {
      if (Wildcard(file.filename().string(), pattern)) fs::remove(file);
    }
  } catch (const std::exception&) {
    // a failure ends the deletion in this folder only
  }
  if (!recursive) return;
  try {
    for (const fs::path& dir : SortedEntries(dirName, true, false)) DeleteMatchingFiles(dir.string(), pattern, true);
  } catch (const std::exception&) {
  }
}

std::string RelativePath(const std::string& fromPath, const std::string& toPath) {
  if (fromPath.empty() || toPath.empty()) return std::string();
  std::error_code ec;
  fs::path from = fs::absolute(fromPath, ec).lexically_normal();
  fs::path to = fs::absolute(toPath, ec).lexically_normal();
  fs::path startDir = fs::is_directory(from, ec) ? from : from.parent_path();
  bool toIsDir = fs::is_directory(to, ec);
  fs::path endDir = toIsDir ? to : to.parent_path();
  std::string rel = endDir.lexically_relative(startDir).generic_string();
  if (rel == ".") rel.clear();
  if (toIsDir) return rel;
  if (rel.empty()) return to.filename().string();
  return Combine({rel, to.filename().string()});
}

}  // namespace Client::PathCore
