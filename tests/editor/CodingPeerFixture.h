#pragma once
// Levels played against the local test peer: the coding scene's host with
// real HTTP, a peer on free ports with an in-memory database and the seeded
// account ("202600001", 5 lives, 100 coins) logged in, with the section list
// and the first section's levels already asked for.

#include <functional>
#include <memory>
#include <string>

#include "CodingWindowFixture.h"
#include "peer/Peer.h"

namespace Client::test {

class CodingPeerTest : public CodingWindowTest {
 protected:
  engine::TestHostOptions HostOptions() const override;
  void SetUp() override;
  void TearDown() override;

  peer::Peer& peer() { return *peer_; }
  // Frames with short real sleeps (the peer runs in real time) until pred holds.
  bool PumpUntil(const std::function<bool()>& pred, double realSeconds = 30.0);
  // Frames until every call in flight has been answered.
  bool Settle();
  // The section list and a section's level list, stored as the adventure stores them.
  void FetchLevels(int section);
  // The value of a field of the last report the peer received ("" when none).
  std::string Reported(const std::string& field, size_t fromEnd = 0);
  size_t Reports();
  // The account's lives in the peer's database.
  void SetPeerLives(int lives);

  std::unique_ptr<peer::Peer> peer_;
};

}  // namespace Client::test
