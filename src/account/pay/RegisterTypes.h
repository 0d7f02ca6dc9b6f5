#pragma once
// Registers the purchase windows and rows by their persistent names.

namespace Client::Pay {

void RegisterTypes();

}  // namespace Client::Pay
