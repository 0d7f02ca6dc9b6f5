#pragma once
// The error raised for a text that is not in the form a strict parse expects
// (a boolean word, a number, a hexadecimal colour).

#include <stdexcept>

namespace Client {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Client
