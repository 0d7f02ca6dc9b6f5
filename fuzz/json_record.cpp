// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// JSON records: a text read by the client's JSON reader into the server's answer
// records and the game data holders. A record reads, or its reader throws the
// JsonError it promises; nothing else may leave.

#include "support/FuzzHost.h"
#include "config/data/GamePlayerInfoData.h"
#include "config/data/GameWeekSignData.h"
#include "config/data/ServerRecords.h"
#include "base/UJson.h"

using Client::Framework::JsonError;
using Client::Framework::JsonNode;
using Client::Framework::UJson;

namespace {

template <class Record>
void Read(const JsonNode& node) {
  try {
    Record record;
    record.Parse(UJson::AsNode(node));
    record.Format();
  } catch (const JsonError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const std::string text = fuzz::Text(data, size);
  JsonNode node;
  try {
    node = UJson::ToObject(text);
  } catch (const JsonError&) {
    return 0;
  }
  UJson::Dump(node);
  using namespace Client;
  Read<LifeRsp>(node);
  Read<MyScenesRsp>(node);
  Read<MapListData>(node);
  Read<BestThroughResultRsp>(node);
  Read<UserProfile2Rsp>(node);
  Read<MyAlibityRankRsp>(node);
  Read<InviteLogRsp>(node);
  Read<UpdateFileData>(node);
  Read<ShareImageData>(node);
  Read<WeekRankRsp>(node);
  Read<AllRankRsp>(node);
  Read<UserSignRsp>(node);
  Read<PopularRankRsp>(node);
  Read<NewWorksRsp>(node);
  Read<MyWorksRsp>(node);
  Read<WeixinLoginData>(node);
  // The holders read their lists from texts and catch what their readers throw.
  GamePlayerInfoData holder;
  holder.PauseJsonUpdateFileDataList(text);
  holder.PauseJsonShareImageDataList(text);
  try {
    auto sign = std::make_shared<UserSignRsp>();
    sign->Parse(UJson::AsNode(node));
    GameWeekSignData week;
    week.set_UserSign(sign);
    for (int32_t day = 0; day <= 8; ++day) week.GetWeekSignPrizeDataByDay(day);
  } catch (const JsonError&) {
  }
  return 0;
}
