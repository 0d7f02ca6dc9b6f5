#pragma once
// The persistent type names of the course windows, their cells and the video
// player's components.

namespace Client::Course {

void RegisterTypes();

}  // namespace Client::Course
