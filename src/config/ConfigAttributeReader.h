#pragma once
// Reads one attribute of a table row into a field, with the client's tolerant
// conversions (StringUtils). Every conversion failure is logged twice: the
// conversion's own line and one naming the file, the row and the attribute.
//
// | type        | present text                         | empty  | absent        |
// | int         | decimal; other text logged, 0        | -1     | logged, 0     |
// | float/double| number; other text logged, load fails| -1     | logged, 0     |
// | bool        | true/false any case; other fails     | false  | false         |
// | text        | unchanged                            | ""     | ""            |
// | int list    | split at ","; pieces as int (""->-1) | empty  | empty         |
// | text list   | split at ","                         | empty  | empty         |

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/XmlDocument.h"

namespace Client {

// A table file that cannot be loaded (missing, malformed, duplicate id, a
// value that fails the load).
class ConfigLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ConfigAttributeReader {
 public:
  explicit ConfigAttributeReader(std::string file) : file_(std::move(file)) {}

  // The row being read (1-based, in file order), for the messages.
  void set_row(int row) { row_ = row; }
  int row() const { return row_; }
  const std::string& file() const { return file_; }
  // "<file> row <n>".
  std::string Where() const;

  void Parse(const XmlElement& node, std::string_view key, int& value) const;
  void Parse(const XmlElement& node, std::string_view key, float& value) const;
  void Parse(const XmlElement& node, std::string_view key, double& value) const;
  void Parse(const XmlElement& node, std::string_view key, bool& value) const;
  void Parse(const XmlElement& node, std::string_view key, std::string& value) const;
  void Parse(const XmlElement& node, std::string_view key, std::vector<int>& value) const;
  void Parse(const XmlElement& node, std::string_view key, std::vector<std::string>& value) const;

 private:
  void LogBad(std::string_view key, const std::string_view* text) const;

  std::string file_;
  int row_ = 0;
};

}  // namespace Client
