#pragma once
// Makes program objects from their persistent full class names. The registry is
// closed: only the program's own classes with a constructor without arguments
// can be made. Names come from map files, level plots and programs stored on
// the server, so an unknown name is logged and gives no object.

#include <memory>
#include <string>
#include <vector>

namespace Client::Game {

namespace Code {
class Expression;
}

class CmdFactory {
 public:
  // A new object of the class, or none (logged) when no such class can be made.
  static std::shared_ptr<Code::Expression> CreateExpression(const std::string& fullName);
  // Whether CreateExpression knows the name.
  static bool HasExpression(const std::string& fullName);
  // Every name CreateExpression can make.
  static std::vector<std::string> ExpressionNames();
};

}  // namespace Client::Game
