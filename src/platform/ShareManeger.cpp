#include "platform/ShareManeger.h"

#include "config/LogManager.h"

namespace Client {

bool ShareManeger::OpenMiniProgram(MiniProgram miniProgram) {
  LogManager::Log(std::string("OpenMiniProgram ") + (miniProgram == MiniProgram::NEW ? "NEW" : "OLD"));
  return true;
}

}  // namespace Client
