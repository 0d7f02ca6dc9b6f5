#pragma once
// Registers the reward and exchange windows of the account by their persistent names.

namespace Client::Rewards {

void RegisterTypes();

}  // namespace Client::Rewards
