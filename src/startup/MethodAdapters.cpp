/*
 * Fills a script domain's delegate manager with the rows that decide how a script function becomes
 * a typed C++ callback. A row is a signature or conversion name, with or without a converter. A
 * converter takes the script function and returns a std::any holding a std::function; when that is
 * called, it passes the script values taken from its arguments. MakeMethodAdapter picks a table by
 * method name, and MethodManager applies the table to a new domain before the package's main chunk
 * runs.
 */
#include "startup/MethodAdapters.h"

#include <functional>

#include "core/TimeLine.h"
#include "engine/kits/script/DelegateManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"
#include "net/socket/TcpMessage.h"

using engine::script::DelegateManager;
using engine::script::ScriptFunction;

namespace {

// A script function as a callback without arguments.
DelegateManager::Converter NoArgument(std::string what) { return DelegateManager::Action<>(std::move(what)); }

// A script function as a callback of event data (the script gets no argument:
// event data has no script form).
DelegateManager::Converter EventData(std::string what) {
  // The std::any has to hold exactly this std::function type, because std::any_cast compares the
  // stored type and converts nothing. A bare lambda would be stored under its own type and not be
  // found.
  return [what](const ScriptFunction& fn) -> std::any {
    // fn and what are copied into the callback, which can be called long after the converter has
    // returned and its reference parameter is gone. The text passed to Call is a label, not an
    // argument for the script.
    return std::function<void(engine::BaseEventData&)>([fn, what](engine::BaseEventData&) { fn.Call(what); });
  };
}

// The script gets the line's LineId(), not the TimeLine, so a listener has an id to work with and
// no reference to the object.
DelegateManager::Converter TimeLineListener() {
  return [](const ScriptFunction& fn) -> std::any {
    return std::function<void(TimeLine&)>([fn](TimeLine& line) { fn.Call("timer line", line.LineId()); });
  };
}

// A received socket message as (message id, its text form).
DelegateManager::Converter TcpMessageListener() {
  return [](const ScriptFunction& fn) -> std::any {
    return std::function<void(const TcpMessage&)>([fn](const TcpMessage& m) {
      // The cast gives the script a plain integer whatever type messageId has. The text is built
      // anew for each call, so the script keeps nothing that points into the message.
      fn.Call("socket message", static_cast<int>(m.messageId), m.ToString());
    });
  };
}

DelegateManager::Converter SceneObjectListener() {
  return [](const ScriptFunction& fn) -> std::any {
    // The pointer is passed on as it came, null included.
    return std::function<void(engine::SceneObject*)>([fn](engine::SceneObject* o) { fn.Call("scene object", o); });
  };
}

}  // namespace

// MethodManager calls this through IMethodAdapter while it prepares a domain. The rows go into the
// manager of the domain passed in, so the call is repeated for each domain created.
void DefaultMethodAdapter::DelegaterRegister(engine::script::ScriptDomain& domain) {
  DelegateManager& d = domain.delegates();
  // Action signatures (46).
  d.RegisterAction("Action<LoopListViewItem2,object>");
  d.RegisterAction("Action<LoopListViewItem2,LoopListView2>");
  d.RegisterAction("Action<WebRequest>");
  // The name uses the script side's type words and the template arguments give the C++ types; the
  // two must agree in number and order.
  d.RegisterAction("Action<float>", DelegateManager::Action<float>("Action<float>"));
  d.RegisterAction("Action<float,float>", DelegateManager::Action<float, float>("Action<float,float>"));
  d.RegisterAction("Action<object>");
  d.RegisterAction("Action<Color>");
  d.RegisterAction("Action<Color,object>");
  d.RegisterAction("Action<Vector2>");
  d.RegisterAction("Action<Vector3>");
  d.RegisterAction("Action<float,object>");
  d.RegisterAction("Action<TweenEvent>");
  d.RegisterAction("Action<int>", DelegateManager::Action<int>("Action<int>"));
  d.RegisterAction("Action<int,int>", DelegateManager::Action<int, int>("Action<int,int>"));
  d.RegisterAction("Action<int,object>");
  d.RegisterAction("Action<string>", DelegateManager::Action<std::string>("Action<string>"));
  d.RegisterAction("Action<bool>", DelegateManager::Action<bool>("Action<bool>"));
  d.RegisterAction("Action<string,string>", DelegateManager::Action<std::string, std::string>("Action<string,string>"));
  // bytes travels as std::vector<uint8_t>, which carries its own length, so zero bytes inside the
  // data do not end it.
  d.RegisterAction("Action<string,bytes>",
                   DelegateManager::Action<std::string, std::vector<uint8_t>>("Action<string,bytes>"));
  d.RegisterAction("Action<string,bool>", DelegateManager::Action<std::string, bool>("Action<string,bool>"));
  d.RegisterAction("Action<string,object>");
  d.RegisterAction("Action<object,object>");
  d.RegisterAction("Action<AudioClip>");
  d.RegisterAction("Action<SceneObject>", SceneObjectListener());
  d.RegisterAction("Action<Finger>");
  d.RegisterAction("Action<List<Finger>>");
  d.RegisterAction("Action<TimeLine>", TimeLineListener());
  d.RegisterAction("Action<HttpKitRequest,HttpKitResponse>");
  d.RegisterAction("Action<HttpKitRequest,long,long>");
  d.RegisterAction("Action<TrackEntryDelegate>");
  d.RegisterAction("Action<TrackEntryEventDelegate>");
  d.RegisterAction("Action<SkeletonAnimation>");
  d.RegisterAction("Action<TrackEntry>");
  d.RegisterAction("Action<UIAction>");
  d.RegisterAction("Action<UIAction<Vector2>>");
  d.RegisterAction("Action<UIAction<Vector3>>");
  d.RegisterAction("Action<UIAction<bool>>");
  d.RegisterAction("Action<UIAction<int>>");
  d.RegisterAction("Action<UIAction<float>>");
  d.RegisterAction("Action<UIAction<string>>");
  // The UIAction<BaseEventData> conversion below uses the same converter with another label. In
  // both cases a script handler learns that the event happened but cannot read its data.
  d.RegisterAction("Action<BaseEventData>", EventData("Action<BaseEventData>"));
  d.RegisterAction("Action<UIAction<BaseEventData>>");
  d.RegisterAction("Action<LoopListView2,LoopListViewItem2>");
  d.RegisterAction("Action<bool,object>");
  d.RegisterAction("Action<TcpMessage>", TcpMessageListener());
  // long is spelt int64_t because C++ long has only 32 bits on some platforms, Windows among them,
  // where a count of 3000000000 would not fit.
  d.RegisterAction("Action<long,long>", DelegateManager::Action<int64_t, int64_t>("Action<long,long>"));
  // Function signatures (7).
  d.RegisterFunction("Func<LoopListView2,int,LoopListViewItem2>");
  d.RegisterFunction("Func<StaggeredGridView,int,StaggeredGridItem>");
  d.RegisterFunction("Func<JsonValueWrapper>");
  // The result type comes first in Function's template list but last in the row's name:
  // Func<string,bool> takes a string and returns a bool.
  d.RegisterFunction("Func<string,bool>", DelegateManager::Function<bool, std::string>("Func<string,bool>"));
  d.RegisterFunction("Func<HotFixAbsClassAdapter.Adaptor,bool>");
  d.RegisterFunction("Func<ScriptObject,bool>");
  d.RegisterFunction("Func<RaycastResult,bool>");
  // Conversions (18).
  d.RegisterConversion("JsonWrapperFactory <- Func<JsonValueWrapper>");
  d.RegisterConversion("HttpKitRequestFinished <- Action<HttpKitRequest,HttpKitResponse>");
  d.RegisterConversion("HttpKitDownloadProgress <- Action<HttpKitRequest,long,long>");
  // A conversion name reads target <- source. The converter is built for the target's call shape;
  // Predicate<string> has the shape of Func<string,bool>, so only the label differs from that
  // row's converter.
  d.RegisterConversion("Predicate<string> <- Func<string,bool>",
                       DelegateManager::Function<bool, std::string>("Predicate<string>"));
  d.RegisterConversion("TrackEntryDelegate <- Action<TrackEntry>");
  d.RegisterConversion("TrackEntryEventDelegate <- Action<TrackEntry,Event>");
  d.RegisterConversion("UpdateBonesDelegate <- Action<SkeletonAnimation>");
  d.RegisterConversion("Predicate<HotFixAbsClassAdapter.Adaptor> <- Func<HotFixAbsClassAdapter.Adaptor,bool>");
  // This table has no signature row for a plain Action, so the conversion brings the converter
  // without arguments itself.
  d.RegisterConversion("UIAction <- Action", NoArgument("UIAction"));
  d.RegisterConversion("UIAction<Vector2> <- Action<Vector2>");
  d.RegisterConversion("UIAction<Vector3> <- Action<Vector3>");
  d.RegisterConversion("UIAction<bool> <- Action<bool>", DelegateManager::Action<bool>("UIAction<bool>"));
  d.RegisterConversion("UIAction<int> <- Action<int>", DelegateManager::Action<int>("UIAction<int>"));
  d.RegisterConversion("UIAction<float> <- Action<float>", DelegateManager::Action<float>("UIAction<float>"));
  d.RegisterConversion("UIAction<string> <- Action<string>",
                       DelegateManager::Action<std::string>("UIAction<string>"));
  d.RegisterConversion("UIAction<BaseEventData> <- Action<BaseEventData>", EventData("UIAction<BaseEventData>"));
  d.RegisterConversion("Predicate<ScriptObject> <- Func<ScriptObject,bool>");
  d.RegisterConversion("Predicate<RaycastResult> <- Func<RaycastResult,bool>");
}

void MirvexMethodAdapter::DelegaterRegister(engine::script::ScriptDomain& domain) {
  // The qualified name runs the default body directly; an unqualified call would dispatch back to
  // this override and recurse without end.
  DefaultMethodAdapter::DelegaterRegister(domain);
  DelegateManager& d = domain.delegates();
  d.RegisterAction("Action<EmbeddedWebView,int,string>");
  d.RegisterConversion("EmbeddedWebView.PageFinishedDelegate <- Action<EmbeddedWebView,int,string>");
  d.RegisterAction("Action<EmbeddedWebView,WebViewMessage>");
  d.RegisterConversion("EmbeddedWebView.MessageReceivedDelegate <- Action<EmbeddedWebView,WebViewMessage>");
  d.RegisterAction("Action<VideoPlayer,long>");
  d.RegisterConversion("VideoPlayer.FrameReadyEventHandler <- Action<VideoPlayer,long>");
  d.RegisterAction("Action<VideoPlayer>");
  d.RegisterConversion("VideoPlayer.EventHandler <- Action<VideoPlayer>");
  d.RegisterAction("Action<VideoPlayer,string>");
  d.RegisterConversion("VideoPlayer.ErrorEventHandler <- Action<VideoPlayer,string>");
  d.RegisterAction("Action<VideoPlayer,double>");
  d.RegisterConversion("VideoPlayer.TimeEventHandler <- Action<VideoPlayer,double>");
  d.RegisterAction("Action<Dictionary<string,string>>");
  d.RegisterAction("Action<WebSocket>");
  d.RegisterConversion("WebSocket.OnWebSocketOpenDelegate <- Action<WebSocket>");
  d.RegisterAction("Action<WebSocket,string>");
  d.RegisterConversion("WebSocket.OnWebSocketMessageDelegate <- Action<WebSocket,string>");
  d.RegisterAction("Action<WebSocket,bytes>");
  d.RegisterConversion("WebSocket.OnWebSocketBinaryDelegate <- Action<WebSocket,bytes>");
  d.RegisterAction("Action<WebSocket,ushort,string>");
  d.RegisterConversion("WebSocket.OnWebSocketClosedDelegate <- Action<WebSocket,ushort,string>");
  d.RegisterAction("Action<WebSocket,Exception>");
  d.RegisterConversion("WebSocket.OnWebSocketErrorDelegate <- Action<WebSocket,Exception>");
  d.RegisterAction("Action<WebSocket,string>");
  d.RegisterConversion("WebSocket.OnWebSocketErrorDescriptionDelegate <- Action<WebSocket,string>");
  d.RegisterAction("Action<string,uint,int>");
  d.RegisterAction("Action<uint,int>");
  d.RegisterAction("Action<uint,string,Transform>");
  d.RegisterAction("Action<ePickImageFinishReason,Texture2D>");
  d.RegisterConversion("MediaLibrary.PickImageCompletion <- Action<ePickImageFinishReason,Texture2D>");
  d.RegisterAction("Action<bool>");
  // Of the conversions added here, this is the one that comes with a converter, for a callback
  // taking one bool; the others give a name alone.
  d.RegisterConversion("MediaLibrary.SaveImageToGalleryCompletion <- Action<bool>",
                       DelegateManager::Action<bool>("SaveImageToGalleryCompletion"));
  d.RegisterAction("Action<MediaPlayer,MediaPlayerEvent.EventType,ErrorCode>");
  d.RegisterConversion(
      "UIAction<MediaPlayer,MediaPlayerEvent.EventType,ErrorCode> <- Action<MediaPlayer,MediaPlayerEvent.EventType,"
      "ErrorCode>");
  d.RegisterAction("Action<Texture2D>");
  d.RegisterConversion("MediaPlayer.ProcessExtractedFrame <- Action<Texture2D>");
  d.RegisterFunction("Func<bytes,int,int>");
}

// The comparison is exact and case-sensitive: "Mirvex" gives the product's table, "mirvex" gives
// null. A new adapter class has to be listed here to be reachable by name. MethodManager's
// constructor replaces a null adapter with the default one, so an unknown name still ends with a
// usable table when the result is handed to it.
std::unique_ptr<IMethodAdapter> MakeMethodAdapter(const std::string& methodName) {
  // The adapters the client has, by the method name they serve.
  if (methodName == "Mirvex") return std::make_unique<MirvexMethodAdapter>();
  if (methodName == "Default") return std::make_unique<DefaultMethodAdapter>();
  return nullptr;
}
