#pragma once
// The maths module's test world: the package built beside the tests, a stage with the root
// container, and a small stand-in for the learning service on loopback: maths commands get the
// reply set for them (a plain success by default) and the site folder is the package's own.
// Network replies arrive in real time, so tests pump the virtual loop (which never moves time by
// itself) until a condition holds; animations then run frame by frame on the virtual clock.
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "com/core/AbstractGUI.hpp"
#include "com/core/RunState.hpp"
#include "com/data/AppPlatform.hpp"
#include "com/data/GlobalData.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/settings.hpp"
#include "screen_wiring.hpp"
#include "support/service_fixture.hpp"

namespace modtest {

inline std::string package() { return std::string(TEST_BINARY_DIR) + "/package"; }

class FakeService {
 public:
  FakeService() {
    server_.server().Post(R"(/.*)", [this](const httplib::Request& rq, httplib::Response& rs) {
      const std::string command = commandOf(rq.body);
      std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><Success>1</Success></root>";
      {
        std::lock_guard<std::mutex> lock(m_);
        seen_.push_back(command);
        if (auto it = replies_.find(command); it != replies_.end()) body = it->second;
      }
      rs.set_content(body, "text/xml; charset=utf-8");
    });
    server_.server().set_mount_point("/site", package() + "/site");
    // No connection outlives its reply: stopping returns at once.
    server_.server().set_keep_alive_max_count(1);
    server_.start();
  }
  std::string baseUrl() const { return server_.baseUrl(); }

  void reply(const std::string& command, const std::string& rootInner) {
    std::lock_guard<std::mutex> lock(m_);
    replies_[command] = "<?xml version=\"1.0\" encoding=\"utf-8\"?><root>" + rootInner + "</root>";
  }
  void learningState(const std::string& days, const std::string& setup) {
    reply("getLearningState", "<Success>1</Success><LearnDays>" + days + "</LearnDays><LearnSetup>" + setup +
                                  "</LearnSetup>");
  }
  std::vector<std::string> seen() const {
    std::lock_guard<std::mutex> lock(m_);
    return seen_;
  }

 private:
  static std::string commandOf(const std::string& body) {
    const auto at = body.find("name");
    const auto open = body.find('"', at);
    if (at == std::string::npos || open == std::string::npos) return "";
    return body.substr(open + 1, body.find('"', open + 1) - open - 1);
  }

  mutable std::mutex m_;
  std::map<std::string, std::string> replies_;
  std::vector<std::string> seen_;
  testsupport::LoopbackServer server_;  // last: stops before the state above goes
};

class ModTest : public testsupport::LoopTest {
 protected:
  ModTest() : LoopTest(rt::Loop::ClockKind::Virtual) {}

  void SetUp() override {
    wireScreens();
    rt::Settings s;
    s.set(rt::Settings::kPackageDir, package());
    s.set(AppPlatform::kServiceHost, service_.baseUrl());
    s.set(AppPlatform::kSiteRoot, service_.baseUrl() + "/site/");
    s.set(AppPlatform::kAvatarHost, service_.baseUrl());
    rt::Settings::setGlobal(s);
    GlobalData::serviceHost = service_.baseUrl();
    GlobalData::siteRoot = service_.baseUrl() + "/site/";
    GlobalData::avatarHost = service_.baseUrl();
    GlobalData::init();
    Mark::PNAME_LIB = GlobalData::tempLib;
    Mark::PNAME_MODULE = GlobalData::localModule;
    GlobalData::UID = GlobalData::UserOpenID = "7";
    GlobalData::urlFace.clear();
    GlobalData::userSex = 0;
    GlobalData::i = 1;
    GlobalData::j = 1;
    GlobalData::backgroundBitmap.reset();
    GlobalData::mainSceneBtnSound.reset();

    stage_ = std::make_shared<rt::Stage>(1280, 800);
    stage_->attach(loop_);
    root_ = std::make_shared<rt::MovieClip>();
    stage_->addChild(root_);
    GlobalData::MainStage = GlobalData::mainStage = stage_;
    GlobalData::DisplayOC = GlobalData::mainUI = root_;
    GlobalData::stageWidth = 1280;
    GlobalData::stageHeight = 800;
  }

  void TearDown() override {
    // Every open screen closes as on logout, so none outlives its test.
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int k = 0; k < 5; ++k) loop_.tick();
    RunState::reset();
    root_.reset();
    stage_->detach();
    stage_.reset();
  }

  // Waits until a screen's art is built.
  bool built(const std::shared_ptr<AbstractGUI>& s) {
    return pumpUntil([&] { return s->isBuilt(); });
  }
  static void pointAt(const std::shared_ptr<rt::DisplayObject>& target) {
    ASSERT_TRUE(target);
    rt::MouseEvent e(rt::events::kMouseOver);
    target->dispatchEvent(e);
  }
  int indexOnRoot(const std::shared_ptr<rt::DisplayObject>& d) const { return d ? root_->getChildIndex(d.get()) : -1; }
  bool onTop(const std::shared_ptr<rt::DisplayObject>& d) const {
    return d && root_->numChildren() > 0 && root_->getChildAt(root_->numChildren() - 1) == d;
  }

  FakeService service_;
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::MovieClip> root_;
};

}  // namespace modtest
