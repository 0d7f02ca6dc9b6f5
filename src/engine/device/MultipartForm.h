#pragma once
// A multipart/form-data body (RFC 7578): text fields and file parts in the
// order they were added, each part headed by its name (and file name).
//
//   MultipartForm form;
//   form.AddField("key", "abc");
//   form.AddFile("file", bytes, "cover.png");
//   request.headers.emplace_back("Content-Type", form.contentType());
//   request.body = form.Encode();

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class MultipartForm {
 public:
  // A boundary of random hex digits; an explicit one is for tests.
  MultipartForm();
  explicit MultipartForm(std::string boundary);

  void AddField(const std::string& name, const std::string& value);
  void AddFile(const std::string& name, std::vector<uint8_t> content, const std::string& fileName,
               const std::string& contentType = "application/octet-stream");

  bool empty() const { return parts_.empty(); }
  const std::string& boundary() const { return boundary_; }
  std::string contentType() const { return "multipart/form-data; boundary=" + boundary_; }
  std::vector<uint8_t> Encode() const;

 private:
  struct Part {
    std::string name;
    std::vector<uint8_t> content;
    std::string fileName;  // empty for a text field
    std::string contentType;
    bool isFile = false;
  };
  std::string boundary_;
  std::vector<Part> parts_;
};

}  // namespace engine
