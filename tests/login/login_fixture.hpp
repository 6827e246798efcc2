#pragma once
// The login tests' world: a fresh data folder for the stores, the package built beside the tests,
// a stage with the root container, and an embedded learning service on loopback behind a small
// recording proxy that can also hold back or break replies. Network time is real, so the loop runs
// on the real clock and tests pump it with a deadline.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "com/core/RunState.hpp"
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
#include "screen_wiring.hpp"
#include "support/service_fixture.hpp"

namespace logintest {

using testsupport::RecordingProxy;
using testsupport::Seen;

class LoginTest : public testsupport::LoopTest {
 protected:
  LoginTest() : LoopTest(rt::Loop::ClockKind::Real) {}

  void SetUp() override {
    wireScreens();
    dir_ = testsupport::freshDir("login-test");
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::create_directories(dir_ / "site");

    rt::Settings s;
    s.set(rt::Settings::kPackageDir, std::string(TEST_BINARY_DIR) + "/package");
    s.set(rt::Settings::kDataDir, (dir_ / "data").string());
    rt::Settings::setGlobal(s);
    rt::store::Stores::reset(dir_ / "data");

    service_ = testsupport::startService(dir_);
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
    RunState::reset();
    root_.reset();
    stage_.reset();
    proxy_.reset();
    direct_.reset();
    service_.reset();
    rt::store::Stores::reset();
    std::filesystem::remove_all(dir_);
  }

  // An account of the service with a chosen name and password (registration by name).
  std::string createAccount(const std::string& name, const std::string& password) {
    auto res = direct_->Post("/main.ashx", testsupport::registerBody(name, password), "application/x-www-form-urlencoded");
    EXPECT_TRUE(res && res->body.find("<Success>1</Success>") != std::string::npos) << (res ? res->body : "");
    pugi::xml_document doc;
    doc.load_string(res ? res->body.c_str() : "");
    return doc.child("root").child("Uid").text().get();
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
  std::unique_ptr<svc::LearningService> service_;
  std::unique_ptr<RecordingProxy> proxy_;
  std::unique_ptr<httplib::Client> direct_;
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::MovieClip> root_;
  int hubsOpened_ = 0;
};

}  // namespace logintest
