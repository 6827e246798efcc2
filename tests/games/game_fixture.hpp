#pragma once
// The park games' test world: the package built beside the tests, the embedded learning service
// (serving the package's own site folder, so the games' sounds are the built ones) behind the
// recording proxy, logged-in accounts, and a stage whose root holds a stand-in for the park's clip.
// Timers and frames run on the virtual clock; replies are real, so tests pump until they arrive.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "com/core/ResourceLoader.hpp"
#include "com/data/AppPlatform.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "com/module/durudo/gameModule/AbstractGame.hpp"
#include "learning_service.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/timer.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/settings.hpp"
#include "rt/store/stores.hpp"
#include "service_core.hpp"
#include "support/client_setup.hpp"
#include "support/service_fixture.hpp"

namespace gametest {

namespace fs = std::filesystem;

inline fs::path package() { return fs::path(TEST_BINARY_DIR) / "package"; }

class GameTest : public testsupport::LoopTest {
 protected:
  GameTest() : LoopTest(rt::Loop::ClockKind::Virtual) {}

  void SetUp() override {
    dir_ = testsupport::freshDir("game-test");
    fs::create_directories(dir_ / "data");
    svc::ServiceOptions o;
    o.dbPath = (dir_ / "service.db").string();
    o.siteDir = (package() / "site").string();
    o.hashCost = svc::HashCost::Minimal;
    service_ = std::make_unique<svc::LearningService>(o);
    service_->start();
    proxy_ = std::make_unique<testsupport::RecordingProxy>(service_->port());
    direct_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());

    testsupport::pointClientAt(proxy_->baseUrl(), service_->baseUrl() + "/site/", package(), dir_ / "data");
    GlobalData::stageWidth = 1280;
    GlobalData::stageHeight = 800;

    stage_ = std::make_shared<rt::Stage>(1280, 800);
    stage_->attach(loop_);
    root_ = std::make_shared<rt::MovieClip>();
    stage_->addChild(root_);
    park_ = std::make_shared<rt::MovieClip>();
    park_->setName("park");
    root_->addChild(park_);
    GlobalData::MainStage = GlobalData::mainStage = stage_;
    GlobalData::DisplayOC = GlobalData::mainUI = root_;
    AbstractGame::resetState();
    uid_ = login("child");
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
    park_.reset();
    root_.reset();
    stage_.reset();
    proxy_.reset();
    direct_.reset();
    testsupport::stopService(service_);
    rt::store::Stores::reset();
    fs::remove_all(dir_);
  }

  // Registers and logs in an account with the service, filling the global state as the login
  // screen does. The display name is the account name.
  long long login(const std::string& name) {
    direct_->Post("/main.ashx", testsupport::registerBody(name, "secret1"), "application/x-www-form-urlencoded");
    auto res = direct_->Post("/main.ashx", *XmlCommand::getUserLogin(name, "secret1").body, "application/x-www-form-urlencoded");
    pugi::xml_document doc;
    doc.load_string(res ? res->body.c_str() : "");
    AccountFields::apply(doc, name, "secret1");
    return std::stoll(GlobalData::UID.empty() ? "0" : GlobalData::UID);
  }

  // Uploads a score as the logged-in account, the way the game does.
  void upload(long long score, unsigned game) {
    const UrlRequest r = XmlCommand::gameOver(score, game);
    const auto path = r.url.substr(r.url.find('/', r.url.find("//") + 2));
    direct_->Post(path, *r.body, "application/x-www-form-urlencoded");
  }

  template <class G>
  std::shared_ptr<G> open() {
    auto g = rt::make<G>(park_);
    EXPECT_TRUE(pumpUntil([&] { return g->isBuilt(); })) << "the game never showed";
    return g;
  }

  template <class T = rt::DisplayObject>
  static std::shared_ptr<T> in(const std::shared_ptr<AbstractGame>& g, const std::string& panel,
                               const std::string& name) {
    auto p = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(g->panelNamed(panel));
    return p ? find<T>(p, name) : nullptr;
  }
  static std::shared_ptr<rt::MovieClip> panel(const std::shared_ptr<AbstractGame>& g, const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(g->panelNamed(name));
  }
  static bool on(const std::shared_ptr<AbstractGame>& g, const std::string& name) {
    auto p = g->panelNamed(name);
    return p && p->parent() == g->uiClip().get();
  }
  // The panel is the game clip's topmost child.
  static bool onTop(const std::shared_ptr<AbstractGame>& g, const std::string& name) {
    const auto& ui = g->uiClip();
    return ui->numChildren() > 0 && ui->getChildAt(ui->numChildren() - 1)->name() == name;
  }
  static std::string textOf(const std::shared_ptr<rt::DisplayObjectContainer>& c, const std::string& name) {
    auto t = c ? find<rt::TextField>(c, name) : nullptr;
    return t ? t->text() : "<missing " + name + ">";
  }
  static std::string countdown(const std::shared_ptr<AbstractGame>& g) { return textOf(g->uiClip(), "djs_txt"); }

  // Start menu's play button, then the game is in play.
  template <class G>
  std::shared_ptr<G> play() {
    auto g = open<G>();
    click(in(g, "gameStart_mc", "play_btn"));
    return g;
  }
  void seconds(int s) {
    for (int k = 0; k < s; ++k) loop_.advance(1000);
  }
  bool resultShown(const std::shared_ptr<AbstractGame>& g) {
    return pumpUntil([&] { return on(g, "gameOver_mc"); });
  }
  std::size_t uploads() const { return proxy_->seen("Usergame").size(); }

  fs::path dir_;
  std::unique_ptr<svc::LearningService> service_;
  std::unique_ptr<testsupport::RecordingProxy> proxy_;
  std::unique_ptr<httplib::Client> direct_;
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::MovieClip> root_, park_;
  long long uid_ = 0;
};

}  // namespace gametest
