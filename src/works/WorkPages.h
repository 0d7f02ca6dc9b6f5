#pragma once
// The web pages a child's work opens: the programming environment (kind "2")
// with the work id and the signed-in user's token, landscape without the bar,
// and the work's preview page (kind "1", the community's).

#include <cstdint>
#include <memory>
#include <string>

#include "ui/WebUrlParam.h"
#include "works/community/WorkCardTexts.h"

namespace Client::Works {

inline constexpr const char* kIdeWorksType = "2";

// The page at `address` with "workId", "worksType" and "token".
std::shared_ptr<WebUrlParam> WorkPage(const std::string& address, int32_t workId, const char* worksType);
std::shared_ptr<WebUrlParam> IdePage(int32_t workId);

}  // namespace Client::Works
