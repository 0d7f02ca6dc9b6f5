// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// Program files: the text read into functions of statements, written back and read again.

#include "support/FuzzHost.h"
#include "puzzle/code/CodeSerialize.h"

using Client::Game::Code::CodeSerialize;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  auto funcs = CodeSerialize::Deserialize(fuzz::Text(data, size));
  const std::string written = CodeSerialize::Serialize(funcs);
  CodeSerialize::Deserialize(written);
  return 0;
}
