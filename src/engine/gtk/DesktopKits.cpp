/*
 * Starts the requested GTK kits, installs them as the process-wide ones and undoes that on
 * destruction. The web kit is then reached through weak pointers from three places: the overlay
 * source that draws it, the input claim and the Messages stage hook.
 */
#include "engine/gtk/DesktopKits.h"

#include "engine/gtk/GtkFileDialog.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/window/WindowInput.h"

namespace engine::gtk {
namespace {

// The kit the frame draws: one overlay source for the process, following the installed kit.
std::weak_ptr<GtkWebViewKit>& DrawnKit() {
  static std::weak_ptr<GtkWebViewKit> kit;
  // The static initializer adds the source on the first call only; later kits just replace the
  // weak pointer it reads.
  static const bool added = [] {
    Graphics::AddOverlaySource([](DrawList& list) {
      if (auto k = kit.lock()) k->Draw(list);
    });
    return true;
  }();
  (void)added;
  return kit;
}

}  // namespace

DesktopKits::DesktopKits(Engine& engine, WindowInput& input, DesktopKitsOptions options)
    : engine_(engine), input_(input) {
  if (options.fileChooser) {
    dialogs_ = std::make_shared<GtkFileDialog>();
    DesktopFileDialog::Install(dialogs_, true);
  }
  if (options.webViews) web_ = GtkWebViewKit::Open(std::move(options.web));
  if (!web_) return;
  WebViewKit::Install(web_);
  DrawnKit() = web_;
  std::weak_ptr<GtkWebViewKit> weak = web_;
  input_.SetClaim([weak](const RawInput& in) {
    auto k = weak.lock();
    return k && k->Claim(in);
  });
  hook_ = engine_.AddStageHook(Stage::Messages, [weak] {
    if (auto k = weak.lock()) k->Pump();
  });
}

DesktopKits::~DesktopKits() {
  if (web_) {
    if (hook_ && Engine::Exists()) engine_.RemoveStageHook(hook_);
    input_.SetClaim({});
    // Another kit may have been installed since, so the backend is reset only while it is still
    // this one.
    if (&WebViewKit::Backend() == web_.get()) WebViewKit::Install(nullptr);
    DrawnKit().reset();
  }
  if (dialogs_ && DesktopFileDialog::Get() == dialogs_) DesktopFileDialog::Install(nullptr);
}

}  // namespace engine::gtk
