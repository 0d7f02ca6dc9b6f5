/*
 * Copies the upload token, bucket and address prefix into the answer's text members.
 */
#include "net/messages/UploadTokenMessages.h"

namespace Client {

void GetQiniuUpTokenRsp::ReadKeys(const JsonNode* jd) {
  MJson::Parse(jd, "upToken", upToken);
  MJson::Parse(jd, "bucket", bucket);
  MJson::Parse(jd, "domain", domain);
}

}  // namespace Client
