/*
 * Registers a picture maker with the resource loader that looks a path up in the current table and
 * paints the match.
 */
#include "resource/standin/StandIns.h"

#include "engine/assets/Resources.h"
#include "resource/standin/Painter.h"
#include "resource/standin/StandInTable.h"

namespace Client::StandIn {

void Install() {
  engine::Resources::SetPictureMaker([](const std::string& path) -> std::unique_ptr<engine::Texture2D> {
    auto picture = Table::Current().Find(path);
    return picture ? Paint(*picture) : nullptr;
  });
}

}  // namespace Client::StandIn
