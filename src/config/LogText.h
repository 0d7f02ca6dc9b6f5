#pragma once
// Line and entry texts shared by both log facades: the local time stamp, the
// console line, the file entry, and the masking of the login token (which
// must never reach a log).

#include <cstdint>
#include <exception>
#include <string>

#include "config/LogLevel.h"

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

// Replaces the login token (and any registered secret) with "***": the
// registered values wherever they occur, and the value of "token" fields in
// form ("token=...") and JSON ("\"token\":\"...\"") texts.
std::string Redact(const std::string& text);
void RegisterSecret(const std::string& secret);
void UnregisterSecret(const std::string& secret);
void ClearSecrets();

}  // namespace LogText
