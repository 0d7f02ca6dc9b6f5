// fuzz-dictionary: lua.dict
// fuzz-max-len: 262144
// What a script package's code hands the client: a chunk run in a domain with
// the engine's and the client's bindings and the product's delegate adapters
// (as a loaded package gets them), within small memory and instruction limits,
// then a frame for what it scheduled. Whatever a binding is given (wrong
// kinds, missing or extra arguments, odd texts and numbers) it answers, or
// raises a script error that the domain reports; nothing may leave the call.

#include <string>

#include "support/FuzzHost.h"
#include "engine/kits/script/EngineBindings.h"
#include "engine/kits/script/ScriptDomain.h"
#include "startup/MethodAdapters.h"
#include "startup/ScriptBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TestHost& host = fuzz::Host();
  engine::script::DomainLimits limits;
  limits.memoryBytes = size_t{8} << 20;
  limits.instructions = 200'000;
  auto domain = engine::script::ScriptDomain::Create(limits);
  domain->set_errorSink([](const std::string&, const std::string&) {});
  engine::script::OpenEngineBindings(*domain);
  OpenClientBindings(*domain);
  MirvexMethodAdapter().DelegaterRegister(*domain);
  domain->RunText(fuzz::Text(data, size));
  host.Step(1);
  domain->Close();
  host.Step(1);
  return 0;
}
