/*
 * Answers questions about the machine out of one process-wide record of optional values guarded by
 * a mutex. A getter goes through Get, which reads the machine on the first call and keeps the
 * result; a setter goes through Set and writes the same slot, so an override simply takes the
 * place of a cached reading. Available memory is the exception: its slot holds only an override,
 * and without one the figure is read afresh. Reset empties the slots, after which the getters read
 * the machine again.
 */
#include "engine/device/SystemInfo.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace engine {

namespace {

// An empty optional means neither read nor overridden yet; a stored 0 or empty list counts as an
// answer and is not computed again.
struct InfoState {
  std::mutex mutex;
  std::optional<std::string> model, name, os, uid;
  std::optional<int> cpus, memory, available;
  std::optional<std::vector<NetworkInterfaceInfo>> interfaces;
};

// Built on first use, so a getter also works while other static objects are still being
// constructed.
InfoState& state() {
  static InfoState s;
  return s;
}

// The zeroed struct leaves empty texts if uname fails, so callers can build strings from it
// without a check.
utsname Uname() {
  utsname u{};
  uname(&u);
  return u;
}

// Takes the first word of the first readable file. The fallback depends on the host name, so there
// the identifier changes when the machine is renamed.
std::string MachineId() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    std::string id;
    if (in >> id && !id.empty()) return id;
  }
  utsname u = Uname();
  return std::string(u.nodename) + u.machine;
}

// Five rounds of 64-bit FNV-1a with different seeds: 40 hex digits.
std::string StableHex40(const std::string& text) {
  std::string out;
  for (uint64_t round = 0; round < 5; ++round) {
    // Round 0 keeps the plain seed; the later rounds differ only in it. Changing a seed or the
    // prefix below changes the identifier of every machine.
    uint64_t h = 1469598103934665603ull ^ (round * 0x9E3779B97F4A7C15ull);
    for (unsigned char c : "mirvex-device:" + text) {
      h ^= c;
      h *= 1099511628211ull;
    }
    char buf[9];
    // Folds the upper half into the lower and keeps 32 bits: 8 digits a round, 40 in all, with the
    // ninth byte for the terminator.
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(h ^ (h >> 32)));
    out += buf;
  }
  return out;
}

// With 4096-byte pages, 262144 pages give 1024. Failed sysconf calls return -1 and end as 0; the
// widening keeps the product from overflowing where long has 32 bits.
int PagesToMb(long pages) {
  long size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<int>((static_cast<long long>(pages) * size) / (1024 * 1024));
}

// The computation runs with the lock held, so it must not call another SystemInfo getter or
// setter: the mutex is not recursive. The result is a copy.
template <class T, class F>
T Get(std::optional<T> InfoState::*member, F compute) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (!(s.*member)) s.*member = compute();
  return *(s.*member);
}

template <class T>
void Set(std::optional<T> InfoState::*member, T v) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.*member = std::move(v);
}

// The interfaces by index, each with the address the kernel shows for it.
std::vector<NetworkInterfaceInfo> ReadInterfaces() {
  std::vector<NetworkInterfaceInfo> out;
  struct if_nameindex* names = if_nameindex();
  if (!names) return out;
  // The array ends with an entry of index 0 and a null name.
  for (struct if_nameindex* n = names; n->if_index != 0 && n->if_name; ++n) {
    NetworkInterfaceInfo info;
    info.description = n->if_name;
    std::ifstream in(std::string("/sys/class/net/") + n->if_name + "/address");
    std::string text;
    if (in >> text)
      for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) info.hardwareAddress += static_cast<char>(std::toupper(c));
    // "00:00:00:00:00:00", as loopback shows, becomes "", and an unreadable address stays "".
    if (info.hardwareAddress.find_first_not_of('0') == std::string::npos) info.hardwareAddress.clear();
    out.push_back(std::move(info));
  }
  if_freenameindex(names);
  return out;
}

}  // namespace

std::string SystemInfo::deviceModel() {
  return Get(&InfoState::model, [] { return std::string("PC ") + Uname().machine; });
}
void SystemInfo::set_deviceModel(const std::string& v) { Set(&InfoState::model, v); }
std::string SystemInfo::deviceName() {
  return Get(&InfoState::name, [] { return std::string(Uname().nodename); });
}
void SystemInfo::set_deviceName(const std::string& v) { Set(&InfoState::name, v); }
std::string SystemInfo::operatingSystem() {
  return Get(&InfoState::os, [] {
    utsname u = Uname();
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
  });
}
void SystemInfo::set_operatingSystem(const std::string& v) { Set(&InfoState::os, v); }
std::string SystemInfo::deviceUniqueIdentifier() {
  return Get(&InfoState::uid, [] { return StableHex40(MachineId()); });
}
void SystemInfo::set_deviceUniqueIdentifier(const std::string& v) { Set(&InfoState::uid, v); }
int SystemInfo::processorCount() {
  return Get(&InfoState::cpus, [] {
    // The library returns 0 when it cannot tell; callers get at least 1.
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
  });
}
void SystemInfo::set_processorCount(int n) { Set(&InfoState::cpus, n); }
int SystemInfo::systemMemorySize() {
  return Get(&InfoState::memory, [] { return PagesToMb(sysconf(_SC_PHYS_PAGES)); });
}
void SystemInfo::set_systemMemorySize(int mb) { Set(&InfoState::memory, mb); }
int SystemInfo::availableMemorySize() {
  // Not cached: the figure changes while the app runs.
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.available) return *s.available;
  return PagesToMb(sysconf(_SC_AVPHYS_PAGES));
}
void SystemInfo::set_availableMemorySize(int mb) { Set(&InfoState::available, mb); }

std::vector<NetworkInterfaceInfo> SystemInfo::networkInterfaces() {
  return Get(&InfoState::interfaces, [] { return ReadInterfaces(); });
}
void SystemInfo::set_networkInterfaces(std::vector<NetworkInterfaceInfo> interfaces) {
  Set(&InfoState::interfaces, std::move(interfaces));
}

void SystemInfo::Reset() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.interfaces.reset();
  s.model.reset();
  s.name.reset();
  s.os.reset();
  s.uid.reset();
  s.cpus.reset();
  s.memory.reset();
  s.available.reset();
}

}  // namespace engine
