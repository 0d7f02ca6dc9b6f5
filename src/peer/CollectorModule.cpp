// What clients send in for keeping: the download log ("/logger-api/collect/fe",
// the line in the query key "message"), the dot-log upload
// ("/data/data/dot-log", its form fields or body) and multi-part uploads
// ("/upload": every part with its name, file name and size, and the request's
// Authorization header). All are kept in tables for assertions.

#include <httplib.h>

#include "peer/Module.h"

namespace peer {

namespace {

class CollectorModule final : public PeerModule {
 public:
  std::string name() const override { return "collector"; }

  void Migrate(Database& db) override {
    db.Migrate("collector", 1,
               "CREATE TABLE collected(id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL, line TEXT NOT NULL);"
               "CREATE TABLE upload_part(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
               " file_name TEXT NOT NULL, content BLOB NOT NULL, authorization TEXT NOT NULL)");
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

    server.Post("/data/data/dot-log", [collect](const httplib::Request& req, httplib::Response& res) {
      if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        for (auto& [k, v] : ParseForm(req.body)) collect(req.path, k + "=" + v);
      } else {
        collect(req.path, req.body);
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
