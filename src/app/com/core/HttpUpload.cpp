/*
 * Builds a multipart body by appending each part to request_.body, then posts it and reports the
 * outcome as an event. Parts have to be written before writeHttpEnd, because the closing delimiter
 * ends the body; UpLoad goes through request(), which adds that delimiter if it is still absent.
 */
#include "com/core/HttpUpload.hpp"

#include <stdexcept>

#include "com/event/UIEvent.hpp"

namespace {
constexpr const char* kCrLf = "\r\n";
constexpr const char* kDashes = "------------";  // the delimiter's two and the boundary's ten
}  // namespace

HttpUpload::HttpUpload(std::string url, std::string separator) : _separator(std::move(separator)) {
  request_.url = std::move(url);
  request_.method = "POST";
  request_.contentType = "multipart/form-data; boundary=----------" + _separator;
}

HttpUpload::~HttpUpload() {
  // The running transfer's callback captures this, so it must not outlive the object.
  if (transfer_) rt::net::HttpClient::shared().cancel(transfer_);
}

// The leading line break ends the previous part's content, which is written without one of its
// own.
void HttpUpload::writeSeparator() { request_.body += kCrLf + std::string(kDashes) + _separator + kCrLf; }

void HttpUpload::writeVariable(const std::string& name, const std::string& value) {
  writeSeparator();
  request_.body += "Content-Disposition: form-data; name=\"" + name + "\"" + kCrLf + kCrLf + value;
}

void HttpUpload::writeBin(const std::string& name, const std::string& filename, const std::string& type,
                          const std::vector<uint8_t>& content) {
  writeSeparator();
  request_.body += "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"" + filename + "\"" + kCrLf +
                   "Content-Type: " + type + kCrLf + kCrLf;
  request_.body.append(content.begin(), content.end());
}

void HttpUpload::writeHttpEnd() {
  if (PROTOCAL_END_SET) throw std::logic_error("Write the Http End More Than Once");
  request_.body += kCrLf + std::string(kDashes) + _separator + "--";
  PROTOCAL_END_SET = true;
}

const rt::net::HttpRequest& HttpUpload::request() {
  if (!PROTOCAL_END_SET) writeHttpEnd();
  return request_;
}

void HttpUpload::UpLoad() {
  // The flag stays set after a failure too, so one object starts at most one transfer.
  if (sent_) return;
  sent_ = true;
  rt::net::HttpCallbacks callbacks;
  callbacks.onDone = [this](rt::net::FetchResult result) {
    // Cleared before dispatching, so the destructor no longer cancels a transfer that has ended.
    transfer_ = 0;
    if (result.ok) {
      UIEvent done(UIEvent::HttpUploadComplete, rt::net::toText(result.body));
      dispatchEvent(done);
    } else {
      UIEvent error(UIEvent::HttpUploadError);
      dispatchEvent(error);
    }
  };
  transfer_ = rt::net::HttpClient::shared().start(request(), std::move(callbacks));
}
