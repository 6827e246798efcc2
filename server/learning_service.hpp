#pragma once
// The local learning service over HTTP on 127.0.0.1: the endpoints "main.ashx", "durudo.ashx",
// "school.ashx", "safety.ashx" and "upface.ashx", the web site under "/site/" and the avatar
// pictures under "/faces/". Runs in a background thread; embeddable in tests.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "service_core.hpp"

namespace svc {

class GuardedServer;

inline constexpr std::size_t kMaxUploadBody = kMaxFaceBytes;

class LearningService {
 public:
  explicit LearningService(ServiceOptions options);
  ~LearningService();
  LearningService(const LearningService&) = delete;
  LearningService& operator=(const LearningService&) = delete;

  // Binds 127.0.0.1 on the port of the options (0: a free one) and starts serving. Throws
  // std::runtime_error when the port cannot be bound.
  void start();
  // Stops serving and waits for the thread; safe to call twice.
  void stop();

  int port() const { return port_; }
  std::string baseUrl() const;  // "http://127.0.0.1:PORT"
  // What the replies build addresses on: the options' public address, else baseUrl().
  std::string publicAddress() const;
  ServiceCore& core() { return core_; }

  // Test hooks (also reachable over HTTP under /test/ when the options allow them).
  void kick(long long uid) { core_.kick(uid); }
  void setMessageCount(long long uid, long long count) { core_.setMessageCount(uid, count); }

 private:
  void routes();

  ServiceCore core_;
  std::unique_ptr<GuardedServer> server_;
  std::thread thread_;
  int port_ = 0;
  std::vector<std::string> ownOrigins_;
};

}  // namespace svc
