#include "http_server.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace svc {

namespace {

using Steady = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kSlice{50};  // how often waits look at the pool and at stop()
constexpr std::size_t kMaxHeadBytes = 64u << 10;  // request line and headers

thread_local bool closeAfter = false;
thread_local Steady::time_point acceptedAt;  // of the connection the worker is taking

// The library's pool, counting connections accepted but not yet taken by a worker.
class CountingPool : public httplib::ThreadPool {
 public:
  CountingPool(std::size_t workers, std::atomic<std::size_t>& queued) : ThreadPool(workers), queued_(queued) {}
  void enqueue(std::function<void()> fn) override {
    ++queued_;
    ThreadPool::enqueue([this, fn = std::move(fn), at = Steady::now()] {
      --queued_;
      acceptedAt = at;
      fn();
    });
  }

 private:
  std::atomic<std::size_t>& queued_;
};

void addressOf(const sockaddr_storage& a, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(a);
    inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
    port = ntohs(in.sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(a);
    inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
    port = ntohs(in6.sin6_port);
  }
  ip = text;
}

// A socket stream whose waits end at the request's deadline.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(socket_t sock, const GuardedServer& server, std::size_t maxRequestBytes)
      : sock_(sock), server_(server), maxRequestBytes_(maxRequestBytes) {}

  // The first request's time runs from the connection's accept: waiting in the queue counts.
  void startRequest(Steady::time_point start) {
    start_ = start;
    requestBytes_ = 0;
    replying_ = false;
  }

  bool is_readable() const override { return off_ < len_ || ready(POLLIN); }
  bool is_writable() const override { return ready(POLLOUT); }

  ssize_t read(char* ptr, size_t size) override {
    if (off_ >= len_) {
      if (!ready(POLLIN)) return -1;
      ssize_t n;
      do n = ::recv(sock_, buf_, sizeof buf_, 0);
      while (n < 0 && errno == EINTR);
      if (n <= 0) return n;
      off_ = 0;
      len_ = static_cast<size_t>(n);
    }
    const size_t n = std::min(size, len_ - off_);
    // Headers without end, or a body past every cap: no request needs this much.
    if ((requestBytes_ += n) > maxRequestBytes_) {
      overran_ = true;
      return -1;
    }
    std::memcpy(ptr, buf_ + off_, n);
    off_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    // The reply has a deadline of its own from its first byte: a slow handler (a login waiting
    // for its turn to hash) is not the client's fault.
    if (!replying_) {
      replying_ = true;
      start_ = Steady::now();
    }
    if (!ready(POLLOUT)) return -1;
    ssize_t n;
    do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0) addressOf(a, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0) addressOf(a, ip, port);
  }
  socket_t socket() const override { return sock_; }
  // A wait ended at a deadline: whatever the reply, the connection ends after it.
  bool expired() const { return expired_; }
  // More was sent than any request may hold: the rest is unread.
  bool overran() const { return overran_; }

 private:
  // Past the request's (or the reply's) deadline nothing more is waited for or taken. Before it, what has arrived
  // is taken at once; waits go in short slices, so that a pool running short (which cuts a slow
  // request at the shorter deadline) or a stop is seen soon.
  bool ready(short events) const {
    const ConnectionLimits& l = server_.limits();
    const auto hardLimit = start_ + l.requestDeadline;
    for (std::chrono::milliseconds slice{0};; slice = kSlice) {
      const auto now = Steady::now();
      if (now >= hardLimit || server_.stopping()) return expire();
      if (slice.count() > 0) {
        const auto limit = events == POLLIN && server_.pressed() ? start_ + l.pressedDeadline : hardLimit;
        if (now >= limit) return expire();
        slice = std::min(slice, std::chrono::ceil<std::chrono::milliseconds>(limit - now));
      }
      pollfd p{sock_, events, 0};
      const int r = ::poll(&p, 1, static_cast<int>(slice.count()));
      if (r > 0) return true;  // errors and hang-ups too: the read or write reports them
      if (r < 0 && errno != EINTR) return false;
    }
  }

  bool expire() const {
    expired_ = true;
    return false;
  }

  socket_t sock_;
  const GuardedServer& server_;
  mutable bool expired_ = false;
  bool overran_ = false;
  const std::size_t maxRequestBytes_;
  Steady::time_point start_ = Steady::now();
  std::size_t requestBytes_ = 0;
  bool replying_ = false;
  char buf_[4096];
  size_t off_ = 0, len_ = 0;
};

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
  new_task_queue = [this] { return new CountingPool(limits_.workers, queued_); };
  set_keep_alive_max_count(limits_.requestsPerConnection);
}

int GuardedServer::bind(const std::string& host, int port) {
  const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
  // The library listens with a queue of 5; listening again only changes its length.
  if (bound > 0) ::listen(svr_sock_, limits_.listenBacklog);
  return bound;
}

void GuardedServer::closeAfterReply() { closeAfter = true; }

bool GuardedServer::pressed() const {
  // A connection queued while workers are idle is taken at once: only a queue longer than the
  // idle workers minus the reserve counts.
  return limits_.workers < busy_ + queued_ + limits_.reserved;
}

bool GuardedServer::awaitNextRequest(socket_t sock) const {
  const auto until = Steady::now() + limits_.keepAliveIdle;
  while (!stopping() && !pressed()) {
    const auto now = Steady::now();
    if (now >= until) return false;
    pollfd p{sock, POLLIN, 0};
    const auto slice = std::min<Steady::duration>(kSlice, until - now);
    const int r = ::poll(&p, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
  return false;
}

void GuardedServer::drainBeforeClose(socket_t sock) const {
  constexpr std::chrono::milliseconds kDrainTime{1000};
  constexpr std::size_t kDrainBytes = 16u << 20;
  ::shutdown(sock, SHUT_WR);
  const auto until = Steady::now() + kDrainTime;
  char buf[16384];
  for (std::size_t drained = 0; drained < kDrainBytes && !stopping();) {
    const auto now = Steady::now();
    if (now >= until) return;
    pollfd p{sock, POLLIN, 0};
    const auto slice = std::min<Steady::duration>(kSlice, until - now);
    const int r = ::poll(&p, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
    if (r < 0 && errno != EINTR) return;
    if (r <= 0) continue;
    const ssize_t n = ::recv(sock, buf, sizeof buf, 0);
    if (n <= 0) return;
    drained += static_cast<std::size_t>(n);
  }
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  ++busy_;
  DeadlineStream strm(sock, *this, payload_max_length_ + kMaxHeadBytes);
  bool ok = false;
  for (std::size_t served = 0; served < limits_.requestsPerConnection; ++served) {
    if (served > 0 && !awaitNextRequest(sock)) break;
    strm.startRequest(served == 0 ? acceptedAt : Steady::now());
    closeAfter = false;
    // A connection that is to end says so in its reply, so the client does not reuse it.
    const bool last = served + 1 == limits_.requestsPerConnection || pressed() || stopping();
    bool clientClosed = false;
    ok = process_request(strm, last, clientClosed, nullptr);
    if (!ok || clientClosed || last || closeAfter || strm.expired()) break;
  }
  // A refusal sent while the client still sends its body: closing with unread bytes would reset
  // the connection, and the client could lose the reply. Take (and drop) the rest for a while.
  if ((closeAfter || strm.overran()) && !strm.expired()) drainBeforeClose(sock);
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  --busy_;
  return ok;
}

}  // namespace svc
