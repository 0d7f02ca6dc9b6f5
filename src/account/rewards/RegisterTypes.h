#pragma once
// Registers the reward windows' types (invitations, weekly sign-in, system
// prizes, store review, shipping address) with their template fields and actions.

namespace Client::Rewards {

void RegisterTypes();

}  // namespace Client::Rewards
