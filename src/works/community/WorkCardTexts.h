#pragma once
// What the community's work cards write and open: the name, author and
// praise lines, and the preview page of a work.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/WebUrlParam.h"

namespace Client::Works {

// " <name cut to 6> ".
std::string NameLine(const std::string& workName);
// "<author cut to 6> ".
std::string AuthorLine(const std::string& authorName);
// A section card's praise: from 10001 on the count in ten thousands, rounded
// half away from zero, with "万赞"; below it the count with "赞".
std::string SectionPraiseLine(int32_t praiseCount);
// The count with "赞".
std::string PraiseLine(int32_t praiseCount);
// The text of TEXT_CONFIG_DIYGOOD followed by the count.
std::string PraisedLine(int32_t praiseCount);

// The cover address without every "!img160" (the storage's thumbnail suffix).
std::string WithoutThumbnailSuffix(std::string url);

// The preview page of a work: [preview address, "workId", id, "worksType",
// "1", "token", the login token], landscape, no bar.
std::shared_ptr<WebUrlParam> PreviewPage(int32_t workId);

}  // namespace Client::Works
