/*
 * Resolves the data, persistent and cache folders, each worked out when first asked for and then
 * remembered until set again or reset. A path set by code or by the command line wins over the
 * environment, which wins over the built-in fallback. The remembered values sit in one
 * mutex-guarded state, so ApplyCommandLine has to run before anything that keeps a returned path.
 */
#include "engine/device/Folders.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <stdlib.h>
#include <sys/stat.h>
#include "BuildPaths.h"

namespace engine {

namespace {

struct FolderState {
  std::mutex mutex;
  std::optional<std::string> data;
  std::optional<std::string> persist;
  std::function<std::string()> makePersist;
};

FolderState& state() {
  static FolderState s;
  return s;
}

// Keeps at least one character, so "/" stays "/" while "data//" becomes "data"; an empty path
// stays empty.
std::string StripTrailingSlash(std::string p) {
  while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  return p;
}

}  // namespace

std::string Folders::DefaultDataPath() {
  if (const char* env = std::getenv("MIRVEX_DATA_DIR"); env && *env) return StripTrailingSlash(env);
#ifdef MIRVEX_DATA_DIR
  return StripTrailingSlash(MIRVEX_DATA_DIR);
#else
  return "data";
#endif
}

std::string Folders::DefaultPersistentDataPath() {
  // A relative or empty XDG_DATA_HOME is passed over in favour of HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
    return StripTrailingSlash(std::string(xdg) + "/mirvex");
  if (const char* home = std::getenv("HOME"); home && *home)
    return StripTrailingSlash(std::string(home) + "/.local/share/mirvex");
  return (std::filesystem::temp_directory_path() / "mirvex-data").string();
}

std::string Folders::dataPath() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.data) s.data = DefaultDataPath();
  return *s.data;
}

void Folders::set_dataPath(const std::string& path) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.data = StripTrailingSlash(path);
}

std::string Folders::persistentDataPath() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // The maker is taken out before it is called, so it runs at most once, even if it throws. It
  // runs with the mutex held and must not call back into the path getters or setters, which would
  // lock it again.
  if (!s.persist && s.makePersist) s.persist = StripTrailingSlash(std::exchange(s.makePersist, nullptr)());
  if (!s.persist) s.persist = DefaultPersistentDataPath();
  std::error_code ec;
  // Repeated on every call, so a folder deleted meanwhile comes back; a failure is ignored and the
  // path is still returned.
  std::filesystem::create_directories(*s.persist, ec);
  return *s.persist;
}

void Folders::set_persistentDataPath(const std::string& path) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.persist = StripTrailingSlash(path);
  s.makePersist = nullptr;
}

void Folders::set_persistentDataPathMaker(std::function<std::string()> make) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.persist.reset();
  s.makePersist = std::move(make);
}

std::string Folders::temporaryCachePath() {
  // No lock is held here, because persistentDataPath takes the mutex itself.
  std::string p = persistentDataPath() + "/cache";
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

std::vector<std::string> Folders::ApplyCommandLine(const std::vector<std::string>& args) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Accepts "--data x", where ++i also consumes the value, and "--data=x". A flag that comes
    // last without a value is left in the rest.
    auto take = [&](const std::string& flag, void (*setter)(const std::string&)) {
      if (a == flag && i + 1 < args.size()) {
        setter(args[++i]);
        return true;
      }
      if (a.rfind(flag + "=", 0) == 0) {
        setter(a.substr(flag.size() + 1));
        return true;
      }
      return false;
    };
    if (take("--data", &Folders::set_dataPath)) continue;
    if (take("--persist", &Folders::set_persistentDataPath)) continue;
    rest.push_back(a);
  }
  return rest;
}

std::filesystem::path Folders::MakeTempDirectory(const std::string& prefix) {
  std::string templ = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot create a temporary directory under " + templ);
  return templ;  // mkdtemp makes it 0700
}

void Folders::Reset() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.data.reset();
  s.persist.reset();
  s.makePersist = nullptr;
}

}  // namespace engine
