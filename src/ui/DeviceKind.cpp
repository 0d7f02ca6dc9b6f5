/*
 * Keeps the installed probe in a function-local static, built on first use, and calls it anew for
 * each query.
 */
#include "ui/DeviceKind.h"

#include <utility>

namespace Client {

namespace {
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}
}  // namespace

bool DeviceKind::IsPad() { return Probe() && Probe()(); }

void DeviceKind::Install(std::function<bool()> isPad) { Probe() = std::move(isPad); }

}  // namespace Client
