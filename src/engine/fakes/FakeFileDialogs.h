#pragma once
// Desktop dialogs that answer what a test scripted, in order, and record every
// call. A dialog without a scripted answer is cancelled.

#include <deque>
#include <string>
#include <vector>

#include "engine/kits/DesktopFileDialog.h"

namespace engine {

class FakeFileDialogs final : public IDesktopFileDialog {
 public:
  struct Call {
    bool save = false;
    std::string title, directory, defaultName;
    std::vector<FileDialogFilter> filters;
    bool multiselect = false;
  };

  std::vector<std::string> OpenFilePanel(const std::string& title, const std::string& directory,
                                         const std::vector<FileDialogFilter>& filters, bool multiselect) override;
  std::string SaveFilePanel(const std::string& title, const std::string& directory, const std::string& defaultName,
                            const std::vector<FileDialogFilter>& filters) override;

  // The answer of the next open dialog (an empty list cancels it).
  void AnswerOpen(std::vector<std::string> paths) { opens_.push_back(std::move(paths)); }
  // The answer of the next save dialog (an empty path cancels it).
  void AnswerSave(std::string path) { saves_.push_back(std::move(path)); }

  const std::vector<Call>& calls() const { return calls_; }
  void Clear();

 private:
  std::deque<std::vector<std::string>> opens_;
  std::deque<std::string> saves_;
  std::vector<Call> calls_;
};

}  // namespace engine
