#pragma once
// Line and entry texts shared by both log facades: the local time stamp, the
// console line, the file entry, and the masking of the login token (which
// must never reach a log).

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "base/LogLevel.h"

namespace LogText {

// The local date and time of now, "yyyy/M/d H:mm:ss" (e.g. "2026/1/1 8:05:09").
// Read through the engine's clock on the main thread, the system clock elsewhere.
std::string Now();
// The same form for a given instant and zone offset.
std::string FormatLocal(int64_t utcMillis, int32_t utcOffsetSeconds);

// prefix + local time + ":" + text, with no blanks between.
std::string ConsoleLine(const char* prefix, const std::string& text);

// "{0} [{1}] {2}\n{3}\n": local time, level name, message, stack trace.
std::string FileEntry(LogLevel level, const std::string& message, const std::string& stackTrace);

// "<type>: <what>" of an exception.
std::string ExceptionText(const std::exception& e);

// Replaces secrets with "***": every registered secret wherever it occurs (as it
// is and JSON-escaped once or twice), and the value of every secret key (see
// IsSecretKey) in any spelling of a field: `key=v`, `key: v`, `"key":"v"`,
// `"key" : "v"`, `'key':'v'`, `\"key\":\"v\"`, blanks or tabs around the separator.
std::string Redact(const std::string& text);
// Whether a field of that name holds a secret: any name holding "token" or
// "password" in any case ("Token", "userToken", "access_token", "passwordCode"),
// and "checkCode", "mobileCode", "openid", "unionid" in any case.
bool IsSecretKey(std::string_view key);
void RegisterSecret(const std::string& secret);
void UnregisterSecret(const std::string& secret);
void ClearSecrets();

}  // namespace LogText
