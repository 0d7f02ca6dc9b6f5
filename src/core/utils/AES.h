#pragma once
// Symmetric cipher of the launch layer: AES in electronic-codebook mode with
// PKCS#7 padding, Base64 on the outside. The course service enciphers lesson
// video addresses with the same key, so the mode and the key must match it.
//
// The key is a setting: its default is the service's current key; it can be
// replaced at start-up through the environment variable MIRVEX_AES_KEY or by
// code (set_key). Its UTF-8 bytes must be 16, 24 or 32 long (AES-128/192/256).

#include <string>
#include <string_view>

class AES {
 public:
  AES() = delete;

  static constexpr const char* kDefaultKey = "b3c91e0d5f4a82c7e6d0b19f3a5c7e2b";

  static std::string key();
  static void set_key(std::string value);

  // Base64 of the enciphered UTF-8 bytes. Throws std::runtime_error for a key of
  // the wrong length.
  static std::string Encrypt(std::string_view toEncrypt);
  // The deciphered text. Throws Client::FormatError for text that is not
  // Base64 and std::runtime_error for a bad padding or key.
  static std::string Decrypt(std::string_view toDecrypt);
};
