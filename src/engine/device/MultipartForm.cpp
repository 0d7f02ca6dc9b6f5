/*
 * Collects the parts in a list and writes them out as one byte buffer on demand. The boundary is
 * fixed at construction, so the content type and the encoded body agree. Encode leaves the form
 * unchanged and can be called again after more parts are added.
 */
#include "engine/device/MultipartForm.h"

#include <random>

namespace engine {

namespace {

// Quotes and line breaks cannot stand inside a quoted header value: they are
// escaped as browsers do.
std::string QuoteHeaderValue(const std::string& v) {
  std::string out;
  for (char c : v) {
    if (c == '"') out += "%22";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

void Append(std::vector<uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

MultipartForm::MultipartForm() {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string b = "----MirvexFormBoundary";
  // Each draw gives four bits, so 24 digits carry 96. The content is not searched for the
  // boundary; its length makes a clash very unlikely.
  for (int i = 0; i < 24; ++i) b += hex[rd() & 15];
  boundary_ = std::move(b);
}

MultipartForm::MultipartForm(std::string boundary) : boundary_(std::move(boundary)) {}

void MultipartForm::AddField(const std::string& name, const std::string& value) {
  parts_.push_back({name, std::vector<uint8_t>(value.begin(), value.end()), {}, {}, false});
}

void MultipartForm::AddFile(const std::string& name, std::vector<uint8_t> content, const std::string& fileName,
                            const std::string& contentType) {
  parts_.push_back({name, std::move(content), fileName, contentType, true});
}

std::vector<uint8_t> MultipartForm::Encode() const {
  std::vector<uint8_t> out;
  for (const Part& p : parts_) {
    Append(out, "--" + boundary_ + "\r\n");
    std::string disposition = "Content-Disposition: form-data; name=\"" + QuoteHeaderValue(p.name) + "\"";
    // The flag decides, not the name: a file with an empty name still gets filename="" and a
    // content type.
    if (p.isFile) disposition += "; filename=\"" + QuoteHeaderValue(p.fileName) + "\"";
    Append(out, disposition + "\r\n");
    if (p.isFile) Append(out, "Content-Type: " + p.contentType + "\r\n");
    // The empty line ends the part's headers; the content follows byte for byte.
    Append(out, "\r\n");
    out.insert(out.end(), p.content.begin(), p.content.end());
    Append(out, "\r\n");
  }
  // The two dashes at the end close the body. A form without parts consists of this line alone.
  Append(out, "--" + boundary_ + "--\r\n");
  return out;
}

}  // namespace engine
