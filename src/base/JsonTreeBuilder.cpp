/*
 * Collects the parser's events on a stack of open containers and turns each container into a node
 * when its end event arrives. Finished values, plain or nested, all go through Value, which puts
 * them into the innermost open container or, with none open, makes them the result.
 */
#include "base/JsonTreeBuilder.h"

#include <string>
#include <utility>
#include <vector>

namespace Client::Framework {

namespace {

// Handler for the library's SAX parser, which fixes the names and signatures of the event methods.
// Returning true tells the parser to go on.
class TreeBuilder {
 public:
  using number_integer_t = JsonNode::number_integer_t;
  using number_unsigned_t = JsonNode::number_unsigned_t;
  using number_float_t = JsonNode::number_float_t;
  using string_t = JsonNode::string_t;
  using binary_t = JsonNode::binary_t;

  JsonNode& result() { return m_Result; }

  bool null() { return Value(JsonNode(nullptr)); }
  bool boolean(bool v) { return Value(JsonNode(v)); }
  bool number_integer(number_integer_t v) { return Value(JsonNode(v)); }
  bool number_unsigned(number_unsigned_t v) { return Value(JsonNode(v)); }
  bool number_float(number_float_t v, const string_t&) { return Value(JsonNode(v)); }
  bool string(string_t& v) { return Value(JsonNode(v)); }
  bool binary(binary_t& v) { return Value(JsonNode::binary(v)); }

  bool start_object(std::size_t) {
    m_Open.push_back(Frame{true, {}, {}, {}});
    return true;
  }
  bool key(string_t& k) {
    m_Open.back().key = k;
    return true;
  }
  bool end_object() {
    // The frame leaves the stack before Value runs; otherwise the finished object would be added
    // to itself instead of its parent.
    Frame frame = std::move(m_Open.back());
    m_Open.pop_back();
    JsonNode object = JsonNode::object();
    auto& members = object.get_ref<JsonNode::object_t&>();
    // Room for all members is taken before the first insert, because growing the map would copy
    // those already in it.
    members.reserve(frame.members.size());
    // As the library's builder: a repeated key keeps its first place and takes the last value.
    for (auto& [k, v] : frame.members) members[k] = std::move(v);
    return Value(std::move(object));
  }
  bool start_array(std::size_t) {
    m_Open.push_back(Frame{false, {}, {}, {}});
    return true;
  }
  bool end_array() {
    Frame frame = std::move(m_Open.back());
    m_Open.pop_back();
    JsonNode array = JsonNode::array();
    array.get_ref<JsonNode::array_t&>() = std::move(frame.items);
    return Value(std::move(array));
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    // Throwing instead of returning false carries the syntax error out of ReadJsonValue, so a
    // half-built tree is not returned.
    throw ex;
  }

 private:
  struct Frame {
    bool isObject;
    std::vector<std::pair<string_t, JsonNode>> members;
    std::vector<JsonNode> items;
    string_t key;
  };

  bool Value(JsonNode&& value) {
    if (m_Open.empty()) {
      m_Result = std::move(value);
      return true;
    }
    Frame& top = m_Open.back();
    // The key has waited in this frame while a nested value was built. It is moved out here, and
    // the next key event sets it anew.
    if (top.isObject) top.members.emplace_back(std::move(top.key), std::move(value));
    else top.items.push_back(std::move(value));
    return true;
  }

  std::vector<Frame> m_Open;
  JsonNode m_Result;
};

}  // namespace

JsonNode ReadJsonValue(std::istream& in) {
  TreeBuilder builder;
  JsonNode::sax_parse(in, &builder, JsonNode::input_format_t::json, /*strict=*/false, /*ignore_comments=*/false);
  return std::move(builder.result());
}

}  // namespace Client::Framework
