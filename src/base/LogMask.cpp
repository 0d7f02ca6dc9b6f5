/*
 * Masks secret values in request, answer and failure texts before they are logged, and hands each
 * masked value on so that later lines hide it too. Mask tries the text as JSON first and walks its
 * tree; other text goes through the form-field scan and then the quoted-pair scan. Both routes end
 * in MaskSecrets, which also hides values just learned from the same text. The list of known
 * values lives in LogText; this code holds only the once-flag that installs the engine-wide
 * redactor.
 */
#include "base/LogMask.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <cstring>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/LogText.h"
#include "engine/scene/Log.h"

namespace Client::Framework {

namespace {

constexpr size_t kMinSecretLength = 6;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void Remember(const std::string& value) { LogMask::RegisterSecret(value); }

// JSON: every value under a secret key becomes the mask (and is remembered).
void MaskJson(nlohmann::ordered_json& node, LogMask::Kind kind) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      // A null stays readable, and an object or array under a secret key is descended into instead
      // of being replaced whole. Other scalars become the string mask, so a number changes its
      // JSON type.
      if (LogMask::IsSecretKey(it.key(), kind) && !it.value().is_null() && !it.value().is_structured()) {
        // A string is remembered without its JSON quotes; a number such as 123456 is remembered as
        // its printed digits.
        Remember(it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
        it.value() = LogMask::kMask;
      } else {
        MaskJson(it.value(), kind);
      }
    }
  } else if (node.is_array()) {
    for (auto& e : node) MaskJson(e, kind);
  }
}

std::string UrlDecode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Only a percent sign with two hex digits after it is decoded: "%2B" gives "+", while "%zz" or
    // a trailing "%4" is copied unchanged.
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else if (s[i] == '+') {
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

// Form fields and URL query pairs: name=value, the value up to the next
// separator.
std::string MaskPairs(const std::string& text, LogMask::Kind kind) {
  static constexpr std::string_view nameStops = "?&;,{} \t\r\n\"'";
  static constexpr std::string_view valueStops = "&#;, \t\r\n\"'";
  std::string out;
  size_t copied = 0;
  for (size_t eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
    size_t nameStart = eq;
    while (nameStart > 0 && nameStops.find(text[nameStart - 1]) == std::string_view::npos) --nameStart;
    // Skips an equals sign with no name before it. It also skips a name that reaches back into
    // text already copied, which can happen because "#" ends a value but does not stop the
    // backward name scan.
    if (nameStart == eq || nameStart < copied) continue;
    size_t valueEnd = eq + 1;
    while (valueEnd < text.size() && valueStops.find(text[valueEnd]) == std::string_view::npos) ++valueEnd;
    if (!LogMask::IsSecretKey(UrlDecode(std::string_view(text).substr(nameStart, eq - nameStart)), kind)) continue;
    // The decoded form is remembered, since other log lines may show the value without URL
    // escapes. An empty value is not remembered, though the mask is still written for it.
    if (valueEnd > eq + 1) Remember(UrlDecode(std::string_view(text).substr(eq + 1, valueEnd - eq - 1)));
    out.append(text, copied, eq + 1 - copied);
    out += LogMask::kMask;
    copied = valueEnd;
    // Resumes at the end of the value, so equals signs inside it, such as trailing padding, are
    // not taken for new pairs. In "a=1&token=abcdef&b=2" the value ends at 16, eq becomes 15 and
    // the next search starts at 16.
    eq = valueEnd > 0 ? valueEnd - 1 : valueEnd;
  }
  out.append(text, copied, std::string::npos);
  return out;
}

// JSON-like pairs inside other text (a cut-off body, a failure line):
// "key" : value, the value a quoted text or a bare word.
std::string MaskQuotedPairs(const std::string& text, LogMask::Kind kind) {
  std::string out;
  size_t copied = 0;
  size_t i = 0;
  while ((i = text.find('"', i)) != std::string::npos) {
    size_t keyEnd = text.find('"', i + 1);
    if (keyEnd == std::string::npos) break;
    std::string key = text.substr(i + 1, keyEnd - i - 1);
    size_t j = keyEnd + 1;
    while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    if (j >= text.size() || text[j] != ':' || !LogMask::IsSecretKey(key, kind)) {
      i = keyEnd + 1;
      continue;
    }
    ++j;
    while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    size_t valueStart = j, valueEnd = j;
    if (j < text.size() && text[j] == '"') {
      valueEnd = j + 1;
      while (valueEnd < text.size() && text[valueEnd] != '"') valueEnd += text[valueEnd] == '\\' ? 2 : 1;
      // Includes the closing quote. The clamp covers a missing closing quote and a backslash as
      // the last character, where the two-step skip runs past the text.
      valueEnd = std::min(valueEnd + 1, text.size());
    } else {
      while (valueEnd < text.size() && std::string_view(",}] \t\r\n").find(text[valueEnd]) == std::string_view::npos)
        ++valueEnd;
    }
    if (valueEnd > valueStart && text.compare(valueStart, 4, "null") != 0) {
      std::string value = text.substr(valueStart, valueEnd - valueStart);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      Remember(value);
      out.append(text, copied, valueStart - copied);
      out += std::string("\"") + LogMask::kMask + "\"";
      copied = valueEnd;
    }
    i = std::max(valueEnd, keyEnd + 1);
  }
  out.append(text, copied, std::string::npos);
  return out;
}

}  // namespace

bool LogMask::IsSecretKey(std::string_view key, Kind kind) {
  std::string k = Lower(key);
  if (k.find("password") != std::string::npos || k.find("token") != std::string::npos) return true;
  // "ticket" is the QR login's ticket (swapped for a session token), "tourist" the visitor token.
  static const std::array<const char*, 9> named = {"checkcode", "passwordcode", "mobilecode", "access_token", "openid",
                                                   "unionid",   "wxtoken",      "ticket",     "tourist"};
  for (const char* n : named)
    if (k == n) return true;
  // Compares the lower-cased key, so the names listed above must be lower case. They include some
  // that LogText::IsSecretKey lacks, such as "ticket"; outside this class those are hidden by
  // registered value only.
  return kind == Kind::Request && k == "code";
}

std::string LogMask::Mask(const std::string& text, Kind kind) {
  if (text.empty()) return text;
  std::string masked;
  // With exceptions switched off, unparsable text gives a discarded value instead of a throw. A
  // lone scalar also parses, but it has no keys and so takes the text route.
  auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!json.is_discarded() && json.is_structured()) {
    MaskJson(json, kind);
    masked = json.dump();
  } else {
    masked = MaskQuotedPairs(MaskPairs(text, kind), kind);
  }
  // Catches copies under harmless keys: in {"password":"hunter22","note":"hunter22"} the first
  // value is remembered by MaskJson, and this call then masks the second.
  return MaskSecrets(masked);
}

std::string LogMask::MaskedStart(const std::string& text, Kind kind, size_t maxChars) {
  // A long body is cut before masking (a value cut in half is masked as a bare word), and again after.
  std::string head = text.size() > maxChars * 4 ? text.substr(0, maxChars * 4) : text;
  std::string masked = Mask(head, kind);
  // With maxChars 100, a 500-character text is cut to 400, masked, then cut to 100 plus the three
  // dots.
  if (masked.size() > maxChars) masked = masked.substr(0, maxChars) + "...";
  return masked;
}

void LogMask::RegisterSecret(const std::string& value) {
  if (value.size() < kMinSecretLength || value == kMask) return;
  LogText::RegisterSecret(value);
  // Every engine log line (not only the client's facades) passes the same redaction.
  static std::once_flag installed;
  std::call_once(installed, [] { engine::Log::SetRedactor([](const std::string& line) { return LogText::Redact(line); }); });
}

std::string LogMask::MaskSecrets(const std::string& text) { return LogText::Redact(text); }

void LogMask::ClearSecrets() { LogText::ClearSecrets(); }

}  // namespace Client::Framework
