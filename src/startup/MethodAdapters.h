#pragma once
// The delegate adapter tables: which script functions a loaded package may
// hand to compiled code (engine/kits/script/DelegateManager.h). The default
// table has 71 rows (53 signatures, 18 conversions); the product's table adds
// 37 (21 signatures, 16 conversions) after it. Rows for kinds of callback the
// client does not have (recycling lists, skeletal animation, the web socket,
// the video and media players) are registered by name only.

#include <memory>
#include <string>

#include "engine/kits/script/ScriptDomain.h"

class IMethodAdapter {
 public:
  virtual ~IMethodAdapter() = default;
  virtual void DelegaterRegister(engine::script::ScriptDomain& domain) = 0;
  virtual void CrossBindingAdaptorRegister(engine::script::ScriptDomain& domain) = 0;
  virtual std::string name() const = 0;
};

class DefaultMethodAdapter : public IMethodAdapter {
 public:
  void DelegaterRegister(engine::script::ScriptDomain& domain) override;
  void CrossBindingAdaptorRegister(engine::script::ScriptDomain&) override {}
  std::string name() const override { return "DefaultMethodAdapter"; }
};

class MirvexMethodAdapter : public DefaultMethodAdapter {
 public:
  void DelegaterRegister(engine::script::ScriptDomain& domain) override;
  std::string name() const override { return "MirvexMethodAdapter"; }
};

// The adapter class named methodName + "MethodAdapter", or null when there is none.
std::unique_ptr<IMethodAdapter> MakeMethodAdapter(const std::string& methodName);
