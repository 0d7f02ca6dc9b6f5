#pragma once
// Puts the stand-in table behind the resource loader: a picture that a template
// or the code names and no picture file holds is drawn from the table.

namespace Client::StandIn {

void Install();

}  // namespace Client::StandIn
