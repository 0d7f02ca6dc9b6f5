#pragma once
// "methodversion.xml", the script package's version file: the direct children
// of its root element. <version methodVersion="..." [forceUrl="..."]
// [md5="..."]/> names the package on the server (md5: lower-case hex MD5 of
// its ".bytes"), and <content text="..."/> the text of the compulsory-update
// panel.

#include <optional>
#include <string>

#include "startup/package/ScriptPackage.h"

struct MethodVersionFile {
  bool hasVersion = false;
  std::string methodVersion;
  std::string forceUrl;
  std::string md5;
  bool hasContent = false;
  std::string contentText;

  // Nothing for bytes that are not an XML document.
  static std::optional<MethodVersionFile> Read(const ScriptPackageFormat::Bytes& bytes);
  static std::optional<MethodVersionFile> ReadFile(const std::string& path);
};

// An absolute http or https URL (a content base, a compulsory-update page).
bool IsHttpUrl(const std::string& url);
