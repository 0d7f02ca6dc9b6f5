/*
 * Turns text specs into fault rules and hands out the first that fits, in the order added. The
 * rules and the record of fired faults share one mutex; Parse touches neither and needs no lock.
 */
#include "peer/Faults.h"

#include <algorithm>

namespace peer {

std::optional<Fault> Faults::Parse(const std::string& spec) {
  size_t eq = spec.find('=');
  if (eq == std::string::npos || eq == 0) return std::nullopt;
  Fault f;
  f.match = spec.substr(0, eq);
  std::string rest = spec.substr(eq + 1);
  // A trailing xN counts the firings.
  size_t x = rest.rfind('x');
  // "delay:1500x2" leaves "delay:1500" and sets times to 2. An x not followed by digits up to the
  // end stays in the argument, and six digits at most keep stoi in range.
  if (x != std::string::npos && x + 1 < rest.size() &&
      std::all_of(rest.begin() + static_cast<long>(x) + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      rest.size() - x - 1 <= 6) {
    f.times = std::stoi(rest.substr(x + 1));
    rest = rest.substr(0, x);
  }
  size_t colon = rest.find(':');
  f.kind = rest.substr(0, colon);
  if (colon != std::string::npos) f.arg = rest.substr(colon + 1);
  if (f.kind.empty()) return std::nullopt;
  return f;
}

void Faults::Add(Fault fault) {
  std::lock_guard lock(mutex_);
  rules_.push_back(std::move(fault));
}

bool Faults::AddSpec(const std::string& spec) {
  auto f = Parse(spec);
  if (!f) return false;
  Add(std::move(*f));
  return true;
}

void Faults::Clear() {
  std::lock_guard lock(mutex_);
  rules_.clear();
  fired_.clear();
}

std::optional<Fault> Faults::Take(const std::string& target, const std::vector<std::string>& kinds) {
  std::lock_guard lock(mutex_);
  for (auto it = rules_.begin(); it != rules_.end(); ++it) {
    if (target.rfind(it->match, 0) != 0) continue;
    if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), it->kind) == kinds.end()) continue;
    Fault f = *it;
    // A count of 1 removes the rule, while 0 is never counted down. The copy is made first because
    // erase invalidates the iterator, so it records the count before this firing.
    if (it->times > 0 && --it->times == 0) rules_.erase(it);
    fired_.push_back(f);
    return f;
  }
  return std::nullopt;
}

std::vector<Fault> Faults::fired() const {
  std::lock_guard lock(mutex_);
  return fired_;
}

int Faults::FiredCount(const std::string& kind) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(fired_.begin(), fired_.end(), [&](const Fault& f) { return f.kind == kind; }));
}

}  // namespace peer
