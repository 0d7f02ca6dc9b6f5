/*
 * Replaces the file dialogs with prepared answers: each panel call records its arguments in
 * calls_, then takes the oldest answer from its own queue.
 */
#include "engine/fakes/FakeFileDialogs.h"

namespace engine {

std::vector<std::string> FakeFileDialogs::OpenFilePanel(const std::string& title, const std::string& directory,
                                                        const std::vector<FileDialogFilter>& filters,
                                                        bool multiselect) {
  // Recorded before the queue is looked at, so a call without a prepared answer is still listed;
  // it returns an empty list.
  calls_.push_back(Call{false, title, directory, {}, filters, multiselect});
  if (opens_.empty()) return {};
  std::vector<std::string> answer = std::move(opens_.front());
  opens_.pop_front();
  return answer;
}

std::string FakeFileDialogs::SaveFilePanel(const std::string& title, const std::string& directory,
                                           const std::string& defaultName,
                                           const std::vector<FileDialogFilter>& filters) {
  calls_.push_back(Call{true, title, directory, defaultName, filters, false});
  if (saves_.empty()) return {};
  // Moved out first, because pop_front destroys the element.
  std::string answer = std::move(saves_.front());
  saves_.pop_front();
  return answer;
}

// Drops unused answers as well as the records.
void FakeFileDialogs::Clear() {
  opens_.clear();
  saves_.clear();
  calls_.clear();
}

}  // namespace engine
