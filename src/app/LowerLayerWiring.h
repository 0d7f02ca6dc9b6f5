#pragma once
// Hands the lower layers what they ask of the layers above them: the core its
// windows and resources (CoreServices), Global the platform's distribution
// channel, the life countdown the request for the life information.
// RegisterClientTypes runs it; running it again changes nothing.

namespace Client {

void WireLowerLayers();

}  // namespace Client
