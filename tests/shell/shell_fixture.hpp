#pragma once
// A headless start-up on the virtual clock: settings pointing at the built package (or a scratch
// one), scratch stores, a stage and the platform's application events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "com/core/RunState.hpp"
#include "com/core/SoundPlayer.hpp"
#include "com/core/WindowsManager.hpp"
#include "com/data/GlobalData.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/boot/loginUI.hpp"
#include "com/module/durudo/ExitUI.hpp"
#include "durudo.hpp"
#include "rt/art/class_space.hpp"
#include "rt/audio/sound_system.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/stage.hpp"
#include "rt/host/invocation.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"

namespace shelltest {

inline std::filesystem::path builtPackage() { return std::filesystem::path(TEST_BINARY_DIR) / "package"; }

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("shell-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    usePackage(builtPackage());
    rt::store::Stores::reset(dir_ / "data");
    rt::SoundSystem::init(false);
    // Nothing listens here: a login that tries the service fails at once.
    GlobalData::serviceHost = "http://127.0.0.1:9";
    GlobalData::siteRoot = "http://127.0.0.1:9/site/";
    GlobalData::avatarHost = "http://127.0.0.1:9";
    loop_.setWallClockBase(1'700'000'000'000);
    stage_ = rt::make<rt::Stage>(1280, 800);
    stage_->attach(loop_);
    GlobalData::EventOBJ->addEventListener(UIEvent::MEXIT, rt::Listener::keyed(this, "closes", [this](rt::Event&) { ++globalCloses_; }));
    ExitUI::quitApplication = [this] { ++quits_; };
  }

  void TearDown() override {
    // Close whatever is still open so no screen reaches into the next test.
    GlobalData::EventOBJ->dispatchEvent(UIEvent(UIEvent::MEXIT));
    GlobalData::EventOBJ->removeEventListener(UIEvent::MEXIT, rt::Listener::keyed(this, "closes", {}));
    if (root_) root_->Clear();
    loop_.advance(50);
    ExitUI::quitApplication = nullptr;
    stage_->removeChildren();
    stage_->detach();
    root_.reset();
    RunState::reset();
    rt::store::Stores::reset();
    std::filesystem::remove_all(dir_);
  }

  void usePackage(const std::filesystem::path& dir) {
    rt::Settings s;
    s.set(rt::Settings::kPackageDir, dir.string());
    s.set(rt::Settings::kDataDir, (dir_ / "data").string());
    rt::Settings::setGlobal(s);
  }

  // A package with only the named files of the built one.
  std::filesystem::path partialPackage(std::initializer_list<const char*> files) {
    const auto pkg = dir_ / "package";
    for (const char* f : files) {
      std::filesystem::create_directories((pkg / f).parent_path());
      std::filesystem::copy_file(builtPackage() / f, pkg / f, std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::create_directories(pkg);
    return pkg;
  }

  // Puts the root screen on the stage, as the platform does at start-up.
  void startRoot() {
    root_ = rt::make<durudo>(app_);
    stage_->addChild(root_);
  }

  void deactivate() { app_.dispatch(rt::events::kDeactivate); }
  void activate() { app_.dispatch(rt::events::kActivate); }
  void moveWallClock(int64_t ms) { loop_.setWallClockBase(loop_.wallMs() - loop_.nowMs() + ms); }
  void invoke(const std::string& reason, std::vector<std::string> args) {
    rt::InvokeEvent e(rt::Invocation{reason, std::move(args)});
    app_.dispatchEvent(e);
  }
  bool pressBack() { return stage_->keyDown(rt::keys::kBack); }
  // The root's login screen is there and logs in with the invocation's credentials.
  bool automaticLogin() const {
    const auto login = root_ ? root_->currentLogin() : nullptr;
    return login && login->isAutomatic();
  }

  std::filesystem::path dir_;
  rt::Loop loop_{rt::Loop::ClockKind::Virtual, 24.0};
  std::shared_ptr<rt::Stage> stage_;
  rt::EventDispatcher app_;
  std::shared_ptr<durudo> root_;
  int globalCloses_ = 0;
  int quits_ = 0;
};

// Clicks a display object (the event bubbles to the listeners above it).
inline void click(const std::shared_ptr<rt::DisplayObject>& obj) {
  ASSERT_TRUE(obj);
  rt::MouseEvent e(rt::events::kClick);
  obj->dispatchEvent(e);
}

}  // namespace shelltest
