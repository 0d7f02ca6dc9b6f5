#pragma once
// The launch layer's version record: the client version of the running method
// name, the package version of the loaded script package and a resource
// version the package may set.

#include <string>

class LaunchVersion {
 public:
  // The registry's record (null before its first Init).
  static LaunchVersion* Singleton();

  std::string GetClientVersion() const;
  std::string GetCodeVersion() const;
  const std::string& GetResourceVersion() const { return mResourceVersion; }
  void SetResourceVersion(const std::string& value) { mResourceVersion = value; }
  // "v" + client version + "." + package version [+ "." + resource version].
  std::string GetViewVersion() const;

 private:
  std::string mResourceVersion;
};
