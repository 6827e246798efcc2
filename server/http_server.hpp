#pragma once
// cpp-httplib's request handling on connections kept here, so that slow or idle clients cannot
// hold the service: every request (headers, body and reply) has a deadline, counted from the
// accept for a connection's first; while the workers are short (waiting and working connections
// leave no more than the reserve free) a kept-alive connection gives its worker back and a slow
// request is cut at a much shorter deadline; the listen queue is long and a connection serves
// many requests.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

#include <httplib.h>

namespace svc {

struct ConnectionLimits {
  std::chrono::milliseconds requestDeadline{10000};
  std::chrono::milliseconds pressedDeadline{1000};  // reading a request while workers are short
  std::chrono::milliseconds keepAliveIdle{5000};    // wait for a kept-alive connection's next request
  std::size_t workers = 128;
  std::size_t reserved = 8;                         // kept for new connections
  std::size_t requestsPerConnection = 1000;
  int listenBacklog = 1024;
};

class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(ConnectionLimits limits);

  // Binds host:port (0: a free port) with the long listen queue; the port, or -1.
  int bind(const std::string& host, int port);
  // From a handler: the connection closes after this reply (for refusals made before the body
  // was read, whose bytes would otherwise be taken for the next request).
  static void closeAfterReply();

  // Workers short: connections waiting and working leave no more than the reserve free.
  bool pressed() const;
  bool stopping() const { return svr_sock_ == INVALID_SOCKET; }
  const ConnectionLimits& limits() const { return limits_; }

 private:
  bool process_and_close_socket(socket_t sock) override;
  bool awaitNextRequest(socket_t sock) const;
  void drainBeforeClose(socket_t sock) const;

  ConnectionLimits limits_;
  std::atomic<std::size_t> busy_{0}, queued_{0};
};

}  // namespace svc
