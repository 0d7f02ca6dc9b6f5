#pragma once
// The application's folders: the installed (read-only) data folder and the
// writable per-user data folder.
//
// Defaults: the data folder is the build's data/ directory (MIRVEX_DATA_DIR);
// the writable folder is $XDG_DATA_HOME/mirvex, else $HOME/.local/share/mirvex.
// Both can be replaced from the command line (--data DIR, --persist DIR) or by
// code; tests point the writable folder at a fresh temporary directory.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Folders {
 public:
  // The installed data folder, without a trailing '/'.
  static std::string dataPath();
  static void set_dataPath(const std::string& path);

  // The writable data folder, without a trailing '/'. Created on first read.
  static std::string persistentDataPath();
  static void set_persistentDataPath(const std::string& path);
  // A writable folder made only if it is read: `make` runs once, on the first
  // read, and gives the folder's path (a host that keeps nothing makes none
  // unless something asks for it). Setting a path or Reset drops it.
  static void set_persistentDataPathMaker(std::function<std::string()> make);

  // persistentDataPath + "/cache": files that may be thrown away.
  static std::string temporaryCachePath();

  // Reads "--data DIR" and "--persist DIR" (also "--data=DIR"); other
  // arguments are left alone. Returns the arguments it did not use.
  static std::vector<std::string> ApplyCommandLine(const std::vector<std::string>& args);

  // Makes a new, empty, owner-only directory under the system temp folder.
  static std::filesystem::path MakeTempDirectory(const std::string& prefix = "mirvex");

  // Back to the defaults (data/ of the build, the XDG folder).
  static void Reset();

  static std::string DefaultDataPath();
  static std::string DefaultPersistentDataPath();
};

}  // namespace engine
