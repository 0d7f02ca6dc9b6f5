#pragma once
// The reward and purchase messages: a friend's invite code, the invite log and
// reward, the player's system prizes and the taking of a prize of any kind,
// the share reward, the weekly sign-in and its prizes, the regions of the
// shipping address, the exchange of learning cards or coins for lives or level
// tutorials, the course purchase offer and its report, orders, and the two
// calls of the store-purchase service that carry the payment envelope.
//
// The two store-purchase requests send their JSON object alone as the body: no
// default field and no login token. Their answers and the records these hold
// are in net/answers/RewardAnswers.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/answers/RewardAnswers.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/ContractMessage.h"

namespace Client {

// ---- requests ----

class AddInviteReq : public ContractReq<AddInviteRsp> {
 public:
  explicit AddInviteReq(std::string code) : ContractReq("/user/addInvite", 0, {{"code", std::move(code)}}) {}
  const std::string& mCode() const { return TextAt(0); }
};

class AddOrderReq : public EnvelopeReq {
 public:
  AddOrderReq(int32_t user_id, std::string product_ids, int32_t bill_id)
      : EnvelopeReq("/order/addOrder", 0,
                    {{"user_id", user_id}, {"product_ids", std::move(product_ids)}, {"bill_id", bill_id}}) {}
  int32_t mUser_id() const { return IntAt(0); }
  const std::string& mProduct_ids() const { return TextAt(1); }
  int32_t mBill_id() const { return IntAt(2); }
};

// The refund of an order: the request names the student, the user, the
// product and the bill; the server refunds only a bill of the session's account.
class RefundOrderReq : public EnvelopeReq {
 public:
  RefundOrderReq(int32_t studentId, int32_t userId, int32_t productId, int32_t billId)
      : EnvelopeReq("/refundOrder", 0,
                    {{"studentId", studentId}, {"userId", userId}, {"productId", productId}, {"billId", billId}}) {}
  int32_t mStudentId() const { return IntAt(0); }
  int32_t mUserId() const { return IntAt(1); }
  int32_t mProductId() const { return IntAt(2); }
  int32_t mBillId() const { return IntAt(3); }
};

// The three values of the payment envelope.
class AppleInnerPayLiveReq : public ContractReq<AppleInnerPayLiveRsp> {
 public:
  AppleInnerPayLiveReq(std::string key, std::string data, std::string signature)
      : ContractReq("/game/pay/create-bill", 99,
                    {{"key", std::move(key)}, {"data", std::move(data)}, {"signature", std::move(signature)}},
                    kJsonContent) {}
  const std::string& mKey() const { return TextAt(0); }
  const std::string& mData() const { return TextAt(1); }
  const std::string& mSignature() const { return TextAt(2); }
};

class AppleInnerVerifyReq : public ContractReq<AppleInnerVerifyRsp> {
 public:
  AppleInnerVerifyReq(std::string key, std::string data, std::string signature)
      : ContractReq("/game/pay/pay-verify", 99,
                    {{"key", std::move(key)}, {"data", std::move(data)}, {"signature", std::move(signature)}},
                    kJsonContent) {}
  const std::string& mKey() const { return TextAt(0); }
  const std::string& mData() const { return TextAt(1); }
  const std::string& mSignature() const { return TextAt(2); }
};

class BuyCourseReq : public ContractReq<BuyCourseRsp> {
 public:
  BuyCourseReq() : ContractReq("/course/buyCourse", 2) {}
};

class BuySuccessReq : public EnvelopeReq {
 public:
  BuySuccessReq(int32_t courseId, std::string mobile)
      : EnvelopeReq("/course/buySuccess", 2, {{"courseId", courseId}, {"mobile", std::move(mobile)}}) {}
  int32_t mCourseId() const { return IntAt(0); }
  const std::string& mMobile() const { return TextAt(1); }
};

class ExchangeProductReq : public ContractReq<ExchangeProductRsp> {
 public:
  ExchangeProductReq(int32_t productId, int32_t mapId, int32_t exchangeType)
      : ContractReq("/order/exchangeProduct", 2,
                    {{"productId", productId}, {"mapId", mapId}, {"exchangeType", exchangeType}}) {}
  int32_t mProductId() const { return IntAt(0); }
  int32_t mMapId() const { return IntAt(1); }
  int32_t mExchangeType() const { return IntAt(2); }
};

// id: the region whose parts are asked for (1 for the provinces).
class GetCityInfoReq : public ContractReq<GetCityInfoRsp> {
 public:
  explicit GetCityInfoReq(int32_t id) : ContractReq("/prize/getCityInfo", 3, {{"id", id}}) {}
  int32_t mId() const { return IntAt(0); }
};

class GetInviteReq : public ContractReq<GetInviteRsp> {
 public:
  explicit GetInviteReq(int32_t inviteType) : ContractReq("/user/getInvite", 0, {{"inviteType", inviteType}}) {}
  int32_t mInviteType() const { return IntAt(0); }
};

// prizeType: a PRIZETYPE; id: the prize's id for SYSTEM and WEEKSIGN, else 0;
// inviteId: the invited friend's line for INVITE, else 0.
class GetPrizeReq : public ContractReq<GetPrizeRsp> {
 public:
  GetPrizeReq(int32_t prizeType, int32_t id, int32_t inviteId)
      : ContractReq("/user/getPrize", 2, {{"prizeType", prizeType}, {"id", id}, {"inviteId", inviteId}}) {}
  int32_t mPrizeType() const { return IntAt(0); }
  int32_t mId() const { return IntAt(1); }
  int32_t mInviteId() const { return IntAt(2); }
};

class GetShareReq : public ContractReq<GetShareRsp> {
 public:
  GetShareReq() : ContractReq("/user/getShare", 0) {}
};

class InviteLogReq : public ContractReq<InviteLogRsp> {
 public:
  InviteLogReq() : ContractReq("/user/inviteLog", 2) {}
};

class UserPrizeReq : public ContractReq<UserPrizeRsp> {
 public:
  UserPrizeReq() : ContractReq("/user/userPrize", 2) {}
};

class UserSignReq : public ContractReq<UserSignRsp> {
 public:
  UserSignReq() : ContractReq("/user/userSign", 2) {}
};

}  // namespace Client
