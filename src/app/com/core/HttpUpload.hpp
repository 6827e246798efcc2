#pragma once
// A multipart/form-data request written part by part and sent once. Parts appear in the order
// they are written; the body is closed by writeHttpEnd (or by request/UpLoad). Text goes out as
// UTF-8, file contents byte for byte.
//
// UpLoad dispatches "HttpUploadComplete" with the reply bytes (a std::string) as data, or
// "HttpUploadError" without data when the transfer failed.
#include <string>
#include <vector>

#include "rt/core/event.hpp"
#include "rt/net/http.hpp"

class HttpUpload : public rt::EventDispatcher {
 public:
  static constexpr const char* Type_JPG = "image/jpeg";
  static constexpr const char* Type_PNG = "image/x-png";
  static constexpr const char* Type_Mp3 = "audio/mpeg";
  static constexpr const char* Type_Default = "application/octet-stream";
  static constexpr const char* kDefaultSeparator = "gL6GI3Ef1gL6ei4ae0Ef1cH2Ef1ae0";

  explicit HttpUpload(std::string url, std::string separator = kDefaultSeparator);
  ~HttpUpload() override;

  void writeSeparator();
  void writeVariable(const std::string& name, const std::string& value);
  void writeBin(const std::string& name, const std::string& filename, const std::string& type,
                const std::vector<uint8_t>& content);
  // Throws std::logic_error "Write the Http End More Than Once" on a second call.
  void writeHttpEnd();
  // An extra request header line ("Name: value").
  void addHeader(std::string line) { request_.headers.push_back(std::move(line)); }

  const std::string& separator() const { return _separator; }
  // Closes the body when still open and gives the request as it will be sent.
  const rt::net::HttpRequest& request();
  void UpLoad();
  bool PROTOCAL_END_SET = false;

 private:
  rt::net::HttpRequest request_;
  std::string _separator;
  rt::net::HttpClient::Id transfer_ = 0;
  bool sent_ = false;
};
