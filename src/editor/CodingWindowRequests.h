#pragma once
// The server calls of the coding window, as the request catalogue offers them.

#include <functional>
#include <string>

namespace Client {

class WWindow;

namespace CodingWindowRequests {
// The chapter map's sections, then the map window; done runs when the answer has been handled.
void RequestToMainMap(std::function<void()> done);
// The level list of a section; done runs when the answer has been handled.
void RequestToLevel(int section, std::function<void()> done);
// Refreshes the player's numbers.
void OpenApp();
// Opens the level's tutorial (true) or its purchase (false); onHide runs when the tutorial closes.
bool WebTutorial(int section, int level, const std::string& from, std::function<void(WWindow*)> onHide);
}  // namespace CodingWindowRequests

}  // namespace Client
