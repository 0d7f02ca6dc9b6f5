/*
 * Shows web pages inside the engine's frame: each lives in an offscreen GTK window whose picture
 * Draw copies into the draw list, and Claim turns raw input into GDK events for it. Open comes
 * first, since it sets the function table that the signal handlers and event senders read. Pump
 * then has to run regularly, because loads, script results and page damage arrive through GTK's
 * main context. Views are found by name in views_, while order_ keeps their creation order, which
 * is also the stacking order. What the pages do goes back through WebViewKit::Report.
 */
#include "engine/gtk/GtkWebViewKit.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>

#include "engine/base/ImageId.h"
#include "engine/base/Utf8Codec.h"
#include "engine/device/Screen.h"
#include "engine/gtk/GtkLibrary.h"
#include "engine/gtk/PageAddress.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Log.h"

namespace engine::gtk {

// The content filter that keeps file pages from loading other files: made
// once the kit opens, in GTK's time (the slot is shared with its callback).
struct FileFilterSlot {
  // Null until the save has finished, and still null after it if the save failed.
  WebKitUserContentFilter* filter = nullptr;
  // Set on success and on failure alike, so the wait in Open can end early either way.
  bool done = false;
};

// What the views of one kit share. The kit holds its own references to web and data and drops them
// in its destructor, after the views are gone.
struct GtkWebViewKit::Context {
  const WebKitApi& api;
  std::shared_ptr<FileFilterSlot> fileFilter = std::make_shared<FileFilterSlot>();
  WebKitWebContext* web = nullptr;
  WebKitWebsiteDataManager* data = nullptr;
  // Normalised folders whose files pages may open: the data folder first, then the non-empty ones
  // of the options. PageMayOpen and the content filter both work from this list.
  std::vector<std::filesystem::path> fileRoots;
  // PEM file of an additional certificate authority; empty turns OnTlsErrors into a plain refusal.
  std::string extraCaFile;
};

// One page and its state. Its address is the user data of the signals connected in Create, so it
// stays on the heap at a fixed place until Destroy has disconnected them.
struct GtkWebViewKit::View {
  GtkWebViewKit* kit = nullptr;
  std::string name;
  GtkWidget* window = nullptr;  // the offscreen window (owns the web view)
  WebKitWebView* web = nullptr;
  // The reference from webkit_user_content_manager_new, held beside the web view's own and dropped
  // in Destroy.
  WebKitUserContentManager* scripts = nullptr;
  // Schemes whose addresses become Message events instead of page loads, in the spelling SchemeOf
  // gives.
  std::set<std::string> schemes;
  // Request headers put on the loads that Load starts; a change counts from the next Load.
  std::map<std::string, std::string> headers;
  WebViewInsets insets;
  Rect frame;  // screen pixels; empty: the screen less the insets
  bool shown = false;
  bool active = true;
  float alpha = 1.0f;
  bool transparent = false;
  bool backKey = true;  // the view takes the back key (Escape)
  bool loadFailed = false;  // the load under way failed: its finish is not reported again
  std::string startedUrl;   // of the load under way
  // The page's picture, RGBA rows from the bottom.
  std::vector<uint8_t> pixels;
  int pictureWidth = 0, pictureHeight = 0;
  // The size last asked for. The copied picture can lag behind it, which is why pictureWidth and
  // pictureHeight are kept apart.
  int width = 0, height = 0;  // of the offscreen window
  uint64_t imageId = NewImageId();
  uint64_t version = 1;
  // True from the start, so the first Draw of a shown view takes a picture without waiting for
  // damage.
  bool dirty = true;
  int framesSinceCopy = 0;
  bool hasFocus = false;
  bool filtered = false;  // the file filter is in its content manager
};

namespace {

using View = GtkWebViewKit::View;
using Kind = WebViewEvent::Kind;

// The table for the free functions below, which have no kit to ask. Open sets it before anything
// is connected or sent; the kit's methods reach the same table through their context.
const WebKitApi* g_api = nullptr;

constexpr const char* kRefused = "the address may not be opened here";
// The phone's key code of the back key.
constexpr int kBackKeyCode = 4;

// The address as a string, empty while the view has none; WebKit keeps ownership of the pointer.
std::string UriOf(WebKitWebView* web) {
  const char* uri = g_api->webkit_web_view_get_uri(web);
  return uri ? uri : "";
}

// ---- signals ----

void OnLoadChanged(WebKitWebView* web, WebKitLoadEvent event, gpointer data) {
  // A load ends in one PageFinished at most: loadFailed marks those that OnLoadFailed or
  // OnTlsErrors has already dealt with, and the next start clears it.
  auto* v = static_cast<View*>(data);
  if (event == WEBKIT_LOAD_STARTED) {
    v->loadFailed = false;
    v->startedUrl = UriOf(web);
    WebViewKit::Report(v->name, {Kind::PageStarted, v->startedUrl, 0, {}});
  } else if (event == WEBKIT_LOAD_FINISHED) {
    if (v->loadFailed) return;
    // An address WebKit refuses on its own (a port it keeps closed) ends on a blank page, not on the page.
    if (UriOf(web) == "about:blank" && v->startedUrl.rfind("about:", 0) != 0) {
      WebViewKit::Report(v->name, {Kind::PageFinished, v->startedUrl, 0, "the page did not load"});
      return;
    }
    // Stays 200 where there is no HTTP status to read, as with a file page, whose response code is
    // 0. A 404 gives status 404 and the error "HTTP 404"; a 304 keeps its number with an empty
    // error.
    int status = 200;
    if (WebKitWebResource* main = g_api->webkit_web_view_get_main_resource(web))
      if (WebKitURIResponse* response = g_api->webkit_web_resource_get_response(main)) {
        const int code = static_cast<int>(g_api->webkit_uri_response_get_status_code(response));
        if (code > 0) status = code;
      }
    const std::string error = status >= 400 ? "HTTP " + std::to_string(status) : std::string();
    WebViewKit::Report(v->name, {Kind::PageFinished, UriOf(web), status, error});
  }
}

// WebKit emits this before the finish of the same load, so setting loadFailed here, even for a
// replaced load, keeps OnLoadChanged from reporting that finish as a success.
gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  auto* v = static_cast<View*>(data);
  v->loadFailed = true;
  // A load given up for the next one, or turned away by the policy below, is no failure of the page.
  const bool replaced =
      error && ((error->domain == g_api->webkit_network_error_quark() && error->code == WEBKIT_NETWORK_ERROR_CANCELLED) ||
                (error->domain == g_api->webkit_policy_error_quark() &&
                 error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE));
  // TRUE still matters on this silent path: it stops WebKit's default handler, which would put an
  // error page into the view.
  if (replaced) return TRUE;
  const std::string text = error && error->message ? error->message : "the page did not load";
  // The log gets the address without its query, while the event below carries it whole.
  Log::Warning("web view " + v->name + ": the load of " + WebViewKit::WithoutQuery(uri ? uri : "") +
               " failed: " + text);
  WebViewKit::Report(v->name, {Kind::PageFinished, uri ? uri : "", 0, text});
  return TRUE;  // no error page of WebKit's own
}

// Gives a certificate that WebKit turned down a second chance against extraCaFile. FALSE leaves
// the refusal standing, and the load then goes on to OnLoadFailed; TRUE means that the certificate
// was accepted for this host and the page asked for again.
gboolean OnTlsErrors(WebKitWebView* web, gchar* uri, GTlsCertificate* certificate, GTlsCertificateFlags, gpointer data) {
  auto* v = static_cast<View*>(data);
  const GtkWebViewKit::Context& ctx = v->kit->context();
  if (ctx.extraCaFile.empty() || !uri || !certificate) return FALSE;
  GError* error = nullptr;
  // Read from disk at each refusal, so a replaced file counts from the next one. A file that
  // cannot be read leaves the refusal in place.
  GTlsCertificate* ca = g_api->g_tls_certificate_new_from_file(ctx.extraCaFile.c_str(), &error);
  if (!ca) {
    if (error) g_api->g_error_free(error);
    return FALSE;
  }
  // The host the certificate must name, taken from the address; 443 is just the port assumed when
  // the address gives none.
  GSocketConnectable* identity = g_api->g_network_address_parse_uri(uri, 443, nullptr);
  const GTlsCertificateFlags flags = g_api->g_tls_certificate_verify(certificate, identity, ca);
  if (identity) g_api->g_object_unref(identity);
  g_api->g_object_unref(ca);
  // Zero flags mean that no check failed. Without an identity the host name would not have been
  // compared at all, so that case is refused too, whatever the flags say.
  if (flags != 0 || !identity) return FALSE;
  // Signed by the client's own authority for this host: taken, and the page asked again.
  const std::string host = WebViewKit::WithoutQuery(uri);
  std::string name = host.substr(host.find("://") == std::string::npos ? 0 : host.find("://") + 3);
  name = name.substr(0, name.find_first_of("/:"));
  g_api->webkit_web_context_allow_tls_certificate_for_host(ctx.web, certificate, name.c_str());
  // The refused load ends unreported; the new one reports.
  v->loadFailed = true;
  // Asked again by address alone. The exception above must already be in place, or this load would
  // be refused in the same way and come back here.
  WebKitURIRequest* again = g_api->webkit_uri_request_new(uri);
  g_api->webkit_web_view_load_request(web, again);
  g_api->g_object_unref(again);
  return TRUE;
}

// Runs before WebKit follows a navigation or opens a window. The order of the checks counts: a
// registered scheme is turned into a message first, then the address is tested, and only an
// address that passed both can be opened in place of a new window.
gboolean OnDecidePolicy(WebKitWebView* web, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
  auto* v = static_cast<View*>(data);
  // The response to a request already let through; FALSE leaves it to WebKit's default handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navigation = reinterpret_cast<WebKitNavigationPolicyDecision*>(decision);
  WebKitNavigationAction* action = g_api->webkit_navigation_policy_decision_get_navigation_action(navigation);
  WebKitURIRequest* request = action ? g_api->webkit_navigation_action_get_request(action) : nullptr;
  const char* raw = request ? g_api->webkit_uri_request_get_uri(request) : nullptr;
  const std::string url = raw ? raw : "";
  const std::string scheme = SchemeOf(url);
  if (v->schemes.count(scheme)) {
    // The page stays where it is, and the client gets the whole address, query included, as the
    // text of the message.
    g_api->webkit_policy_decision_ignore(decision);
    WebViewKit::Report(v->name, {Kind::Message, url, 0, url});
    return TRUE;
  }
  if (!PageMayOpen(url, v->kit->context().fileRoots)) {
    g_api->webkit_policy_decision_ignore(decision);
    // The refusal is logged but not reported: the page on show has not changed, so there is no
    // finish to tell of. A refusal in Load, by contrast, does report one.
    Log::Warning("web view " + v->name + ": the page may not open " + WebViewKit::WithoutQuery(url));
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // No second window: the page opens in this view.
    g_api->webkit_policy_decision_ignore(decision);
    // This load comes through the handler again, then as an ordinary navigation, and is let
    // through at the bottom.
    WebKitURIRequest* here = g_api->webkit_uri_request_new(url.c_str());
    g_api->webkit_web_view_load_request(web, here);
    g_api->g_object_unref(here);
    return TRUE;
  }
  g_api->webkit_policy_decision_use(decision);
  return TRUE;
}

void OnClose(WebKitWebView*, gpointer data) {
  auto* v = static_cast<View*>(data);
  WebViewKit::Report(v->name, {Kind::CloseRequested, {}, 0, {}});
}

// Only marks the picture as stale. Several damages between two frames thus cost one copy in Draw,
// and FALSE lets GTK's other handlers see the event.
gboolean OnDamage(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<View*>(data)->dirty = true;
  return FALSE;
}

// Carries the view's name and not its address, because the view may be destroyed before the script
// has finished.
struct ScriptCall {
  std::string view;
};

void OnScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
  // Takes back the object that EvaluateScript released, so it is freed on each way out.
  std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
  GError* error = nullptr;
  JSCValue* value =
      g_api->webkit_web_view_evaluate_javascript_finish(reinterpret_cast<WebKitWebView*>(source), result, &error);
  // Stays empty for an undefined result and for a failed script. A ScriptResult is reported in
  // those cases too, so a caller waiting for its answer gets one.
  std::string text;
  if (value) {
    if (!g_api->jsc_value_is_undefined(value)) {
      char* s = g_api->jsc_value_to_string(value);
      if (s) text = s;
      g_api->g_free(s);
    }
    g_api->g_object_unref(value);
  } else if (error) {
    Log::Warning("web view " + call->view + ": a script failed: " + (error->message ? error->message : ""));
  }
  if (error) g_api->g_error_free(error);
  WebViewKit::Report(call->view, {Kind::ScriptResult, {}, 0, text});
}

// A folder as the start of a content filter's pattern of file: addresses
// (percent-encoded as an address holds it, the pattern's special characters escaped).
std::string FilePattern(const std::filesystem::path& folder) {
  static const char* kHex = "0123456789ABCDEF";
  std::string path = folder.lexically_normal().string();
  if (path.empty() || path.back() != '/') path += '/';
  std::string out = "^file://";
  for (unsigned char c : path) {
    if (c >= 0x80 || c == ' ' || c == '"' || c == '%' || c < 0x20) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (std::string_view(".*+?^$()[]{}|\\").find(static_cast<char>(c)) != std::string_view::npos) {
      // Two backslash characters in the text, because the pattern sits inside a JSON string:
      // reading the JSON turns "\\." into "\.", which the pattern takes as a plain dot.
      out += "\\\\";
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Content rules: no file: resource, except under the allowed folders.
std::string FileRules(const std::vector<std::filesystem::path>& roots) {
  // The order is part of the meaning. The block rule comes first and the folder rules after it,
  // since "ignore-previous-rules" lifts only what stands before it; a block rule at the end would
  // close the allowed folders again.
  std::string rules = R"([{"trigger":{"url-filter":"^file:"},"action":{"type":"block"}})";
  for (const auto& root : roots)
    rules += R"(,{"trigger":{"url-filter":")" + FilePattern(root) + R"("},"action":{"type":"ignore-previous-rules"}})";
  return rules + "]";
}

// The data is a heap-allocated shared_ptr released by Open and freed here. Through it the slot
// outlives the kit if need be, so a save that ends late still has somewhere to write.
void OnFilterSaved(GObject* store, GAsyncResult* result, gpointer data) {
  std::unique_ptr<std::shared_ptr<FileFilterSlot>> slot(static_cast<std::shared_ptr<FileFilterSlot>*>(data));
  GError* error = nullptr;
  (*slot)->filter = g_api->webkit_user_content_filter_store_save_finish(
      reinterpret_cast<WebKitUserContentFilterStore*>(store), result, &error);
  (*slot)->done = true;
  // The filter is null in this case, which the kit's Filter takes as nothing to add.
  if (error) {
    Log::Error(std::string("web views: the filter of local files could not be made: ") +
               (error->message ? error->message : ""));
    g_api->g_error_free(error);
  }
}

// Milliseconds of the steady clock, cut to GDK's 32 bits. The count wraps after about 49.7 days,
// so two times compare only by their unsigned difference.
uint32_t EventTime() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Null when the display has no seat; NewEvent then leaves the event without a device.
GdkDevice* Pointer() {
  GdkSeat* seat = g_api->gdk_display_get_default_seat(g_api->gdk_display_get_default());
  return seat ? g_api->gdk_seat_get_pointer(seat) : nullptr;
}

GdkDevice* Keyboard() {
  GdkSeat* seat = g_api->gdk_display_get_default_seat(g_api->gdk_display_get_default());
  return seat ? g_api->gdk_seat_get_keyboard(seat) : nullptr;
}

unsigned ModifierState(const RawInput& in) {
  unsigned state = 0;
  if (in.shift) state |= GDK_SHIFT_MASK;
  if (in.control) state |= GDK_CONTROL_MASK;
  if (in.alt) state |= GDK_MOD1_MASK;
  return state;
}

// A GDK event for the web view's window; sent and freed.
void Send(View& v, GdkEvent* e) {
  GtkWidget* widget = reinterpret_cast<GtkWidget*>(v.web);
  // Delivered straight to the web view's widget, without passing through GDK's event queue, so the
  // handlers have run by the time this returns and the event can be freed.
  g_api->gtk_widget_event(widget, e);
  g_api->gdk_event_free(e);
}

// Starts an event with the parts common to all kinds. Null while the widget has no GDK window,
// that is before it is realised; the senders then drop the input.
GdkEvent* NewEvent(View& v, GdkEventType type, GdkDevice* device) {
  GdkWindow* window = g_api->gtk_widget_get_window(reinterpret_cast<GtkWidget*>(v.web));
  if (!window) return nullptr;
  GdkEvent* e = g_api->gdk_event_new(type);
  // The event needs a reference of its own, as gdk_event_free drops one. The parentheses around
  // the member keep GLib's g_object_ref macro from expanding here, which would break the call
  // through the table.
  e->any.window = static_cast<GdkWindow*>((g_api->g_object_ref)(window));  // freed with the event
  e->any.send_event = TRUE;
  if (device) g_api->gdk_event_set_device(e, device);
  return e;
}

// The keyboard's view. (No focus event is sent: the offscreen window has no
// window of the display's, which GTK's focus handling would ask about.)
void SendFocus(View& v, bool in) {
  // Grabs the focus only on a change, so repeated presses on the same view do not take it again.
  // Losing it just clears the flag.
  if (v.hasFocus == in) return;
  v.hasFocus = in;
  if (in) g_api->gtk_widget_grab_focus(reinterpret_cast<GtkWidget*>(v.web));
}

void SendMotion(View& v, double x, double y, unsigned state) {
  GdkEvent* e = NewEvent(v, GDK_MOTION_NOTIFY, Pointer());
  if (!e) return;
  e->motion.time = EventTime();
  e->motion.x = x;
  e->motion.y = y;
  // The offscreen window has no place on the display, so the root position repeats the local one.
  e->motion.x_root = x;
  e->motion.y_root = y;
  e->motion.state = state;
  Send(v, e);
}

void SendButton(View& v, bool down, int button, double x, double y, unsigned state) {
  GdkEvent* e = NewEvent(v, down ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE, Pointer());
  if (!e) return;
  e->button.time = EventTime();
  e->button.x = x;
  e->button.y = y;
  e->button.x_root = x;
  e->button.y_root = y;
  // The engine counts left, right, middle as 0, 1, 2, whereas GDK has left 1, middle 2 and right
  // 3; so 1 becomes 3, and 2 stays 2.
  e->button.button = button == 0 ? 1 : button == 1 ? 3 : 2;
  e->button.state = state | (down ? 0u : static_cast<unsigned>(GDK_BUTTON1_MASK));
  Send(v, e);
}

void SendScroll(View& v, double x, double y, Vec2 wheel) {
  GdkEvent* e = NewEvent(v, GDK_SCROLL, Pointer());
  if (!e) return;
  e->scroll.time = EventTime();
  e->scroll.x = x;
  e->scroll.y = y;
  e->scroll.x_root = x;
  e->scroll.y_root = y;
  e->scroll.direction = GDK_SCROLL_SMOOTH;
  // GDK's smooth deltas grow to the right and downwards, hence the change of sign: a wheel step of
  // (0, 1) is sent as delta_y -1, which scrolls the page up.
  e->scroll.delta_x = -wheel.x;
  e->scroll.delta_y = -wheel.y;
  Send(v, e);
}

// Sends one half of a keystroke; a caller that wants a typed character sends a press and a
// release.
void SendKey(View& v, bool down, unsigned keyval, unsigned state) {
  GdkEvent* e = NewEvent(v, down ? GDK_KEY_PRESS : GDK_KEY_RELEASE, Keyboard());
  if (!e) return;
  e->key.time = EventTime();
  e->key.state = state;
  e->key.keyval = keyval;
  // Looks up a physical key that produces this keyval and takes the first one. A character the
  // keyboard layout lacks has none, and its event goes out with the keyval alone.
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  if (g_api->gdk_keymap_get_entries_for_keyval(g_api->gdk_keymap_get_for_display(g_api->gdk_display_get_default()),
                                               keyval, &keys, &n) &&
      n > 0) {
    e->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    e->key.group = static_cast<guint8>(keys[0].group);
  }
  // GLib allocated the array for the caller; g_free accepts null, so the case without entries
  // needs no test.
  g_api->g_free(keys);
  Send(v, e);
}

// The GDK key of a key the page gets as a key (text arrives as text).
unsigned KeyvalOf(KeyCode key, bool control) {
  switch (key) {
    case KeyCode::Backspace: return GDK_KEY_BackSpace;
    case KeyCode::Tab: return GDK_KEY_Tab;
    case KeyCode::Return: return GDK_KEY_Return;
    case KeyCode::KeypadEnter: return GDK_KEY_KP_Enter;
    case KeyCode::Delete: return GDK_KEY_Delete;
    case KeyCode::UpArrow: return GDK_KEY_Up;
    case KeyCode::DownArrow: return GDK_KEY_Down;
    case KeyCode::LeftArrow: return GDK_KEY_Left;
    case KeyCode::RightArrow: return GDK_KEY_Right;
    case KeyCode::Home: return GDK_KEY_Home;
    case KeyCode::End: return GDK_KEY_End;
    case KeyCode::PageUp: return GDK_KEY_Page_Up;
    case KeyCode::PageDown: return GDK_KEY_Page_Down;
    default: break;
  }
  // Letters only with Control (copy, paste, select all); typed letters come as text.
  if (control && key >= KeyCode::A && key <= KeyCode::Z)
    return GDK_KEY_a + static_cast<unsigned>(static_cast<int>(key) - static_cast<int>(KeyCode::A));
  // Zero means that the page gets no key event for this key. With Control held, C gives GDK_KEY_a
  // + 2, which is GDK_KEY_c.
  return 0;
}

// The code points of UTF-8 text, read leniently (a malformed byte stands for itself).
std::vector<uint32_t> CodePoints(const std::string& text) {
  // The loop moves on by the length DecodeAt returns, so that length has to be at least one for
  // malformed bytes as well.
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const utf8::Decoded d = utf8::DecodeAt(text, i, utf8::Rule::kLenient);
    out.push_back(d.ok ? d.cp : static_cast<unsigned char>(text[i]));
    i += d.length;
  }
  return out;
}

}  // namespace

// ---- the kit ----

std::shared_ptr<GtkWebViewKit> GtkWebViewKit::Open(WebViewOptions options) {
  // Loads and starts both libraries on the first call of the process; a failure there is
  // remembered, so a later Open fails at once.
  const WebKitApi* api = WebKit();
  if (!api) {
    Log::Error("no web view in this window: WebKitGTK could not be started");
    return nullptr;
  }
  g_api = api;
  auto ctx = std::make_unique<Context>(Context{*api});
  // Shared by the folder calls below and not examined: a folder that cannot be made does not stop
  // the kit from opening.
  std::error_code ec;
  std::filesystem::create_directories(options.dataFolder + "/data", ec);
  std::filesystem::create_directories(options.dataFolder + "/cache", ec);
  const std::string data = options.dataFolder + "/data", cache = options.dataFolder + "/cache";
  ctx->data = static_cast<WebKitWebsiteDataManager*>(api->g_object_new(api->webkit_website_data_manager_get_type(),
                                                                      "base-data-directory", data.c_str(),
                                                                      "base-cache-directory", cache.c_str(), nullptr));
  // With this policy a bad certificate stops the load and raises the signal that OnTlsErrors
  // answers.
  api->webkit_website_data_manager_set_tls_errors_policy(ctx->data, WEBKIT_TLS_ERRORS_POLICY_FAIL);
  ctx->web = api->webkit_web_context_new_with_website_data_manager(ctx->data);
  ctx->fileRoots.push_back(std::filesystem::path(options.dataFolder).lexically_normal());
  for (const std::string& root : options.fileRoots)
    if (!root.empty()) ctx->fileRoots.push_back(std::filesystem::path(root).lexically_normal());
  ctx->extraCaFile = options.extraCaFile;
  // File pages may load files of the allowed folders only; the filter is made before the first page.
  std::filesystem::create_directories(options.dataFolder + "/filters", ec);
  WebKitUserContentFilterStore* store = api->webkit_user_content_filter_store_new((options.dataFolder + "/filters").c_str());
  const std::string rules = FileRules(ctx->fileRoots);
  GBytes* bytes = api->g_bytes_new(rules.data(), rules.size());
  // The save runs in GTK's main context and gets its own shared_ptr to the slot, so it does not
  // depend on this function or on the kit still being there.
  api->webkit_user_content_filter_store_save(store, "local-files", bytes, nullptr, &OnFilterSaved,
                                             std::make_unique<std::shared_ptr<FileFilterSlot>>(ctx->fileFilter).release());
  api->g_bytes_unref(bytes);
  api->g_object_unref(store);
  // Waits at most five seconds. If the filter comes later, Pump adds it to the views that exist by
  // then, and Create to those that follow.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!ctx->fileFilter->done && std::chrono::steady_clock::now() < until) api->g_main_context_iteration(nullptr, FALSE);
  return std::shared_ptr<GtkWebViewKit>(new GtkWebViewKit(std::move(ctx)));
}

GtkWebViewKit::GtkWebViewKit(std::unique_ptr<Context> context) : context_(std::move(context)) {}

GtkWebViewKit::~GtkWebViewKit() {
  // Walks a copy, because Destroy erases the name from order_ and would pull the list from under
  // the loop.
  for (const std::string& name : std::vector<std::string>(order_)) Destroy(name);
  const WebKitApi& api = context_->api;
  // Released after the views, whose content managers use it, and before the context and its data
  // manager.
  if (context_->fileFilter->filter) api.webkit_user_content_filter_unref(context_->fileFilter->filter);
  context_->fileFilter->filter = nullptr;
  if (context_->web) api.g_object_unref(context_->web);
  if (context_->data) api.g_object_unref(context_->data);
  // Lets GTK finish what the teardown left waiting, while context_ and its table still exist.
  Pump();
}

GtkWebViewKit::View* GtkWebViewKit::Find(const std::string& view) const {
  auto it = views_.find(view);
  return it == views_.end() ? nullptr : it->second.get();
}

void GtkWebViewKit::Pump() {
  // A frame's share: what is waiting now, never a wait for more.
  for (int i = 0; i < 200 && context_->api.g_main_context_iteration(nullptr, FALSE); ++i) {
  }
  // Covers views created before the filter was ready; Filter returns at once for the others.
  for (auto& [name, v] : views_) Filter(*v);
}

// Adds the file filter once per view. Create and Pump both call it, and it does nothing until the
// save has delivered a filter.
void GtkWebViewKit::Filter(View& v) {
  if (v.filtered || !context_->fileFilter->filter) return;
  context_->api.webkit_user_content_manager_add_filter(v.scripts, context_->fileFilter->filter);
  v.filtered = true;
}

// Where the view lies on the screen, in pixels from the bottom left. A frame wins over the insets
// only if both its sides are above zero. On a 1080 by 1920 screen, insets of 100 at the top and
// 200 at the bottom give x 0, y 200, width 1080, height 1620. An unknown view gives an empty
// rectangle.
Rect GtkWebViewKit::ScreenRect(const std::string& view) const {
  const View* v = Find(view);
  if (!v) return {};
  if (v->frame.width > 0 && v->frame.height > 0) return v->frame;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const WebViewInsets& in = v->insets;
  return Rect(static_cast<float>(in.left), static_cast<float>(in.bottom),
              std::max(1.0f, w - static_cast<float>(in.left + in.right)),
              std::max(1.0f, h - static_cast<float>(in.top + in.bottom)));
}

// Brings the offscreen window to the view's current rectangle. Draw calls it each frame, so a
// change of screen size is followed without a notice; the early return keeps that cheap.
void GtkWebViewKit::Resize(View& v) {
  const Rect r = ScreenRect(v.name);
  // Fractions are cut off, 300.7 to 300, and a side is never below one pixel.
  const int w = std::max(1, static_cast<int>(r.width)), h = std::max(1, static_cast<int>(r.height));
  if (w == v.width && h == v.height) return;
  v.width = w;
  v.height = h;
  const WebKitApi& api = context_->api;
  api.gtk_widget_set_size_request(reinterpret_cast<GtkWidget*>(v.web), w, h);
  api.gtk_window_resize(reinterpret_cast<GtkWindow*>(v.window), w, h);
  v.dirty = true;
}

// Creating a name that exists already leaves that view as it is, its insets included.
void GtkWebViewKit::Create(const std::string& view, const WebViewInsets& insets) {
  if (Find(view)) return;
  const WebKitApi& api = context_->api;
  auto v = std::make_unique<View>();
  v->kit = this;
  v->name = view;
  v->insets = insets;
  v->scripts = api.webkit_user_content_manager_new();
  v->web = static_cast<WebKitWebView*>(api.g_object_new(api.webkit_web_view_get_type(), "web-context", context_->web,
                                                        "user-content-manager", v->scripts, nullptr));
  WebKitSettings* settings = api.webkit_web_view_get_settings(v->web);
  // Pages are drawn in software, so their picture ends up in the offscreen window that Draw reads.
  api.webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  api.webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  api.webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  api.webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  if (!globalAgent_.empty()) api.webkit_settings_set_user_agent(settings, globalAgent_.c_str());
  v->window = api.gtk_offscreen_window_new();
  // Hands the web view's floating reference to the window, so destroying the window in Destroy
  // also lets go of the page.
  api.gtk_container_add(reinterpret_cast<GtkContainer*>(v->window), reinterpret_cast<GtkWidget*>(v->web));
  View* raw = v.get();
  Connect(api, v->web, "load-changed", &OnLoadChanged, raw);
  Connect(api, v->web, "load-failed", &OnLoadFailed, raw);
  Connect(api, v->web, "load-failed-with-tls-errors", &OnTlsErrors, raw);
  Connect(api, v->web, "decide-policy", &OnDecidePolicy, raw);
  Connect(api, v->web, "close", &OnClose, raw);
  // Damage is watched on the window and not on the web view, since the window's picture is the one
  // that gets copied.
  Connect(api, v->window, "damage-event", &OnDamage, raw);
  Filter(*v);
  // Must come before Resize, which finds the rectangle by name: for a view not yet in the map it
  // would get an empty one and size the page to 1 by 1.
  views_[view] = std::move(v);
  order_.push_back(view);
  Resize(*raw);
  api.gtk_widget_show_all(raw->window);
}

void GtkWebViewKit::Destroy(const std::string& view) {
  View* v = Find(view);
  if (!v) return;
  const WebKitApi& api = context_->api;
  // Both disconnects match on the View's address and come before the window is destroyed, so no
  // handler can run with a View that is about to be freed.
  api.g_signal_handlers_disconnect_matched(v->web, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, v);
  api.g_signal_handlers_disconnect_matched(v->window, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, v);
  api.gtk_widget_destroy(v->window);
  api.g_object_unref(v->scripts);
  // Drops the captured pointer and the keyboard along with the view, so a later view of the same
  // name does not inherit them.
  if (pointerView_ == view) pointerView_.clear();
  if (keyboardView_ == view) keyboardView_.clear();
  order_.erase(std::remove(order_.begin(), order_.end(), view), order_.end());
  views_.erase(view);
}

void GtkWebViewKit::Load(const std::string& view, const std::string& url) {
  View* v = Find(view);
  if (!v) return;
  // Refused here, the address never reaches WebKit, so the client gets a PageFinished with status
  // 0 and no PageStarted before it.
  if (!PageMayOpen(url, context_->fileRoots)) {
    Log::Warning("web view " + view + ": the page may not open " + WebViewKit::WithoutQuery(url));
    WebViewKit::Report(view, {Kind::PageFinished, url, 0, kRefused});
    return;
  }
  const WebKitApi& api = context_->api;
  WebKitURIRequest* request = api.webkit_uri_request_new(url.c_str());
  // Replaces rather than appends, so a header set by the client takes the place of one of the same
  // name.
  if (SoupMessageHeaders* headers = api.webkit_uri_request_get_http_headers(request))
    for (const auto& [key, value] : v->headers) api.soup_message_headers_replace(headers, key.c_str(), value.c_str());
  api.webkit_web_view_load_request(v->web, request);
  api.g_object_unref(request);
}

void GtkWebViewKit::LoadHtml(const std::string& view, const std::string& html, const std::string& baseUrl) {
  // An empty base address goes in as null, for which WebKit uses "about:blank"; OnLoadChanged
  // therefore lets loads that set out for an "about:" address end normally.
  if (View* v = Find(view)) context_->api.webkit_web_view_load_html(v->web, html.c_str(), baseUrl.empty() ? nullptr : baseUrl.c_str());
}

void GtkWebViewKit::Reload(const std::string& view) {
  if (View* v = Find(view)) context_->api.webkit_web_view_reload(v->web);
}
void GtkWebViewKit::Stop(const std::string& view) {
  if (View* v = Find(view)) context_->api.webkit_web_view_stop_loading(v->web);
}
void GtkWebViewKit::GoBack(const std::string& view) {
  if (View* v = Find(view)) context_->api.webkit_web_view_go_back(v->web);
}
void GtkWebViewKit::GoForward(const std::string& view) {
  if (View* v = Find(view)) context_->api.webkit_web_view_go_forward(v->web);
}
bool GtkWebViewKit::CanGoBack(const std::string& view) {
  View* v = Find(view);
  return v && context_->api.webkit_web_view_can_go_back(v->web);
}
bool GtkWebViewKit::CanGoForward(const std::string& view) {
  View* v = Find(view);
  return v && context_->api.webkit_web_view_can_go_forward(v->web);
}
std::string GtkWebViewKit::CurrentUrl(const std::string& view) {
  View* v = Find(view);
  return v ? UriOf(v->web) : std::string();
}

void GtkWebViewKit::EvaluateScript(const std::string& view, const std::string& script) {
  View* v = Find(view);
  if (!v) return;
  // Released to OnScriptDone, which frees it and reports the result under this name.
  auto call = std::make_unique<ScriptCall>(ScriptCall{view});
  context_->api.webkit_web_view_evaluate_javascript(v->web, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                                    nullptr, nullptr, &OnScriptDone, call.release());
}

void GtkWebViewKit::AddScript(const std::string& view, const std::string& script) {
  View* v = Find(view);
  if (!v) return;
  const WebKitApi& api = context_->api;
  // Runs in the top frame of later pages, before their own scripts; the page already loaded is not
  // touched.
  WebKitUserScript* s = api.webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  api.webkit_user_content_manager_add_script(v->scripts, s);
  api.webkit_user_script_unref(s);
}

void GtkWebViewKit::AddUrlScheme(const std::string& view, const std::string& scheme) {
  // Goes through the same function as the addresses in OnDecidePolicy, so both sides of the
  // comparison have one spelling; the colon makes the bare name look like an address.
  if (View* v = Find(view)) v->schemes.insert(SchemeOf(scheme + ":"));
}
void GtkWebViewKit::RemoveUrlScheme(const std::string& view, const std::string& scheme) {
  if (View* v = Find(view)) v->schemes.erase(SchemeOf(scheme + ":"));
}

void GtkWebViewKit::SetUserAgent(const std::string& view, const std::string& agent) {
  const WebKitApi& api = context_->api;
  // An empty name sets the default: it is kept for views still to be created and put on the
  // existing ones, replacing an agent set for a single view. An empty agent becomes null, which
  // brings back WebKit's own.
  if (view.empty()) {
    globalAgent_ = agent;
    for (auto& [name, v] : views_)
      api.webkit_settings_set_user_agent(api.webkit_web_view_get_settings(v->web), agent.empty() ? nullptr : agent.c_str());
    return;
  }
  if (View* v = Find(view)) {
    // Clearing one view's agent falls back to the default, and to WebKit's own if there is none.
    const std::string& use = agent.empty() ? globalAgent_ : agent;
    api.webkit_settings_set_user_agent(api.webkit_web_view_get_settings(v->web), use.empty() ? nullptr : use.c_str());
  }
}

std::string GtkWebViewKit::UserAgent(const std::string& view) {
  const WebKitApi& api = context_->api;
  View* v = Find(view);
  if (!v) return globalAgent_;
  const char* agent = api.webkit_settings_get_user_agent(api.webkit_web_view_get_settings(v->web));
  return agent ? agent : "";
}

void GtkWebViewKit::SetInsets(const std::string& view, const WebViewInsets& insets) {
  if (View* v = Find(view)) {
    v->insets = insets;
    Resize(*v);
  }
}

void GtkWebViewKit::SetFrame(const std::string& view, const Rect& frame) {
  if (View* v = Find(view)) {
    v->frame = frame;
    Resize(*v);
  }
}

// The animation arguments are ignored: the view is there from the next Draw and the finish is
// reported at once, for an unknown name as well, so a caller waiting for it is not left hanging.
void GtkWebViewKit::Show(const std::string& view, bool, WebViewEdge, float) {
  if (View* v = Find(view)) {
    v->shown = true;
    v->dirty = true;
  }
  WebViewKit::Report(view, {Kind::ShowFinished, {}, 0, {}});
}

void GtkWebViewKit::Hide(const std::string& view, bool, WebViewEdge, float) {
  if (View* v = Find(view)) v->shown = false;
  // A hidden view gives up the keyboard, but pointerView_ stays, so the release of a press begun
  // on it still reaches the page.
  if (keyboardView_ == view) keyboardView_.clear();
  WebViewKit::Report(view, {Kind::HideFinished, {}, 0, {}});
}

void GtkWebViewKit::SetActive(const std::string& view, bool active) {
  if (View* v = Find(view)) v->active = active;
  if (!active && keyboardView_ == view) keyboardView_.clear();
}

void GtkWebViewKit::SetSwitch(const std::string& view, WebViewSwitch which, bool on) {
  View* v = Find(view);
  if (!v) return;
  const WebKitApi& api = context_->api;
  if (which == WebViewSwitch::BackButton) {
    v->backKey = on;
  } else if (which == WebViewSwitch::TransparentBackground) {
    // Two halves that belong together: the page paints on a clear background, and the flag makes
    // Draw keep the picture's alpha instead of writing 255.
    v->transparent = on;
    const GdkRGBA color{1, 1, 1, on ? 0.0 : 1.0};
    api.webkit_web_view_set_background_color(v->web, &color);
  } else if (which == WebViewSwitch::AutoPlay) {
    // Inverted, because WebKit's setting asks whether a user gesture is required: autoplay on
    // means none is.
    api.webkit_settings_set_media_playback_requires_user_gesture(api.webkit_web_view_get_settings(v->web), !on);
  }
}

void GtkWebViewKit::SetBackgroundColor(const std::string& view, const Color& color) {
  if (View* v = Find(view)) {
    // Leaves the transparent flag alone, so an alpha below one reaches the frame only while that
    // switch is on.
    const GdkRGBA rgba{color.r, color.g, color.b, color.a};
    context_->api.webkit_web_view_set_background_color(v->web, &rgba);
  }
}

void GtkWebViewKit::SetAlpha(const std::string& view, float alpha) {
  if (View* v = Find(view)) v->alpha = std::clamp(alpha, 0.0f, 1.0f);
}
float GtkWebViewKit::Alpha(const std::string& view) {
  View* v = Find(view);
  return v ? v->alpha : 0.0f;
}

void GtkWebViewKit::SetHeaderField(const std::string& view, const std::string& key, const std::string& value) {
  if (View* v = Find(view)) {
    // An empty value removes the header rather than sending it empty.
    if (value.empty()) v->headers.erase(key);
    else v->headers[key] = value;
  }
}

void GtkWebViewKit::CleanCache(const std::string&) {
  // The cache belongs to the data manager shared by the views, so the name is not used and the
  // cache is cleared for all of them. The time span 0 means no limit on age, and nothing is
  // reported at the end.
  context_->api.webkit_website_data_manager_clear(
      context_->data, static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE),
      0, nullptr, nullptr, nullptr);
}

void GtkWebViewKit::CleanCookie(const std::string&, const std::string& key) {
  // Goes through all jars, since the call names no address. An empty key empties them; otherwise
  // just that cookie is removed from each.
  for (auto& [host, jar] : cookies_) {
    if (key.empty()) jar.clear();
    else jar.erase(key);
  }
}

void GtkWebViewKit::SetCookie(const std::string& url, const std::string& cookie) {
  // Keeps the part before the first semicolon and drops the attributes: "id=7; Path=/" stores "7"
  // under "id". Text without an equals sign, or with nothing before it, is ignored.
  const std::string pair = cookie.substr(0, cookie.find(';'));
  const size_t eq = pair.find('=');
  if (eq == std::string::npos || eq == 0) return;
  cookies_[WebViewKit::WithoutQuery(url)][pair.substr(0, eq)] = pair.substr(eq + 1);
}

std::string GtkWebViewKit::Cookie(const std::string& url, const std::string& key) {
  // The jar's key is the address after WithoutQuery, as in SetCookie, so both calls must come with
  // addresses that reduce to the same text. An unknown cookie and one with an empty value both
  // give an empty string.
  auto jar = cookies_.find(WebViewKit::WithoutQuery(url));
  if (jar == cookies_.end()) return {};
  auto it = jar->second.find(key);
  return it == jar->second.end() ? std::string() : it->second;
}

std::vector<std::string> GtkWebViewKit::ShownViews() const {
  std::vector<std::string> out;
  for (const std::string& name : order_)
    if (const View* v = Find(name); v && v->shown && v->active) out.push_back(name);
  return out;
}

// ---- drawing ----

void GtkWebViewKit::Draw(DrawList& list) {
  const WebKitApi& api = context_->api;
  DrawPass pass;
  pass.width = list.screenWidth;
  pass.height = list.screenHeight;
  pass.viewport = Rect(0, 0, static_cast<float>(pass.width), static_cast<float>(pass.height));
  // Creation order, so a later view is drawn over an earlier one; Claim walks the same list
  // backwards to find the one on top.
  for (const std::string& name : order_) {
    View* v = Find(name);
    if (!v || !v->shown || !v->active || v->alpha <= 0) continue;
    // Before the copy, because a change of size marks the picture as stale.
    Resize(*v);
    // Copied when GTK says the page changed, and now and then regardless.
    if (v->dirty || ++v->framesSinceCopy >= 15) {
      // The pixbuf comes with a reference for the caller, dropped below once the rows are copied.
      if (GdkPixbuf* pb = api.gtk_offscreen_window_get_pixbuf(reinterpret_cast<GtkOffscreenWindow*>(v->window))) {
        const int w = api.gdk_pixbuf_get_width(pb), h = api.gdk_pixbuf_get_height(pb);
        const int stride = api.gdk_pixbuf_get_rowstride(pb), channels = api.gdk_pixbuf_get_n_channels(pb);
        const guchar* src = api.gdk_pixbuf_get_pixels(pb);
        if (w > 0 && h > 0 && src && (channels == 3 || channels == 4)) {
          v->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
          for (int y = 0; y < h; ++y) {
            // GDK's rows run from the top and the picture's from the bottom: with h = 3, output
            // row 0 comes from source row 2. The stride is used because source rows may be padded
            // beyond w * channels bytes.
            const guchar* row = src + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(stride);
            uint8_t* out = v->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
            for (int x = 0; x < w; ++x) {
              out[x * 4 + 0] = row[x * channels + 0];
              out[x * 4 + 1] = row[x * channels + 1];
              out[x * 4 + 2] = row[x * channels + 2];
              out[x * 4 + 3] = channels == 4 && v->transparent ? row[x * channels + 3] : 255;
            }
          }
          v->pictureWidth = w;
          v->pictureHeight = h;
          // Steps with each copy while imageId stays the same for the view's life, so the pair
          // identifies one state of the picture.
          ++v->version;
        }
        api.g_object_unref(pb);
      }
      // Cleared even if there was no picture to copy; the next try then comes with new damage or
      // on the fifteenth frame from here.
      v->dirty = false;
      v->framesSinceCopy = 0;
    }
    // Nothing has been copied yet, so there is no picture to draw.
    if (v->pixels.empty()) continue;
    const Rect r = ScreenRect(name);
    // The size of the picture, not of the rectangle: after a resize the older picture is drawn
    // unscaled from the bottom left corner until a new one has been copied.
    const float w = static_cast<float>(v->pictureWidth), h = static_cast<float>(v->pictureHeight);
    DrawQuad q;
    q.p[0] = Vec2(r.x, r.y);
    q.p[1] = Vec2(r.x, r.y + h);
    q.p[2] = Vec2(r.x + w, r.y + h);
    q.p[3] = Vec2(r.x + w, r.y);
    q.uv[0] = Vec2(0, 0);
    q.uv[1] = Vec2(0, 1);
    q.uv[2] = Vec2(1, 1);
    q.uv[3] = Vec2(1, 0);
    q.local[0] = Vec2(0, 0);
    q.local[1] = Vec2(0, h);
    q.local[2] = Vec2(w, h);
    q.local[3] = Vec2(w, 0);
    q.color = Color(1, 1, 1, v->alpha);
    // Passes a pointer into the view's own buffer, which the next copy overwrites and Destroy
    // frees.
    q.image = DrawImage{v->pictureWidth, v->pictureHeight, v->pixels.data(), v->imageId, v->version};
    pass.quads.push_back(q);
  }
  if (!pass.quads.empty()) list.passes.push_back(std::move(pass));
}

// ---- input ----

bool GtkWebViewKit::Claim(const RawInput& in) {
  using K = RawInput::Kind;
  const unsigned state = ModifierState(in);
  // Turns a screen point, measured from the bottom, into a page point measured from the top. In a
  // rectangle with y 200 and height 1620, a point at 1800 lies 20 below the page's top edge.
  auto at = [&](const std::string& name, double& x, double& y) {
    const Rect r = ScreenRect(name);
    x = in.at.x - r.x;
    y = (r.y + r.height) - in.at.y;
  };
  auto topmostAt = [&](Vec2 p) -> View* {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      View* v = Find(*it);
      if (!v || !v->shown || !v->active) continue;
      const Rect r = ScreenRect(*it);
      // The left and bottom edges count as inside, the right and top ones do not, so two views
      // side by side never both hold a point on their border.
      if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height) return v;
    }
    return nullptr;
  };
  switch (in.kind) {
    case K::Press: {
      View* v = topmostAt(in.at);
      // A press beside the views takes the keyboard away from the page and is left to the game.
      if (!v) {
        if (View* k = Find(keyboardView_)) SendFocus(*k, false);
        keyboardView_.clear();
        return false;
      }
      if (keyboardView_ != v->name)
        if (View* k = Find(keyboardView_)) SendFocus(*k, false);
      keyboardView_ = v->name;
      pointerView_ = v->name;
      SendFocus(*v, true);
      double x = 0, y = 0;
      at(v->name, x, y);
      // The motion goes first, so the page knows what lies under the pointer when the button
      // arrives.
      SendMotion(*v, x, y, state);
      SendButton(*v, true, in.button, x, y, state);
      return true;
    }
    case K::Release: {
      // Goes to the view that took the press, wherever the pointer is now, so the page is not left
      // with a button held. Without such a view the release is the game's, as its press was.
      View* v = Find(pointerView_);
      if (!v) return false;
      double x = 0, y = 0;
      at(v->name, x, y);
      SendButton(*v, false, in.button, x, y, state);
      pointerView_.clear();
      return true;
    }
    case K::Move: {
      View* v = Find(pointerView_);
      const bool captured = v != nullptr;
      if (!v) v = topmostAt(in.at);
      if (!v) return false;
      double x = 0, y = 0;
      at(v->name, x, y);
      // While a press is held the page sees a drag, also outside its rectangle, and the move is
      // claimed. A mere hover is sent to the page but returns false, so the game gets it as well.
      SendMotion(*v, x, y, state | (captured ? static_cast<unsigned>(GDK_BUTTON1_MASK) : 0u));
      return captured;
    }
    case K::Wheel: {
      // Follows the pointer and not the keyboard, so a page can be scrolled without having been
      // pressed first.
      View* v = topmostAt(in.at);
      if (!v) return false;
      double x = 0, y = 0;
      at(v->name, x, y);
      SendScroll(*v, x, y, in.wheel);
      return true;
    }
    case K::KeyDown:
    case K::KeyUp: {
      View* v = Find(keyboardView_);
      if (!v || !v->shown || !v->active) return false;
      // Escape is the device's back key: the view's, reported as the phone's key code, or the game's.
      if (in.key == KeyCode::Escape) {
        if (!v->backKey) return false;
        // Reported on the way down only, with the text "4"; the release is claimed in silence, so
        // the game does not see half a keystroke.
        if (in.kind == K::KeyDown) WebViewKit::Report(v->name, {Kind::KeyDown, {}, 0, std::to_string(kBackKeyCode)});
        return true;
      }
      // A key without a keyval is claimed too: while a page has the keyboard, typing into it must
      // not steer the game.
      if (const unsigned keyval = KeyvalOf(in.key, in.control)) SendKey(*v, in.kind == K::KeyDown, keyval, state);
      return true;
    }
    case K::Text: {
      View* v = Find(keyboardView_);
      if (!v || !v->shown || !v->active) return false;
      // One press and release per code point. The modifier state is 0 because the text already
      // reflects Shift: "A" arrives as the keyval of the capital letter.
      for (uint32_t cp : CodePoints(in.text)) {
        const unsigned keyval = context_->api.gdk_unicode_to_keyval(cp);
        SendKey(*v, true, keyval, 0);
        SendKey(*v, false, keyval, 0);
      }
      return true;
    }
  }
  return false;
}

}  // namespace engine::gtk
