#pragma once
// The operations that ToolsFunctions (client) and Tools (launch layer) share.
// Each layer passes its own shared random generator.

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/Color32.h"
#include "core/utils/SharedRandom.h"
#include "core/utils/TextForm.h"

namespace engine {
class SceneObject;
}

namespace Client::ToolsCore {

bool IsEmailValid(std::string_view strEmail);
bool IsPhoneNumberValid(std::string_view strPhoneNumber);
bool IsChinese(std::string_view str);
bool IsChineseOrLetterOrNumber(std::string_view str);

int GetIntSomeBit(int src, int mask);
int SetIntSomeBit(int& src, int mask, bool flag);

std::optional<std::vector<int>> GetNoRepeatRandom(SharedRandom& random, int start, int end, int n);
// A 64-bit identifier hashed from a new random GUID's text.
uint64_t GetGuidUI64();
uint64_t HashGuidText(std::string_view guid);
std::string NewGuidText();

// "0x" and "#" removed; 8 digits RRGGBBAA, 6 digits RRGGBB (alpha 255), any
// other length read as 8 with alpha 255. Nothing for text that is not
// hexadecimal (up to 8 digits, blanks around allowed).
std::optional<Color32> ParseHexColor(std::string_view strHex);

void SetLayer(engine::SceneObject* go, int layer, bool includeChild);

bool IsConnectNet();
bool IsWifiConnect();
void SetTimeScaleZero();
float GetTimeScale();
void ResetTimeScale();

// MD5 of the text's 7-bit ASCII form (each character above U+007F is "?"), lower case.
std::string GetStringMd5(std::string_view stringMessage);
// MD5 of the stream from its position to its end, lower case; a failure is
// thrown to the caller.
std::string StreamMd5Lower(std::istream& stream);

}  // namespace Client::ToolsCore
