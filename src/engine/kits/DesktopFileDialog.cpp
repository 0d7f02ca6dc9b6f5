/*
 * Holds the installed dialog backend and falls back to one that logs a warning and returns an
 * empty answer. A mutex guards the backend and its pictures flag, so both change together. Dialog
 * calls run on the pointer Get returns, after the lock is released.
 */
#include "engine/kits/DesktopFileDialog.h"

#include <mutex>

#include "engine/scene/Log.h"

namespace engine {

namespace {

// No window system here: the user can answer nothing.
class HeadlessFileDialog final : public IDesktopFileDialog {
 public:
  std::vector<std::string> OpenFilePanel(const std::string& title, const std::string&,
                                         const std::vector<FileDialogFilter>&, bool) override {
    Log::Warning("open dialog \"" + title + "\" cancelled: no desktop dialogs here");
    return {};
  }
  std::string SaveFilePanel(const std::string& title, const std::string&, const std::string&,
                            const std::vector<FileDialogFilter>&) override {
    Log::Warning("save dialog \"" + title + "\" cancelled: no desktop dialogs here");
    return {};
  }
};

std::mutex g_dialogMutex;
std::shared_ptr<IDesktopFileDialog> g_dialogs;
bool g_pictures = false;

}  // namespace

std::shared_ptr<IDesktopFileDialog> DesktopFileDialog::Get() {
  static auto headless = std::make_shared<HeadlessFileDialog>();
  std::lock_guard lock(g_dialogMutex);
  // The returned copy shares ownership, so a backend replaced while its dialog is still open stays
  // alive until that call ends.
  return g_dialogs ? g_dialogs : headless;
}

void DesktopFileDialog::Install(std::shared_ptr<IDesktopFileDialog> dialogs, bool pictures) {
  std::lock_guard lock(g_dialogMutex);
  // Must be computed before the move below empties dialogs. Without a backend the flag is false,
  // whatever the caller passed.
  g_pictures = dialogs && pictures;
  g_dialogs = std::move(dialogs);
}

bool DesktopFileDialog::PicksPictures() {
  std::lock_guard lock(g_dialogMutex);
  return g_pictures;
}

}  // namespace engine
