/*
 * Answers open and save requests with the chosen paths, taken either from an outside program or
 * from GTK's native chooser. Both panels look for the program's setting on each call; when it is
 * set, GTK is not tried, even if the program fails. Either way the caller blocks until there is an
 * answer, and a failure comes back empty just like a cancel.
 */
#include "engine/gtk/GtkFileDialog.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/gtk/GtkLibrary.h"
#include "engine/scene/Log.h"

extern char** environ;

namespace engine::gtk {
namespace {

// The name patterns of a filter's extensions; an extension matches in its
// lower-case form too ("Json" takes "map.json").
std::vector<std::string> PatternsOf(const FileDialogFilter& f) {
  std::vector<std::string> out;
  for (const std::string& ext : f.extensions) {
    // An empty extension counts as "*", so the filter then accepts every name.
    if (ext == "*" || ext.empty()) {
      out.push_back("*");
      continue;
    }
    std::string lower = ext;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
    // non-ASCII text can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.push_back("*." + ext);
    if (lower != ext) out.push_back("*." + lower);
  }
  return out;
}

// Joins all filters into one argument for the chooser program, without their names: extensions
// "png" and "JPG" give "*.png *.JPG *.jpg".
std::string Patterns(const std::vector<FileDialogFilter>& filters) {
  std::string out;
  for (const FileDialogFilter& f : filters)
    for (const std::string& p : PatternsOf(f)) {
      if (!out.empty()) out += ' ';
      out += p;
    }
  return out;
}

// The native chooser; the chosen paths (empty: cancelled).
std::vector<std::string> RunNative(GtkFileChooserAction action, const std::string& title, const std::string& directory,
                                   const std::string& defaultName, const std::vector<FileDialogFilter>& filters,
                                   bool multiselect) {
  const GtkApi* api = Gtk();
  if (!api) {
    Log::Warning("file dialog \"" + title + "\" cancelled: GTK could not be started");
    return {};
  }
  const bool save = action == GTK_FILE_CHOOSER_ACTION_SAVE;
  GtkFileChooserNative* native =
      api->gtk_file_chooser_native_new(title.c_str(), nullptr, action, save ? "保存" : "打开", "取消");
  auto* chooser = reinterpret_cast<GtkFileChooser*>(native);
  api->gtk_file_chooser_set_select_multiple(chooser, multiselect ? TRUE : FALSE);
  if (!directory.empty()) api->gtk_file_chooser_set_current_folder(chooser, directory.c_str());
  if (save) {
    api->gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!defaultName.empty()) api->gtk_file_chooser_set_current_name(chooser, defaultName.c_str());
  }
  for (const FileDialogFilter& f : filters) {
    GtkFileFilter* filter = api->gtk_file_filter_new();
    api->gtk_file_filter_set_name(filter, f.name.c_str());
    for (const std::string& p : PatternsOf(f)) api->gtk_file_filter_add_pattern(filter, p.c_str());
    api->gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the filter
  }
  std::vector<std::string> out;
  if (api->gtk_native_dialog_run(reinterpret_cast<GtkNativeDialog*>(native)) == GTK_RESPONSE_ACCEPT) {
    GSList* files = api->gtk_file_chooser_get_filenames(chooser);
    // The caller owns both the list and its strings, so each path is copied and freed here, and
    // the list nodes after the loop.
    for (GSList* it = files; it; it = it->next) {
      if (it->data) out.emplace_back(static_cast<const char*>(it->data));
      api->g_free(it->data);
    }
    api->g_slist_free(files);
  }
  api->g_object_unref(native);
  // What the dialog left for the main context (its closing) is run now.
  for (int i = 0; i < 100 && api->g_main_context_iteration(nullptr, FALSE); ++i) {
  }
  return out;
}

const char* ChooserProgram() {
  // A setting that is present but empty counts as not set.
  const char* program = std::getenv(GtkFileDialog::kChooserSetting);
  return program && *program ? program : nullptr;
}

}  // namespace

std::vector<std::string> GtkFileDialog::RunChooser(const std::string& program, const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end, and it drops its copy of the read
  // end.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // These pointers reach into the strings of argv, so argv must stay unchanged until the spawn
  // call returns.
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to be closed before reading; while it is open, read would never
  // report the end of the output.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    Log::Error("the file chooser " + program + " could not be started");
    return {};
  }
  std::string text;
  char buf[4096];
  // Reads until the child's side is closed (0), retrying when a signal interrupts; another error
  // ends the loop with the text so far.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  // Collects the child so that it does not stay behind as a zombie, and gets its exit status.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code and counts as a cancel too; whatever it printed is
  // dropped.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::vector<std::string> lines;
  size_t begin = 0;
  // Splits into lines, dropping a trailing carriage return and empty lines: "a\r\n\nb" gives "a"
  // and "b". The last line needs no newline, since the end of the text then closes it.
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

std::vector<std::string> GtkFileDialog::OpenFilePanel(const std::string& title, const std::string& directory,
                                                      const std::vector<FileDialogFilter>& filters, bool multiselect) {
  if (const char* program = ChooserProgram()) {
    // The empty fourth argument holds the place of the file name, so the patterns stay fifth as in
    // a save.
    std::vector<std::string> paths =
        RunChooser(program, {multiselect ? "open-many" : "open", title, directory, "", Patterns(filters)});
    // The program may print several lines even for "open"; only the first is kept.
    if (!multiselect && paths.size() > 1) paths.resize(1);
    return paths;
  }
  return RunNative(GTK_FILE_CHOOSER_ACTION_OPEN, title, directory, {}, filters, multiselect);
}

std::string GtkFileDialog::SaveFilePanel(const std::string& title, const std::string& directory,
                                         const std::string& defaultName, const std::vector<FileDialogFilter>& filters) {
  std::vector<std::string> paths;
  if (const char* program = ChooserProgram())
    paths = RunChooser(program, {"save", title, directory, defaultName, Patterns(filters)});
  else
    paths = RunNative(GTK_FILE_CHOOSER_ACTION_SAVE, title, directory, defaultName, filters, false);
  // Only the first path counts; an empty string means that nothing was chosen.
  return paths.empty() ? std::string() : paths.front();
}

}  // namespace engine::gtk
