#pragma once

namespace Client::resource {

// Registers the resource layer's windows ("Client.UIIDELoading") with the
// fields and methods their templates use. Safe to call again.
void RegisterTypes();

}  // namespace Client::resource
