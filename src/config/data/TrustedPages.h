#pragma once
// Whether a web page is one of the client's own, so that it may learn who the
// user is (the login token) and give the app commands. Ours are:
//   - https pages on a configured host: the hosts of GameConfig's service
//     addresses, the video base and the share link, of GameConfigData's
//     pages, and the optional list "trustedhosts" of game.xml;
//   - pages on a loopback host only at the origin (scheme, host and port) of
//     a configured service address: the local test peer the client talks to,
//     not any other program listening on this machine;
//   - the local programming page: a file: address under the installed data
//     folder (also "file:///android_asset") or the archive folder.
// Hosts compare in lower case, without user name or port; a file: path is
// percent-decoded and normalised before its folder is checked, so ".." cannot
// leave the folder. Main thread (it reads the configuration).

#include <string>
#include <string_view>
#include <vector>

namespace Client {

class TrustedPages {
 public:
  static bool IsTrusted(std::string_view url);

  // The host of an http(s) address in lower case (brackets kept for IPv6);
  // "" for any other address.
  static std::string HostOf(std::string_view url);
  static bool IsLoopbackHost(std::string_view host);
  // "scheme://host:port" of an http(s) address in lower case, the port
  // spelled out (80, 443 by default); "" for any other address.
  static std::string OriginOf(std::string_view url);
  static bool IsHttps(std::string_view url);
  // The hosts of the configured addresses and of the game.xml list, lower case.
  static std::vector<std::string> ConfiguredHosts();
  // The origins of the configured addresses (not of the game.xml list).
  static std::vector<std::string> ConfiguredOrigins();
};

}  // namespace Client
