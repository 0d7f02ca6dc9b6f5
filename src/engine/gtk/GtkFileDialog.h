#pragma once
// The desktop's file chooser for the window: GTK's native chooser (which asks
// the desktop portal where there is one), run until the user answers.
//
// When the setting MIRVEX_FILE_CHOOSER (an environment variable) names a
// program, that program is the chooser instead: it is run as
//   <program> open|open-many|save <title> <folder> <file name> <patterns>
// (patterns such as "*.png *.jpg", "" for none; the file name only for a save)
// and prints the chosen paths, one a line; no line, or an exit status other
// than 0, is a cancel. Desktops without a chooser and automated runs use it.

#include <string>
#include <vector>

#include "engine/kits/DesktopFileDialog.h"

namespace engine::gtk {

class GtkFileDialog final : public IDesktopFileDialog {
 public:
  static constexpr const char* kChooserSetting = "MIRVEX_FILE_CHOOSER";

  std::vector<std::string> OpenFilePanel(const std::string& title, const std::string& directory,
                                         const std::vector<FileDialogFilter>& filters, bool multiselect) override;
  std::string SaveFilePanel(const std::string& title, const std::string& directory, const std::string& defaultName,
                            const std::vector<FileDialogFilter>& filters) override;

  // The chooser program's lines for these arguments; empty when cancelled.
  static std::vector<std::string> RunChooser(const std::string& program, const std::vector<std::string>& args);
};

}  // namespace engine::gtk
