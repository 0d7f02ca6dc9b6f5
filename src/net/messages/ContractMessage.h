#pragma once
// The common form of the HTTP API's request classes; their answers are the
// classes of net/answers/ContractAnswer.h.
//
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
// A request without own fields is a template named by the class:
//
//   class GetConfReq final : public PlainReq<GetConfRsp, "/featurette/getConf", 3> {};

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "net/NHSender.h"
#include "net/answers/ContractAnswer.h"

namespace Client {

using Framework::HttpKitForm;
using Framework::NHSender;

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

}  // namespace Client
