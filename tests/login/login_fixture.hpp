#pragma once
// The login tests' world: a fresh data folder for the stores, the package built beside the tests,
// a stage with the root container, and an embedded learning service on loopback behind a small
// recording proxy that can also hold back or break replies. Network time is real, so the loop runs
// on the real clock and tests pump it with a deadline.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "com/data/GlobalData.hpp"
#include "com/module/boot/HubOpener.hpp"
#include "learning_service.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"

namespace logintest {

struct Seen {
  std::string path, command, body;
};

// Forwards every POST to the service and records it. Per command it can delay the reply or
// answer with a broken one instead of forwarding.
class RecordingProxy {
 public:
  explicit RecordingProxy(int servicePort) : upstream_("127.0.0.1", servicePort) {
    srv_.Post(R"(/.*)", [this](const httplib::Request& rq, httplib::Response& rs) {
      const std::string command = commandOf(rq.body);
      int delay = 0;
      bool broken = false;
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
      }
      if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      if (broken) {
        rs.status = 502;
        rs.set_content("bad gateway", "text/plain");
        return;
      }
      std::lock_guard<std::mutex> lock(upstreamMutex_);
      auto res = upstream_.Post(rq.path.c_str(), rq.body, "text/plain");
      if (!res) {
        rs.status = 502;
        return;
      }
      rs.status = res->status;
      rs.set_content(res->body, "text/xml; charset=utf-8");
    });
    // One request per connection: stopping never waits for idle keep-alive connections.
    srv_.set_keep_alive_max_count(1);
    port_ = srv_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { srv_.listen_after_bind(); });
    while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~RecordingProxy() {
    srv_.stop();
    thread_.join();
  }

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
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
  static std::string commandOf(const std::string& body) {
    const auto at = body.find("name=\"");
    if (at == std::string::npos) return "";
    const auto end = body.find('"', at + 6);
    return body.substr(at + 6, end - at - 6);
  }

  httplib::Server srv_;
  httplib::Client upstream_;
  std::mutex upstreamMutex_;
  mutable std::mutex m_;
  std::vector<Seen> seen_;
  std::map<std::string, std::vector<int>> delays_;
  std::map<std::string, int> broken_;
  int port_ = 0;
  std::thread thread_;
};

class LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("login-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::create_directories(dir_ / "site");

    rt::Settings s;
    s.set(rt::Settings::kPackageDir, std::string(TEST_BINARY_DIR) + "/package");
    s.set(rt::Settings::kDataDir, (dir_ / "data").string());
    rt::Settings::setGlobal(s);
    rt::store::Stores::reset(dir_ / "data");

    svc::ServiceOptions o;
    o.dbPath = (dir_ / "service.db").string();
    o.siteDir = (dir_ / "site").string();
    o.hashCost = svc::HashCost::Minimal;
    service_ = std::make_unique<svc::LearningService>(o);
    service_->start();
    proxy_ = std::make_unique<RecordingProxy>(service_->port());
    direct_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());

    GlobalData::serviceHost = proxy_->baseUrl();
    GlobalData::siteRoot = proxy_->baseUrl() + "/site/";
    GlobalData::avatarHost = proxy_->baseUrl();
    GlobalData::init();

    stage_ = std::make_shared<rt::Stage>(1280, 800);
    root_ = std::make_shared<rt::MovieClip>();
    stage_->addChild(root_);
    GlobalData::MainStage = stage_;
    GlobalData::DisplayOC = root_;
    GlobalData::mainUI = root_;
    HubOpener::set([this] { ++hubsOpened_; });
  }

  void TearDown() override {
    HubOpener::set({});
    pumpFor(20);
    GlobalData::DisplayOC.reset();
    GlobalData::mainUI.reset();
    GlobalData::MainStage.reset();
    root_.reset();
    stage_.reset();
    proxy_.reset();
    direct_.reset();
    service_.reset();
    rt::store::Stores::reset();
    std::filesystem::remove_all(dir_);
  }

  bool pumpUntil(const std::function<bool()>& cond, int timeoutMs = 8000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      loop_.tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  void pumpFor(int ms) {
    pumpUntil([] { return false; }, ms);
  }

  // An account of the service with a chosen name and password (registration by name).
  std::string createAccount(const std::string& name, const std::string& password) {
    const std::string body = "<root name=\"regSetup1\"><ComeFrom>dovazevorivar</ComeFrom><PassPort><![CDATA[" +
                             cdata(name) + "]]></PassPort><PassWord><![CDATA[" + cdata(password) +
                             "]]></PassWord></root>";
    auto res = direct_->Post("/main.ashx", body, "text/plain");
    EXPECT_TRUE(res && res->body.find("<Success>1</Success>") != std::string::npos) << (res ? res->body : "");
    pugi::xml_document doc;
    doc.load_string(res ? res->body.c_str() : "");
    return doc.child("root").child("Uid").text().get();
  }

  // Finds a named descendant.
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
  static void click(const std::shared_ptr<rt::DisplayObject>& target) {
    ASSERT_TRUE(target);
    rt::MouseEvent e(rt::events::kClick);
    target->dispatchEvent(e);
  }
  static void pressEnter(const std::shared_ptr<rt::DisplayObject>& target) {
    ASSERT_TRUE(target);
    rt::KeyboardEvent e(rt::events::kKeyDown, rt::keys::kEnter);
    target->dispatchEvent(e);
  }
  static std::string plainStoreBytes(const std::filesystem::path& dataDir) {
    std::string all;
    for (const auto& f : std::filesystem::recursive_directory_iterator(dataDir)) {
      if (!f.is_regular_file() || f.path().string().find("protected") != std::string::npos ||
          f.path().string().find("keys") != std::string::npos)
        continue;
      std::FILE* in = std::fopen(f.path().c_str(), "rb");
      if (!in) continue;
      char buf[4096];
      for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) all.append(buf, n);
      std::fclose(in);
    }
    return all;
  }

  std::filesystem::path dir_;
  rt::Loop loop_{rt::Loop::ClockKind::Real};
  std::unique_ptr<svc::LearningService> service_;
  std::unique_ptr<RecordingProxy> proxy_;
  std::unique_ptr<httplib::Client> direct_;
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::MovieClip> root_;
  int hubsOpened_ = 0;

 private:
  static std::string cdata(const std::string& v) {
    std::string out;
    for (std::size_t pos = 0;;) {
      const auto end = v.find("]]>", pos);
      if (end == std::string::npos) return out + v.substr(pos);
      out += v.substr(pos, end - pos) + "]]]]><![CDATA[>";
      pos = end + 3;
    }
  }
};

}  // namespace logintest
