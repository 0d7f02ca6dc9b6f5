#pragma once
// A script coroutine run as an engine routine on a host behaviour: each
// resume is one protected call with its own budget; `coroutine.yield()` waits
// for the next frame and `coroutine.yield(s)` for s seconds of game time. The
// routine ends when the coroutine returns or fails (the failure is reported),
// when the domain is closed, or as engine routines end (stopped, or the host's
// object deactivated or destroyed).

#include <string>

#include "engine/kits/script/ScriptRef.h"
#include "engine/scene/SceneBehaviour.h"

namespace engine::script {

// `body` is a script function (a new coroutine runs it) or a coroutine.
// An empty handle when body is neither or the domain is closed.
RoutineHandle StartScriptRoutine(SceneBehaviour& host, const ScriptRef& body, const std::string& name = {});

}  // namespace engine::script
