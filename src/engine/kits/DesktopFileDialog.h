#pragma once
// The desktop's own open and save dialogs. Both block until the user answers;
// a cancelled dialog answers nothing (an empty list, an empty path). A filter
// is a display name with its extensions, written without the dot.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct FileDialogFilter {
  std::string name;
  std::vector<std::string> extensions;
};

class IDesktopFileDialog {
 public:
  virtual ~IDesktopFileDialog() = default;
  // The chosen paths; several only when `multiselect`.
  virtual std::vector<std::string> OpenFilePanel(const std::string& title, const std::string& directory,
                                                 const std::vector<FileDialogFilter>& filters, bool multiselect) = 0;
  // The chosen path.
  virtual std::string SaveFilePanel(const std::string& title, const std::string& directory,
                                    const std::string& defaultName, const std::vector<FileDialogFilter>& filters) = 0;
};

// Facade over the installed dialogs. Without a window backend every dialog is
// cancelled at once, with a log line.
class DesktopFileDialog {
 public:
  static std::shared_ptr<IDesktopFileDialog> Get();
  // nullptr restores the headless default. `pictures`: the open dialog also
  // stands for the photo album (pictures picked for the media bridge).
  static void Install(std::shared_ptr<IDesktopFileDialog> dialogs, bool pictures = false);
  static bool PicksPictures();

  static std::vector<std::string> OpenFilePanel(const std::string& title, const std::string& directory,
                                                const std::vector<FileDialogFilter>& filters, bool multiselect) {
    return Get()->OpenFilePanel(title, directory, filters, multiselect);
  }
  static std::string SaveFilePanel(const std::string& title, const std::string& directory,
                                   const std::string& defaultName, const std::vector<FileDialogFilter>& filters) {
    return Get()->SaveFilePanel(title, directory, defaultName, filters);
  }
};

}  // namespace engine
