#pragma once
// The hub tests' world: the package built beside the tests, a site folder with the info art
// bundles (and a forged one), an embedded learning service behind the recording proxy, a
// logged-in account, and a stage with the root container. Timers run on the virtual clock;
// network replies are real, so tests pump ticks (without moving the clock) until the queue has
// settled.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "com/core/RunState.hpp"
#include "com/core/util.hpp"
#include "com/data/AppPlatform.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/boot/ClassMap.hpp"
#include "com/module/boot/HubHooks.hpp"
#include "learning_service.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/host/opener.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"
#include "screen_wiring.hpp"
#include "support/service_fixture.hpp"

namespace hubtest {

namespace fs = std::filesystem;

class HubTest : public testsupport::LoopTest {
 protected:
  HubTest() : LoopTest(rt::Loop::ClockKind::Virtual) {}

  void SetUp() override {
    wireScreens();
    dir_ = testsupport::freshDir("hub-test");
    const fs::path pkgSite = fs::path(TEST_BINARY_DIR) / "package/site/appmsg/android";
    const fs::path site = dir_ / "site/appmsg/android";
    fs::create_directories(site);
    fs::create_directories(dir_ / "data");
    for (const char* f : {"info_durudo.art", "info_durudo.art.sig", "info_ad.art", "info_ad.art.sig"})
      fs::copy_file(pkgSite / f, site / f);
    // A bundle whose signature belongs to another one: it must count as missing.
    fs::copy_file(pkgSite / "info_durudo.art", site / "info_forged.art");
    fs::copy_file(pkgSite / "info_ad.art.sig", site / "info_forged.art.sig");

    service_ = testsupport::startService(dir_);
    proxy_ = std::make_unique<testsupport::RecordingProxy>(service_->port());
    direct_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());

    // Commands go through the proxy; the site files come straight from the service.
    const std::string base = proxy_->baseUrl();
    const std::string siteRoot = service_->baseUrl() + "/site/";
    rt::Settings s;
    s.set(rt::Settings::kPackageDir, std::string(TEST_BINARY_DIR) + "/package");
    s.set(rt::Settings::kDataDir, (dir_ / "data").string());
    s.set(AppPlatform::kServiceHost, base);
    s.set(AppPlatform::kSiteRoot, siteRoot);
    s.set(AppPlatform::kAvatarHost, base);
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
    pumpFor(20);
    root_->removeChildren();
    RunState::reset();
    stage_->detach();
    root_.reset();
    stage_.reset();
    proxy_.reset();
    direct_.reset();
    testsupport::stopService(service_);
    rt::store::Stores::reset();
    fs::remove_all(dir_);
  }

  // Registers and logs in an account directly with the service, filling the global state as the
  // login screen does; the ads list is the service's.
  long long login(const std::string& school = "") {
    const std::string name = "hub" + std::to_string(++accounts_);
    auto reg = direct_->Post("/main.ashx", testsupport::registerBody(name, "secret1"), "application/x-www-form-urlencoded");
    pugi::xml_document regDoc;
    regDoc.load_string(reg ? reg->body.c_str() : "");
    const long long uid = regDoc.child("root").child("Uid").text().as_llong();
    if (!school.empty()) {
      svc::School sc;
      sc.schoolName = school;
      service_->core().setSchool(uid, sc);
    }
    auto res = direct_->Post("/main.ashx", *XmlCommand::getUserLogin(name, "secret1").body, "application/x-www-form-urlencoded");
    pugi::xml_document doc;
    doc.load_string(res ? res->body.c_str() : "");
    AccountFields::apply(doc, name, "secret1");
    auto ads = direct_->Post("/main.ashx", *XmlCommand::GetAd(5).body, "application/x-www-form-urlencoded");
    pugi::xml_document adsDoc;
    adsDoc.load_string(ads ? ads->body.c_str() : "");
    GlobalData::ADarr = AccountFields::readAds(&adsDoc);
    return uid;
  }

  // Opens a hub and waits until it shows.
  std::shared_ptr<ClassMap> openHub() {
    hub_ = rt::make<ClassMap>();
    hub_->Init();
    EXPECT_TRUE(pumpUntil([&] { return hub_->shown(); })) << "the hub never showed";
    return hub_;
  }

  // One heartbeat period, then the wait for its replies.
  void beat() {
    loop_.advance(static_cast<int64_t>(ClassMap::kHeartBeatMs));
    EXPECT_TRUE(pumpUntil([&] { return hub_->pendingItems() == 0; }));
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
    pumpUntil([&] { return !findText(root_, "txt").empty(); }, 3000);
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

  fs::path dir_;
  std::unique_ptr<svc::LearningService> service_;
  std::unique_ptr<testsupport::RecordingProxy> proxy_;
  std::unique_ptr<httplib::Client> direct_;
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::MovieClip> root_;
  std::shared_ptr<ClassMap> hub_;
  std::vector<std::string> opened_;
  int accounts_ = 0;
};

}  // namespace hubtest
