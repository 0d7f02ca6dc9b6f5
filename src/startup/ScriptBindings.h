#pragma once
// The client's operations a script package may call, as global tables of the
// domain: MethodManager, LaunchConfig, LaunchVersion, TimerManager, Tools,
// StringUtils, LogUtils, FileUtils, PathUtils, DownLoadManager (HttpDownLoad),
// RAssetMap, RAssetMapLoader,
// NetWorkManager, SocketClient (Connect, SendMessage of a message id without
// body, IsConnected, Close), ClientMessageDisPatcher (its listeners),
// NativeInterface, NativePlugins, HotFixAbsClass.ListenerEvent
// and the click listeners of PlainButtonExtension handles.
//
// `X.Singleton()` gives the table itself while the service exists (nil
// before), so `X.Singleton():Op(...)` and `X.Op(...)` are the same call.
// File operations act only inside the writable data folder (an absolute path
// there; anything else raises). There is no reflection, no raw file or socket
// access. A script function handed over goes through the domain's delegate
// adapters: a signature without an adapter raises a script error.

namespace engine::script {
class ScriptDomain;
}

void OpenClientBindings(engine::script::ScriptDomain& domain);
