#pragma once
// Which addresses a page of the desktop web view may open: the web's own
// schemes (http, https, about, data, blob) and file: addresses under one of
// the allowed folders. A file: address is read as the web reads it: the host
// part dropped, the query and fragment cut, the path percent-decoded and
// normalised (so ".." cannot leave the folder); a NUL in it refuses it.
// Scheme names compare in lower case.

#include <filesystem>
#include <string>
#include <vector>

namespace engine::gtk {

// The scheme in lower case ("" when the text has none).
std::string SchemeOf(const std::string& url);
// The local path of a file: address, normalised; empty when it has none.
std::filesystem::path FilePathOf(const std::string& url);
bool PageMayOpen(const std::string& url, const std::vector<std::filesystem::path>& fileRoots);

}  // namespace engine::gtk
