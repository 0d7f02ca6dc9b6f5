#pragma once
// Error types of the messaging family.

#include <stdexcept>
#include <string>

namespace Client::Messaging {

// A required argument was missing; `ParamName()` names it.
class ArgumentNullError : public std::invalid_argument {
 public:
  ArgumentNullError(std::string paramName, const std::string& message)
      : std::invalid_argument(message), m_ParamName(std::move(paramName)) {}
  const std::string& ParamName() const { return m_ParamName; }

 private:
  std::string m_ParamName;
};

// The object is not in a state that allows the call.
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Client::Messaging
