/*
 * Answers file requests from the database or the data folder and journals the outcome. Serve
 * checks the path, loads the whole content, applies faults and the range, then leaves a provider
 * that the HTTP library calls after the handler returns. The journal row is therefore written
 * before the body goes out and tells the chosen status, not whether the bytes arrived. Migrate
 * must run before AddHttpRoutes, which may already store an archive in file_blob.
 */
#include "peer/FilesModule.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <memory>
#include <sstream>

#include "peer/Faults.h"
#include "peer/FolderArchiveBuilder.h"
#include "peer/Module.h"

namespace peer {

void PutFile(Database& db, const std::string& path, const std::string& content) {
  db.Query("INSERT OR REPLACE INTO file_blob(path, content) VALUES(?, ?)", {path, content});
}

std::vector<FileRequest> FileRequests(Database& db) {
  std::vector<FileRequest> out;
  for (DbRow& row : db.Query("SELECT path, range_header, status FROM file_request ORDER BY id"))
    out.push_back({Database::Text(row["path"]), Database::Text(row["range_header"]),
                   static_cast<int>(Database::Int(row["status"]))});
  return out;
}

// A path under the files folder: no empty or ".." segment, no back-slash.
bool IsSafeFilePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return false;
  std::stringstream parts(path);
  // Refuses "a//b" and "a/../b"; a "." segment passes and is resolved by canonical in Load.
  for (std::string part; std::getline(parts, part, '/');)
    if (part.empty() || part == "..") return false;
  return true;
}

// "bytes=5-9" gives 5 and 9, "bytes=5-" gives 5 and -1. A suffix range such as "bytes=-5" and a
// list of ranges are refused. The outputs may be written even when the result is false, as for
// "bytes=9-5".
bool ParseRange(const std::string& header, int64_t& first, int64_t& last) {
  if (header.rfind("bytes=", 0) != 0) return false;
  std::string spec = header.substr(6);
  size_t dash = spec.find('-');
  if (dash == std::string::npos || dash == 0 || spec.find(',') != std::string::npos) return false;
  auto digits = [](const std::string& s) {
    // Eighteen digits always fit an int64_t, so stoll cannot overflow.
    return !s.empty() && s.size() <= 18 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  std::string a = spec.substr(0, dash), b = spec.substr(dash + 1);
  if (!digits(a) || (!b.empty() && !digits(b))) return false;
  first = std::stoll(a);
  last = b.empty() ? -1 : std::stoll(b);
  return last < 0 || last >= first;
}

namespace {

// Compares whole path components, so "/d/files2/a" is not inside "/d/files", and neither is the
// folder itself. Both paths must be canonical, or links and ".." would mislead it.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f)
    if (f == file.end() || *f != *d) return false;
  return f != file.end();
}

class FilesModule final : public PeerModule {
 public:
  std::string name() const override { return "files"; }

  void Migrate(Database& db) override {
    db.Migrate("files", 1,
               "CREATE TABLE file_blob(path TEXT PRIMARY KEY, content BLOB NOT NULL);"
               "CREATE TABLE file_request(id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL,"
               " range_header TEXT NOT NULL, status INTEGER NOT NULL)");
  }

  void AddRoutes(ApiRouter&, PeerContext&) override {}

  void AddHttpRoutes(httplib::Server& server, PeerContext& ctx) override {
    if (!ctx.dataDir.empty()) {
      auto ide = ArchiveEntriesOfFolder(ctx.dataDir + "/ide/build");
      // Each start replaces the stored archive; with no files found, an earlier one stays.
      if (!ide.empty()) PutFile(ctx.db, "build.zip", BuildFolderArchive(ide));
    }
    // The route keeps a reference to ctx, so the context must outlive the server.
    server.Get(R"(/files/(.+))", [&ctx](const httplib::Request& req, httplib::Response& res) { Serve(ctx, req, res); });
  }

 private:
  // A stored file hides one of the same path on disk. Null means not found, and Serve turns it
  // into 404.
  static std::shared_ptr<std::string> Load(PeerContext& ctx, const std::string& path) {
    auto rows = ctx.db.Query("SELECT content FROM file_blob WHERE path = ?", {path});
    if (!rows.empty()) return std::make_shared<std::string>(Database::Text(rows[0]["content"]));
    if (ctx.dataDir.empty()) return nullptr;
    // A symbolic link is followed only while it stays inside the folder.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::canonical(ctx.dataDir + "/files", ec);
    if (ec) return nullptr;
    const std::filesystem::path file = std::filesystem::canonical(folder / path, ec);
    if (ec || !IsInside(file, folder) || !std::filesystem::is_regular_file(file, ec)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return std::make_shared<std::string>(bytes.str());
  }

  static void Serve(PeerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.matches[1];
    const std::string rangeHeader = req.get_header_value("Range");
    auto journal = [&](int status) {
      ctx.db.Query("INSERT INTO file_request(path, range_header, status) VALUES(?, ?, ?)",
                   {req.path, rangeHeader, static_cast<int64_t>(status)});
    };
    std::shared_ptr<std::string> content = IsSafeFilePath(path) ? Load(ctx, path) : nullptr;
    if (!content) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      journal(404);
      return;
    }
    // Faults are taken only once the file is found, so a 404 uses up no firing here. The separate
    // Take for "slow" lets it combine with a partial answer.
    std::optional<Fault> fault = ctx.faults ? ctx.faults->Take(req.path, {"partial", "ignore-range"}) : std::nullopt;
    std::optional<Fault> slow = ctx.faults ? ctx.faults->Take(req.path, {"slow"}) : std::nullopt;
    const int pauseMs = slow ? std::max(0, std::atoi(slow->arg.c_str())) : 0;
    const auto size = static_cast<int64_t>(content->size());
    if (fault && fault->kind == "ignore-range") {
      res.status = 200;
      // Capturing the shared pointer by value keeps the bytes alive after Serve returns.
      res.set_chunked_content_provider("application/octet-stream", [content](size_t, httplib::DataSink& sink) {
        sink.write(content->data(), content->size());
        sink.done();
        return true;
      });
      journal(200);
      return;
    }
    int64_t first = 0, last = -1;
    const bool ranged = !rangeHeader.empty() && ParseRange(rangeHeader, first, last);
    // For 10 bytes, "bytes=9-" gives the last byte and "bytes=10-" gives 416. An empty file
    // answers 416 to any valid range.
    if (ranged && first >= size) {
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      journal(416);
      return;
    }
    // The server cuts the range out of what the provider gives.
    const int64_t limit = fault ? std::max<int64_t>(0, std::atoll(fault->arg.c_str())) : -1;
    // The provider is called once per chunk, so the running total lives outside it.
    auto sent = std::make_shared<int64_t>(0);
    res.status = ranged ? 206 : 200;
    res.set_content_provider(content->size(), "application/octet-stream",
                             [content, limit, sent, pauseMs](size_t offset, size_t length, httplib::DataSink& sink) {
                               // The first chunk is not delayed: 40000 bytes go out as 16384,
                               // 16384 and 7232, with two pauses.
                               if (pauseMs > 0 && *sent > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
                               size_t take = std::min<size_t>(length, 16384);
                               if (limit >= 0) {
                                 if (*sent >= limit) return false;  // cut off: the connection closes
                                 // With a limit of 20000 the chunks are 16384 and 3616 bytes, and
                                 // the next call returns false.
                                 take = std::min<size_t>(take, static_cast<size_t>(limit - *sent));
                               }
                               sink.write(content->data() + offset, take);
                               *sent += static_cast<int64_t>(take);
                               return true;
                             });
    journal(res.status);
  }
};

}  // namespace

std::unique_ptr<PeerModule> MakeFilesModule() { return std::make_unique<FilesModule>(); }

}  // namespace peer
