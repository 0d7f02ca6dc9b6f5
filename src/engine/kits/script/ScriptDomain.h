#pragma once
// One script domain: a sandboxed Lua 5.4 state that runs the modules of one
// script package.
//
// The sandbox: text chunks only (never bytecode), the libraries string, table,
// math, utf8 and coroutine, os.time / os.clock / os.date, and the base library
// without dofile, loadfile, load and collectgarbage; `require` finds only the
// package's own modules. There is no io, no package library, no debug library.
// Two limits guard the client: the memory the state may hold (an allocator cap)
// and the instructions one call in may run (a count hook).
//
// Every call into the domain goes through Invoke, which is protected: an error,
// a spent budget or a refused allocation is reported to the error sink with the
// script's traceback and the call reports failure; nothing of it escapes into
// the caller. A domain closed while one of its own calls runs (a script that
// leaves its package) stops answering at once and frees its state when the
// outermost call has returned.
//
// Script classes are tables registered by full name with `class(name[, base])`;
// every class derives from HotFixAbsClass unless it names another base.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

struct lua_State;
struct lua_Debug;

namespace engine::script {

class DelegateManager;

struct DomainLimits {
  size_t memoryBytes = size_t{256} << 20;
  int64_t instructions = 10'000'000;
};

// An error raised towards a script, or a refused step of loading a package.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptDomain : public std::enable_shared_from_this<ScriptDomain> {
 public:
  using ErrorSink = std::function<void(const std::string& message, const std::string& traceback)>;
  // Pushes the function and its arguments; gives the number of arguments.
  using PushFn = std::function<int(lua_State*)>;
  // Reads the results (at the top of the stack) before they are dropped.
  using ReadFn = std::function<void(lua_State*, int nresults)>;

  static std::shared_ptr<ScriptDomain> Create(DomainLimits limits = {});
  ~ScriptDomain();
  ScriptDomain(const ScriptDomain&) = delete;
  ScriptDomain& operator=(const ScriptDomain&) = delete;

  // False once Close has been called.
  bool alive() const { return L_ != nullptr && !closing_; }
  lua_State* state() const { return alive() ? L_ : nullptr; }
  const DomainLimits& limits() const { return limits_; }
  size_t memoryUsed() const { return used_; }
  int callDepth() const { return depth_; }

  // The package's modules by name (source texts). `require(name)` runs one once.
  void SetModules(std::map<std::string, std::string> modules);
  bool HasModule(const std::string& name) const { return modules_.count(name) != 0; }
  // Runs a module as the package's main chunk; throws ScriptError with the
  // script's message when it cannot be loaded or raises.
  void RunMain(const std::string& name);
  // Runs one text chunk (tests, tools); false when it fails (reported).
  bool RunText(const std::string& source, const std::string& chunkName = "=chunk");

  // One protected call in. False (and reported) on any failure; false at once,
  // without a report, when the domain is closed.
  bool Invoke(const std::string& what, const PushFn& push, int nresults = 0, const ReadFn& read = {});

  // Reports an error through the sink (the default sink writes the engine log).
  void Report(const std::string& message, const std::string& traceback);
  void set_errorSink(ErrorSink sink) { sink_ = std::move(sink); }

  // Classes registered by `class(...)`.
  bool HasClass(const std::string& fullName);
  // Pushes the class table, or nil. Needs a live state.
  void PushClass(const std::string& fullName);
  // Pushes HotFixAbsClass, the base of script classes.
  void PushBaseClass();

  // One step of a script coroutine (a thread of this state) with the call
  // budget: done when it returned or failed (failures are reported); else the
  // seconds it asked to wait (0: the next frame).
  struct Step {
    bool done = true;
    double waitSeconds = 0;
  };
  Step Resume(lua_State* thread, int nargs);

  // Stops the domain; its state is freed now, or after the running call.
  void Close();

  DelegateManager& delegates() { return *delegates_; }

  // The domain a state belongs to (any of its threads).
  static ScriptDomain* From(lua_State* L);

  // Binds a table of C functions as a global table (made when missing).
  void BindTable(const char* name, const std::map<std::string, int (*)(lua_State*)>& functions);

 private:
  explicit ScriptDomain(DomainLimits limits);
  void OpenSandbox();
  void FreeState();
  // Starts the budget for an outermost call.
  void BeginCall();
  void EndCall();
  static void* Alloc(void* ud, void* ptr, size_t osize, size_t nsize);
  static void CountHook(lua_State* L, lua_Debug* ar);
  static int Require(lua_State* L);
  static int DefineClass(lua_State* L);
  static int Print(lua_State* L);


  DomainLimits limits_;
  lua_State* L_ = nullptr;
  size_t used_ = 0;
  int64_t budget_ = 0;
  bool spent_ = false;
  int depth_ = 0;
  bool closing_ = false;
  std::map<std::string, std::string> modules_;
  ErrorSink sink_;
  std::unique_ptr<DelegateManager> delegates_;
};

}  // namespace engine::script
