// Raw requests to a running learning service: whatever arrives, the service answers or closes
// the connection by the request deadline, and goes on answering. The first byte says whether the
// sender then closes its side (an early end) or holds it open (only the deadline ends a request
// left unfinished); the rest is sent as it is.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "learning_service.hpp"

namespace {

constexpr std::chrono::milliseconds kDeadline{150};
constexpr std::chrono::milliseconds kGrace{2000};  // scheduling slack on a busy machine

svc::LearningService& service() {
  static svc::LearningService* s = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("fuzz-service-http-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "site");
    svc::ServiceOptions o;
    o.dbPath = (dir / "service.db").string();
    o.siteDir = (dir / "site").string();
    o.hashCost = svc::HashCost::Minimal;
    o.requestDeadline = kDeadline;
    o.workers = 8;
    auto* created = new svc::LearningService(o);
    created->start();
    return created;
  }();
  return *s;
}

int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) __builtin_trap();
  return fd;
}

// Waits for `events` until `limit`; libFuzzer's own timers interrupt waits, which then go on.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point limit) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
    pollfd p{fd, events, 0};
    const int r = ::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (r > 0) return true;
    if (r == 0 || errno != EINTR) return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool hold = data[0] & 1;
  const int fd = connectTo(service().port());
  const auto start = std::chrono::steady_clock::now();
  // The service may stop reading (a refusal from the head): what it does not take is dropped.
  for (std::size_t off = 1; off < size;) {
    if (!waitFor(fd, POLLOUT, std::chrono::steady_clock::now() + std::chrono::milliseconds(200))) break;
    const ssize_t n = ::send(fd, data + off, size - off, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    off += static_cast<std::size_t>(n);
  }
  if (!hold) ::shutdown(fd, SHUT_WR);
  // A reply or the end of the connection must come by the deadline (counted from the connect).
  if (!waitFor(fd, POLLIN, start + kDeadline + kGrace)) __builtin_trap();
  ::close(fd);
  return 0;
}
