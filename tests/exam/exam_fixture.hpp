#pragma once
// The exams' test world: the package built beside the tests, the embedded learning service
// (serving the package's site folder, so papers and sounds are the built ones) behind the
// recording proxy, a logged-in account, and a stage whose root holds a stand-in for the map clip.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "com/data/AppPlatform.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "learning_service.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"
#include "screen_wiring.hpp"
#include "service_core.hpp"
#include "support/client_setup.hpp"
#include "support/service_fixture.hpp"

namespace examtest {

namespace fs = std::filesystem;

class ExamTest : public testsupport::LoopTest {
 protected:
  ExamTest() : LoopTest(rt::Loop::ClockKind::Virtual) {}

  void SetUp() override {
    wireScreens();
    dir_ = testsupport::freshDir("exam-test");
    fs::create_directories(dir_ / "data");
    const fs::path package = fs::path(TEST_BINARY_DIR) / "package";
    svc::ServiceOptions o;
    o.dbPath = (dir_ / "service.db").string();
    o.siteDir = (package / "site").string();
    o.hashCost = svc::HashCost::Minimal;
    service_ = std::make_unique<svc::LearningService>(o);
    service_->start();
    proxy_ = std::make_unique<testsupport::RecordingProxy>(service_->port());
    direct_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());
    testsupport::pointClientAt(proxy_->baseUrl(), service_->baseUrl() + "/site/", package, dir_ / "data");
    GlobalData::stageWidth = 1280;
    GlobalData::stageHeight = 800;
    stage_ = std::make_shared<rt::Stage>(1280, 800);
    stage_->attach(loop_);
    root_ = std::make_shared<rt::MovieClip>();
    stage_->addChild(root_);
    map_ = std::make_shared<rt::MovieClip>();
    map_->setName("map");
    root_->addChild(map_);
    GlobalData::MainStage = GlobalData::mainStage = stage_;
    GlobalData::DisplayOC = GlobalData::mainUI = root_;
    login("child");
  }

  void TearDown() override {
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int k = 0; k < 5; ++k) loop_.tick();
    pumpFor(20);
    root_->removeChildren();
    GlobalData::mainUI.reset();
    GlobalData::DisplayOC.reset();
    GlobalData::MainStage.reset();
    GlobalData::mainStage.reset();
    GlobalData::XmlUserInfo.reset();
    stage_->detach();
    map_.reset();
    root_.reset();
    stage_.reset();
    proxy_.reset();
    direct_.reset();
    testsupport::stopService(service_);
    rt::store::Stores::reset();
    fs::remove_all(dir_);
  }

  void login(const std::string& name) {
    direct_->Post("/main.ashx", testsupport::registerBody(name, "secret1"), "application/x-www-form-urlencoded");
    auto res = direct_->Post("/main.ashx", *XmlCommand::getUserLogin(name, "secret1").body,
                             "application/x-www-form-urlencoded");
    pugi::xml_document doc;
    doc.load_string(res ? res->body.c_str() : "");
    AccountFields::apply(doc, name, "secret1");
  }

  template <class T = rt::DisplayObject>
  static std::shared_ptr<T> find(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
    if (!in) return nullptr;
    for (int k = 0; k < in->numChildren(); ++k) {
      auto c = in->getChildAt(k);
      if (c->name() == name)
        if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
      if (auto t = find<T>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c), name)) return t;
    }
    return nullptr;
  }
  static void click(const std::shared_ptr<rt::DisplayObject>& target) {
    ASSERT_TRUE(target);
    target->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  }
  static std::string textOf(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
    auto t = find<rt::TextField>(in, name);
    return t ? t->text() : "<missing " + name + ">";
  }

  fs::path dir_;
  std::unique_ptr<svc::LearningService> service_;
  std::unique_ptr<testsupport::RecordingProxy> proxy_;
  std::unique_ptr<httplib::Client> direct_;
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::MovieClip> root_, map_;
};

}  // namespace examtest
