#pragma once
// Registers the payment windows' and rows' types with their template fields and actions.

namespace Client::Pay {

void RegisterTypes();

}  // namespace Client::Pay
