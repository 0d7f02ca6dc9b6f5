/*
 * Keeps one engine per process behind a holder and drives it frame by frame. RunFrame steps the
 * clock, runs the calls posted by threads, then walks the stages, behaviour hooks, routines and
 * timed calls in a fixed order, and ends with the deferred destroys. Hooks may add, switch off or
 * destroy things while a list is being walked, so the loops go by index, removals only mark or
 * null an entry, and a sweep follows once no pass is running. Destruction holds Ref handles and
 * checks them again after hooks have run, since a hook may have destroyed the same object.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "engine/scene/EngineState.h"
#include "engine/scene/Log.h"
#include "engine/scene/OutsideWork.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace detail {
void SetMainThread();
}

namespace {
// Marks an object as inside its immediate destruction for as long as this lives;
// false when it already was (a hook asked for the same destruction again).
class DestroyingMark {
 public:
  // The list holds what is being destroyed further up the call stack. A nested mark for the same
  // object finds it there, stays not fresh, and so leaves the entry for the outer mark to remove.
  DestroyingMark(std::vector<const Object*>& list, const Object& o) : list_(list), o_(&o) {
    fresh_ = std::find(list.begin(), list.end(), o_) == list.end();
    if (fresh_) list.push_back(o_);
  }
  ~DestroyingMark() {
    if (fresh_) std::erase(list_, o_);
  }
  DestroyingMark(const DestroyingMark&) = delete;
  DestroyingMark& operator=(const DestroyingMark&) = delete;
  bool fresh() const { return fresh_; }

 private:
  std::vector<const Object*>& list_;
  const Object* o_;
  bool fresh_ = false;
};

// The holder outlives every other static: singletons destroyed at process exit
// may still ask for the engine. An engine not shut down is reclaimed by the OS.
std::unique_ptr<Engine>& Current() {
  static std::unique_ptr<Engine>& engine = *std::make_unique<std::unique_ptr<Engine>>().release();
  return engine;
}
// Guards the holder against other threads' PostToCurrent while it is set or cleared.
std::mutex& CurrentMutex() {
  static std::mutex& m = *std::make_unique<std::mutex>().release();
  return m;
}
// What the holder holds, for Get's quick path (no guard of a function-local
// static on every call); set and cleared with the holder.
constinit std::atomic<Engine*> g_held{nullptr};
// Callers hold CurrentMutex and pass an empty holder, so the assignment never deletes an engine
// under the lock. The atomic copy must change together with the holder, because Get and Exists
// read only the copy first.
void Hold(std::unique_ptr<Engine>& holder, std::unique_ptr<Engine> e) {
  holder = std::move(e);
  g_held.store(holder.get(), std::memory_order_relaxed);
}
// Longest time one frame may advance, in seconds. It also bounds the physics steps of a frame:
// with a step of 0.02 and time scale 1, at most 17.
constexpr double kMaxDelta = 1.0 / 3.0;
// Slack in seconds for sums of many small deltas, so that a wait or step which is due is not put
// off a whole frame by rounding.
constexpr double kEps = 1e-9;
}  // namespace

// ---- life of the engine ----

Engine& Engine::Get() {
  // After the first call this is the whole path. The slow path builds a default engine before
  // taking the lock, so the constructor does not run while other threads wait to post.
  if (Engine* held = g_held.load(std::memory_order_relaxed)) return *held;
  auto& e = Current();
  if (!e) {
    auto made = std::make_unique<Engine>(EngineOptions{});
    std::lock_guard<std::mutex> lock(CurrentMutex());
    Hold(e, std::move(made));
  }
  return *e;
}

bool Engine::Exists() { return g_held.load(std::memory_order_relaxed) != nullptr; }

Engine& Engine::Create(EngineOptions options) {
  // The old engine goes completely before the new one is built, so hooks run by its teardown still
  // reach the old one through Get.
  Shutdown();
  auto made = std::make_unique<Engine>(std::move(options));
  std::lock_guard<std::mutex> lock(CurrentMutex());
  Hold(Current(), std::move(made));
  return *Current();
}

void Engine::Shutdown() {
  auto& e = Current();
  if (!e) return;
  // The scene goes while the engine is still reachable through Get(): the
  // objects' hooks may use it. Then the holder is cleared before the engine is
  // deleted, outside the lock (its members may join threads that post).
  e->TearDown();
  std::unique_ptr<Engine> dying;
  {
    // From here on PostToCurrent returns false on other threads instead of reaching an engine that
    // is being deleted.
    std::lock_guard<std::mutex> lock(CurrentMutex());
    dying = std::move(e);
    g_held.store(nullptr, std::memory_order_relaxed);
  }
  dying.reset();
}

bool Engine::PostToCurrent(std::function<void()> fn) {
  // The lock is held across Post so the engine cannot be retired between the check and the call.
  // This fixes the lock order: CurrentMutex first, then postMutex_. When no engine exists, fn is
  // dropped and the result is false.
  std::lock_guard<std::mutex> lock(CurrentMutex());
  auto& e = Current();
  if (!e) return false;
  e->Post(std::move(fn));
  return true;
}

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<ManualClock>()),
      time_(std::make_unique<TimeState>()),
      scenes_(std::make_unique<SceneManager>()),
      impl_(std::make_unique<Impl>()) {
  // The thread that constructs the engine becomes the main thread, which Post later tests against.
  detail::SetMainThread();
  time_->fixedDeltaTime = options.fixedDeltaTime;
  time_->startMono = clock_->MonotonicSeconds();
  // Starting from the construction time keeps the clock's arbitrary origin out of the first
  // frame's delta.
  time_->lastMono = time_->startMono;
}

// After Shutdown this second TearDown normally finds nothing left; it matters for an engine
// deleted in another way.
Engine::~Engine() { TearDown(); }

void Engine::TearDown() {
  // Objects go first, while the lists their hooks touch are still alive.
  while (!roots_.empty()) {
    SceneObject* last = roots_.back().get();
    // Destroying a root also takes it out of roots_, which is what moves the loop on. Taking the
    // last one each time copes with hooks that add or destroy other roots.
    if (last) DestroyObjectNow(*last);
    else roots_.pop_back();
  }
  impl_->routines.clear();
  impl_->invokes.clear();
}

ManualClock* Engine::manualClock() { return dynamic_cast<ManualClock*>(clock_.get()); }

// Keeps an exception from one hook from ending the frame: it is logged with `what` and turned into
// false. Callers that must react, such as the routine conditions, test the result.
bool Engine::Guard(const char* what, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, std::string("in ") + what);
  } catch (...) {
    Log::Exception(std::string("unknown exception"), std::string("in ") + what);
  }
  return false;
}

// ---- the frame ----

void Engine::RunFrame() {
  // The order matters. Scene loads come before RunStarts, so behaviours registered by a load get
  // OnStart before their first OnFrame in the same frame. End-of-frame routines run after Render,
  // and deferred destroys come last, so an object passed to Destroy stays usable for the rest of
  // the frame.
  StepClock();
  DrainPosts();
  RunStage(Stage::Messages);
  Guard("scene load", [this] { scenes_->ProcessPending(); });
  RunStage(Stage::Input);
  RunPhysics();
  RunStarts();
  RunStage(Stage::Events);
  RunBehaviours(FrameHook::Frame, &SceneBehaviour::OnFrame, "OnFrame");
  RunRoutines(false);
  RunInvokes();
  RunStage(Stage::Update);
  RunBehaviours(FrameHook::LateFrame, &SceneBehaviour::OnLateFrame, "OnLateFrame");
  RunStage(Stage::LateUpdate);
  RunStage(Stage::Layout);
  RunBehaviours(FrameHook::Gui, &SceneBehaviour::OnGui, "OnGui");
  RunStage(Stage::Gui);
  RunStage(Stage::Render);
  RunRoutines(true);
  RunStage(Stage::EndOfFrame);
  RunDeferredDestroys();
}

void Engine::StepClock() {
  clock_->OnFrameBegin();
  double now = clock_->MonotonicSeconds();
  // A clock that steps backwards counts as no time passed. Since lastMono takes the real time,
  // whatever exceeds kMaxDelta is lost, not caught up later: after a gap of 2 s at time scale 0.5,
  // unscaledDeltaTime is 0.333 and deltaTime 0.167.
  double raw = std::max(0.0, now - time_->lastMono);
  time_->lastMono = now;
  time_->unscaledDeltaTime = std::min(raw, kMaxDelta);
  time_->deltaTime = time_->unscaledDeltaTime * static_cast<double>(time_->timeScale);
  time_->time += time_->deltaTime;
  time_->unscaledTime += time_->unscaledDeltaTime;
  time_->frameCount++;
}

void Engine::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(postMutex_);
  posts_.push_back(std::move(fn));
  // What the main thread posts itself runs at the next frame anyway; another thread's post
  // may be the outcome a waiting loop needs.
  if (!IsMainThread()) OutsideWork::MarkPosted(true);
}

void Engine::DrainPosts() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    // Swapping the list out lets the calls run without the lock; one that posts again fills the
    // new list and is served next frame. The mark is cleared under the same lock, so a post
    // arriving just afterwards sets it again.
    batch.swap(posts_);
    OutsideWork::MarkPosted(false);
  }
  for (auto& fn : batch) Guard("posted call", fn);
  Log::DrainPending();
}

void Engine::RunPhysics() {
  auto& t = *time_;
  t.physicsAccumulator += t.deltaTime;
  double step = t.fixedDeltaTime;
  // Runs as many fixed steps as the scaled time has paid for and carries the rest over. With a
  // step of 0.02 and frames of 1/45 s, nine frames add 0.2 s and give ten steps, so one of those
  // frames runs two. The step must be above 0, or the accumulator would never drain.
  while (t.physicsAccumulator + kEps >= step) {
    t.physicsAccumulator -= step;
    t.inPhysics = true;
    RunBehaviours(FrameHook::PhysicsStep, &SceneBehaviour::OnPhysicsStep, "OnPhysicsStep");
    RunStage(Stage::Physics);
    t.inPhysics = false;
  }
  // The slack in the loop test can take a step slightly too early and leave a tiny negative rest.
  if (t.physicsAccumulator < 0) t.physicsAccumulator = 0;
}

void Engine::RunStarts() {
  auto& pending = impl_->pendingStarts;
  // The size is read again on each turn, so behaviours registered by an OnStart are started in
  // this same pass.
  for (size_t i = 0; i < pending.size(); ++i) {
    SceneBehaviour* b = pending[i].get();
    // Skips behaviours destroyed or switched off before their start; the latter are queued again
    // when registered. One switched off and on again is in the list twice, and started_ stops the
    // second entry.
    if (!b || b->started_ || !b->registered_) continue;
    // Set before the call, so an OnStart that throws is not tried again.
    b->started_ = true;
    Guard("OnStart", [b] { b->OnStart(); });
  }
  pending.clear();
}

void Engine::RunBehaviours(FrameHook which, void (SceneBehaviour::*hook)(), const char* what) {
  // While this is above 0 no compaction happens, so the indices in the caller lists keep pointing
  // at the right slots even if a hook unregisters behaviours.
  ++iterating_;
  // Behaviours switched on meanwhile join this pass, as they join behaviours_.
  const auto& callers = impl_->hookCallers[static_cast<size_t>(which)];
  for (size_t i = 0; i < callers.size(); ++i) {
    SceneBehaviour* b = behaviours_[callers[i]];
    // The slot is null when the behaviour was unregistered during the pass. One that has not had
    // its OnStart yet is passed over, which matters for physics, as it runs before RunStarts.
    if (!b || !b->started_) continue;
    try {
      (b->*hook)();
    } catch (const std::exception& e) {
      Log::Exception(e, std::string("in ") + what + " of '" + b->name() + "'");
    } catch (...) {
      Log::Exception(std::string("unknown exception"), std::string("in ") + what);
    }
  }
  --iterating_;
  if (liveBehaviours_ != behaviours_.size()) CompactBehaviours();
}

void Engine::RegisterBehaviour(SceneBehaviour& b) {
  if (b.registered_) return;
  b.registered_ = true;
  // The index is shared by behaviours_, behaviourHooks and the caller lists, so the three must
  // grow together. A hook mask of 5, for example, has bits 0 and 2 set and puts the index in lists
  // 0 and 2 only.
  b.listIndex_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(&b);
  const uint8_t hooks = impl_->frameHooks.Of(b);
  impl_->behaviourHooks.push_back(hooks);
  for (size_t h = 0; h < kFrameHookCount; ++h)
    if (hooks & (1u << h)) impl_->hookCallers[h].push_back(static_cast<uint32_t>(b.listIndex_));
  ++liveBehaviours_;
  if (!b.started_) impl_->pendingStarts.emplace_back(&b);
}

void Engine::UnregisterBehaviour(SceneBehaviour& b) {
  if (!b.registered_) return;
  b.registered_ = false;
  // The slot is only nulled, never erased, because a pass may be walking the list and later
  // indices must not shift. The gap is closed by CompactBehaviours after a pass.
  if (b.listIndex_ >= 0 && static_cast<size_t>(b.listIndex_) < behaviours_.size() &&
      behaviours_[static_cast<size_t>(b.listIndex_)] == &b)
    behaviours_[static_cast<size_t>(b.listIndex_)] = nullptr;
  b.listIndex_ = -1;
  --liveBehaviours_;
}

void Engine::CompactBehaviours() {
  // A pass nested in another leaves the work to the outermost one.
  if (iterating_ > 0 || liveBehaviours_ == behaviours_.size()) return;
  auto& hooksOf = impl_->behaviourHooks;
  for (auto& callers : impl_->hookCallers) callers.clear();
  size_t w = 0;
  for (size_t r = 0; r < behaviours_.size(); ++r) {
    SceneBehaviour* b = behaviours_[r];
    if (!b) continue;
    // Live entries move down in their old order and the caller lists are rebuilt with the new
    // indices. From slots A, null, C, the behaviour C moves from 2 to 1, and a caller list of 0, 2
    // becomes 0, 1.
    b->listIndex_ = static_cast<int>(w);
    behaviours_[w] = b;
    hooksOf[w] = hooksOf[r];
    for (size_t h = 0; h < kFrameHookCount; ++h)
      if (hooksOf[w] & (1u << h)) impl_->hookCallers[h].push_back(static_cast<uint32_t>(w));
    ++w;
  }
  behaviours_.resize(w);
  hooksOf.resize(w);
}

// Unlike RunBehaviours this also reaches behaviours that have not started. fn must not throw: that
// would skip the decrement of iterating_ and hold off compaction, so the callers here wrap their
// hooks in Guard.
void Engine::ForEachActiveBehaviour(const std::function<void(SceneBehaviour&)>& fn) {
  ++iterating_;
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (SceneBehaviour* b = behaviours_[i]) fn(*b);
  --iterating_;
  if (liveBehaviours_ != behaviours_.size()) CompactBehaviours();
}

size_t Engine::activeBehaviourCount() const { return liveBehaviours_; }

void Engine::RunStage(Stage s) {
  auto& hooks = impl_->hooks[static_cast<size_t>(s)];
  if (hooks.empty()) return;
  // Counts nested passes over all stages. Only when the outermost ends are hooks marked as removed
  // really erased, since an inner pass may be running inside one of them.
  ++impl_->stagePasses;
  for (size_t i = 0; i < hooks.size(); ++i)  // hooks added meanwhile run in this pass too
    if (!hooks[i].removed) Guard("engine stage", *hooks[i].fn);
  if (--impl_->stagePasses == 0 && impl_->hooksRemoved) impl_->SweepRemovedHooks();
}

void Engine::Impl::SweepRemovedHooks() {
  hooksRemoved = false;
  // The calls die after the lists are whole again: what they hold may remove other hooks.
  std::vector<std::unique_ptr<const std::function<void()>>> dying;
  for (auto& list : hooks)
    std::erase_if(list, [&dying](Impl::Hook& h) {
      if (h.removed && h.fn) dying.push_back(std::move(h.fn));
      return h.removed;
    });
}

int Engine::AddStageHook(Stage stage, std::function<void()> fn) {
  int id = impl_->nextHookId++;
  // An empty function still gets an id but is born removed, so RunStage skips it.
  Impl::Hook hook{id, nullptr, !fn};
  // The function lives on the heap so that it stays in place when a hook adds another and the list
  // is reallocated during its run.
  if (fn) hook.fn = std::make_unique<const std::function<void()>>(std::move(fn));
  impl_->hooks[static_cast<size_t>(stage)].push_back(std::move(hook));
  return id;
}

void Engine::RemoveStageHook(int id) {
  for (auto& hooks : impl_->hooks)
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
      if (it->id != id) continue;
      // A hook may remove itself or an earlier one while it runs. Erasing at once would free the
      // running function or shift the list under RunStage.
      if (impl_->stagePasses > 0) {
        it->removed = true;
        impl_->hooksRemoved = true;
        return;
      }
      auto dying = std::move(it->fn);  // dies after the list is whole again
      hooks.erase(it);
      return;
    }
}

// Listeners are called while the object is still alive. When a whole object is destroyed they get
// each scene object of its subtree but not its components; a component is passed only when
// destroyed on its own.
int Engine::AddDestroyListener(std::function<void(Object&)> fn) {
  int id = impl_->nextHookId++;
  impl_->destroyListeners.emplace_back(id, std::move(fn));
  return id;
}

int Engine::AddCollectionListener(std::function<void()> fn) {
  int id = impl_->nextHookId++;
  impl_->collectionListeners.emplace_back(id, std::move(fn));
  return id;
}

void Engine::RemoveCollectionListener(int id) {
  std::erase_if(impl_->collectionListeners, [id](const auto& p) { return p.first == id; });
}

void Engine::CollectMemory() {
  // Works on a copy, so listeners may add or remove listeners; one removed during the pass still
  // runs this time.
  auto listeners = impl_->collectionListeners;
  for (auto& [id, fn] : listeners) Guard("collection listener", fn);
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(SceneBehaviour& host, Routine routine, const std::string& name) {
  if (!routine.valid()) return {};
  if (!host.alive() || !host.sceneObject().activeInHierarchy()) {
    Log::Error("A routine cannot start on '" + (host.alive() ? host.name() : std::string("?")) +
               "': its object is inactive");
    return {};
  }
  auto st = std::make_shared<detail::RoutineState>();
  st->handle = routine.release();
  st->host = &host;
  st->hostRef = Ref<SceneBehaviour>(&host);
  st->name = name;
  // In the list before its first step, so that a step which stops its host's routines finds itself
  // too. That step runs before this method returns, so the handle may already be finished.
  impl_->routines.push_back(st);
  ResumeRoutine(st);
  return RoutineHandle(st);
}

void Engine::ResumeRoutine(const std::shared_ptr<detail::RoutineState>& st) {
  if (st->finished || !st->handle) return;
  st->running = true;
  st->handle.resume();
  st->running = false;  // a routine ended from inside its own step is freed below
  auto& p = st->handle.promise();
  // An exception from the routine's body is kept in its promise and surfaces here; it is logged
  // and ends the routine.
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      Log::Exception(e, "in routine " + st->name);
    } catch (...) {
      Log::Exception(std::string("unknown exception"), "in routine " + st->name);
    }
    st->Finish();
    return;
  }
  if (st->finished || st->handle.done()) {
    st->Finish();
    return;
  }
  st->waitFrame = time_->frameCount;
  switch (p.wait.kind) {
    case WaitKind::GameSeconds: st->waitStart = time_->time; break;
    // Reads the clock itself, not unscaledTime, so this wait is not affected by kMaxDelta or the
    // time scale.
    case WaitKind::RealSeconds: st->waitStart = clock_->MonotonicSeconds(); break;
    case WaitKind::Routine: {
      auto child = std::move(p.pendingChild);
      SceneBehaviour* host = st->hostRef.get();
      if (child && host) {
        // The child takes its first step at once, on the same host and under the same name, so
        // stopping by host or name ends both.
        RoutineHandle h = StartRoutine(*host, std::move(*child), st->name);
        st->child = h.state();
      }
      break;
    }
    default: break;
  }
}

void Engine::RunRoutines(bool endOfFrame) {
  auto& list = impl_->routines;
  ++impl_->routinePass;
  // Routines started during this pass lie beyond n and wait for the next one; they have already
  // taken their first step.
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    auto st = list[i];
    if (st->finished) continue;
    SceneBehaviour* host = st->hostRef.get();
    if (!host || !host->sceneObject().activeInHierarchy()) {
      st->Finish();
      continue;
    }
    auto& w = st->handle.promise().wait;
    // Keeps a routine that began waiting in this frame from being resumed again in it.
    bool later = time_->frameCount > st->waitFrame;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::None:
      case WaitKind::NextFrame: ready = !endOfFrame && later; break;
      // At 45 frames a second and time scale 1, a wait of 0.1 s is over on the fifth frame: four
      // give 0.089, five 0.111.
      case WaitKind::GameSeconds: ready = !endOfFrame && later && time_->time - st->waitStart + kEps >= w.seconds; break;
      case WaitKind::RealSeconds:
        ready = !endOfFrame && later && clock_->MonotonicSeconds() - st->waitStart + kEps >= w.seconds;
        break;
      case WaitKind::Until:
        if (!endOfFrame && later) {
          bool ok = false;
          if (!Guard("routine condition", [&] { ok = !w.predicate || w.predicate(); })) {
            st->Finish();
            continue;
          }
          ready = ok;
        }
        break;
      // Needs no later frame: a routine that starts this wait during OnFrame resumes at the end of
      // the same frame.
      case WaitKind::EndOfFrame: ready = endOfFrame; break;
      case WaitKind::AsyncOp: ready = !endOfFrame && later && (!w.op || w.op->done); break;
      // A child lies behind its parent in the list, so when its last step runs in this pass the
      // parent notices in the next one.
      case WaitKind::Routine: ready = !endOfFrame && (!st->child || st->child->finished); break;
    }
    if (ready) {
      st->child.reset();
      ResumeRoutine(st);
    }
  }
  --impl_->routinePass;
  // Only the outermost pass erases, as an inner one would shift the entries under the outer index.
  if (impl_->routinePass == 0) std::erase_if(list, [](const auto& s) { return s->finished; });
}

void Engine::StopRoutine(const RoutineHandle& h) {
  if (auto st = h.state()) {
    // Recurses down the chain of children first, so none goes on running without the parent that
    // waits for it.
    if (st->child) StopRoutine(RoutineHandle(st->child));
    st->Finish();
  }
}

void Engine::StopRoutine(const SceneBehaviour* host, const std::string& name) {
  for (auto& st : impl_->routines)
    if (!st->finished && st->host == host && st->name == name) StopRoutine(RoutineHandle(st));
}

void Engine::StopRoutinesOf(const SceneBehaviour* host) {
  for (auto& st : impl_->routines)
    if (!st->finished && st->host == host) st->Finish();
}

void Engine::OnObjectDeactivated(SceneObject& o) {
  for (auto& st : impl_->routines) {
    if (st->finished) continue;
    SceneBehaviour* h = st->hostRef.get();
    // Matches only routines hosted on o itself, not on its children. RunRoutines also ends those
    // of inactive hosts, but would miss an object switched off and on again between two passes.
    if (!h || &h->sceneObject() == &o) st->Finish();
  }
}

size_t Engine::routineCount() const {
  // Finished routines stay listed until a pass sweeps them, so the list's size would count too
  // many.
  size_t n = 0;
  for (auto& st : impl_->routines)
    if (!st->finished) ++n;
  return n;
}

bool RoutineHandle::running() const { return st_ && !st_->finished; }

// ---- timed calls ----

void Engine::AddInvoke(SceneBehaviour& host, double delay, double rate, std::function<void()> fn,
                       const std::string& name) {
  Impl::Invoke inv;
  inv.host = Ref<SceneBehaviour>(&host);
  inv.hostPtr = &host;
  // Due in scaled game time; a negative delay counts as 0. A rate of 0 or less means a single
  // call.
  inv.due = time_->time + std::max(0.0, delay);
  inv.rate = rate;
  inv.fn = std::move(fn);
  inv.name = name;
  impl_->invokes.push_back(std::move(inv));
}

void Engine::RunInvokes() {
  auto& list = impl_->invokes;
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    if (list[i].dead) continue;
    if (!list[i].host) {
      list[i].dead = true;
      continue;
    }
    if (time_->time + kEps < list[i].due) continue;
    // A copy, because the call may add timed calls and reallocate the list.
    auto fn = list[i].fn;
    // Counts from the due time, not from now, so lateness does not add up: a call due at 1.0 with
    // rate 0.5 that runs at 1.01 is next due at 1.5. At most one call is made per frame, even when
    // several are due.
    if (list[i].rate > 0) list[i].due += list[i].rate;
    else list[i].dead = true;
    Guard("invoked call", fn);
  }
  std::erase_if(list, [](const Impl::Invoke& v) { return v.dead; });
}

void Engine::CancelInvokes(const SceneBehaviour* host, const std::string* name) {
  // Only marks entries, since a timed call may cancel others while RunInvokes walks the list.
  for (auto& v : impl_->invokes)
    if (v.hostPtr == host && (!name || v.name == *name)) v.dead = true;
}

bool Engine::IsInvoking(const SceneBehaviour* host, const std::string* name) const {
  for (auto& v : impl_->invokes)
    if (!v.dead && v.hostPtr == host && v.host && (!name || v.name == *name)) return true;
  return false;
}

// ---- destruction ----

void Engine::Destroy(Object& obj) {
  if (!obj.alive()) return;
  if (auto* o = dynamic_cast<SceneObject*>(&obj)) {
    // The flag keeps an object from being queued twice. Components have none; a repeated entry is
    // skipped later because its handle is null by then.
    if (o->pendingDestroy_) return;
    o->pendingDestroy_ = true;
    impl_->pendingObjectDestroys.emplace_back(o);
  } else if (auto* c = dynamic_cast<Component*>(&obj)) {
    // An object cannot lose its Transform alone, so destroying that destroys the object.
    if (dynamic_cast<Transform*>(c)) {
      Destroy(c->sceneObject());
      return;
    }
    impl_->pendingComponentDestroys.emplace_back(c);
  }
}

void Engine::DestroyImmediate(Object& obj) {
  if (!obj.alive()) return;
  if (auto* o = dynamic_cast<SceneObject*>(&obj)) DestroyObjectNow(*o);
  else if (auto* c = dynamic_cast<Component*>(&obj)) {
    if (dynamic_cast<Transform*>(c)) DestroyObjectNow(c->sceneObject());
    else DestroyComponentNow(*c);
  }
}

void Engine::RunDeferredDestroys() {
  if (impl_->pendingComponentDestroys.empty() && impl_->pendingObjectDestroys.empty()) return;
  // Taking the list out first leaves components that hooks destroy meanwhile to the next frame.
  // Objects they destroy still go in this one, as that list is taken only afterwards.
  auto comps = std::move(impl_->pendingComponentDestroys);
  impl_->pendingComponentDestroys.clear();
  for (auto& r : comps)
    if (Component* c = r.get()) DestroyComponentNow(*c);
  auto objs = std::move(impl_->pendingObjectDestroys);
  impl_->pendingObjectDestroys.clear();
  // The destroyed objects leave their parents' child lists together, one sweep
  // per parent, instead of a search and a shift of the list per object.
  std::vector<Ref<SceneObject>> parents;
  for (auto& r : objs)
    if (SceneObject* o = r.get()) DestroyObjectNow(*o, &parents);
  std::vector<SceneObject*> alive;
  for (const auto& r : parents)
    if (SceneObject* p = r.get()) alive.push_back(p);
  // DestroyObjectNow only skips a parent repeated in a row; sorting brings the others together, so
  // each parent is swept and notified once.
  std::sort(alive.begin(), alive.end());
  alive.erase(std::unique(alive.begin(), alive.end()), alive.end());
  // Handles again: a parent's hooks may destroy another parent at once.
  const std::vector<Ref<SceneObject>> swept(alive.begin(), alive.end());
  for (const auto& parent : swept) {
    SceneObject* p = parent.get();
    if (!p) continue;
    std::vector<std::unique_ptr<SceneObject>> dead;
    p->DetachDeadChildren(dead);
    for (size_t i = 0; parent && i < p->components().size(); ++i)
      if (auto* c = p->components()[i].get()) c->OnChildrenChanged();
    // `dead` frees those subtrees here.
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (!c.alive()) return;
  DestroyingMark mark(impl_->destroying, c);
  if (!mark.fresh()) return;
  SceneObject& o = c.sceneObject();
  if (&c == &o.transform()) {
    DestroyObjectNow(o);
    return;
  }
  Ref<Component> self(&c);
  if (auto* b = dynamic_cast<SceneBehaviour*>(&c)) {
    if (b->registered_) {
      // Unregistered before OnDisabled, so the hook already sees the behaviour switched off and no
      // further frame hook reaches it.
      UnregisterBehaviour(*b);
      Guard("OnDisabled", [b] { b->OnDisabled(); });
    }
    StopRoutinesOf(b);
    CancelInvokes(b, nullptr);
    if (b->created_) Guard("OnDestroyed", [b] { b->OnDestroyed(); });
  }
  if (!self) return;  // a hook destroyed the whole object at once
  for (auto& [id, l] : impl_->destroyListeners) Guard("destroy listener", [&] { l(c); });
  if (!self) return;
  // Handles go null before the component leaves the list, so its destructor and anything it
  // triggers cannot reach it through a Ref.
  c.liveness()->alive = false;
  auto& comps = const_cast<std::vector<std::unique_ptr<Component>>&>(o.components());
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == &c) {
      // Moved out first, so the component is freed after the list is whole again.
      auto owned = std::move(*it);
      comps.erase(it);
      break;
    }
}

void Engine::DestroyObjectNow(SceneObject& o) { DestroyObjectNow(o, nullptr); }

// With sweepLater the dead object stays in its parent's child list and only the parent is noted;
// the caller must then detach and free it. Without it, the object is detached and freed here.
void Engine::DestroyObjectNow(SceneObject& o, std::vector<Ref<SceneObject>>* sweepLater) {
  if (!o.alive()) return;
  DestroyingMark mark(impl_->destroying, o);
  if (!mark.fresh()) return;
  Ref<SceneObject> self(&o);
  // Switch the subtree off (OnDisabled, routines end), then OnDestroyed everywhere.
  if (o.activeInHierarchy()) {
    o.SetAttachedRecursive(false);
    o.SetActiveInHierarchyRecursive(false);
  }
  if (!self) return;
  // Handles, not pointers: an OnDestroyed may destroy parts of this tree at once.
  std::vector<Ref<SceneObject>> subtree;
  auto collect = [&](auto& fn, SceneObject& x) -> void {
    subtree.emplace_back(&x);
    for (auto& ch : x.children())
      if (ch) fn(fn, *ch);
  };
  collect(collect, o);
  for (auto& ref : subtree) {
    for (size_t i = 0; ref && i < ref->components().size(); ++i) {
      SceneObject* x = ref.get();
      auto* b = dynamic_cast<SceneBehaviour*>(x->components()[i].get());
      if (!b) continue;
      if (b->registered_) UnregisterBehaviour(*b);
      StopRoutinesOf(b);
      CancelInvokes(b, nullptr);
      // A component whose own DestroyComponentNow is still on the stack is left out, so one that
      // destroys its object from OnDestroyed does not get the hook twice.
      bool inOwnDestruction = std::find(impl_->destroying.begin(), impl_->destroying.end(), b) != impl_->destroying.end();
      if (b->created_ && b->alive() && !inOwnDestruction) Guard("OnDestroyed", [b] { b->OnDestroyed(); });
    }
  }
  for (auto& ref : subtree)
    for (auto& [id, l] : impl_->destroyListeners)
      if (SceneObject* x = ref.get()) Guard("destroy listener", [&] { l(*x); });
  if (!self) return;
  // Only now, after all hooks and listeners, does the tree count as dead; until here they could
  // still use its objects.
  o.MarkTreeDead();
  std::unique_ptr<SceneObject> owned;
  if (SceneObject* p = o.parentObject()) {
    if (sweepLater) {
      if (sweepLater->empty() || sweepLater->back().get() != p) sweepLater->emplace_back(p);
      return;
    }
    p->DetachChild(o, owned);
    for (size_t i = 0; i < p->components().size(); ++i)
      if (auto* c = p->components()[i].get()) c->OnChildrenChanged();
  } else {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
      if (it->get() == &o) {
        owned = std::move(*it);
        roots_.erase(it);
        break;
      }
  }
  // `owned` frees the subtree here.
}

// ---- application notifications ----

void Engine::NotifyPause(bool paused) {
  paused_ = paused;
  ForEachActiveBehaviour([paused](SceneBehaviour& b) {
    Guard("OnApplicationPause", [&] { b.OnApplicationPause(paused); });
  });
}

void Engine::NotifyFocus(bool focused) {
  ForEachActiveBehaviour([focused](SceneBehaviour& b) {
    Guard("OnApplicationFocus", [&] { b.OnApplicationFocus(focused); });
  });
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the hooks run, so a hook that calls Quit again returns at once.
  quitRequested_ = true;
  ForEachActiveBehaviour([](SceneBehaviour& b) { Guard("OnApplicationQuit", [&] { b.OnApplicationQuit(); }); });
}

void DontDestroyOnLoad(SceneObject& o) {
  SceneObject* r = &o;
  while (r->parentObject()) r = r->parentObject();
  // The mark goes on the topmost ancestor: for C under B under A, it is A that is marked.
  r->MarkSurvivesSceneLoad();
}

}  // namespace engine
