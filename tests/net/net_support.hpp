#pragma once
// Shared bits of the network tests: a loopback HTTP server in a background thread, loop pumping
// with a deadline, and scratch folders.
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rt/core/loop.hpp"
#include "support/loopback.hpp"

namespace nettest {

// Pumps the loop until cond() holds; false on timeout.
inline bool pumpUntil(rt::Loop& loop, const std::function<bool()>& cond, int timeoutMs = 5000) {
  return testsupport::pumpUntil(loop, cond, timeoutMs);
}

// Pumps for a while, whatever happens.
inline void pumpFor(rt::Loop& loop, int ms) {
  pumpUntil(loop, [] { return false; }, ms);
}

struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "durudo-net-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// A port nobody listens on (bound once, then released).
inline int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// The loopback server. Routes:
//   GET  /file/<name>        "file-<name>"
//   GET  /slow/<name>?ms=N   waits N ms, then "slow-<name>"
//   GET  /xml/<name>         <reply><Success>1</Success><Name>name</Name></reply>
//   GET  /notxml             plain text that is no XML
//   GET  /huge               claims and streams 512 MiB with a Content-Length
//   GET  /stream             streams without a length until the client gives up
//   POST /echo               replies the body as sent, with the request's Content-Type
//   anything else            404
class TestServer {
 public:
  TestServer() {
    httplib::Server& srv = server_.server();
    srv.Get(R"(/file/([^/]+))", [this](const httplib::Request& rq, httplib::Response& rs) {
      note(rq.path);
      rs.set_content("file-" + rq.matches[1].str(), "text/plain");
    });
    srv.Get(R"(/slow/([^/]+))", [this](const httplib::Request& rq, httplib::Response& rs) {
      note(rq.path);
      int now = ++inFlight_;
      int seen = maxInFlight_.load();
      while (now > seen && !maxInFlight_.compare_exchange_weak(seen, now)) {}
      int ms = rq.has_param("ms") ? std::stoi(rq.get_param_value("ms")) : 100;
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      --inFlight_;
      rs.set_content("slow-" + rq.matches[1].str(), "text/plain");
      ++served_;
    });
    srv.Get(R"(/xml/([^/]+))", [this](const httplib::Request& rq, httplib::Response& rs) {
      note(rq.path);
      rs.set_content("<reply><Success>1</Success><Name>" + rq.matches[1].str() + "</Name></reply>", "text/xml");
    });
    srv.Get("/notxml", [this](const httplib::Request& rq, httplib::Response& rs) {
      note(rq.path);
      rs.set_content("this is plain text, not a document", "text/plain");
    });
    srv.Get("/huge", [this](const httplib::Request& rq, httplib::Response& rs) {
      note(rq.path);
      const size_t total = 512u << 20;
      rs.set_content_provider(total, "application/octet-stream",
                              [](size_t offset, size_t length, httplib::DataSink& sink) {
                                static const std::string block(64 * 1024, 'x');
                                (void)offset;
                                return sink.write(block.data(), std::min(length, block.size()));
                              });
    });
    srv.Get("/stream", [this](const httplib::Request& rq, httplib::Response& rs) {
      note(rq.path);
      rs.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        static const std::string block(64 * 1024, 'y');
        streamed_ += block.size();
        if (streamed_ > (size_t{1} << 30)) return false;  // a safety stop for a broken client
        return sink.write(block.data(), block.size());
      });
    });
    srv.Post("/echo", [this](const httplib::Request& rq, httplib::Response& rs) {
      note(rq.path);
      {
        std::lock_guard<std::mutex> lock(m_);
        lastContentType_ = rq.get_header_value("Content-Type");
      }
      rs.set_content(rq.body, rq.get_header_value("Content-Type").c_str());
    });
    srv.set_tcp_nodelay(true);
    server_.start();
  }

  std::string url(const std::string& path) const { return server_.baseUrl() + path; }
  int port() const { return server_.port(); }
  std::vector<std::string> hits() {
    std::lock_guard<std::mutex> lock(m_);
    return hits_;
  }
  std::string lastContentType() {
    std::lock_guard<std::mutex> lock(m_);
    return lastContentType_;
  }
  int maxInFlight() const { return maxInFlight_; }
  int served() const { return served_; }

 private:
  void note(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_);
    hits_.push_back(path);
  }
  std::mutex m_;
  std::vector<std::string> hits_;
  std::string lastContentType_;
  std::atomic<int> inFlight_{0}, maxInFlight_{0}, served_{0};
  std::atomic<size_t> streamed_{0};
  testsupport::LoopbackServer server_;  // last: stops before the state above goes
};

}  // namespace nettest
