#pragma once
// The peer's static files under "/files/<path>": files put by tests or built at
// start (kept in the database), else the files of <data>/files. GET and HEAD;
// "Range: bytes=a-" or "a-b" gives 206 with Content-Range, a range past the
// end 416, no range 200 with Content-Length. A symbolic link of the data
// folder is served only when it leads to a file inside the folder. Every request is journalled with
// its Range header and status.
//
// Faults on "/files...": partial:bytes sends that many bytes of the answer and
// closes the connection; ignore-range answers 200 with the whole file (chunked,
// no Content-Length) whatever the Range; slow:ms pauses that long between
// chunks of 16 KiB; status and drop as everywhere.
//
// At start the folder archive "build.zip" of the local programming
// environment is built from <data>/ide (every file, by its path under that
// folder).

#include <cstdint>
#include <string>
#include <vector>

#include "peer/Database.h"

namespace peer {

// Puts a file under "/files/<path>", replacing an earlier one.
void PutFile(Database& db, const std::string& path, const std::string& content);

struct FileRequest {
  std::string path;   // as requested, "/files/..." included
  std::string range;  // the Range header, "" without one
  int status = 0;
};
// The file requests seen so far, oldest first.
std::vector<FileRequest> FileRequests(Database& db);

// Whether a requested path names a file under the files folder: no empty or
// ".." segment, no leading slash, no back-slash or NUL.
bool IsSafeFilePath(const std::string& path);
// A Range header of one range, "bytes=a-" (last -1) or "bytes=a-b" with
// a <= b; false for anything else (the whole file is sent then).
bool ParseRange(const std::string& header, int64_t& first, int64_t& last);

}  // namespace peer
