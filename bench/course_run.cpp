// One whole course run headless on the virtual clock: the sample course of the engine tests
// through its six stages and five between-stage screens, every answer right, against the
// embedded learning service in this process. Prints the CPU time of the run (this process, the
// service's threads included) and the peak resident memory of the process.
//
// Run from the build folder: bench/bench_course_run
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include <httplib.h>
#include <pugixml.hpp>

#include "com/data/AppPlatform.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/courses/CourseFactory.hpp"
#include "com/module/durudo/taskModule/CourseController.hpp"
#include "engine/sample_course.hpp"
#include "learning_service.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/net/http.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"

namespace {

// Sums user and system time over all threads of the process, so the embedded service's work counts
// too. The value runs from process start, which makes only the difference of two readings useful;
// 1 s and 250000 us give 1.25.
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// On Linux ru_maxrss is in kilobytes, hence the division by 1024 in main. It is a high-water mark
// of the whole process and never falls, so the setup before the run is part of it.
long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Searches depth first: a child's own name is compared before its subtree, and the first match
// wins over later ones of the same name. A child that is no container casts to null, which the
// first line turns into "not found", ending the recursion.
std::shared_ptr<rt::DisplayObject> find(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
  if (!in) return nullptr;
  for (int k = 0; k < in->numChildren(); ++k) {
    auto c = in->getChildAt(k);
    if (c->name() == name) return c;
    if (auto sub = find(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c), name)) return sub;
  }
  return nullptr;
}

// Sends the click straight to the named object, without a pointer position or a hit test. True
// means that the object was found and the event dispatched, not that anything reacted; a null or
// unbuilt screen gives false.
bool click(const std::shared_ptr<AbstractGUI>& screen, const char* name) {
  auto target = screen && screen->isBuilt() ? find(screen->uiClip(), name) : nullptr;
  if (!target) return false;
  rt::MouseEvent e(rt::events::kClick);
  target->dispatchEvent(e);
  return true;
}

}  // namespace

int main() {
  AppPlatform::install();
  namespace fs = std::filesystem;
  const fs::path& package = enginetest::SamplePackage::dir();
  // The process id keeps runs going on at the same time apart; a folder left by an earlier process
  // with the same id is emptied first.
  const fs::path dir = fs::temp_directory_path() / ("bench-course-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");

  svc::ServiceOptions o;
  o.dbPath = (dir / "service.db").string();
  o.siteDir = (package / "site").string();
  o.hashCost = svc::HashCost::Minimal;
  auto service = std::make_unique<svc::LearningService>(o);
  service->start();

  rt::Loop loop(rt::Loop::ClockKind::Virtual);
  rt::Settings s;
  s.set(rt::Settings::kPackageDir, package.string());
  s.set(rt::Settings::kDataDir, (dir / "data").string());
  s.set(AppPlatform::kServiceHost, service->baseUrl());
  s.set(AppPlatform::kSiteRoot, service->baseUrl() + "/site/");
  s.set(AppPlatform::kAvatarHost, service->baseUrl());
  rt::Settings::setGlobal(s);
  rt::store::Stores::reset(dir / "data");
  GlobalData::serviceHost = service->baseUrl();
  GlobalData::siteRoot = service->baseUrl() + "/site/";
  GlobalData::avatarHost = service->baseUrl();
  GlobalData::init();
  Mark::PNAME_LIB = GlobalData::tempLib;
  Mark::PNAME_MODULE = GlobalData::localModule;

  {
    httplib::Client direct("127.0.0.1", service->port());
    auto reg = direct.Post("/main.ashx",
                           "<root name=\"regSetup1\"><ComeFrom>dovazevorivar</ComeFrom><PassPort><![CDATA[bench]]>"
                           "</PassPort><PassWord><![CDATA[secret1]]></PassWord></root>",
                           "application/x-www-form-urlencoded");
    pugi::xml_document doc;
    // Without a reply an empty document is parsed, and the user id then becomes an empty string
    // instead of stopping the program.
    doc.load_string(reg ? reg->body.c_str() : "");
    GlobalData::UID = GlobalData::UserOpenID = doc.child("root").child("Uid").text().get();
    direct.Post("/main.ashx", *XmlCommand::getUserLogin("bench", "secret1").body, "application/x-www-form-urlencoded");
  }

  auto stage = std::make_shared<rt::Stage>(1280, 800);
  stage->attach(loop);
  auto root = std::make_shared<rt::MovieClip>();
  stage->addChild(root);
  GlobalData::MainStage = GlobalData::mainStage = stage;
  GlobalData::DisplayOC = GlobalData::mainUI = root;
  // The number passed in is ignored: any course asked for gets a new sample creator.
  CourseFactory::setSource([](unsigned) { return std::make_shared<enginetest::SampleCreator>(); });
  GlobalData::i = 1;
  GlobalData::j = 1;

  // Both clocks are read after the service start, the registration and the stage setup, so the
  // printed times leave those out.
  const double cpu0 = cpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  auto run = rt::make<CourseController>();
  int screens = 0, answers = 0;
  // Each pass is one frame. The guard ends a run that is stuck: 200000 passes sleep at least 40 s
  // of real time in total.
  for (int guard = 0; !run->hasEnded() && guard < 200000; ++guard) {
    // A built between-stage screen takes precedence; the practice of the current stage is looked
    // at only without one, and is answered only while its clip has a parent and no outcome is
    // playing.
    if (auto screen = run->currentScreen(); screen && screen->isBuilt()) {
      // The second name is tried only if the first was not found, so a pass clicks one button at
      // most. The count is of successful clicks: a screen still there in the next frame would
      // count again.
      if (click(screen, "next_btn") || click(screen, "returnMainScene_btn")) ++screens;
    } else if (auto p = std::dynamic_pointer_cast<AbstractPractice>(run->stage(GlobalData::j));
               p && p->isBuilt() && p->uiClip()->parent() && !p->outcomePlaying()) {
      if (click(p, "right_btn")) ++answers;
    }
    loop.advanceFrames(1);
    // Replies and files arrive on other threads: give them a moment when nothing moves here.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Kept before the teardown, because the exit code is returned after run has been released.
  const bool finished = run->hasEnded();
  const double cpu = cpuSeconds() - cpu0;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();

  std::printf("course run: %s, %d between-stage screens, %d answers, %lld virtual ms\n",
              run->hasEnded() ? "finished" : "NOT FINISHED", screens, answers, static_cast<long long>(loop.nowMs()));
  std::printf("cpu %.3f s (goal <= 1 s), wall %.3f s, peak memory %.1f MB (goal <= 150 MB)\n", cpu, wall,
              static_cast<double>(peakKb()) / 1024.0);

  // The controller goes first, while the stage, the loop and the service still exist. The globals
  // share ownership of stage and root, so they must let go before the local pointers can be the
  // last owners.
  run.reset();
  CourseFactory::setSource({});
  GlobalData::mainUI.reset();
  GlobalData::DisplayOC.reset();
  GlobalData::MainStage.reset();
  GlobalData::mainStage.reset();
  GlobalData::backgroundBitmap.reset();
  root.reset();
  stage->detach();
  rt::net::HttpClient::shared().closeIdleConnections();
  // The service has its database inside dir, so it is destroyed before the folder is removed.
  service.reset();
  rt::store::Stores::reset();
  fs::remove_all(dir);
  return finished ? 0 : 1;
}
