#pragma once
// The course engine's test world: the package copied once per run with a small sample course
// (fixture art compiled from tests/engine/fixture into its "fixture/" folder), the embedded
// learning service behind a recording proxy, an account logged in, and the sample course's
// creator served by the course factory for the courses a test names.
#include <gtest/gtest.h>
#include <httplib.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "com/core/ResourceLoader.hpp"
#include "com/data/AppPlatform.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/courses/CourseFactory.hpp"
#include "com/module/durudo/taskModule/CourseController.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"
#include "engine/sample_course.hpp"
#include "support/client_setup.hpp"
#include "support/service_fixture.hpp"

namespace enginetest {

class EngineTest : public testsupport::LoopTest {
 protected:
  EngineTest() : LoopTest(rt::Loop::ClockKind::Virtual) {}

  void SetUp() override {
    const fs::path& package = SamplePackage::dir();
    dir_ = testsupport::freshDir("engine-test");
    fs::create_directories(dir_ / "data");
    svc::ServiceOptions o;
    o.dbPath = (dir_ / "service.db").string();
    o.siteDir = (package / "site").string();
    o.hashCost = svc::HashCost::Minimal;
    service_ = std::make_unique<svc::LearningService>(o);
    service_->start();
    proxy_ = std::make_unique<testsupport::RecordingProxy>(service_->port());
    direct_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());

    const std::string base = proxy_->baseUrl();
    const std::string siteRoot = service_->baseUrl() + "/site/";
    testsupport::pointClientAt(base, siteRoot, package, dir_ / "data");
    GlobalData::i = 1;
    GlobalData::j = 1;
    GlobalData::isFree = false;
    GlobalData::currentCourseIsOver = false;
    GlobalData::backgroundBitmap.reset();

    stage_ = std::make_shared<rt::Stage>(1280, 800);
    stage_->attach(loop_);
    root_ = std::make_shared<rt::MovieClip>();
    stage_->addChild(root_);
    GlobalData::MainStage = GlobalData::mainStage = stage_;
    GlobalData::DisplayOC = GlobalData::mainUI = root_;
    GlobalData::stageWidth = 1280;
    GlobalData::stageHeight = 800;
    CourseFactory::setSource([this](unsigned n) -> std::shared_ptr<ICreator> {
      if (!sampleCourses_.count(n)) return nullptr;
      return std::make_shared<SampleCreator>();
    });
  }

  void TearDown() override {
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int k = 0; k < 5; ++k) loop_.tick();
    CourseFactory::setSource({});
    GlobalData::mcFree.reset();
    GlobalData::isFree = false;
    GlobalData::mainUI.reset();
    GlobalData::DisplayOC.reset();
    GlobalData::MainStage.reset();
    GlobalData::mainStage.reset();
    GlobalData::backgroundBitmap.reset();
    root_.reset();
    stage_->detach();
    stage_.reset();
    proxy_.reset();
    direct_.reset();
    testsupport::stopService(service_);
    rt::store::Stores::reset();
    fs::remove_all(dir_);
  }

  // Registers and logs in an account directly with the service and fills the ids the maths
  // commands carry.
  long long login() {
    const std::string name = "engine" + std::to_string(++accounts_);
    auto reg = direct_->Post("/main.ashx", testsupport::registerBody(name, "secret1"), "application/x-www-form-urlencoded");
    pugi::xml_document regDoc;
    regDoc.load_string(reg ? reg->body.c_str() : "");
    const long long uid = regDoc.child("root").child("Uid").text().as_llong();
    auto res = direct_->Post("/main.ashx", *XmlCommand::getUserLogin(name, "secret1").body, "application/x-www-form-urlencoded");
    pugi::xml_document doc;
    doc.load_string(res ? res->body.c_str() : "");
    GlobalData::UID = GlobalData::UserOpenID = std::to_string(uid);
    GlobalData::UserSession = doc.child("root").child("UserInfo").child("Tag").text().get();
    return uid;
  }

  svc::Store& store() { return service_->core().store(); }

  // Frame ticks until the condition holds (at most `frames`), pumping the network in between.
  bool framesUntil(const std::function<bool()>& cond, int frames = 400) {
    for (int k = 0; k < frames && !cond(); ++k) {
      loop_.advanceFrames(1);
      if (!cond()) pumpUntil(cond, 2);
    }
    return cond();
  }
  // Waits for loading or replies (real time), then lets frames run until the condition holds.
  bool until(const std::function<bool()>& cond, int frames = 400) {
    return pumpUntil(cond, 3000) || framesUntil(cond, frames);
  }

  // The between-stage screen the running course shows, or none.
  std::shared_ptr<AbstractIndeGUI> screen() const {
    auto c = CourseController::running();
    return c ? c->currentScreen() : nullptr;
  }
  template <class T>
  std::shared_ptr<T> waitScreen() {
    std::shared_ptr<T> s;
    EXPECT_TRUE(until([&] {
      s = std::dynamic_pointer_cast<T>(screen());
      return s && s->isBuilt();
    }, 800)) << "no " << typeid(T).name();
    return s;
  }
  // Stage `code` of the running course, once it is built and shown.
  template <class T>
  std::shared_ptr<T> waitStage(unsigned code) {
    std::shared_ptr<T> s;
    EXPECT_TRUE(until([&] {
      auto c = CourseController::running();
      s = c ? std::dynamic_pointer_cast<T>(c->stage(code)) : nullptr;
      return s && s->isBuilt() && s->uiClip()->parent();
    })) << "stage " << code << " never showed";
    return s;
  }
  void press(const std::shared_ptr<AbstractIndeGUI>& s, const std::string& name) {
    ASSERT_TRUE(s);
    auto button = find(s->uiClip(), name);
    ASSERT_TRUE(button) << name;
    click(button);
  }

  // Clicks an instance of a practice and lets the outcome play to its end label.
  void answer(const std::shared_ptr<AbstractPractice>& p, bool rightAnswer) {
    auto button = find(p->uiClip(), rightAnswer ? "right_btn" : "wrong_btn");
    ASSERT_TRUE(button);
    click(button);
    ASSERT_TRUE(p->outcomePlaying());
    ASSERT_TRUE(framesUntil([&] { return !p->outcomePlaying(); }, 120));
  }

  std::set<unsigned> sampleCourses_{1, 2, 37};
  fs::path dir_;
  std::unique_ptr<svc::LearningService> service_;
  std::unique_ptr<testsupport::RecordingProxy> proxy_;
  std::unique_ptr<httplib::Client> direct_;
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::MovieClip> root_;
  int accounts_ = 0;
};

}  // namespace enginetest
