#pragma once
// The certificate authorities an https video is checked against: FFmpeg's TLS
// takes one file, which replaces the system's authorities, so with the
// client's extra authority file the two are written together into one file
// (once per extra file, in the temporary folder). Without an extra file:
// empty, and FFmpeg uses the system's authorities.

#include <string>

namespace engine::video {

std::string TrustedAuthoritiesFile(const std::string& extraCaFile);

}  // namespace engine::video
