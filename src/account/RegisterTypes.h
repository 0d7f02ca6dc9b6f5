#pragma once

namespace Client::Account {

// The account windows' type names, fields and button operations.
void RegisterTypes();

}  // namespace Client::Account
