#pragma once
// The commands of the learning service, apart from HTTP: each takes a request body and gives the
// reply document. Safe to call from several threads.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "guards.hpp"
#include "secrets.hpp"
#include "store.hpp"

namespace svc {

inline constexpr std::size_t kMaxFaceBytes = 4u << 20;
// A 200 x 200 JPEG that decodes whole: the only avatar the service keeps.
inline constexpr int kAvatarSide = 200;
bool isAvatarJpeg(const std::string& bytes);

struct ServiceOptions {
  std::string dbPath;
  std::string siteDir;
  int port = 0;              // 0: a free port
  bool advanceNow = false;   // a finished course moves on at the next read, not the next day
  bool testHooks = false;    // the HTTP admin calls under /test/
  bool log = false;          // one line per request on stderr (no secrets)
  HashCost hashCost = HashCost::Interactive;
  std::function<std::chrono::system_clock::time_point()> clock;  // default: the system clock
  std::string adArt;         // the ad's info art below the site root; "" = looked up on the site
  // "http://host:port" the replies build avatar and site addresses on (never the request's Host
  // header); "" = "http://127.0.0.1:<bound port>".
  std::string publicAddress;
  std::chrono::milliseconds sessionIdle = std::chrono::hours(2);  // renewed by use and the heartbeat
  // The HTTP side: a whole request (headers, body and reply) must be done within the deadline.
  std::chrono::milliseconds requestDeadline = std::chrono::seconds(10);
  std::size_t workers = 128;
};

struct Outcome {
  std::string command;
  bool success = false;
  std::string body;
};

// A client sends a refused login three times before it tells the child, so the free tries come
// in threes: five refused submits per account name, twenty per address.
inline constexpr int kFreeLoginTriesPerAccount = 15;
inline constexpr int kFreeLoginTriesPerAddress = 60;

class ServiceCore {
 public:
  explicit ServiceCore(ServiceOptions options);

  // `base` is the service's public address ("http://127.0.0.1:PORT"); the replies build the
  // avatar and site addresses on it. `peer` is the caller's network address.
  Outcome account(std::string_view body, const std::string& base, const std::string& peer = "");
  Outcome maths(std::string_view body);
  Outcome school(std::string_view body);
  // The avatar upload: the form's uid with the session tag of the request, and a 200 x 200 JPEG.
  Outcome uploadFace(const std::string& uid, const std::string& tag, const std::string& jpeg, const std::string& base);

  // As if the account had logged in elsewhere: its single-login code changes.
  void kick(long long uid);
  void setSchool(long long uid, const School& school);
  // New messages the heartbeat reports for an account (0 until set); kept for the service's run.
  void setMessageCount(long long uid, long long count);
  long long messageCount(long long uid) const;
  Store& store() { return store_; }
  AttemptLimiter& accountTries() { return accountTries_; }
  AttemptLimiter& addressTries() { return addressTries_; }
  WindowQuota& guestQuota() { return guestQuota_; }
  const ServiceOptions& options() const { return options_; }

  // The local calendar day (days since 1970-01-01) of the clock.
  long long today() const;
  std::string nowText() const;

 private:
  ServiceOptions options_;
  Store store_;
  AttemptLimiter accountTries_, addressTries_;
  WindowQuota guestQuota_;
  mutable std::mutex messagesMu_;
  std::map<long long, long long> messages_;
};

}  // namespace svc
