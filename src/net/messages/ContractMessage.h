#pragma once
// The common form of the HTTP API's message classes.
//
// A request lists its own fields once, in contract order, in its constructor;
// the form and the JSON text are both written from that list (integers as
// decimal text in the form and as JSON numbers in the JSON text, strings as
// they are), and the default fields follow the own ones in the form:
//
//   class UnLockMapReq : public ContractReq<UnLockMapRsp> {
//    public:
//     UnLockMapReq(std::string type, std::string mapId, std::string inviteId)
//         : ContractReq("/user/unLockMap", 2, {{"unLockType", type}, {"mapId", mapId}, {"inviteId", inviteId}}) {}
//     const std::string& mUnLockType() const { return TextAt(0); }
//   };
//
// An answer reads its own keys from the top level of the answer (beside
// "code" and "msg") in ReadKeys; a record reads its keys from its own node.
// Both read inside one guard: a value of the wrong kind logs the error as an
// exception and leaves the keys before it read and the later ones at their
// initial values. An empty answer text logs "<Class> parse error. text is
// null. ", a missing record node "<Class> parse error. jd is null. ".
//
// Shapes that many classes share are templates named by the class:
//
//   class GetPopularRsp final : public DataRsp<OptionalList<WorkInfoData>, "GetPopularRsp"> {};
//   class GetConfReq final : public PlainReq<GetConfRsp, "/featurette/getConf", 3> {};

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/MJson.h"
#include "net/NHSender.h"

namespace Client {

using Framework::HttpKitForm;
using Framework::JsonNode;
using Framework::MJson;
using Framework::NHReceiver;
using Framework::NHSender;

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

// A request whose own fields are a list of keys and values.
class FieldRequest : public NHSender {
 public:
  using Value = std::variant<int32_t, int64_t, std::string>;
  struct Field {
    std::string key;
    Value value;
  };

  const std::vector<Field>& fields() const { return m_fields; }
  // The own fields as one JSON object, kept as the send data; "{}" without own fields.
  std::string FormatToJson() override;

 protected:
  FieldRequest(std::string api, int urlType, std::unique_ptr<NHReceiver> receiver, std::vector<Field> fields,
               int contentType = kFormContent);
  void FormatOwnForm(HttpKitForm& form) override;

  int32_t IntAt(size_t i) const { return std::get<int32_t>(m_fields.at(i).value); }
  int64_t LongAt(size_t i) const { return std::get<int64_t>(m_fields.at(i).value); }
  const std::string& TextAt(size_t i) const { return std::get<std::string>(m_fields.at(i).value); }

 private:
  std::vector<Field> m_fields;
};

// A request whose answer is a Rsp; receiver() gives it typed.
template <class Rsp>
class ContractReq : public FieldRequest {
 public:
  Rsp* receiver() const { return GetReceiver<Rsp>(); }

 protected:
  ContractReq(std::string api, int urlType, std::vector<Field> fields = {}, int contentType = kFormContent)
      : FieldRequest(std::move(api), urlType, std::make_unique<Rsp>(), std::move(fields), contentType) {}
};

// A request without own fields: the default fields only, JSON text "{}".
template <class Rsp, FixedName Api, int UrlType>
class PlainReq : public ContractReq<Rsp> {
 public:
  PlainReq() : ContractReq<Rsp>(Api.text, UrlType) {}
};

// A request whose one own field is an integer under Key; the derived class
// names its accessor (mWorkId for "workId").
template <class Rsp, FixedName Api, int UrlType, FixedName Key>
class IntFieldReq : public ContractReq<Rsp> {
 public:
  explicit IntFieldReq(int32_t value) : ContractReq<Rsp>(Api.text, UrlType, {{Key.text, value}}) {}
};

// A request whose answer is the envelope only.
class EnvelopeReq : public FieldRequest {
 protected:
  EnvelopeReq(std::string api, int urlType, std::vector<Field> fields = {})
      : FieldRequest(std::move(api), urlType, std::make_unique<NHReceiver>(), std::move(fields)) {}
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
