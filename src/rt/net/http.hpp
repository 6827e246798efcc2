#pragma once
// HTTP on the event loop: libcurl's multi interface, driven by a poller of rt::Loop.
//
// The poller calls curl_multi_perform and curl_multi_info_read once per tick and never waits, so
// the loop is never blocked. All callbacks run on the loop's thread from that poller, never inside
// start(); a completion callback runs only after its transfer has been taken off the multi handle,
// so it may start or cancel other requests freely.
//
// Rules applied to every request:
//   - only absolute http(s) addresses; plain http only to loopback hosts (rt::net::transportProblem);
//   - certificates and host names are always checked for https; redirects are not followed;
//   - a status outside 200-299 is a failure (the body is still handed over);
//   - a reply larger than the cap is cut off and fails with FetchError::TooLarge;
//   - connect and total timeouts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rt/core/loop.hpp"
#include "rt/net/fetch_result.hpp"

namespace rt::net {

struct HttpRequest {
  std::string url;
  std::string method = "GET";  // "GET" or "POST"
  std::string body;            // POST body, binary-safe (a multipart form is built byte for byte)
  std::string contentType;     // POST: "" means "application/x-www-form-urlencoded"
  std::vector<std::string> headers;  // extra "Name: value" lines
  // 0 takes the client's limits.
  int64_t connectTimeoutMs = 0;
  int64_t totalTimeoutMs = 0;
  std::size_t maxReplyBytes = 0;
};

struct HttpCallbacks {
  std::function<void(int64_t loaded, int64_t total)> onProgress;  // total -1 while unknown
  std::function<void(int status)> onStatus;                        // once, when the status line arrived
  std::function<void(FetchResult)> onDone;                         // exactly once unless cancelled
};

class HttpClient {
 public:
  using Id = uint64_t;

  struct Limits {
    int64_t connectTimeoutMs = 10'000;
    int64_t totalTimeoutMs = 120'000;
    std::size_t maxReplyBytes = 64u << 20;  // far above any real reply or art bundle
  };

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client of this thread, shared by every loader so connections are reused.
  static HttpClient& shared();

  // Starts a transfer on the current loop. Never calls back from inside; a refused request fails
  // on a later tick like any other. Returns an id for cancel().
  Id start(HttpRequest request, HttpCallbacks callbacks);
  // Stops a transfer; none of its callbacks runs afterwards. Unknown ids are ignored.
  void cancel(Id id);

  std::size_t activeCount() const { return transfers_.size(); }
  // For a host's wait hook (never called by the poller): blocks up to maxMs or until a transfer's
  // socket has activity; returns at once when nothing runs. Keeps replies from waiting for the
  // loop's next frame while the host is idle.
  void wait(int64_t maxMs);
  // Closes the kept-alive connections when no transfer runs (false otherwise).
  bool closeIdleConnections();
  Limits& limits() { return limits_; }

  struct Transfer;  // internal: one easy handle and what it has received

 private:
  void ensurePoller();
  void poll();
  void release(Transfer& t);
  FetchResult finish(Transfer& t, int curlCode);

  void* multi_ = nullptr;  // CURLM*
  Limits limits_;
  Id nextId_ = 1;
  std::map<Id, std::unique_ptr<Transfer>> transfers_;
  struct Refused {
    Id id;
    FetchResult result;
    std::function<void(FetchResult)> onDone;
  };
  std::vector<Refused> refused_;
  std::set<Id> delivering_;  // finished, completion not yet called; cancel() strikes ids here
  Loop* loop_ = nullptr;
  Loop::HookId hook_ = 0;
  std::weak_ptr<int> hookAlive_;  // expires when the loop drops our poller (or dies)
};

}  // namespace rt::net
