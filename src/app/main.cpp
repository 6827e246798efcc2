// The application: settings, stores, the host window, the stage and the root screen.
//
//   durudo [--settings FILE] [--invoke URL] [--headless-seconds N [--png OUT] [--back-at S]]
//          [--report-first-frame]
//
// Headless, the application runs without a window for N seconds of real time and can write the
// last picture to a PNG; --back-at presses the back key S seconds in (to see the quit dialog).
// --report-first-frame writes one line to stdout once the first frame showing the login screen
// is presented (the start-up benchmark waits for it).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "com/core/RunState.hpp"
#include "com/data/AppPlatform.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/loginUI.hpp"
#include "durudo.hpp"
#include "rt/audio/sound_system.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/host/host.hpp"
#include "rt/host/window.hpp"
#include "rt/render/png_io.hpp"
#include "rt/render/renderer.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"

namespace {

struct Options {
  double headlessSeconds = -1;
  double backAt = -1;
  std::string png;
  bool reportFirstFrame = false;
};

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    auto next = [&]() -> const char* { return k + 1 < argc ? argv[++k] : ""; };
    if (a == "--headless-seconds") o.headlessSeconds = std::atof(next());
    else if (a == "--png") o.png = next();
    else if (a == "--back-at") o.backAt = std::atof(next());
    else if (a == "--report-first-frame") o.reportFirstFrame = true;
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parseOptions(argc, argv);
  AppPlatform::install();
  rt::Settings::setGlobal(rt::Settings::fromCommandLine(argc, argv));
  const rt::Settings& settings = rt::Settings::global();
  GlobalData::serviceHost = settings.getString(AppPlatform::kServiceHost);
  GlobalData::siteRoot = settings.getString(AppPlatform::kSiteRoot);
  GlobalData::avatarHost = settings.getString(AppPlatform::kAvatarHost);
  // Both parts of mainStore open now, so a damaged file is set aside before any screen reads it.
  GlobalData::getShareObject();
  GlobalData::getProtectedShareObject();

  const bool headless = options.headlessSeconds >= 0;
  rt::Loop loop(rt::Loop::ClockKind::Real, 24.0);
  rt::SoundSystem::init(true);
  rt::Host host(rt::Invocation::fromCommandLine(argc, argv));

  std::unique_ptr<rt::Window> window;
  if (!headless) {
    std::string error;
    window = rt::Window::open({}, &error);
    if (!window) {
      std::fprintf(stderr, "durudo: no window: %s\n", error.c_str());
      return 1;
    }
    host.setWindow(window.get());
  }

  auto stage = rt::make<rt::Stage>(AppPlatform::kStageWidth, AppPlatform::kStageHeight);
  stage->setFrameRate(24.0);
  stage->attach(loop);
  auto root = rt::make<durudo>(host.events());
  stage->addChild(root);

  if (headless) {
    if (options.backAt >= 0)
      loop.schedule(static_cast<int64_t>(options.backAt * 1000), [&] { stage->keyDown(rt::keys::kBack); });
    loop.schedule(static_cast<int64_t>(options.headlessSeconds * 1000), [&] { host.quit(); });
  }
  if (options.reportFirstFrame)
    host.onPresented = [&root, &window, reported = false]() mutable {
      auto login = root->currentLogin();
      if (reported || !login || !login->stage() || !login->art() || !login->art()->stage()) return;
      reported = true;
      std::printf("first frame: login screen presented (%s)\n", window ? rt::Window::presentation() : "headless");
      std::fflush(stdout);
    };
  host.run(loop, *stage);

  int status = 0;
  if (!options.png.empty()) {
    host.renderer().render(*stage);
    if (!rt::writePng(host.renderer().buffer(), options.png)) {
      std::fprintf(stderr, "durudo: cannot write %s\n", options.png.c_str());
      status = 1;
    }
  }
  // Shared state lets go of screens and sounds while the loop and the sound system still exist,
  // not in the static destructors after main.
  GlobalData::EventOBJ->dispatchEvent(UIEvent(UIEvent::MEXIT));
  stage->removeChildren();
  root.reset();
  RunState::reset();
  loop.tick();  // lets go of what the closing released
  stage->detach();
  return status;
}
