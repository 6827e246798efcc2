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

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/AbstractAnimation.hpp"
#include "com/module/durudo/AbstractPractice.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/courses/CourseFactory.hpp"
#include "com/module/durudo/taskModule/CourseController.hpp"
#include "rt/art/bundle_format.hpp"
#include "rt/art/source_compiler.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"
#include "support/service_fixture.hpp"

namespace enginetest {

namespace fs = std::filesystem;

inline rt::net::ItemOptions item(const std::string& id) {
  rt::net::ItemOptions o;
  o.id = id;
  return o;
}

// The built package with the sample course's bundles beside it, made once per test process.
class SamplePackage {
 public:
  static const fs::path& dir() {
    static SamplePackage p;
    return p.package_;
  }
  ~SamplePackage() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

 private:
  SamplePackage() {
    root_ = fs::temp_directory_path() / ("engine-pkg-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    package_ = root_ / "package";
    fs::copy(fs::path(TEST_BINARY_DIR) / "package", package_, fs::copy_options::recursive);
    fs::create_directories(package_ / "fixture");
    rt::art::CompileOptions o;
    o.libDir = std::string(TEST_SOURCE_DIR) + "/art/lib";
    o.rootDir = std::string(TEST_SOURCE_DIR) + "/art";
    for (const char* name : {"animation", "teaching", "paragraph", "practice"}) {
      const fs::path src = fs::path(TEST_SOURCE_DIR) / "tests/engine/fixture" / (std::string(name) + ".xml");
      std::ifstream in(src);
      std::stringstream text;
      text << in.rdbuf();
      auto r = rt::art::compileSourceText(text.str(), src, o);
      if (!r.ok) throw std::runtime_error("fixture art: " + r.error);
      const auto bytes = rt::art::encodeBundle(r.data);
      std::ofstream out(package_ / "fixture" / (std::string(name) + ".art"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  fs::path root_, package_;
};

class SampleAnimation : public AbstractAnimation {
 protected:
  void AbstractAdd() override { _loader->add("/appapk/fixture/animation.art", item(Mark::UI_ID), "正在加载动画资源.."); }
};

class SampleTeaching : public AbstractTeaching {
 protected:
  void AbstractAdd() override {
    AbstractTeaching::AbstractAdd();
    _loader->add("/appapk/fixture/teaching.art", item(Mark::UI_ID), "正在加载学习界面..");
    _loader->add("/appapk/fixture/paragraph.art", item(std::string(PARAGRAPH_MC) + std::to_string(GlobalData::courseIndex)),
                 "正在加载学习段落..");
  }
};

// A practice of `rounds` rounds: "right_btn" is the right answer, "wrong_btn" a wrong one, and
// anything else no answer. It counts its hooks.
class SamplePractice : public AbstractPractice {
 public:
  explicit SamplePractice(unsigned rounds = 4, std::optional<std::string> rightUrl = std::nullopt)
      : rounds_(rounds), rightUrl_(std::move(rightUrl)) {}

  int inits = 0, starts = 0, clears = 0, removes = 0, clicks = 0;
  std::vector<unsigned> shownScores;
  std::shared_ptr<rt::MovieClip> effect() const { return effect_; }
  // Effect clips registered per round instead of once (the hook must stay single).
  bool registerEveryRound = false;

 protected:
  std::optional<std::string> getRightSoundURL() override { return rightUrl_; }
  void AbstractAdd() override {
    _loader->add("/appapk/fixture/practice.art", item(Mark::UI_ID), "正在加载练习一界面..");
    AbstractPractice::AbstractAdd();
  }
  void AbstractPracticeInit() override {
    ++inits;
    _totalRoundNum = rounds_;
    effect_ = _ui->getChild<rt::MovieClip>("effect_mc");
    addScriptToEffect(effect_);
  }
  void AbstractPracticeStart() override {
    ++starts;
    if (registerEveryRound) addScriptToEffect(effect_);
    if (auto t = _ui->getChild<rt::TextField>("tip_txt")) t->setText("第" + std::to_string(_currentRoundNum) + "题");
  }
  void AbstractClickEvent(rt::Event& e) override {
    ++clicks;
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!target) return;
    if (target->name() == "right_btn") right(effect_);
    else if (target->name() == "wrong_btn") wrong(effect_);
  }
  void showTime(unsigned score) override { shownScores.push_back(score); }
  void practiceClear() override { ++clears; }
  void removeCode() override { ++removes; }

 private:
  unsigned rounds_;
  std::optional<std::string> rightUrl_;
  std::shared_ptr<rt::MovieClip> effect_;
};

class SampleCreator : public ICreator {
 public:
  std::shared_ptr<AbstractAnimation> createAnimationA() override { return rt::make<SampleAnimation>(); }
  std::shared_ptr<AbstractAnimation> createAnimationB() override { return rt::make<SampleAnimation>(); }
  std::shared_ptr<AbstractTeaching> createTeaching() override { return rt::make<SampleTeaching>(); }
  std::shared_ptr<AbstractPractice> createPracticeA() override { return rt::make<SamplePractice>(); }
  std::shared_ptr<AbstractPractice> createPracticeB() override { return rt::make<SamplePractice>(5); }
  std::shared_ptr<AbstractPractice> createPracticeC() override { return rt::make<SamplePractice>(10); }
};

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
    rt::Settings s;
    s.set(rt::Settings::kPackageDir, package.string());
    s.set(rt::Settings::kDataDir, (dir_ / "data").string());
    s.set(rt::Settings::kServiceHost, base);
    s.set(rt::Settings::kSiteRoot, siteRoot);
    s.set(rt::Settings::kAvatarHost, base);
    rt::Settings::setGlobal(s);
    rt::store::Stores::reset(dir_ / "data");
    GlobalData::serviceHost = base;
    GlobalData::siteRoot = siteRoot;
    GlobalData::avatarHost = base;
    GlobalData::init();
    Mark::PNAME_LIB = GlobalData::tempLib;
    Mark::PNAME_MODULE = GlobalData::localModule;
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
    auto reg = direct_->Post("/main.ashx", testsupport::registerBody(name, "secret1"), "text/plain");
    pugi::xml_document regDoc;
    regDoc.load_string(reg ? reg->body.c_str() : "");
    const long long uid = regDoc.child("root").child("Uid").text().as_llong();
    auto res = direct_->Post("/main.ashx", *XmlCommand::getUserLogin(name, "secret1").body, "text/plain");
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
