#pragma once
// The default URL fetch of the file readers: "file://" URLs are read from the
// local file system; "http://" and "https://" URLs are fetched with a blocking
// request, so the read completes without the frame loop. Anything else (and a
// failed request) gives nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Client::UrlFetch {

std::optional<std::vector<uint8_t>> Fetch(const std::string& url);

// The local path of a file:// URL ("file:///a/b" -> "/a/b"), or nothing.
std::optional<std::string> LocalPathOfFileUrl(const std::string& url);

}  // namespace Client::UrlFetch
