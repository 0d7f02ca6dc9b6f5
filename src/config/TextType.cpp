/*
 * Turns text and dialog enum values into their enumerator names, through switches whose cases are
 * generated from the two list macros.
 */
#include "config/TextType.h"

namespace Client {

std::string EnumName(TEXT_TYPE type) {
  switch (type) {
#define MIRVEX_TEXT_CASE(name, value) \
  case TEXT_TYPE::name: return #name;
    MIRVEX_TEXT_TYPES(MIRVEX_TEXT_CASE)
#undef MIRVEX_TEXT_CASE
  }
  // A value outside the list comes back as its decimal number.
  return std::to_string(static_cast<int>(type));
}

std::string EnumName(DIALOG_TYPE type) {
  switch (type) {
#define MIRVEX_DIALOG_CASE(name, value) \
  case DIALOG_TYPE::name: return #name;
    MIRVEX_DIALOG_TYPES(MIRVEX_DIALOG_CASE)
#undef MIRVEX_DIALOG_CASE
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace Client
