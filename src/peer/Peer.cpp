#include "peer/Peer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "BuildPaths.h"

namespace peer {

namespace {

const char* const kApiPrefixes[] = {"/api/", "/api3/", "/pay/"};

bool IsApiPath(const std::string& path) {
  for (const char* prefix : kApiPrefixes)
    if (path.rfind(prefix, 0) == 0) return true;
  return false;
}

void SendJson(httplib::Response& res, const Json& body) {
  res.set_content(body.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace), "application/json");
}

}  // namespace

Peer::Peer(PeerOptions options) : options_(std::move(options)) {}

Peer::~Peer() { Stop(); }

void Peer::Start() {
  if (running()) return;
  db_ = std::make_unique<Database>(options_.dbPath);
  sessions_ = std::make_unique<Sessions>(*db_);
  Sessions::Migrate(*db_);
  context_ = std::unique_ptr<PeerContext>(new PeerContext{*db_, *sessions_, "", options_.clientVersion, options_.dataDir});
  context_->faults = &faults_;
  journal_.set_capacity(options_.journalCapacity);
  modules_ = MakeModules();
  for (auto& m : modules_) m->Migrate(*db_);
  Seed();
  for (const std::string& spec : options_.faults)
    if (!faults_.AddSpec(spec)) throw std::runtime_error("bad fault spec: " + spec);

  const bool tls = !options_.tlsCert.empty() && !options_.tlsKey.empty();
  if (tls) {
    auto ssl = std::make_unique<httplib::SSLServer>(options_.tlsCert.c_str(), options_.tlsKey.c_str());
    if (!ssl->is_valid()) throw std::runtime_error("cannot use the TLS certificate " + options_.tlsCert);
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  PublishMethods();
  InstallRoutes();
  // Many clients at once (a class, a load run): more worker threads than the
  // library's default, and a listen backlog longer than its 5.
  const int threads = std::max(1, options_.httpThreads);
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  int listening = -1;
  server_->set_socket_options([&listening](socket_t sock) {
    httplib::default_socket_options(sock);
    listening = sock;
  });
  httpPort_ = options_.port > 0 ? (server_->bind_to_port(options_.host, options_.port) ? options_.port : -1)
                                : server_->bind_to_any_port(options_.host);
  if (httpPort_ <= 0) throw std::runtime_error("cannot bind " + options_.host + ":" + std::to_string(options_.port));
  if (listening >= 0) ::listen(listening, kListenBacklog);  // a second listen only lengthens the queue
  server_->set_socket_options(httplib::default_socket_options);
  context_->root = std::string(tls ? "https://" : "http://") + options_.host + ":" + std::to_string(httpPort_);
  socket_ = std::make_unique<SocketServer>(*sessions_, faults_, options_.journalCapacity);
  socketPort_ = socket_->Start(options_.host, options_.socketPort);
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Peer::Stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
  server_.reset();
  socket_->Stop();
}

void Peer::PublishMethods() {
  if (!options_.dataDir.empty()) {
    std::ifstream key(options_.dataDir + "/keys/script_sign_dev.pem");
    if (key) {
      std::stringstream text;
      text << key.rdbuf();
      cdn_.set_signingKey(text.str());
    }
  }
  const std::string dir = options_.methodDir.empty() ? std::string(MIRVEX_SOURCE_DIR "/method") : options_.methodDir;
  if (dir == "-" || cdn_.signingKey().empty()) return;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (!it->is_directory()) continue;
    const std::string method = it->path().filename().string();
    cdn_.Publish(PackageBuilder::FromFolder(it->path().string(), method, "1"), options_.methodClientVersion);
  }
}

namespace {

// A seed file of the data folder as a JSON object; an empty object when the
// folder or the file is missing.
Json ReadSeedFile(const std::string& dataDir, const char* name) {
  if (dataDir.empty()) return Json::object();
  std::ifstream in(dataDir + "/" + name);
  if (!in) return Json::object();
  std::stringstream text;
  text << in.rdbuf();
  Json seed = Json::parse(text.str(), nullptr, false);
  if (seed.is_discarded() || !seed.is_object()) throw std::runtime_error(std::string(name) + " is not a JSON object");
  return seed;
}

// Shipped beside seed.json, each in the modules' seed format: the online
// class courses with their homework.
const char* const kMoreSeeds[] = {"classhomework.json"};
// The sample works, for the client's own peers (PeerOptions::sampleWorks).
const char* const kSampleWorks[] = {"community.json", "ownworks.json"};

}  // namespace

void Peer::Seed() {
  if (!db_->IsEmpty()) return;
  const Json seed = ReadSeedFile(options_.dataDir, "seed.json");
  std::vector<Json> more;
  for (const char* name : kMoreSeeds) more.push_back(ReadSeedFile(options_.dataDir, name));
  if (options_.sampleWorks)
    for (const char* name : kSampleWorks) more.push_back(ReadSeedFile(options_.dataDir, name));
  Database::Transaction t(*db_);
  if (seed.contains("settings") && seed["settings"].is_object())
    for (auto it = seed["settings"].begin(); it != seed["settings"].end(); ++it)
      db_->SetSetting(it.key(), it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
  for (auto& m : modules_) m->SeedFromData(*db_, seed, options_.dataDir);
  for (const Json& s : more)
    for (auto& m : modules_) m->Seed(*db_, s);
  db_->SetSetting("seeded", "1");
  t.Commit();
}

void Peer::InstallRoutes() {
  httplib::Server& s = *server_;
  s.set_payload_max_length(kMaxBodyBytes);
  s.set_keep_alive_max_count(100);

  // Faults that stand in for the answer, before any route runs.
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // Outside the API, which reads its bodies itself, the HTTP library would
    // take a chunked body of any size: such a body is refused before it is read.
    if (req.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos && !IsApiPath(req.path)) {
      res.status = 411;
      res.set_header("Connection", "close");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (auto delay = faults_.Take(req.path, {"delay"}))
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay->arg.c_str())));
    auto f = faults_.Take(req.path, {"drop", "body", "huge", "redirect"});
    if (!f) return httplib::Server::HandlerResponse::Unhandled;
    if (f->kind == "drop") {
      // The headers go out, then the connection closes: the client gets no usable answer.
      res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink&) { return false; });
    } else if (f->kind == "redirect") {
      res.set_redirect(f->arg, 302);
    } else if (f->kind == "body") {
      res.set_content(f->arg, "application/json");
    } else {
      res.set_content(std::string(static_cast<size_t>(std::max(0L, std::atol(f->arg.c_str()))), 'x'), "text/plain");
    }
    return httplib::Server::HandlerResponse::Handled;
  });
  s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (auto f = faults_.Take(req.path, {"status"})) res.status = std::atoi(f->arg.c_str());
  });

  cdn_.Install(s, faults_);
  for (auto& m : modules_) m->AddRoutes(router_, *context_);
  for (auto& m : modules_) m->AddHttpRoutes(s, *context_);

  // The body is read here, not by the HTTP library: however it is sent
  // (Content-Length or chunked) it is held to kMaxBodyBytes, and a form
  // body is not held to the library's own smaller limit for forms.
  auto api = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
    if (req.is_multipart_form_data()) {  // no content type of the API: refused unread
      res.status = 415;
      res.set_header("Connection", "close");
      return;
    }
    std::string body;
    bool tooLong = false;
    const bool whole = read([&](const char* data, size_t length) {
      if (body.size() + length > kMaxBodyBytes) {
        tooLong = true;
        return false;
      }
      body.append(data, length);
      return true;
    });
    if (tooLong || (!whole && res.status == 413)) {
      res.status = 413;
      res.set_header("Connection", "close");
      return;
    }
    if (!whole) {
      res.status = 400;
      res.set_header("Connection", "close");
      return;
    }
    ServeApi(req, res, std::move(body));
  };
  auto apiWithoutBody = [this](const httplib::Request& req, httplib::Response& res) { ServeApi(req, res, req.body); };
  auto notAllowed = [](const httplib::Request&, httplib::Response& res) { res.status = 405; };
  for (const char* prefix : kApiPrefixes) {
    std::string pattern = std::string(prefix) + ".*";
    s.Post(pattern, api);
    s.Post(pattern, apiWithoutBody);
    s.Get(pattern, notAllowed);
    s.Put(pattern, notAllowed);
    s.Delete(pattern, notAllowed);
    s.Patch(pattern, notAllowed);
  }
}

void Peer::ServeApi(const httplib::Request& req, httplib::Response& res, std::string body) {
  ApiRequest r;
  r.path = req.path;
  r.body = std::move(body);
  for (auto& [k, v] : req.headers) r.headers.emplace_back(k, v);
  r.remoteAddress = req.remote_addr;
  try {
    if (!ReadApiBody(req.get_header_value("Content-Type"), r)) {
      res.status = 415;
      return;
    }
    journal_.Add(r);
    ApiRouter::Handler handler = router_.Find(req.path);
    if (!handler) {
      res.status = 404;
      return;
    }
    Json answer;
    if (router_.Unlocked(req.path)) {
      answer = handler(r);
    } else {
      Database::Transaction t(*db_);
      answer = handler(r);
      t.Commit();
    }
    SendJson(res, answer);
  } catch (const ApiError& e) {
    Json refused = Json::object();
    refused["code"] = e.code();
    refused["msg"] = e.what();
    SendJson(res, refused);
  } catch (const std::exception& e) {
    // A fault of the peer itself: never a crash, and never a 500 the tests did not ask for.
    Json failed = Json::object();
    failed["code"] = 50000;
    failed["msg"] = std::string("peer error: ") + e.what();
    SendJson(res, failed);
  }
}

}  // namespace peer
