/*
 * Turns a request's single field list into its two wire forms. The constructor keeps the list and
 * fills in the sender's settings; the form and JSON writers then each walk the same list in order,
 * so a field added there reaches both.
 */
#include "net/messages/ContractMessage.h"

#include "base/UJson.h"

namespace Client {

FieldRequest::FieldRequest(std::string api, int urlType, std::unique_ptr<NHReceiver> receiver,
                           std::vector<Field> fields, int contentType)
    : m_fields(std::move(fields)) {
  mApi = std::move(api);
  mUrlType = urlType;
  mContentType = contentType;
  mReceiver = std::move(receiver);
  // Tests the member, because the parameter has already been moved from.
  if (!m_fields.empty()) mForm = std::make_shared<Framework::HttpKitUrlEncodedForm>();
}

void FieldRequest::FormatOwnForm(HttpKitForm& form) {
  for (const Field& f : m_fields) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // The branch is chosen at compile time since std::to_string takes no string; the integer
          // 12 becomes the text "12".
          if constexpr (std::is_same_v<V, std::string>) form.AddField(f.key, v);
          else form.AddField(f.key, std::to_string(v));
        },
        f.value);
  }
}

std::string FieldRequest::FormatToJson() {
  if (m_fields.empty()) return NHSender::FormatToJson();
  JsonNode object = JsonNode::object();
  // Integers stay numbers here: 12 is written as 12, not "12".
  for (const Field& f : m_fields) std::visit([&](const auto& v) { object[f.key] = v; }, f.value);
  mSendData = Framework::UJson::Dump(object);
  return mSendData;
}

}  // namespace Client
