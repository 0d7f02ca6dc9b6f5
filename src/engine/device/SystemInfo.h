#pragma once
// Facts about the device. Read from the machine by default; every value can be
// overridden (tests, the host). Memory figures are in megabytes.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One network interface: its description and its hardware address as
// upper-case hexadecimal digits without separators ("" when it has none).
struct NetworkInterfaceInfo {
  std::string description;
  std::string hardwareAddress;
};

class SystemInfo {
 public:
  static std::string deviceModel();
  static void set_deviceModel(const std::string& v);
  static std::string deviceName();
  static void set_deviceName(const std::string& v);
  // "Linux 6.1.0 x86_64" style text.
  static std::string operatingSystem();
  static void set_operatingSystem(const std::string& v);
  // Stable per machine: 40 lower-case hexadecimal digits.
  static std::string deviceUniqueIdentifier();
  static void set_deviceUniqueIdentifier(const std::string& v);
  static int processorCount();
  static void set_processorCount(int n);
  static int systemMemorySize();
  static void set_systemMemorySize(int mb);
  static int availableMemorySize();
  static void set_availableMemorySize(int mb);

  // The machine's network interfaces in the system's order.
  static std::vector<NetworkInterfaceInfo> networkInterfaces();
  static void set_networkInterfaces(std::vector<NetworkInterfaceInfo> interfaces);

  static void Reset();
};

}  // namespace engine
