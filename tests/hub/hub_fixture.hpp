#pragma once
// The hub tests' world: the package built beside the tests, a site folder with the info art
// bundles (and a forged one), an embedded learning service behind the login tests' recording
// proxy, a logged-in account, and a stage with the root container. Timers run on the virtual
// clock; network replies are real, so tests pump ticks until the queue has settled.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "com/core/util.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/boot/ClassMap.hpp"
#include "com/module/boot/HubHooks.hpp"
#include "learning_service.hpp"
#include "login/login_fixture.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/host/opener.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"

namespace hubtest {

namespace fs = std::filesystem;

class HubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("hub-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    const fs::path pkgSite = fs::path(TEST_BINARY_DIR) / "package/site/appmsg/android";
    const fs::path site = dir_ / "site/appmsg/android";
    fs::create_directories(site);
    fs::create_directories(dir_ / "data");
    for (const char* f : {"info_durudo.art", "info_durudo.art.sig", "info_ad.art", "info_ad.art.sig"})
      fs::copy_file(pkgSite / f, site / f);
    // A bundle whose signature belongs to another one: it must count as missing.
    fs::copy_file(pkgSite / "info_durudo.art", site / "info_forged.art");
    fs::copy_file(pkgSite / "info_ad.art.sig", site / "info_forged.art.sig");

    svc::ServiceOptions o;
    o.dbPath = (dir_ / "service.db").string();
    o.siteDir = (dir_ / "site").string();
    o.hashCost = svc::HashCost::Minimal;
    service_ = std::make_unique<svc::LearningService>(o);
    service_->start();
    proxy_ = std::make_unique<logintest::RecordingProxy>(service_->port());
    direct_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());

    // Commands go through the proxy; the site files come straight from the service.
    const std::string base = proxy_->baseUrl();
    const std::string siteRoot = service_->baseUrl() + "/site/";
    rt::Settings s;
    s.set(rt::Settings::kPackageDir, std::string(TEST_BINARY_DIR) + "/package");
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

    stage_ = std::make_shared<rt::Stage>(1280, 800);
    stage_->attach(loop_);
    root_ = std::make_shared<rt::MovieClip>();
    stage_->addChild(root_);
    GlobalData::MainStage = stage_;
    GlobalData::DisplayOC = root_;
    GlobalData::mainUI = root_;
    rt::Opener::setSpawnFunction([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return true;
    });
  }

  void TearDown() override {
    if (hub_) hub_->Clear();
    hub_.reset();
    HubHooks::mathsModuleFactory = {};
    rt::Opener::setSpawnFunction({});
    pump([] { return false; }, 20);
    root_->removeChildren();
    CacheModule::m_$ClassMap.reset();
    GlobalData::DisplayOC.reset();
    GlobalData::mainUI.reset();
    GlobalData::MainStage.reset();
    GlobalData::XmlUserInfo.reset();
    stage_->detach();
    root_.reset();
    stage_.reset();
    proxy_.reset();
    direct_.reset();
    service_.reset();
    rt::store::Stores::reset();
    fs::remove_all(dir_);
  }

  // Ticks without moving the virtual clock until the condition holds (network replies are real).
  bool pump(const std::function<bool()>& cond, int timeoutMs = 8000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      loop_.tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }

  // Registers and logs in an account directly with the service, filling the global state as the
  // login screen does; the ads list is the service's.
  long long login(const std::string& school = "") {
    const std::string name = "hub" + std::to_string(++accounts_);
    const std::string body = "<root name=\"regSetup1\"><ComeFrom>dovazevorivar</ComeFrom><PassPort><![CDATA[" + name +
                             "]]></PassPort><PassWord><![CDATA[secret1]]></PassWord></root>";
    auto reg = direct_->Post("/main.ashx", body, "text/plain");
    pugi::xml_document regDoc;
    regDoc.load_string(reg ? reg->body.c_str() : "");
    const long long uid = regDoc.child("root").child("Uid").text().as_llong();
    if (!school.empty()) {
      svc::School sc;
      sc.schoolName = school;
      service_->core().setSchool(uid, sc);
    }
    auto res = direct_->Post("/main.ashx", *XmlCommand::getUserLogin(name, "secret1").body, "text/plain");
    pugi::xml_document doc;
    doc.load_string(res ? res->body.c_str() : "");
    AccountFields::apply(doc, name, "secret1");
    auto ads = direct_->Post("/main.ashx", *XmlCommand::GetAd(5).body, "text/plain");
    pugi::xml_document adsDoc;
    adsDoc.load_string(ads ? ads->body.c_str() : "");
    GlobalData::ADarr = AccountFields::readAds(&adsDoc);
    return uid;
  }

  // Opens a hub and waits until it shows.
  std::shared_ptr<ClassMap> openHub() {
    hub_ = rt::make<ClassMap>();
    hub_->Init();
    EXPECT_TRUE(pump([&] { return hub_->shown(); })) << "the hub never showed";
    return hub_;
  }

  // One heartbeat period, then the wait for its replies.
  void beat() {
    loop_.advance(static_cast<int64_t>(ClassMap::kHeartBeatMs));
    EXPECT_TRUE(pump([&] { return hub_->pendingItems() == 0; }));
  }

  // Lookups in the hub art that never fail: a missing instance reads as hidden and empty.
  bool visibleOf(const std::string& name) const {
    auto o = hub_ && hub_->mcMap ? hub_->mcMap->getChildByName(name) : nullptr;
    return o ? o->visible() : false;
  }
  std::string textOf(const std::string& name) const {
    auto f = hub_ && hub_->mcMap ? hub_->mcMap->getChild<rt::TextField>(name) : nullptr;
    return f ? f->text() : "<none>";
  }
  rt::DisplayObjectPtr art(const std::string& name) const {
    auto o = hub_ && hub_->mcMap ? hub_->mcMap->getChildByName(name) : nullptr;
    return o ? o : rt::make<rt::Sprite>();
  }

  std::string notice() const {
    auto f = hub_->mcMap->getChild<rt::TextField>("messages");
    return f ? f->text() : "<none>";
  }

  // The text of the message box on show, or "".
  std::string dialogText() {
    pump([&] { return !findText(root_, "txt").empty(); }, 3000);
    return findText(root_, "txt");
  }
  static std::string findText(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
    if (!in) return "";
    for (int k = 0; k < in->numChildren(); ++k) {
      auto c = in->getChildAt(k);
      if (auto t = std::dynamic_pointer_cast<rt::TextField>(c); t && c->name() == name) return t->text();
      if (auto s = findText(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c), name); !s.empty()) return s;
    }
    return "";
  }
  static void click(const rt::DisplayObjectPtr& target) {
    ASSERT_TRUE(target);
    rt::MouseEvent e(rt::events::kClick);
    target->dispatchEvent(e);
  }

  fs::path dir_;
  rt::Loop loop_{rt::Loop::ClockKind::Virtual};
  std::unique_ptr<svc::LearningService> service_;
  std::unique_ptr<logintest::RecordingProxy> proxy_;
  std::unique_ptr<httplib::Client> direct_;
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::MovieClip> root_;
  std::shared_ptr<ClassMap> hub_;
  std::vector<std::string> opened_;
  int accounts_ = 0;
};

}  // namespace hubtest
