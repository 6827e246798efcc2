#pragma once
// What the screen tests share around the learning service: the embedded service, a recording
// proxy in front of it, the registration body, and a test base that pumps the loop with a
// deadline and finds and clicks display objects.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "learning_service.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/display_object.hpp"
#include "rt/net/http.hpp"
#include "support/loopback.hpp"

namespace testsupport {

// The embedded learning service with its database and site folder inside `dir`.
inline std::unique_ptr<svc::LearningService> startService(const std::filesystem::path& dir) {
  svc::ServiceOptions o;
  o.dbPath = (dir / "service.db").string();
  o.siteDir = (dir / "site").string();
  o.hashCost = svc::HashCost::Minimal;
  auto service = std::make_unique<svc::LearningService>(o);
  service->start();
  return service;
}

// Stops the embedded service. The client's idle keep-alive connections are closed first: the
// service's workers wait out the keep-alive timeout (seconds) on each one before stopping.
inline void stopService(std::unique_ptr<svc::LearningService>& service) {
  rt::net::HttpClient::shared().closeIdleConnections();
  service.reset();
}

// Text for inside <![CDATA[ ]]>: a "]]>" in it is split across two sections.
inline std::string cdata(const std::string& v) {
  std::string out;
  for (std::size_t pos = 0;;) {
    const auto end = v.find("]]>", pos);
    if (end == std::string::npos) return out + v.substr(pos);
    out += v.substr(pos, end - pos) + "]]]]><![CDATA[>";
    pos = end + 3;
  }
}

// The account service's body that registers an account by name.
inline std::string registerBody(const std::string& name, const std::string& password) {
  return "<root name=\"regSetup1\"><ComeFrom>dovazevorivar</ComeFrom><PassPort><![CDATA[" + cdata(name) +
         "]]></PassPort><PassWord><![CDATA[" + cdata(password) + "]]></PassWord></root>";
}

struct Seen {
  std::string path, command, body;
};

// Forwards every POST to the service and records it. Per command it can delay the reply or
// answer with a broken or a given one instead of forwarding.
class RecordingProxy {
 public:
  explicit RecordingProxy(int servicePort) : upstream_("127.0.0.1", servicePort) {
    server_.server().Post(R"(/.*)", [this](const httplib::Request& rq, httplib::Response& rs) {
      const std::string command = commandOf(rq.body);
      int delay = 0;
      bool broken = false, canned = false;
      std::string cannedBody;
      {
        std::lock_guard<std::mutex> lock(m_);
        seen_.push_back({rq.path, command, rq.body});
        if (auto it = delays_.find(command); it != delays_.end() && !it->second.empty()) {
          delay = it->second.front();
          it->second.erase(it->second.begin());
        }
        if (auto it = broken_.find(command); it != broken_.end() && it->second > 0) {
          --it->second;
          broken = true;
        }
        if (auto it = canned_.find(command); it != canned_.end() && !it->second.empty()) {
          cannedBody = it->second.front();
          it->second.erase(it->second.begin());
          canned = true;
        }
      }
      if (canned) {
        rs.set_content(cannedBody, "text/xml; charset=utf-8");
        return;
      }
      if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      if (broken) {
        rs.status = 502;
        rs.set_content("bad gateway", "text/plain");
        return;
      }
      std::lock_guard<std::mutex> lock(upstreamMutex_);
      // The client's own content type: the service refuses types the client never sends.
      auto res = upstream_.Post(rq.path.c_str(), rq.body, rq.get_header_value("Content-Type").c_str());
      if (!res) {
        rs.status = 502;
        return;
      }
      rs.status = res->status;
      rs.set_content(res->body, "text/xml; charset=utf-8");
    });
    // One request per connection: stopping never waits for idle keep-alive connections.
    server_.server().set_keep_alive_max_count(1);
    server_.start();
  }

  std::string baseUrl() const { return server_.baseUrl(); }
  // The next replies to `command` wait this many ms, one entry per request.
  void delay(const std::string& command, std::vector<int> ms) {
    std::lock_guard<std::mutex> lock(m_);
    delays_[command] = std::move(ms);
  }
  // The next `count` requests of `command` get a failed reply instead of the service's.
  void breakNext(const std::string& command, int count) {
    std::lock_guard<std::mutex> lock(m_);
    broken_[command] = count;
  }
  // The next requests of `command` get these bodies (status 200) instead of the service's reply.
  void replyNext(const std::string& command, std::vector<std::string> bodies) {
    std::lock_guard<std::mutex> lock(m_);
    canned_[command] = std::move(bodies);
  }
  std::vector<Seen> seen(const std::string& command = "") const {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<Seen> out;
    for (const Seen& s : seen_)
      if (command.empty() || s.command == command) out.push_back(s);
    return out;
  }
  void forget() {
    std::lock_guard<std::mutex> lock(m_);
    seen_.clear();
  }

 private:
  // The root's name attribute, written `name="x"` or with blanks around the '='.
  static std::string commandOf(const std::string& body) {
    const auto root = body.find("<root");
    auto at = body.find("name", root == std::string::npos ? 0 : root);
    if (at == std::string::npos) return "";
    at += 4;
    while (at < body.size() && (body[at] == ' ' || body[at] == '=')) ++at;
    if (at >= body.size() || body[at] != '"') return "";
    const auto end = body.find('"', at + 1);
    return end == std::string::npos ? "" : body.substr(at + 1, end - at - 1);
  }

  httplib::Client upstream_;
  std::mutex upstreamMutex_;
  mutable std::mutex m_;
  std::vector<Seen> seen_;
  std::map<std::string, std::vector<int>> delays_;
  std::map<std::string, int> broken_;
  std::map<std::string, std::vector<std::string>> canned_;
  LoopbackServer server_;  // last: stops before the state above goes
};

// A test with a loop on the given clock, pumped against a real-time deadline, and lookups and
// clicks in the display list.
class LoopTest : public ::testing::Test {
 protected:
  explicit LoopTest(rt::Loop::ClockKind clock) : loop_{clock} {}

  bool pumpUntil(const std::function<bool()>& cond, int timeoutMs = 8000) {
    return testsupport::pumpUntil(loop_, cond, timeoutMs);
  }
  // Lets the network settle: nothing may arrive that the test does not expect.
  void pumpFor(int ms) { pumpUntil([] { return false; }, ms); }

  // Finds a named descendant of the given type.
  template <class T = rt::DisplayObject>
  static std::shared_ptr<T> find(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
    if (!in) return nullptr;
    for (int k = 0; k < in->numChildren(); ++k) {
      auto c = in->getChildAt(k);
      if (c->name() == name)
        if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
      if (auto sub = find<T>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c), name)) return sub;
    }
    return nullptr;
  }
  static void click(const rt::DisplayObjectPtr& target) {
    ASSERT_TRUE(target);
    rt::MouseEvent e(rt::events::kClick);
    target->dispatchEvent(e);
  }

  rt::Loop loop_;
};

}  // namespace testsupport
