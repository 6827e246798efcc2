// Returns while invocation credentials are held, against the embedded service: each return logs in
// again, and only the newest hub keeps beating.
#include <httplib.h>

#include "com/module/boot/ClassMap.hpp"
#include "com/module/boot/HubOpener.hpp"
#include "com/module/boot/loginUI.hpp"
#include "shell_fixture.hpp"
#include "support/service_fixture.hpp"

using namespace shelltest;

namespace {

class AutoLoginTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    service_ = testsupport::startService(dir_);
    proxy_ = std::make_unique<testsupport::RecordingProxy>(service_->port());
    // Registers straight with the service, past the proxy, so the proxy's record holds only what
    // the shell sends.
    httplib::Client direct("127.0.0.1", service_->port());
    auto res = direct.Post("/main.ashx", testsupport::registerBody("autokid9", "autopass"),
                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(res && res->body.find("<Success>1</Success>") != std::string::npos);
    GlobalData::serviceHost = proxy_->baseUrl();
    GlobalData::siteRoot = service_->baseUrl() + "/site/";
    GlobalData::avatarHost = proxy_->baseUrl();
    // Each opened hub is noted by weak pointer only: a strong one would keep a replaced hub alive
    // and hide whether it was let go.
    HubOpener::set([this] {
      auto hub = rt::make<ClassMap>();
      hubs_.push_back(hub);
      hub->Init();
    });
  }
  void TearDown() override {
    // The opener captures this fixture, so it is cleared before anything it uses. The proxy goes
    // before the service it was given the port of.
    HubOpener::set({});
    ShellTest::TearDown();
    hubs_.clear();
    proxy_.reset();
    testsupport::stopService(service_);
  }

  bool pumpUntil(const std::function<bool()>& cond) { return testsupport::pumpUntil(loop_, cond, 8000); }
  // Hubs already destroyed stay in hubs_ as expired pointers and add nothing here, while
  // hubs_.size() still counts every hub opened.
  int beating() const {
    int n = 0;
    for (const auto& h : hubs_)
      if (auto hub = h.lock(); hub && hub->mHeartBeatTimer) ++n;
    return n;
  }

  std::unique_ptr<svc::LearningService> service_;
  std::unique_ptr<testsupport::RecordingProxy> proxy_;
  std::vector<std::weak_ptr<ClassMap>> hubs_;
};

TEST_F(AutoLoginTest, EachReturnLogsInAgainAndExactlyOneHubRunsAHeartbeat) {
  startRoot();
  loop_.advance(200);
  invoke(rt::Invocation::kOpenUrl, {"durudo://login?u=autokid9&p=autopass"});
  for (size_t round = 1; round <= 2; ++round) {
    deactivate();
    moveWallClock(3'000);
    activate();
    // In round 2 two hubs have been opened, yet one may beat, so this also waits until the first
    // has given up its timer.
    ASSERT_TRUE(pumpUntil([&] { return hubs_.size() == round && beating() == 1; })) << "round " << round;
    EXPECT_EQ(proxy_->seen("Login").size(), round);
  }
  EXPECT_EQ(beating(), 1) << "the hub of the first return stopped beating";

  proxy_->forget();
  for (int beat = 1; beat <= 3; ++beat) {
    loop_.advance(static_cast<int64_t>(ClassMap::kHeartBeatMs));
    ASSERT_TRUE(pumpUntil([&] { return proxy_->seen("HeartBeat").size() >= static_cast<size_t>(beat); }));
  }
  // The condition is never true, so this pumps for the full 100 and gives a surplus beat time to
  // arrive. Two beating hubs would have sent about six over the three intervals.
  testsupport::pumpUntil(loop_, [] { return false; }, 100);
  EXPECT_EQ(proxy_->seen("HeartBeat").size(), 3u) << "one beat an interval: one hub";
}

}  // namespace
