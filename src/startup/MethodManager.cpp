#include "startup/MethodManager.h"

#include <cstdlib>

#include "base/LogUtils.h"
#include "engine/anim/Tweens.h"
#include "engine/kits/script/EngineBindings.h"
#include "engine/kits/script/ScriptFunction.h"
#include "engine/kits/script/ScriptRoutine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "platform/ClientMessageDisPatcher.h"
#include "startup/LaunchVersion.h"
#include "startup/PackageFiles.h"
#include "startup/ScriptBindings.h"
#include "startup/ScriptHostApp.h"
#include "startup/SingleManager.h"

using engine::script::ScriptDomain;

MethodManager::MethodManager(std::unique_ptr<IMethodAdapter> adapter)
    : mNetWorkManager(std::make_unique<NetWorkManager>()), mMethodAdapter(std::move(adapter)) {
  // From here on mMethodAdapter is not null, which InitializeInterpreter and adapter() rely on
  // when they dereference it.
  if (!mMethodAdapter) mMethodAdapter = std::make_unique<DefaultMethodAdapter>();
}

MethodManager::~MethodManager() {
  if (mDomain) mDomain->Close();
}

MethodManager* MethodManager::Singleton() { return SingleManager::Singleton().GetMethodManager(); }

engine::script::DomainLimits MethodManager::Limits() {
  engine::script::DomainLimits limits;
  if (const char* mb = std::getenv("MIRVEX_SCRIPT_MEMORY_MB"); mb && *mb) {
    // Whole MiB, shifted to bytes below: 64 becomes 67108864. Text without a leading number parses
    // as 0 and, like 5000, leaves the default limit in place.
    const long v = std::strtol(mb, nullptr, 10);
    if (v > 0 && v <= 4096) limits.memoryBytes = static_cast<size_t>(v) << 20;
  }
  if (const char* n = std::getenv("MIRVEX_SCRIPT_INSTRUCTIONS"); n && *n) {
    const long long v = std::strtoll(n, nullptr, 10);
    if (v > 0) limits.instructions = v;
  }
  return limits;
}

void MethodManager::Init(const std::string& name, const std::string& version) {
  // A closed domain does not count as loaded, so the same name and version are then loaded again.
  if (!name.empty() && !version.empty() && name == methodName && version == serverVersion && mDomain &&
      mDomain->alive())
    return;
  // The package's checks and its main chunk run inside this call, while the members still describe
  // the earlier package; Domain() therefore returns the earlier domain until the new one has
  // finished loading.
  auto domain = LoadHotFixAssembly(name, version);
  // Only a package that loaded is recorded.
  if (mDomain) mDomain->Close();
  mDomain = std::move(domain);
  methodName = name;
  serverVersion = version;
  mNetWorkManager->Init(mDomain.get(), methodName);
  OnHotFixLoaded();
}

std::shared_ptr<ScriptDomain> MethodManager::LoadHotFixAssembly(const std::string& name, const std::string& version) {
  // Name and version become parts of the device path built below, so they are checked before a
  // path is made from them.
  if (!ScriptPackageFormat::IsSafeName(name)) throw ScriptPackageFormat::PackageError("bad method name \"" + name + "\"");
  if (!ScriptPackageFormat::IsSafeName(version))
    throw ScriptPackageFormat::PackageError("bad package version \"" + version + "\"");
  LaunchVersion* lv = LaunchVersion::Singleton();
  const std::string clientVersion = lv ? lv->GetClientVersion() : std::string();
  if (!ScriptPackageFormat::IsSafeSegment(clientVersion))
    throw ScriptPackageFormat::PackageError("bad client version \"" + clientVersion + "\"");
  const std::string path = PackageFiles::DevicePackage(clientVersion, name, version);
  ScriptPackageFormat::Package package = PackageFiles::OpenDevice(path, name, version);
  auto domain = ScriptDomain::Create(Limits());
  domain->SetModules(std::move(package.modules));
  // This has to precede RunMain, because the main chunk may use the bindings and delegate rows as
  // it runs.
  InitializeInterpreter(*domain);
  try {
    domain->RunMain(package.main);
  } catch (...) {
    // The domain is still local here, so it is closed at once and the error goes on to Init's
    // caller.
    domain->Close();
    throw;
  }
  return domain;
}

void MethodManager::InitializeInterpreter(ScriptDomain& domain) {
  CLRRedirection(domain);
  engine::script::OpenEngineBindings(domain);
  OpenClientBindings(domain);
  mMethodAdapter->DelegaterRegister(domain);
  CrossBindingAdaptorRegister(domain);
}

void MethodManager::CLRRedirection(ScriptDomain& domain) {
  // Script errors reach the launch log as exceptions, with the script's stack.
  domain.set_errorSink([](const std::string& message, const std::string& traceback) {
    LogUtils::Log_Exception_Redirection(message, traceback);
  });
}

void MethodManager::CrossBindingAdaptorRegister(ScriptDomain& domain) {
  // The cross bindings, in order: the script classes' base (HotFixAbsClass,
  // HotFixAbsClassAdapter) and the script routines are the domain's own; the
  // equality comparer, comparer and comparable adaptors (ScriptComparers.h)
  // wrap a script object when compiled code is handed one and keep no state
  // in the domain. The adapter's own registrations follow.
  mMethodAdapter->CrossBindingAdaptorRegister(domain);
}

void MethodManager::OnHotFixLoaded() {
  // No remote debugger is built in: nothing listens for one.
  LogUtils::Log("Appdomain Loaded!");
}

// The manager object lives as long as this host, but it is withheld once the domain is closed.
NetWorkManager* MethodManager::GetNetWrokManager() { return mDomain && mDomain->alive() ? mNetWorkManager.get() : nullptr; }

engine::RoutineHandle MethodManager::DoRoutine(const engine::script::ScriptRef& routine, const std::string& name) {
  ScriptHostApp* host = ScriptHostApp::Singleton();
  if (!host) {
    LogUtils::LogError("DoRoutine: there is no script host component");
    return {};
  }
  return engine::script::StartScriptRoutine(*host, routine, name);
}

// A missing host, application object or method gives an empty handle without a log entry, unlike
// the overload above.
engine::RoutineHandle MethodManager::DoRoutine(const std::string& routineName) {
  ScriptHostApp* host = ScriptHostApp::Singleton();
  if (!host || !host->hotFixClass) return {};
  auto* adaptor = dynamic_cast<HotFixAbsClassAdapter::Adaptor*>(host->hotFixClass.get());
  if (!adaptor) return {};
  engine::script::ScriptRef method = adaptor->instance().Method(routineName);
  if (!method.valid()) return {};
  // The method runs with the application object as its first argument.
  auto d = method.domain();
  engine::script::ScriptRef bound;
  // A Lua C function cannot capture C++ variables, so the method and its object are passed as
  // arguments of a small Lua call. That call packs them into a closure as upvalues 1 and 2, and
  // bound keeps a reference to it. Run later, the closure calls method(object).
  d->Invoke("bind " + routineName,
            [&](lua_State* L) {
              lua_pushcfunction(L, [](lua_State* L) {
                lua_pushcclosure(
                    L,
                    [](lua_State* L) {
                      lua_pushvalue(L, lua_upvalueindex(1));
                      lua_pushvalue(L, lua_upvalueindex(2));
                      lua_call(L, 1, 0);
                      return 0;
                    },
                    2);
                return 1;
              });
              method.Push(L);
              adaptor->instance().ref().Push(L);
              // The number of arguments pushed; their order, method then object, fixes the upvalue
              // numbers used above.
              return 2;
            },
            1, [&](lua_State* L, int) { bound = engine::script::ScriptRef::FromStack(L, -1); });
  return DoRoutine(bound, routineName);
}

void MethodManager::StopRoutine(const engine::RoutineHandle& handle) {
  if (ScriptHostApp* host = ScriptHostApp::Singleton()) host->StopRoutine(handle);
}

void MethodManager::StopRoutine(const std::string& name) {
  if (ScriptHostApp* host = ScriptHostApp::Singleton()) host->StopRoutine(name);
}

void MethodManager::Clear() {
  mNetWorkManager->Clear();
  methodName.clear();
  ClearDomain();
  serverVersion.clear();
}

void MethodManager::ClearDomain() {
  // Domain() exposes the shared pointer, so others may hold a share; Close ends the domain
  // regardless, while reset drops only this share.
  if (mDomain) mDomain->Close();
  mDomain.reset();
}

void MethodManager::OnExitMethod() {
  Clear();
  engine::Tweens::KillAll();
  if (ScriptHostApp* host = ScriptHostApp::Singleton()) engine::Destroy(host->sceneObject());
  if (ClientMessageDisPatcher* dispatcher = ClientMessageDisPatcher::Singleton())
    engine::Destroy(dispatcher->sceneObject());
}
