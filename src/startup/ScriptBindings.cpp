#include "startup/ScriptBindings.h"

#include <lua.hpp>

#include <filesystem>
#include <map>

#include "base/LogUtils.h"
#include "core/utils/LaunchFileUtils.h"
#include "core/utils/LaunchPathUtils.h"
#include "core/utils/LaunchStringUtils.h"
#include "core/utils/Tools.h"
#include "engine/kits/script/DelegateManager.h"
#include "engine/kits/script/ObjectMethods.h"
#include "engine/kits/script/ScriptFunction.h"
#include "engine/scene/SceneObject.h"
#include "net/socket/SocketClient.h"
#include "platform/ClientMessageDisPatcher.h"
#include "platform/NativeInterface.h"
#include "platform/Platform.h"
#include "startup/DownLoadManager.h"
#include "startup/HotFixAbsClass.h"
#include "startup/MethodManager.h"
#include "startup/SingleManager.h"
#include "ui/PlainButtonExtension.h"

using engine::script::DelegateManager;
using engine::script::PushValue;
using engine::script::ScriptDomain;
using engine::script::ScriptFunction;
using engine::script::ScriptRef;

namespace {

namespace fs = std::filesystem;
// Bind sets this field on its tables, and First uses it to tell a binding table from a table
// passed as an ordinary argument.
const char* const kBindingMark = "__binding";

// The first argument after an optional `self` (the binding table itself).
int First(lua_State* L) {
  // Tools.GetStringMd5("x") has its text at index 1, while Tools:GetStringMd5("x") has the table
  // at 1 and the text at 2, so the results are 1 and 2. lua_getfield pushes a value even when the
  // field is missing, hence the pop.
  if (lua_type(L, 1) != LUA_TTABLE) return 1;
  const bool mark = lua_getfield(L, 1, kBindingMark) == LUA_TBOOLEAN;
  lua_pop(L, 1);
  return mark ? 2 : 1;
}

// Copies by length, so zero bytes inside a Lua string survive, which F_WriteAllBytes needs for
// binary data. Numbers are accepted and converted; other types raise a script error.
std::string Text(lua_State* L, int i) {
  size_t len = 0;
  const char* s = luaL_checklstring(L, i, &len);
  return std::string(s, len);
}
std::string OptText(lua_State* L, int i) { return lua_isnoneornil(L, i) ? std::string() : Text(L, i); }

// Runs a binding body; a C++ exception becomes a script error.
template <class F>
int Guard(lua_State* L, F&& body) {
  // A C++ exception must not unwind through Lua's own frames, so it is caught here and its message
  // handed to luaL_error. On success the body returns the number of results it pushed.
  try {
    return body();
  } catch (const engine::script::ScriptError& e) {
    return luaL_error(L, "%s", e.what());
  } catch (const std::exception& e) {
    return luaL_error(L, "%s", e.what());
  }
}

// A script function converted under a signature of the domain's adapters.
template <class Fn>
Fn Convert(lua_State* L, int index, const std::string& signature) {
  // nil or nothing gives an empty std::function, so a callback has to be tested before it is
  // called. The signature text has to fit Fn, as "Action<string>" fits void(std::string).
  if (lua_isnoneornil(L, index)) return Fn();
  luaL_checktype(L, index, LUA_TFUNCTION);
  ScriptFunction fn(ScriptRef::FromStack(L, index));
  return ScriptDomain::From(L)->delegates().ConvertTo<Fn>(signature, fn);
}

// An absolute path inside the writable data folder, or a script error.
std::string WritablePath(lua_State* L, int index) {
  const std::string path = Text(L, index);
  std::error_code ec;
  // weakly_canonical resolves links and ".." in the part of the path that exists and normalises
  // the rest. On an error the root is empty and the request is refused below.
  const fs::path root = fs::weakly_canonical(PathUtils::PersistentDataPath(), ec);
  const fs::path p(path);
  if (!p.is_absolute() || root.empty()) {
    luaL_error(L, "file access outside the writable data folder is refused: %s", path.c_str());
    return {};
  }
  const fs::path full = fs::weakly_canonical(p, ec);
  auto r = root.begin();
  auto f = full.begin();
  // Compares whole path components, not characters: with the root /data/app, /data/app/x passes,
  // /data/app2/x stops at app2, and /data/app/../z has already become /data/z and stops at z.
  for (; r != root.end() && f != full.end(); ++r, ++f)
    if (*r != *f) break;
  // r at its end means that every component of the root was matched. The root itself is refused
  // too, so the path has to name something below it.
  if (ec || r != root.end() || full == root) {
    luaL_error(L, "file access outside the writable data folder is refused: %s", path.c_str());
    return {};
  }
  return full.string();
}

// Leaves one table on the stack. Each nested call leaves the child's table on top, and lua_rawseti
// takes it off as the next entry, so children are numbered from 1; an element without any gets an
// empty table, not nil.
void PushElement(lua_State* L, const Client::SecurityElement& e) {
  lua_createtable(L, 0, 4);
  PushValue(L, e.Tag);
  lua_setfield(L, -2, "tag");
  PushValue(L, e.Text);
  lua_setfield(L, -2, "text");
  lua_newtable(L);
  for (const auto& [k, v] : e.Attributes) {
    PushValue(L, v);
    lua_setfield(L, -2, k.c_str());
  }
  lua_setfield(L, -2, "attributes");
  lua_createtable(L, static_cast<int>(e.Children.size()), 0);
  int i = 0;
  for (const auto& c : e.Children) {
    PushElement(L, c);
    lua_rawseti(L, -2, ++i);
  }
  lua_setfield(L, -2, "children");
}

void PushTexts(lua_State* L, const std::vector<std::string>& texts) {
  lua_createtable(L, static_cast<int>(texts.size()), 0);
  int i = 0;
  for (const auto& t : texts) {
    PushValue(L, t);
    lua_rawseti(L, -2, ++i);
  }
}

// `X.Singleton()`: the table while the service exists.
template <bool (*Exists)()>
int SingletonOf(lua_State* L) {
  // Tested at each call, so a script gets nil again once the service is gone.
  if (!Exists()) {
    lua_pushnil(L);
    return 1;
  }
  // Upvalue 1 is the table's name, stored by Bind. The script receives that table of functions,
  // not a pointer to the service.
  lua_getglobal(L, lua_tostring(L, lua_upvalueindex(1)));
  return 1;
}

bool HasMethodManager() { return MethodManager::Singleton() != nullptr; }
bool HasConfig() { return SingleManager::Singleton().GetGameConfig() != nullptr; }
bool HasVersion() { return LaunchVersion::Singleton() != nullptr; }
// Stands in for services whose Singleton() gives a reference here, so there is no null to test.
bool Always() { return true; }
bool HasSocketClient() { return SocketClient::Singleton() != nullptr; }
bool HasDispatcher() { return ClientMessageDisPatcher::Singleton() != nullptr; }

// Scripts hold plain numbers; this map leads from them to the routine handles.
std::map<int, engine::RoutineHandle>& Routines() {
  static std::map<int, engine::RoutineHandle> routines;
  return routines;
}

// ---- MethodManager ----
int MM_GetMethodName(lua_State* L) {
  MethodManager* m = MethodManager::Singleton();
  // Without a MethodManager the script gets empty text and no error; the other plain getters fall
  // back to an empty or false value too.
  PushValue(L, m ? m->GetMethodName() : std::string());
  return 1;
}
int MM_GetCodeVersion(lua_State* L) {
  MethodManager* m = MethodManager::Singleton();
  PushValue(L, m ? m->GetCodeVersion() : std::string());
  return 1;
}
int MM_GetNetWrokManager(lua_State* L) {
  MethodManager* m = MethodManager::Singleton();
  // The script gets the bound table, and its functions look the manager up again at each call.
  if (m && m->GetNetWrokManager()) lua_getglobal(L, "NetWorkManager");
  else lua_pushnil(L);
  return 1;
}
int MM_DoRoutine(lua_State* L) {
  const int a = First(L);
  MethodManager* m = MethodManager::Singleton();
  if (!m) return luaL_error(L, "DoRoutine: there is no script host");
  engine::RoutineHandle h;
  if (lua_type(L, a) == LUA_TSTRING) {
    h = m->DoRoutine(Text(L, a));
  } else {
    if (!lua_isfunction(L, a) && !lua_isthread(L, a)) return luaL_error(L, "DoRoutine takes a function or coroutine");
    h = m->DoRoutine(ScriptRef::FromStack(L, a), OptText(L, a + 1));
  }
  // A routine that is not running after its start gets no number, so there is nothing for
  // StopRoutine to find.
  if (!h.running()) {
    lua_pushnil(L);
    return 1;
  }
  static int next = 0;
  auto& routines = Routines();
  // Drops finished routines so that the map does not grow with every start. erase already returns
  // the next iterator, so the loop header must not advance it.
  for (auto it = routines.begin(); it != routines.end();) it = it->second.running() ? std::next(it) : routines.erase(it);
  // The counter is not reset when entries go: after 1, 2 and 3, with 2 finished, the next routine
  // gets 4, and a late StopRoutine(2) does not hit a newer routine.
  routines[++next] = h;
  lua_pushinteger(L, next);
  return 1;
}
int MM_StopRoutine(lua_State* L) {
  const int a = First(L);
  MethodManager* m = MethodManager::Singleton();
  if (!m) return 0;
  // lua_type is exact, where lua_isstring would also accept numbers: "3" is a routine's name and 3
  // a number from DoRoutine. Unknown numbers are ignored, so a second stop does nothing.
  if (lua_type(L, a) == LUA_TSTRING) {
    m->StopRoutine(Text(L, a));
  } else if (lua_isinteger(L, a)) {
    auto it = Routines().find(static_cast<int>(lua_tointeger(L, a)));
    if (it != Routines().end()) {
      m->StopRoutine(it->second);
      Routines().erase(it);
    }
  }
  return 0;
}
int MM_Clear(lua_State*) {
  if (MethodManager* m = MethodManager::Singleton()) m->Clear();
  return 0;
}
int MM_OnExitMethod(lua_State*) {
  if (MethodManager* m = MethodManager::Singleton()) m->OnExitMethod();
  return 0;
}

// ---- LaunchConfig / LaunchVersion / TimerManager ----
int LC_DownLoadCDNURL(lua_State* L) {
  LaunchConfig* c = SingleManager::Singleton().GetGameConfig();
  PushValue(L, c ? c->DownLoadCDNURL() : std::string());
  return 1;
}
int LC_showLogFlag(lua_State* L) {
  LaunchConfig* c = SingleManager::Singleton().GetGameConfig();
  PushValue(L, c ? c->showLogFlag() : false);
  return 1;
}
int LV_GetClientVersion(lua_State* L) {
  LaunchVersion* v = LaunchVersion::Singleton();
  PushValue(L, v ? v->GetClientVersion() : std::string());
  return 1;
}
int LV_SetResourceVersion(lua_State* L) {
  const std::string value = Text(L, First(L));
  if (LaunchVersion* v = LaunchVersion::Singleton()) v->SetResourceVersion(value);
  return 0;
}
int TM_Clear(lua_State*) {
  if (TimerManager::Singleton()) TimerManager::Clear();
  return 0;
}

// ---- Tools / StringUtils ----
int T_GetGuidUI64(lua_State* L) {
  PushValue(L, Tools::GetGuidUI64());
  return 1;
}
int T_GetPlatformDefines(lua_State* L) {
  PushValue(L, Tools::GetPlatformDefines());
  return 1;
}
int T_GetStringMd5(lua_State* L) {
  PushValue(L, Tools::GetStringMd5(Text(L, First(L))));
  return 1;
}
int T_GetTimeScale(lua_State* L) {
  PushValue(L, Tools::GetTimeScale());
  return 1;
}
int S_FormatString(lua_State* L) {
  const int a = First(L);
  const std::string format = Text(L, a);
  std::vector<std::string> args;
  for (int i = a + 1; i <= lua_gettop(L); ++i) {
    size_t len = 0;
    // luaL_tolstring turns any value into text, nil included, and pushes that text. The pop after
    // the copy keeps lua_gettop steady; without it the loop would run on over its own results.
    const char* s = luaL_tolstring(L, i, &len);
    args.emplace_back(s, len);
    lua_pop(L, 1);
  }
  return Guard(L, [&] {
    PushValue(L, StringUtils::FormatString(format, args));
    return 1;
  });
}
int S_LinkText(lua_State* L) {
  std::vector<std::string> parts;
  for (int i = First(L); i <= lua_gettop(L); ++i) {
    size_t len = 0;
    const char* s = luaL_tolstring(L, i, &len);
    parts.emplace_back(s, len);
    lua_pop(L, 1);
  }
  PushValue(L, StringUtils::LinkText(parts));
  return 1;
}
int S_StringToBool(lua_State* L) {
  // nil counts as empty text here and in the conversions below, so StringUtils decides what an
  // absent value yields.
  PushValue(L, StringUtils::StringToBool(OptText(L, First(L))));
  return 1;
}
int S_StringToInt(lua_State* L) {
  PushValue(L, StringUtils::StringToInt(OptText(L, First(L))));
  return 1;
}
int S_StringToLong(lua_State* L) {
  PushValue(L, StringUtils::StringToLong(OptText(L, First(L))));
  return 1;
}
int S_TransformString(lua_State* L) {
  PushValue(L, StringUtils::TransformString(OptText(L, First(L))));
  return 1;
}

// ---- LogUtils: the script's lines carry its stack ----
template <void (*Redirect)(const std::string&, const std::string&)>
int LogRedirected(lua_State* L) {
  size_t len = 0;
  const char* s = luaL_tolstring(L, First(L), &len);
  std::string text(s, len);
  // Level 1 leaves out this C function, so the trace begins with the code that called it.
  luaL_traceback(L, L, nullptr, 1);
  const std::string stack = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
  Redirect(text, stack);
  return 0;
}

// ---- FileUtils / PathUtils ----
int F_FileDelete(lua_State* L) {
  const std::string path = WritablePath(L, First(L));
  FileUtils::FileDelete(path);
  return 0;
}
int F_ReadXMLFile(lua_State* L) {
  const std::string path = WritablePath(L, First(L));
  auto element = FileUtils::ReadXMLFile(path);
  if (!element) lua_pushnil(L);
  else PushElement(L, *element);
  return 1;
}
int F_WriteAllBytes(lua_State* L) {
  const int a = First(L);
  const std::string path = WritablePath(L, a);
  // nil data leaves the file alone without an error, whereas an empty string goes on as zero
  // bytes. The path is checked first in both cases.
  if (lua_isnoneornil(L, a + 1)) return 0;
  const std::string data = Text(L, a + 1);
  const Client::Bytes bytes(data.begin(), data.end());
  return Guard(L, [&] {
    FileUtils::WriteAllBytes(path, &bytes);
    return 0;
  });
}
int P_CombinePath(lua_State* L) {
  std::vector<std::string> parts;
  // This only joins text and is not tied to the writable folder; the file functions check a path
  // when it is used.
  for (int i = First(L); i <= lua_gettop(L); ++i) parts.push_back(Text(L, i));
  PushValue(L, PathUtils::CombinePath(parts));
  return 1;
}
int P_DirectoryCreate(lua_State* L) {
  const int a = First(L);
  const std::string path = WritablePath(L, a);
  PathUtils::DirectoryCreate(path, lua_toboolean(L, a + 1) != 0);
  return 0;
}
int P_GetFileNameFormURL(lua_State* L) {
  const int a = First(L);
  PushValue(L, PathUtils::GetFileNameFormURL(Text(L, a), lua_toboolean(L, a + 1) != 0));
  return 1;
}
int P_ArchivePath(lua_State* L) {
  PushValue(L, PathUtils::ArchivePath());
  return 1;
}
int P_BaseDataWWWPath(lua_State* L) {
  PushValue(L, PathUtils::BaseDataWWWPath());
  return 1;
}
int P_TempPath(lua_State* L) {
  PushValue(L, PathUtils::TempPath());
  return 1;
}

// ---- RAssetMap ----
int R_Clear(lua_State*) {
  RAssetMap::Singleton().Clear();
  return 0;
}
int R_GetAllBundleName(lua_State* L) {
  PushTexts(L, RAssetMap::Singleton().GetAllBundleName());
  return 1;
}
int R_GetBundleByType(lua_State* L) {
  const lua_Integer type = luaL_checkinteger(L, First(L));
  PushTexts(L, RAssetMap::Singleton().GetBundleByType(static_cast<BundleType>(type)));
  return 1;
}
int R_Deserialize(lua_State* L) {
  const std::string path = WritablePath(L, First(L));
  return Guard(L, [&] {
    RAssetMapLoader::Deserialize(path);
    return 0;
  });
}

// ---- NetWorkManager ----
int N_SendMessage(lua_State* L) {
  const int a = First(L);
  const lua_Integer method = luaL_checkinteger(L, a);
  const std::string url = Text(L, a + 1);
  NetWorkManager::Params params;
  // Anything but a table in this place sends the request without parameters.
  if (lua_istable(L, a + 2)) {
    lua_pushnil(L);
    while (lua_next(L, a + 2)) {
      // lua_tostring would turn a numeric key into a string in place and break the walk of
      // lua_next, so entries without a string key are skipped.
      if (lua_type(L, -2) == LUA_TSTRING) {
        size_t len = 0;
        const char* v = luaL_tolstring(L, -1, &len);
        // The converted text now lies above the value, which moves the key to -3: for {id = 7} the
        // stack holds "id", 7, "7" and the pair is ("id", "7"). The inner pop removes the text and
        // the outer one the value, leaving the key for lua_next.
        params.emplace_back(lua_tostring(L, -3), std::string(v, len));
        lua_pop(L, 1);
      }
      lua_pop(L, 1);
    }
  }
  auto callback = Convert<std::function<void(std::string)>>(L, a + 3, "Action<string>");
  auto failed = Convert<std::function<void()>>(L, a + 4, "UIAction <- Action");
  MethodManager* m = MethodManager::Singleton();
  NetWorkManager* net = m ? m->GetNetWrokManager() : nullptr;
  // A send without a manager is an error because neither callback would ever run; SetProxy just
  // does nothing in that case.
  if (!net) return luaL_error(L, "NetWorkManager is not available");
  return Guard(L, [&] {
    net->SendMessage(static_cast<Client::Framework::HttpKitMethod>(method), url, params,
                     [callback](const std::string& body) {
                       if (callback) callback(body);
                     },
                     [failed] {
                       if (failed) failed();
                     });
    return 0;
  });
}
int N_SetProxy(lua_State* L) {
  const std::string url = OptText(L, First(L));
  MethodManager* m = MethodManager::Singleton();
  if (NetWorkManager* net = m ? m->GetNetWrokManager() : nullptr) net->SetProxy(url);
  return 0;
}

// ---- DownLoadManager ----
// HttpDownLoad(url, onComplete(url, bytes), onFiled(url), onProgress(downloaded, total), md5, resume):
// true when the request went out (a URL without a usable file name fails at once).
int DL_HttpDownLoad(lua_State* L) {
  const int a = First(L);
  const std::string url = Text(L, a);
  auto complete = Convert<std::function<void(std::string, std::vector<uint8_t>)>>(L, a + 1, "Action<string,bytes>");
  auto failed = Convert<std::function<void(std::string)>>(L, a + 2, "Action<string>");
  auto progress = Convert<std::function<void(int64_t, int64_t)>>(L, a + 3, "Action<long,long>");
  const std::string md5 = OptText(L, a + 4);
  const bool resume = lua_toboolean(L, a + 5);
  return Guard(L, [&] {
    // The callbacks are captured by value because the download can outlast this call and its Lua
    // stack. Each wrapper tests for an empty one, so a script may pass nil for those it does not
    // need.
    auto request = DownLoadManager::Singleton().HttpDownLoad(
        url,
        [complete](const std::string& u, const std::vector<uint8_t>& bytes) {
          if (complete) complete(u, bytes);
        },
        [failed](const std::string& u) {
          if (failed) failed(u);
        },
        [progress](int64_t downloaded, int64_t total) {
          if (progress) progress(downloaded, total);
        },
        md5, resume);
    PushValue(L, request != nullptr);
    return 1;
  });
}

// ---- socket client and host messages ----
int SC_Connect(lua_State* L) {
  const int a = First(L);
  const std::string url = Text(L, a);
  const lua_Integer port = luaL_checkinteger(L, a + 1);
  auto success = Convert<std::function<void()>>(L, a + 2, "UIAction <- Action");
  auto failed = Convert<std::function<void()>>(L, a + 3, "UIAction <- Action");
  auto dispatcher = Convert<std::function<void(const TcpMessage&)>>(L, a + 4, "Action<TcpMessage>");
  SocketClient* client = SocketClient::Singleton();
  if (!client) return luaL_error(L, "SocketClient is not available");
  // Blocks until the attempt is settled; true when connected.
  PushValue(L, client->Connect(url, static_cast<int>(port), success, failed, dispatcher));
  return 1;
}
int SC_SendMessage(lua_State* L) {
  // Only the id is read from the script; the message's second part is nullptr. Without a client
  // the message is dropped silently.
  const lua_Integer id = luaL_checkinteger(L, First(L));
  if (SocketClient* client = SocketClient::Singleton())
    client->SendMessage(TcpMessage(static_cast<TcpMessage::MessageId>(id), nullptr));
  return 0;
}
int SC_IsConnected(lua_State* L) {
  SocketClient* client = SocketClient::Singleton();
  // Any state other than 1 counts as not connected, as does an absent client.
  PushValue(L, client && client->connected() == 1);
  return 1;
}
int SC_Close(lua_State*) {
  if (SocketClient* client = SocketClient::Singleton()) client->Destroy();
  return 0;
}
int D_AddClientCallBackAction(lua_State* L) {
  auto listener = Convert<std::function<void(std::string)>>(L, First(L), "Action<string>");
  ClientMessageDisPatcher* d = ClientMessageDisPatcher::Singleton();
  if (!d) return luaL_error(L, "there is no host-message dispatcher");
  // Each call appends, so the same function added twice is in the list twice. Clearing empties the
  // list for all listeners at once.
  if (listener) d->ClientCallBackAction().push_back([listener](const std::string& text) { listener(text); });
  return 0;
}
int D_ClearClientCallBackAction(lua_State*) {
  if (ClientMessageDisPatcher* d = ClientMessageDisPatcher::Singleton()) d->ClientCallBackAction().clear();
  return 0;
}

// ---- host calls ----
int NI_CallClientFunc(lua_State* L) {
  const int a = First(L);
  const std::string funName = Text(L, a);
  const std::string methodName = OptText(L, a + 1);
  // The arguments as the script gave them: nil stays null (the call is then refused), booleans and numbers
  // keep their kind; an odd count drops every pair, as the adapter does.
  NativeArgs args;
  for (int i = a + 2; i <= lua_gettop(L); ++i) {
    switch (lua_type(L, i)) {
      case LUA_TNIL: args.emplace_back(std::monostate{}); break;
      case LUA_TBOOLEAN: args.emplace_back(lua_toboolean(L, i) != 0); break;
      case LUA_TNUMBER:
        // Lua keeps 3 and 3.0 apart, so the first goes out as int64_t and the second as double.
        if (lua_isinteger(L, i)) args.emplace_back(static_cast<int64_t>(lua_tointeger(L, i)));
        else args.emplace_back(static_cast<double>(lua_tonumber(L, i)));
        break;
      // Strings are copied here; a table or function raises the error of Text before the host is
      // called.
      default: args.emplace_back(Text(L, i));
    }
  }
  PushValue(L, NativeInterface::CallClientFunc(funName, methodName, args));
  return 1;
}
int NP_GetURLConnection(lua_State* L) {
  PushValue(L, Client::Platform::GetURLConnection());
  return 1;
}

// ---- script classes and buttons ----
int H_ListenerEvent(lua_State* L) {
  const int a = First(L);
  auto* go = dynamic_cast<engine::SceneObject*>(engine::script::ToObject(L, a));
  if (!go) return luaL_error(L, "ListenerEvent takes a scene object");
  const lua_Integer kind = luaL_checkinteger(L, a + 1);
  // The cast below would take any integer, so the range is checked first: 0 and 16 pass, -1 and 17
  // are errors.
  if (kind < 0 || kind > 16) return luaL_error(L, "ListenerEvent: no event kind %d", static_cast<int>(kind));
  auto callback = Convert<std::function<void(engine::BaseEventData&)>>(L, a + 2, "Action<BaseEventData>");
  HotFixAbsClass::ListenerEvent(go, static_cast<engine::EventTriggerType>(kind), std::move(callback));
  return 0;
}

Client::PlainButtonExtension* SelfButton(lua_State* L) {
  // The button methods belong to an object, not to a binding table, so self is at index 1,
  // arguments start at 2 and First is not used. luaL_error does not return, so callers need no
  // null test.
  auto* b = dynamic_cast<Client::PlainButtonExtension*>(engine::script::ToObject(L, 1));
  if (!b) luaL_error(L, "a plain button is expected (call it with ':')");
  return b;
}
int B_AddClickListener(lua_State* L) {
  Client::PlainButtonExtension* b = SelfButton(L);
  auto fn = Convert<std::function<void()>>(L, 2, "UIAction <- Action");
  if (fn) b->onClick().AddListener(std::move(fn));
  return 0;
}
int B_RemoveAllClickListeners(lua_State* L) {
  SelfButton(L)->onClick().RemoveAllListeners();
  return 0;
}

void Bind(ScriptDomain& domain, const char* name, std::map<std::string, lua_CFunction> functions,
          lua_CFunction singleton = nullptr) {
  // BindTable comes first because the table is then fetched by its global name to receive the
  // mark. A table bound without the last argument gets no Singleton function.
  domain.BindTable(name, functions);
  lua_State* L = domain.state();
  lua_getglobal(L, name);
  lua_pushboolean(L, 1);
  lua_setfield(L, -2, kBindingMark);
  if (singleton) {
    // The name becomes the closure's upvalue 1, and lua_pushcclosure takes it off the stack.
    lua_pushstring(L, name);
    lua_pushcclosure(L, singleton, 1);
    lua_setfield(L, -2, "Singleton");
  }
  lua_pop(L, 1);
}

}  // namespace

void OpenClientBindings(ScriptDomain& domain) {
  if (!domain.state()) return;
  // A static initialiser runs once per process, so the button methods are added once however many
  // domains are opened; the tables below are bound for each domain.
  static const bool registered = [] {
    engine::script::ObjectMethods::Add<Client::PlainButtonExtension>(
        "PlainButtonExtension",
        {{"AddClickListener", &B_AddClickListener}, {"RemoveAllClickListeners", &B_RemoveAllClickListeners}});
    return true;
  }();
  (void)registered;
  Bind(domain, "MethodManager",
       {{"GetMethodName", &MM_GetMethodName},
        {"GetCodeVersion", &MM_GetCodeVersion},
        {"GetNetWrokManager", &MM_GetNetWrokManager},
        {"DoRoutine", &MM_DoRoutine},
        {"StopRoutine", &MM_StopRoutine},
        {"Clear", &MM_Clear},
        {"OnExitMethod", &MM_OnExitMethod}},
       &SingletonOf<HasMethodManager>);
  Bind(domain, "LaunchConfig", {{"DownLoadCDNURL", &LC_DownLoadCDNURL}, {"showLogFlag", &LC_showLogFlag}},
       &SingletonOf<HasConfig>);
  Bind(domain, "LaunchVersion",
       {{"GetClientVersion", &LV_GetClientVersion}, {"SetResourceVersion", &LV_SetResourceVersion}},
       &SingletonOf<HasVersion>);
  Bind(domain, "TimerManager", {{"Clear", &TM_Clear}});
  Bind(domain, "Tools",
       {{"GetGuidUI64", &T_GetGuidUI64},
        {"GetPlatformDefines", &T_GetPlatformDefines},
        {"GetStringMd5", &T_GetStringMd5},
        {"GetTimeScale", &T_GetTimeScale}});
  Bind(domain, "StringUtils",
       {{"FormatString", &S_FormatString},
        {"LinkText", &S_LinkText},
        {"StringToBool", &S_StringToBool},
        {"StringToInt", &S_StringToInt},
        {"StringToLong", &S_StringToLong},
        {"TransformString", &S_TransformString}});
  Bind(domain, "LogUtils",
       {{"Log", &LogRedirected<&LogUtils::Log_Redirection>},
        {"LogWarning", &LogRedirected<&LogUtils::Log_Warning_Redirection>},
        {"LogError", &LogRedirected<&LogUtils::Log_Error_Redirection>},
        {"LogException", &LogRedirected<&LogUtils::Log_Exception_Redirection>}});
  Bind(domain, "FileUtils",
       {{"FileDelete", &F_FileDelete}, {"ReadXMLFile", &F_ReadXMLFile}, {"WriteAllBytes", &F_WriteAllBytes}});
  Bind(domain, "PathUtils",
       {{"CombinePath", &P_CombinePath},
        {"DirectoryCreate", &P_DirectoryCreate},
        {"GetFileNameFormURL", &P_GetFileNameFormURL},
        {"ArchivePath", &P_ArchivePath},
        {"BaseDataWWWPath", &P_BaseDataWWWPath},
        {"TempPath", &P_TempPath}});
  Bind(domain, "RAssetMap",
       {{"Clear", &R_Clear}, {"GetAllBundleName", &R_GetAllBundleName}, {"GetBundleByType", &R_GetBundleByType}},
       &SingletonOf<Always>);
  Bind(domain, "RAssetMapLoader", {{"Deserialize", &R_Deserialize}});
  Bind(domain, "DownLoadManager", {{"HttpDownLoad", &DL_HttpDownLoad}}, &SingletonOf<Always>);
  // No Singleton here: MethodManager's GetNetWrokManager hands out this table, and nil while there
  // is no manager.
  Bind(domain, "NetWorkManager", {{"SendMessage", &N_SendMessage}, {"SetProxy", &N_SetProxy}});
  Bind(domain, "SocketClient",
       {{"Connect", &SC_Connect}, {"SendMessage", &SC_SendMessage}, {"IsConnected", &SC_IsConnected},
        {"Close", &SC_Close}},
       &SingletonOf<HasSocketClient>);
  Bind(domain, "ClientMessageDisPatcher",
       {{"AddClientCallBackAction", &D_AddClientCallBackAction},
        {"ClearClientCallBackAction", &D_ClearClientCallBackAction}},
       &SingletonOf<HasDispatcher>);
  Bind(domain, "NativeInterface", {{"CallClientFunc", &NI_CallClientFunc}});
  Bind(domain, "NativePlugins", {{"GetURLConnection", &NP_GetURLConnection}});
  lua_State* L = domain.state();
  // ListenerEvent is added to the base class table that this call leaves on the stack, not to a
  // global table of its own; the last pop removes that table from the stack again.
  domain.PushBaseClass();
  lua_pushcfunction(L, &H_ListenerEvent);
  lua_setfield(L, -2, "ListenerEvent");
  lua_pop(L, 1);
}
