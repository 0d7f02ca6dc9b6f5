#pragma once
// GTK 3 and WebKitGTK (libwebkit2gtk-4.1), opened on first use. The desktop
// kits call them through these tables, never by linking: a headless run or a
// level run that opens no page and no file chooser loads neither library.
// Only the headers are used at build time; no type-checking cast macro of
// theirs is used here (each would call a function that is not linked).
//
// `Gtk()` is GTK with GLib, GObject, GIO and GDK (libgtk-3.so.0); `WebKit()`
// adds WebKitGTK, JavaScriptCore and libsoup (libwebkit2gtk-4.1.so.0). Each is
// null, with one error line, when its library or one of its functions is
// missing. Main thread.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace engine::gtk {

#define MIRVEX_GTK_FUNCTIONS(X)                                                                           \
  X(g_main_context_iteration) X(g_signal_connect_data) X(g_signal_handlers_disconnect_matched)             \
  X(g_object_unref) X(g_object_ref) X(g_object_new) X(g_free) X(g_error_free) X(g_slist_free)               \
  X(g_tls_certificate_new_from_file) X(g_tls_certificate_verify) X(g_network_address_parse_uri)             \
  X(gdk_event_new) X(gdk_event_free) X(gdk_event_set_device) X(gdk_display_get_default)                   \
  X(gdk_display_get_default_seat) X(gdk_seat_get_pointer) X(gdk_seat_get_keyboard)                         \
  X(gdk_keymap_get_for_display) X(gdk_keymap_get_entries_for_keyval) X(gdk_unicode_to_keyval)              \
  X(gdk_pixbuf_get_pixels) X(gdk_pixbuf_get_width) X(gdk_pixbuf_get_height) X(gdk_pixbuf_get_rowstride)     \
  X(gdk_pixbuf_get_n_channels) X(gtk_init_check) X(gtk_offscreen_window_new) X(gtk_offscreen_window_get_pixbuf) \
  X(gtk_window_set_default_size) X(gtk_window_resize) X(gtk_widget_set_size_request) X(gtk_container_add)   \
  X(gtk_widget_show_all) X(gtk_widget_destroy) X(gtk_widget_get_window) X(gtk_widget_event)                 \
  X(gtk_widget_grab_focus) X(gtk_file_chooser_native_new) X(gtk_native_dialog_run)                          \
  X(gtk_file_chooser_set_select_multiple) X(gtk_file_chooser_set_current_folder)                            \
  X(gtk_file_chooser_set_current_name) X(gtk_file_chooser_set_do_overwrite_confirmation)                    \
  X(gtk_file_chooser_add_filter) X(gtk_file_filter_new) X(gtk_file_filter_set_name)                         \
  X(gtk_file_filter_add_pattern) X(gtk_file_chooser_get_filenames)

#define MIRVEX_WEBKIT_FUNCTIONS(X)                                                                         \
  X(webkit_website_data_manager_get_type) X(webkit_web_context_new_with_website_data_manager)              \
  X(webkit_website_data_manager_set_tls_errors_policy) X(webkit_web_context_allow_tls_certificate_for_host) \
  X(webkit_website_data_manager_clear) X(webkit_web_view_get_type) X(webkit_user_content_manager_new)      \
  X(webkit_user_script_new) X(webkit_user_script_unref) X(webkit_user_content_manager_add_script)          \
  X(webkit_web_view_get_settings) X(webkit_settings_set_hardware_acceleration_policy)                      \
  X(webkit_settings_set_allow_file_access_from_file_urls)                                                  \
  X(webkit_settings_set_allow_universal_access_from_file_urls) X(webkit_settings_set_user_agent)           \
  X(webkit_settings_get_user_agent) X(webkit_settings_set_javascript_can_open_windows_automatically)       \
  X(webkit_settings_set_media_playback_requires_user_gesture) X(webkit_web_view_load_request)              \
  X(webkit_uri_request_new) X(webkit_uri_request_get_uri) X(webkit_uri_request_get_http_headers)           \
  X(soup_message_headers_replace) X(webkit_web_view_load_html) X(webkit_web_view_reload)                   \
  X(webkit_web_view_stop_loading) X(webkit_web_view_go_back) X(webkit_web_view_go_forward)                 \
  X(webkit_web_view_can_go_back) X(webkit_web_view_can_go_forward) X(webkit_web_view_get_uri)              \
  X(webkit_web_view_evaluate_javascript) X(webkit_web_view_evaluate_javascript_finish)                     \
  X(jsc_value_to_string) X(jsc_value_is_undefined) X(webkit_web_view_set_background_color)                 \
  X(webkit_navigation_policy_decision_get_navigation_action) X(webkit_navigation_action_get_request)       \
  X(webkit_policy_decision_ignore) X(webkit_policy_decision_use) X(webkit_web_view_get_main_resource)      \
  X(webkit_web_resource_get_response) X(webkit_uri_response_get_status_code)                     \
  X(webkit_network_error_quark) X(webkit_policy_error_quark) X(webkit_user_content_filter_store_new)            \
  X(webkit_user_content_filter_store_save) X(webkit_user_content_filter_store_save_finish)                       \
  X(webkit_user_content_manager_add_filter) X(webkit_user_content_filter_unref) X(g_bytes_new) X(g_bytes_unref)

#define MIRVEX_GTK_POINTER(name) decltype(&::name) name = nullptr;

struct GtkApi {
  MIRVEX_GTK_FUNCTIONS(MIRVEX_GTK_POINTER)
};

struct WebKitApi : GtkApi {
  MIRVEX_WEBKIT_FUNCTIONS(MIRVEX_GTK_POINTER)
};

#undef MIRVEX_GTK_POINTER

// GTK, started on the display of $DISPLAY; null when it cannot be opened or started.
const GtkApi* Gtk();
// GTK and WebKitGTK, started; null when either cannot be.
const WebKitApi* WebKit();

// Connects a GObject signal (g_signal_connect).
template <class Api, class F>
unsigned long Connect(const Api& api, void* instance, const char* signal, F* handler, void* data) {
  return api.g_signal_connect_data(instance, signal, reinterpret_cast<GCallback>(handler), data, nullptr,
                                   static_cast<GConnectFlags>(0));
}

}  // namespace engine::gtk
