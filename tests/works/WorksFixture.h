#pragma once
// The works windows' tests: the community fixture (the seeded account
// 202600001 logged in, frame timers) with the works types registered, and the
// helpers they share.

#include <string>

#include "works/RegisterTypes.h"
#include "works/community/CommunityFixture.h"

namespace Client::test {

class WorksFixture : public CommunityFixture {
 protected:
  void SetUp() override {
    CommunityFixture::SetUp();
    Works::RegisterWorksTypes();
  }

  int64_t AccountId() {
    auto rows = peer().db().Query("SELECT id FROM account WHERE student_no = ?", {std::string("202600001")});
    return rows.empty() ? -1 : std::get<int64_t>(rows[0]["id"]);
  }
  static std::string Field(const peer::ApiRequest& r, const char* key) { return r.First(key).value_or("<none>"); }
};

}  // namespace Client::test
