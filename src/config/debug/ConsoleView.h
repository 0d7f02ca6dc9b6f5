#pragma once
// The drawing of the client log console, each frame:
//
//   1  the font size of its items: the console font size;
//   2  top row: a space as wide as the screen less a button, then "HideLog"
//      while unfolded or "ShowLog" while folded (a press flips it); nothing
//      more while folded;
//   3  the pointer's position remembered when it goes down in this frame;
//   4  an invisible press area over the left half of the screen, from the
//      button height down, as high as the screen less the button height less
//      50: while held, the scroll position moves with the pointer (x by the old
//      x less the new, y by the new y less the old, both from the bottom), and
//      the position is remembered again;
//   5  "Clear" at the top-left corner empties the list; a square "X" at half
//      the screen width less its side less 10 folds the console;
//   6  a scroll view over the press area lists the entries, oldest first, each
//      a label coloured by level: Error, Assert and Exception red, Warning
//      yellow, Log green.

#include <functional>
#include <string>
#include <vector>

#include "base/LogLevel.h"
#include "engine/base/Math.h"

namespace Client {

struct ConsoleView {
  struct Line {
    LogLevel type;
    const std::string* text;
  };
  engine::Vec2 m_ScrollPosition;
  bool m_IsShowLog = false;
  engine::Vec2 oldMousePostion;

  // id keeps two consoles' items apart; lines are listed oldest first; clear empties the list.
  void Draw(const std::string& id, int buttonWidth, int buttonHeight, int fontSize, const std::vector<Line>& lines,
            const std::function<void()>& clear);

  static engine::Color LevelColor(LogLevel type);
};

}  // namespace Client
