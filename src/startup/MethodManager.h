#pragma once
// The script host: loads the script package of a method name and version into
// a fresh script domain, connects it to the client (the log redirection, the
// client's bindings, the delegate adapter tables) and offers the scripts a few
// services of its own (routines on the script-host component, leaving the
// package).
//
// A package runs only after it passed every check (PackageFiles::OpenDevice:
// size, signature, form) and its main chunk ran without error; only then are
// its name, version and domain kept, and the earlier domain closed. A failed
// load raises and leaves what was loaded before as it was.
//
// The domain's limits are settings: MIRVEX_SCRIPT_MEMORY_MB (256 by default)
// and MIRVEX_SCRIPT_INSTRUCTIONS (10,000,000 per call in by default).
// Main thread only.

#include <memory>
#include <string>

#include "engine/kits/script/ScriptDomain.h"
#include "engine/kits/script/ScriptRef.h"
#include "engine/scene/Routine.h"
#include "net/NetWorkManager.h"
#include "startup/MethodAdapters.h"

class MethodManager {
 public:
  explicit MethodManager(std::unique_ptr<IMethodAdapter> adapter = nullptr);
  ~MethodManager();

  // The registry's script host (null before its first Init).
  static MethodManager* Singleton();
  static engine::script::DomainLimits Limits();

  // Loads the package unless that name and version are loaded already.
  // Throws (PackageError, ScriptError, std::runtime_error) when it cannot.
  void Init(const std::string& methodName, const std::string& serverVersion);

  const std::shared_ptr<engine::script::ScriptDomain>& Domain() const { return mDomain; }
  const std::string& GetMethodName() const { return methodName; }
  const std::string& GetCodeVersion() const { return serverVersion; }
  // Null without a domain.
  NetWorkManager* GetNetWrokManager();
  IMethodAdapter& adapter() { return *mMethodAdapter; }

  // A script function or coroutine as a routine on the script-host component;
  // an empty handle without that component.
  engine::RoutineHandle DoRoutine(const engine::script::ScriptRef& routine, const std::string& name = {});
  // The method of that name of the package's application object, as a routine.
  engine::RoutineHandle DoRoutine(const std::string& methodName);
  void StopRoutine(const engine::RoutineHandle& handle);
  void StopRoutine(const std::string& name);

  // Forgets the loaded package: name and version empty, the domain closed.
  void Clear();
  void ClearDomain();
  // Clear, all tweens cancelled, the objects of the host-message dispatcher and
  // of the script-host component destroyed. Safe inside a script call: the
  // domain closes when that call has returned.
  void OnExitMethod();

  // Whether anything listens for a remote debugger (never: it is not built).
  bool debuggerListening() const { return false; }

 private:
  std::shared_ptr<engine::script::ScriptDomain> LoadHotFixAssembly(const std::string& name, const std::string& version);
  void InitializeInterpreter(engine::script::ScriptDomain& domain);
  void CLRRedirection(engine::script::ScriptDomain& domain);
  void CrossBindingAdaptorRegister(engine::script::ScriptDomain& domain);
  void OnHotFixLoaded();

  std::shared_ptr<engine::script::ScriptDomain> mDomain;
  std::string methodName;
  std::string serverVersion;
  std::unique_ptr<NetWorkManager> mNetWorkManager;
  std::unique_ptr<IMethodAdapter> mMethodAdapter;
};
