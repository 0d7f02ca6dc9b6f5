// What clients send in for keeping: the download log ("/logger-api/collect/fe",
// the line in the query key "message"), the dot-log upload
// ("/data/data/dot-log", its form fields or body; a JSON body's "code" is
// recomputed as MD5(data + timestamp + the signing constant, setting
// "dotlog.signKey") and whether it matched is kept) and multi-part uploads
// ("/upload": every part with its name, file name and size, and the request's
// Authorization header). All are kept in tables for assertions.

#include <httplib.h>

#include "peer/Md5Hex.h"
#include "peer/Module.h"

namespace peer {

// The signing constant of the sample game.xml.
inline constexpr const char* kDotLogSignKey = "6d1f3a9c0b7e42d58a1c9e3f70b2d4a6";

namespace {

// 1 when a JSON body's code is the digest of its data and timestamp, 0 when not, -1 without one.
int64_t DotLogCodeValid(const std::string& body, const std::string& signKey) {
  Json j = Json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("code") || !j["code"].is_string()) return -1;
  auto text = [&](const char* key) { return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : ""; };
  return Md5Hex(text("data") + text("timestamp") + signKey) == text("code") ? 1 : 0;
}

class CollectorModule final : public PeerModule {
 public:
  std::string name() const override { return "collector"; }

  void Migrate(Database& db) override {
    db.Migrate("collector", 1,
               "CREATE TABLE collected(id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL, line TEXT NOT NULL);"
               "CREATE TABLE upload_part(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
               " file_name TEXT NOT NULL, content BLOB NOT NULL, authorization TEXT NOT NULL)");
    db.Migrate("collector", 2,
               "ALTER TABLE collected ADD COLUMN code_valid INTEGER NOT NULL DEFAULT -1;"
               "ALTER TABLE collected ADD COLUMN query TEXT NOT NULL DEFAULT ''");
  }

  void AddRoutes(ApiRouter&, PeerContext&) override {}

  void AddHttpRoutes(httplib::Server& server, PeerContext& ctx) override {
    auto collect = [&ctx](const std::string& path, const std::string& line) {
      ctx.db.Query("INSERT INTO collected(path, line) VALUES(?, ?)", {path, line});
    };
    auto fe = [collect](const httplib::Request& req, httplib::Response& res) {
      if (!req.has_param("message")) {
        res.status = 400;
        res.set_content("message missing", "text/plain");
        return;
      }
      collect(req.path, req.get_param_value("message"));
      res.set_content("ok", "text/plain");
    };
    server.Get("/logger-api/collect/fe", fe);
    server.Post("/logger-api/collect/fe", fe);

    server.Post("/data/data/dot-log", [collect, &ctx](const httplib::Request& req, httplib::Response& res) {
      if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        for (auto& [k, v] : ParseForm(req.body)) collect(req.path, k + "=" + v);
      } else {
        const std::string key = ctx.db.Setting("dotlog.signKey", kDotLogSignKey);
        const std::string token = req.has_param("token") ? "token=" + req.get_param_value("token") : "";
        ctx.db.Query("INSERT INTO collected(path, line, code_valid, query) VALUES(?, ?, ?, ?)",
                     {req.path, req.body, DotLogCodeValid(req.body, key), token});
      }
      res.set_content(Answer().dump(), "application/json");
    });

    server.Post("/upload", [&ctx](const httplib::Request& req, httplib::Response& res) {
      if (!req.is_multipart_form_data()) {
        res.status = 415;
        return;
      }
      Database::Transaction t(ctx.db);
      const std::string auth = req.get_header_value("Authorization");
      for (auto& [name, file] : req.files)
        ctx.db.Query("INSERT INTO upload_part(name, file_name, content, authorization) VALUES(?, ?, ?, ?)",
                     {name, file.filename, file.content, auth});
      t.Commit();
      Json keys = Json::object();
      keys["parts"] = req.files.size();
      res.set_content(Answer(keys).dump(), "application/json");
    });
  }
};

}  // namespace

std::unique_ptr<PeerModule> MakeCollectorModule() { return std::make_unique<CollectorModule>(); }

}  // namespace peer
