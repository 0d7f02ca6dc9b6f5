#pragma once
// The path and folder operations behind both PathUtils copies (the client's
// and the launch layer's). They differ only in how they log.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::PathCore {

std::string Combine(const std::vector<std::string_view>& parts);
std::string Combine(const std::string_view* parts, size_t count);
std::string FileNameFromUrl(std::string_view url, bool needNameSuffix);
bool Wildcard(std::string_view name, std::string_view pattern);

void CreateDirectory(const std::string& dirName, bool recursive);
void CopyDirectoryFiles(const std::string& source, const std::string& dest);
void MoveDirectory(const std::string& source, const std::string& dest);
void DeleteDirectory(const std::string& dirName, bool recursive);
void ListFiles(const std::string& dirName, const std::string& pattern, bool recursive, std::vector<std::string>& out,
               const std::function<void(const std::exception&)>& logException);
void DeleteMatchingFiles(const std::string& dirName, const std::string& pattern, bool recursive);
std::string RelativePath(const std::string& fromPath, const std::string& toPath);

}  // namespace Client::PathCore
