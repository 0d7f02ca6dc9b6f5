#pragma once
// The cloud-storage upload token that the head-photo and cover-picture
// uploads ask for before they hand a picture to the media bridge.

#include <string>

#include "net/messages/ContractMessage.h"

namespace Client {

class GetQiniuUpTokenRsp : public ContractRsp {
 public:
  const char* ClassName() const override { return "GetQiniuUpTokenRsp"; }
  std::string upToken;
  std::string bucket;
  std::string domain;  // the address prefix of an uploaded file

 protected:
  void ReadKeys(const JsonNode* jd) override;
};

class GetQiniuUpTokenReq : public ContractReq<GetQiniuUpTokenRsp> {
 public:
  GetQiniuUpTokenReq() : ContractReq("/user/getQiniuUpToken", 2) {}
};

}  // namespace Client
