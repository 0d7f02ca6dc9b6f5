#pragma once
// The works module's seed format (see WorksModule.cpp), for the shipped seed
// and for the community data that tests add: works, work series, the message
// box's praise and reviews, banners.

#include <string>

#include "peer/Api.h"
#include "peer/Database.h"

namespace peer {

void SeedWorksData(Database& db, const Json& seed);
// Adds <dataDir>/community.json; false when it cannot be read.
bool SeedCommunity(Database& db, const std::string& dataDir);
// Adds <dataDir>/ownworks.json (the children's own works in every state); false when it cannot be read.
bool SeedOwnWorks(Database& db, const std::string& dataDir);

}  // namespace peer
