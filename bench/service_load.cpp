// Load driver for the local learning service: N clients at once, each registering an account,
// logging in and then reading its learning state (a heartbeat every 20 reads) for a while, as
// the hub and the maths module do; then a burst of fresh connections each sending one request,
// and reads while slow clients trickle header lines. Prints, per client count, failed requests
// and state-read latencies.
//
//   bench_service_load [--port N] [--clients 1,8,64] [--seconds S] [--burst N] [--slow N]
//
// Without --port an embedded service runs (real password hashing) on a fresh database; with
// --port the driver loads a service already running there (a fresh database each run, or
// account names clash).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <pugixml.hpp>

#include "learning_service.hpp"

namespace {

using Steady = std::chrono::steady_clock;
constexpr const char* kType = "application/x-www-form-urlencoded";  // what the client sends

// Shared by all client threads of one run. The mutex guards everything they change; clients is set
// before the threads start, and loadRun reads the figures without the lock only after joining
// them.
struct Figures {
  std::mutex mu;
  std::condition_variable allIn;
  int waiting = 0, clients = 0;
  std::vector<double> readMs, loginMs;
  long logins = 0, loginFailures = 0, reads = 0, readFailures = 0, beats = 0, beatFailures = 0;
};

// A result without a reply tests false, which keeps the later dereferences from running. A 200
// reply whose body lacks the success mark counts as a failure.
bool succeeded(const httplib::Result& res) {
  return res && res->status == 200 && res->body.find("<Success>1</Success>") != std::string::npos;
}

void runClient(int port, const std::string& name, std::chrono::seconds length, Figures& f) {
  httplib::Client c("127.0.0.1", port);
  // One connection carries all of a client's requests, so connection setup is not in the read
  // latencies.
  c.set_keep_alive(true);
  c.set_tcp_nodelay(true);
  c.set_connection_timeout(10);
  c.set_read_timeout(30);
  const std::string password = "pass1234";
  // The registration's reply is dropped and its time is not measured; the login clock starts after
  // it.
  c.Post("/main.ashx", "<root name=\"regSetup1\"><PassPort>" + name + "</PassPort><PassWord>" + password +
                           "</PassWord></root>", kType);
  const auto loginStart = Steady::now();
  auto login = c.Post("/main.ashx", "<root name=\"Login\"><PassPort><![CDATA[" + name + "]]></PassPort><PassWord><![CDATA[" +
                                        password + "]]></PassWord><ClientType>dovazevorivar</ClientType></root>", kType);
  std::string uid, tag;
  // After a failed login uid stays empty, and that is the sign of failure for the rest of the
  // function.
  if (succeeded(login)) {
    pugi::xml_document doc;
    doc.load_string(login->body.c_str());
    uid = doc.child("root").child("UserInfo").child("Uid").text().get();
    tag = doc.child("root").child("UserInfo").child("Tag").text().get();
  }
  {
    // Reads start together once every client is in: the logins' hashing is not in the figures.
    std::unique_lock lock(f.mu);
    ++f.logins;
    f.loginMs.push_back(std::chrono::duration<double, std::milli>(Steady::now() - loginStart).count());
    if (uid.empty()) ++f.loginFailures;
    // Failed logins are counted in too; otherwise the others would wait for ever. With 8 clients,
    // seven wait and the eighth brings waiting to 8 and wakes them. The predicate also covers
    // spurious wake-ups.
    if (++f.waiting == f.clients) f.allIn.notify_all();
    else f.allIn.wait(lock, [&] { return f.waiting == f.clients; });
  }
  // Leaving is possible only after the client has been counted at the meeting point above.
  if (uid.empty()) return;
  const std::string state = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><root name=\"getLearningState\"><Uid>" + uid +
                            "</Uid></root>";
  const std::string beat = "<root name=\"HeartBeat\"><Uid>" + uid + "</Uid><Tag>" + tag + "</Tag></root>";
  // Results are gathered locally and merged once at the end, so clients do not contend for the
  // lock between reads.
  std::vector<double> ms;
  long failures = 0, beats = 0, beatFailures = 0;
  // The end is set after the common start, so every client gets the full length. It is tested
  // before each read, and a request under way may run past it.
  const auto until = Steady::now() + length;
  // Counting from 1 puts the first heartbeat after the 20th read. Heartbeats fall outside the
  // timed span and have their own counters.
  for (int k = 1; Steady::now() < until; ++k) {
    const auto t0 = Steady::now();
    const auto res = c.Post("/durudo.ashx", state, kType);
    const bool ok = succeeded(res);
    // Setting LOAD_DEBUG to any value prints the status and body of each failed read, or the
    // transport error if there was no reply.
    if (!ok && std::getenv("LOAD_DEBUG"))
      std::fprintf(stderr, "read failed: %s\n", res ? (std::to_string(res->status) + " " + res->body).c_str()
                                                    : httplib::to_string(res.error()).c_str());
    // Failed reads keep their time as well, so timeouts push up the percentiles.
    ms.push_back(std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
    if (!ok) ++failures;
    if (k % 20 == 0) {
      ++beats;
      if (!succeeded(c.Post("/main.ashx", beat, kType))) ++beatFailures;
    }
  }
  std::lock_guard lock(f.mu);
  f.readMs.insert(f.readMs.end(), ms.begin(), ms.end());
  f.reads += static_cast<long>(ms.size());
  f.readFailures += failures;
  f.beats += beats;
  f.beatFailures += beatFailures;
}

// Sorts v in place and takes the element at p times the size, with p from 0 to 1. For 200 values,
// 0.5 gives index 100, while 1.0 gives 200, which is capped to 199, the largest. An empty list
// gives 0.
double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Connections left unfinished on purpose: one header line at a time.
class SlowClients {
 public:
  SlowClients(int port, int count) {
    for (int k = 0; k < count; ++k) {
      const int fd = connectTo(port);
      // Refused connections are left out, so fewer than count may be held.
      if (fd >= 0) fds_.push_back(fd);
    }
    // Started after fds_ is filled: the thread reads the list without a lock, and nothing changes
    // it while the thread runs.
    thread_ = std::thread([this] {
      // The first round sends the request line and later rounds one header each. The blank line
      // that would end the headers is not sent, so the request stays incomplete.
      for (int line = 0; !done_; ++line) {
        for (int fd : fds_) {
          // MSG_NOSIGNAL stops a connection closed by the service from raising SIGPIPE, and
          // MSG_DONTWAIT keeps one full socket from holding up the rest. The result is ignored.
          const std::string text = line == 0 ? "POST /main.ashx HTTP/1.1\r\n" : "X-Slow-" + std::to_string(line) + ": x\r\n";
          ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        std::this_thread::sleep_for(std::chrono::seconds(4));
      }
    });
  }
  // The flag is seen only between rounds, so the join can take about four seconds. Descriptors are
  // closed after it, or the thread could send on a number already reused.
  ~SlowClients() {
    done_ = true;
    thread_.join();
    for (int fd : fds_) ::close(fd);
  }
  // Makes a blocking connection to loopback. The caller owns the descriptor and must close it; -1
  // means the connection failed.
  static int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

 private:
  std::vector<int> fds_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

void loadRun(int port, int clients, std::chrono::seconds length, int slow, const std::string& label) {
  // Declared first and so destroyed last: the slow connections are open before the clients start
  // and stay until the row has been printed.
  std::unique_ptr<SlowClients> slowOnes;
  if (slow > 0) slowOnes = std::make_unique<SlowClients>(port, slow);
  // Counts runs within the process so that account names differ between them: load1x0 in the
  // first, load2x0 in the second.
  static int run = 0;
  ++run;
  Figures f;
  f.clients = clients;
  std::vector<std::thread> threads;
  // std::thread copies its arguments, so the shared figures have to go in through std::ref.
  for (int k = 0; k < clients; ++k)
    threads.emplace_back(runClient, port, "load" + std::to_string(run) + "x" + std::to_string(k), length, std::ref(f));
  for (auto& t : threads) t.join();
  const double p50 = percentile(f.readMs, 0.50), p99 = percentile(f.readMs, 0.99);
  // The last element is the maximum only because percentile has just sorted the list.
  const double worst = f.readMs.empty() ? 0 : f.readMs.back();
  const double loginWorst = percentile(f.loginMs, 1.0);
  std::printf("%-16s %7d %6ld/%-5ld %8.0f %9ld/%-8ld %6ld/%-6ld %8.2f %8.2f %9.1f %9.0f\n", label.c_str(), clients,
              f.loginFailures, f.logins, loginWorst, f.readFailures, f.reads, f.beatFailures, f.beats, p50, p99, worst,
              static_cast<double>(f.reads) / static_cast<double>(length.count()));
  std::fflush(stdout);
}

// `count` connections opened at once, each sending one request; failures are connections
// refused or reset, and requests with no reply within 30 s.
void burst(int port, int count) {
  const std::string body = "<root name=\"GetAd\"></root>";
  std::ostringstream req;
  // "Connection: close" makes the end of the stream mark the end of the reply, so the reading side
  // need not parse a length.
  req << "POST /main.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " << kType << "\r\nContent-Length: "
      << body.size() << "\r\nConnection: close\r\n\r\n" << body;
  const std::string request = req.str();
  std::vector<pollfd> fds;
  long failed = 0;
  const auto t0 = Steady::now();
  for (int k = 0; k < count; ++k) {
    // Non-blocking sockets let all the connections be started without waiting for any of them to
    // be accepted.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // EINPROGRESS is the normal answer for a non-blocking connect; other errors count as failures
    // at once.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
      ::close(fd);
      ++failed;
      continue;
    }
    fds.push_back({fd, POLLOUT, 0});
  }
  // got, sent and done run parallel to fds, so the index k must keep meaning the same connection
  // and no entry is removed.
  std::vector<std::string> got(fds.size());
  std::vector<bool> sent(fds.size(), false), done(fds.size(), false);
  size_t open = fds.size();
  long answered = 0;
  const auto until = Steady::now() + std::chrono::seconds(30);
  while (open > 0 && Steady::now() < until) {
    // The 100 ms limit brings control back to the deadline test even when no socket has news.
    if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
    for (size_t k = 0; k < fds.size(); ++k) {
      if (done[k] || fds[k].revents == 0) continue;
      if (!sent[k] && (fds[k].revents & POLLOUT)) {
        // The request is short enough to be expected in one send; a partial or failed send counts
        // as a failed connection.
        sent[k] = ::send(fds[k].fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
        // A connected socket is nearly always writable, so still asking for POLLOUT would wake
        // poll without need.
        fds[k].events = POLLIN;
        if (!sent[k]) {
          done[k] = true;
          --open;
          ++failed;
        }
        continue;
      }
      char buf[4096];
      const ssize_t n = ::recv(fds[k].fd, buf, sizeof buf, 0);
      if (n > 0) {
        got[k].append(buf, static_cast<size_t>(n));
        continue;
      }
      // Zero means the service closed the stream and a negative value is an error. In both cases
      // what has arrived so far decides the outcome.
      done[k] = true;
      --open;
      if (got[k].rfind("HTTP/1.1 200", 0) == 0 && got[k].find("<Success>1</Success>") != std::string::npos) ++answered;
      else ++failed;
    }
  }
  // Connections still open at the deadline are failures, so answered and failed together add up to
  // count.
  failed += static_cast<long>(open);
  for (auto& p : fds) ::close(p.fd);
  std::printf("burst of %d connections: %ld answered, %ld failed, %.2f s\n", count, answered, failed,
              std::chrono::duration<double>(Steady::now() - t0).count());
}

// "1,8,64" gives 1, 8 and 64, and an empty list gives no runs. An item that is not a number makes
// stoi throw.
std::vector<int> counts(const std::string& list) {
  std::vector<int> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) out.push_back(std::stoi(item));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0, seconds = 10, burstCount = 2000, slow = 14;
  std::string clients = "1,8,64";
  // Arguments are read in pairs: an unknown option is skipped with its value, and a last option
  // without a value is ignored.
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string a = argv[k], v = argv[k + 1];
    if (a == "--port") port = std::stoi(v);
    else if (a == "--clients") clients = v;
    else if (a == "--seconds") seconds = std::stoi(v);
    else if (a == "--burst") burstCount = std::stoi(v);
    else if (a == "--slow") slow = std::stoi(v);
  }
  rlimit nofile{};
  // The burst opens 2000 sockets by default, and an embedded service holds the other ends in the
  // same process, so the soft descriptor limit is raised to the hard one.
  if (::getrlimit(RLIMIT_NOFILE, &nofile) == 0) {
    nofile.rlim_cur = nofile.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &nofile);
  }
  std::unique_ptr<svc::LearningService> embedded;
  const auto dir = std::filesystem::temp_directory_path() / ("svc-load-" + std::to_string(::getpid()));
  if (port == 0) {
    std::filesystem::create_directories(dir / "site");
    svc::ServiceOptions o;
    o.dbPath = (dir / "service.db").string();
    o.siteDir = (dir / "site").string();
    embedded = std::make_unique<svc::LearningService>(o);
    embedded->start();
    // The port is read back after start, and from here on embedded and external services are
    // driven alike.
    port = embedded->port();
  }
  std::printf("%-16s %7s %12s %8s %18s %13s %8s %8s %9s %9s\n", "run", "clients", "login fail", "login ms",
              "state-read fail", "beat fail", "p50 ms", "p99 ms", "max ms", "reads/s");
  std::printf("%-16s %7s %12s %8s %18s %13s %8s %8s %9s %9s\n", "", "", "", "(max)", "", "", "(reads)", "(reads)",
              "(reads)", "");
  for (int n : counts(clients)) loadRun(port, n, std::chrono::seconds(seconds), 0, "steady");
  if (slow > 0) loadRun(port, 8, std::chrono::seconds(seconds), slow, "with " + std::to_string(slow) + " slow");
  if (burstCount > 0) burst(port, burstCount);
  // The service must go before its folder, which holds its database. With --port the folder was
  // not created, and remove_all accepts a missing path.
  embedded.reset();
  std::filesystem::remove_all(dir);
  return 0;
}
