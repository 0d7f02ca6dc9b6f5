#pragma once
// The enciphered video address a lesson section answers with. The course
// service enciphers its addresses (AES in electronic-codebook mode, PKCS#7
// padding, Base64 outside) under the key the client deciphers them with.
//
// A section whose video is one of the peer's own files (its video path begins
// with "/") answers the peer's own address of that file, enciphered when the
// answer is made, so that it names the port the peer runs on; a section with
// an absolute video address answers the stored enciphered text as it stands.
// The key is the setting "VideoAddressKey" (16, 24 or 32 bytes); without it,
// the client's default key.

#include <string>

#include "peer/Module.h"

namespace peer {

inline constexpr const char* kDefaultVideoAddressKey = "b3c91e0d5f4a82c7e6d0b19f3a5c7e2b";

// Base64 of the AES-ECB/PKCS#7 encipherment of text; throws std::runtime_error
// for a key of another length.
std::string EncipherVideoAddress(const std::string& text, const std::string& key);

std::string SectionVideoAddress(PeerContext& ctx, const std::string& videoPath, const std::string& stored);

}  // namespace peer
