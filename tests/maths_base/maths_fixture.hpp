#pragma once
// Shared set-up of the maths screen base tests: a virtual-clock loop, a stage with the root
// container, a scratch package (the maths art copied from the build, test bundles written by the
// tests) and a loopback server for service replies and remote bundles.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "com/core/AbstractGUI.hpp"
#include "com/core/RunState.hpp"
#include "com/data/GlobalData.hpp"
#include "rt/art/bundle_format.hpp"
#include "rt/art/class_space.hpp"
#include "rt/art/scramble.hpp"
#include "artsrc/source_compiler.hpp"
#include "rt/audio/sound_system.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/stage.hpp"
#include "rt/net/address.hpp"
#include "rt/settings.hpp"
#include "screen_wiring.hpp"

namespace mbase {

namespace fs = std::filesystem;

inline fs::path builtPackage() { return fs::path(TEST_BINARY_DIR) / "package"; }

inline void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A bundle compiled from source text (the shared libraries available).
inline std::vector<std::uint8_t> bundleBytes(const std::string& xml) {
  artsrc::CompileOptions o;
  o.libDir = fs::path(TEST_SOURCE_DIR) / "art/lib";
  o.rootDir = fs::path(TEST_SOURCE_DIR) / "art";
  auto r = artsrc::compileSourceText(xml, "test.xml", o);
  EXPECT_TRUE(r.ok) << r.error;
  return rt::art::encodeBundle(r.data);
}

// A screen's art: a main clip with the given frame content.
inline std::vector<std::uint8_t> screenArt(const std::string& content = "<rect x=\"0\" y=\"0\" w=\"100\" h=\"100\" fill=\"#FF0000\"/>") {
  return bundleBytes("<bundle fps=\"24\"><main>" + content + "<stop/></main></bundle>");
}

// Loopback server: GET/POST /reply?s=V answers <root><Success>V</Success></root>, /nosuccess
// answers <root><Msg>x</Msg></root>, /site/... serves the folder given by serveSite.
class ReplyServer {
 public:
  ReplyServer() {
    srv_.Get("/reply", [](const httplib::Request& rq, httplib::Response& rs) { reply(rq, rs); });
    srv_.Post("/reply", [](const httplib::Request& rq, httplib::Response& rs) { reply(rq, rs); });
    srv_.Get("/nosuccess", [](const httplib::Request&, httplib::Response& rs) {
      rs.set_content("<root><Msg>x</Msg></root>", "text/xml");
    });
    port_ = srv_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { srv_.listen_after_bind(); });
    while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ReplyServer() {
    srv_.stop();
    thread_.join();
  }
  void serveSite(const fs::path& dir) { srv_.set_mount_point("/site", dir.string()); }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  static void reply(const httplib::Request& rq, httplib::Response& rs) {
    rs.set_content("<root><Success>" + rq.get_param_value("s") + "</Success></root>", "text/xml");
  }
  httplib::Server srv_;
  std::thread thread_;
  int port_ = 0;
};

class MathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wireScreens();
    std::string tmpl = (fs::temp_directory_path() / "durudo-mbase-XXXXXX").string();
    package_ = mkdtemp(tmpl.data());
    fs::create_directories(package_ / "keys");
    fs::copy_file(builtPackage() / "keys/bundle_sign.pub", package_ / "keys/bundle_sign.pub");
    for (const char* file : {"appapk/sxmodule/progress.art", "appapk/sxmodule/keyboard.art",
                             "appapk/sxmodule/others_ui/error.art"}) {
      fs::create_directories(inPackage(file).parent_path());
      fs::copy_file(builtPackage() / *rt::net::packageRelativePath(std::string("/") + file), inPackage(file),
                    fs::copy_options::overwrite_existing);
    }
    previous_ = rt::Settings::global();
    rt::Settings s = previous_;
    s.set(rt::Settings::kPackageDir, package_.string());
    rt::Settings::setGlobal(s);
    rt::SoundSystem::init(false);
    rt::ClassSpace::application().clear();

    stage = std::make_shared<rt::Stage>(1280, 800);
    stage->attach(loop);
    mainUI = rt::make<rt::Sprite>();
    stage->addChild(mainUI);
    GlobalData::mainUI = mainUI;
    GlobalData::mainStage = stage;
    GlobalData::stageWidth = 1280;
    GlobalData::stageHeight = 800;
    GlobalData::EventOBJ = std::make_shared<rt::EventDispatcher>();
    GlobalData::backgroundBitmap.reset();
    GlobalData::mainSceneBtnSound.reset();
    GlobalData::tempModule2 = "/appapk/sxmodule";
    Mark::PNAME_MODULE = "/appapk/sxmodule";
  }

  void TearDown() override {
    // Whatever a test left open closes, so nothing reaches into the next test.
    GlobalData::EventOBJ->dispatch("0x0002");
    loop.tick();
    EXPECT_EQ(AbstractGUI::openScreenCount(), 0u) << "a screen outlived its test";
    RunState::reset();
    stage->detach();
    stage.reset();
    rt::Settings::setGlobal(previous_);
    std::error_code ec;
    fs::remove_all(package_, ec);
  }

  // Writes a test bundle into the package; returns its address.
  std::string addArt(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    writeFile(inPackage("appapk/" + path), bytes);
    return "/appapk/" + path;
  }
  // Where the loader reads a package address from.
  fs::path inPackage(const std::string& address) const {
    return package_ / *rt::net::packageRelativePath("/" + address);
  }

  // Runs the loop (virtual clock, real waits for the loopback server) until cond holds.
  bool pumpUntil(const std::function<bool()>& cond, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      loop.advance(1);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
  }
  void settle(int ms = 50) { pumpUntil([] { return false; }, ms); }

  rt::Loop loop{rt::Loop::ClockKind::Virtual};
  std::shared_ptr<rt::Stage> stage;
  std::shared_ptr<rt::Sprite> mainUI;
  fs::path package_;
  rt::Settings previous_;
};

}  // namespace mbase
