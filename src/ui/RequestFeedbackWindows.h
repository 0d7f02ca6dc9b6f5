#pragma once
// The request layer's feedback as the window framework shows it: toasts and
// the busy indicator window. Installed when the framework's types are
// registered.

namespace Client::ui {

void InstallRequestFeedback();

}  // namespace Client::ui
