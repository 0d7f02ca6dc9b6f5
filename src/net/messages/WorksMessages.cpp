/*
 * Gives the name of a work kind, or an empty text for an unlisted value.
 */
#include "net/messages/WorksMessages.h"

namespace Client {

const char* WorkTypeName(WorkType type) {
  switch (type) {
    case WorkType::POPULAR:
      return "POPULAR";
    case WorkType::LATEST:
      return "LATEST";
    case WorkType::PRAISE:
      return "PRAISE";
  }
  return "";
}

}  // namespace Client
