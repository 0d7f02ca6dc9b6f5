#pragma once
// The common form of the HTTP API's answer classes and of the records they hold.
//
// An answer reads its own keys from the top level of the answer (beside
// "code" and "msg") in ReadKeys; a record reads its keys from its own node.
// Both read inside one guard: a value of the wrong kind logs the error as an
// exception and leaves the keys before it read and the later ones at their
// initial values. An empty answer text logs "<Class> parse error. text is
// null. ", a missing record node "<Class> parse error. jd is null. ".
//
// Shapes that many answers share are templates named by the class:
//
//   class GetPopularRsp final : public DataRsp<OptionalList<WorkInfoData>, "GetPopularRsp"> {};

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "base/MJson.h"
#include "net/answers/NHReceiver.h"

namespace Client {

using Framework::JsonNode;
using Framework::MJson;
using Framework::NHReceiver;

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;
// A list key of an answer: null while the answer lacks the key.
template <class T>
using OptionalList = std::shared_ptr<RecordList<T>>;

// The list's records, none for an absent list.
template <class T>
const RecordList<T>& Items(const OptionalList<T>& list) {
  static const RecordList<T> kNone;
  return list ? *list : kNone;
}

// A text given as a template argument (a class name, a path).
template <size_t N>
struct FixedName {
  char text[N]{};
  constexpr FixedName(const char (&s)[N]) {  // NOLINT: implicit, so that a literal can be the argument
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// The base of the answer classes.
class ContractRsp : public NHReceiver {
 public:
  // The envelope (which throws when unreadable), then the own keys from the top level.
  void Parse(const std::string& text) final;
  // The own keys from the given object, under the guard.
  void Parse(const JsonNode* jd) final;
  virtual const char* ClassName() const = 0;
  // The last reading ran through every key (no value of a wrong kind ended it).
  bool readWhole() const { return m_readWhole; }

 protected:
  virtual void ReadKeys(const JsonNode* jd) = 0;

 private:
  bool m_readWhole = false;
};

// An answer whose one own key is "data" (a text, a record or a list of records).
template <class Data, FixedName Name>
class DataRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return Name.text; }
  Data data{};

 protected:
  void ReadKeys(const JsonNode* jd) override { MJson::Parse(jd, "data", data); }
};

// An answer whose one own key is "nouse", which nothing uses.
template <class Nouse, FixedName Name>
class NouseRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return Name.text; }
  Nouse nouse{};

 protected:
  void ReadKeys(const JsonNode* jd) override { MJson::Parse(jd, "nouse", nouse); }
};

// The base of the records that answers hold.
class ContractData : public MJson {
 public:
  using MJson::Parse;
  void Parse(const JsonNode* jd) final;
  virtual const char* ClassName() const = 0;

 protected:
  virtual void ReadKeys(const JsonNode* jd) = 0;
};

}  // namespace Client
