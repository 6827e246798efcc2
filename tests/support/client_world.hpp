#pragma once
// A maths screen's test world against the service: the package built beside the tests, the
// embedded learning service (serving the package's site folder, so papers and sounds are the built
// ones) behind the recording proxy, a logged-in account "child", and a stage whose root holds a
// stand-in for the clip the screen opens over. Timers and frames run on the virtual clock; replies
// are real, so tests pump until they arrive.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "com/core/RunState.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/boot/AccountFields.hpp"
#include "learning_service.hpp"
#include "rt/core/loop.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"
#include "rt/store/stores.hpp"
#include "service_core.hpp"
#include "support/client_setup.hpp"
#include "support/service_fixture.hpp"

namespace testsupport {

// The package the build wrote beside the tests.
inline std::filesystem::path builtPackage() { return std::filesystem::path(TEST_BINARY_DIR) / "package"; }

class ClientWorldTest : public LoopTest {
 protected:
  // `world` names the scratch folder, `holder` the stand-in clip on the root.
  ClientWorldTest(std::string world, std::string holder)
      : LoopTest(rt::Loop::ClockKind::Virtual), world_(std::move(world)), holderName_(std::move(holder)) {}

  void SetUp() override {
    dir_ = freshDir(world_);
    std::filesystem::create_directories(dir_ / "data");
    svc::ServiceOptions o;
    o.dbPath = (dir_ / "service.db").string();
    o.siteDir = (builtPackage() / "site").string();
    o.hashCost = svc::HashCost::Minimal;
    service_ = std::make_unique<svc::LearningService>(o);
    service_->start();
    proxy_ = std::make_unique<RecordingProxy>(service_->port());
    direct_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());
    pointClientAt(proxy_->baseUrl(), service_->baseUrl() + "/site/", builtPackage(), dir_ / "data");
    GlobalData::stageWidth = 1280;
    GlobalData::stageHeight = 800;
    stage_ = std::make_shared<rt::Stage>(1280, 800);
    stage_->attach(loop_);
    root_ = std::make_shared<rt::MovieClip>();
    stage_->addChild(root_);
    holder_ = std::make_shared<rt::MovieClip>();
    holder_->setName(holderName_);
    root_->addChild(holder_);
    GlobalData::MainStage = GlobalData::mainStage = stage_;
    GlobalData::DisplayOC = GlobalData::mainUI = root_;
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
    holder_.reset();
    root_.reset();
    stage_.reset();
    proxy_.reset();
    direct_.reset();
    stopService(service_);
    RunState::reset();
    rt::store::Stores::reset();
    std::filesystem::remove_all(dir_);
  }

  // Registers and logs in an account with the service, filling the global state as the login
  // screen does; the display name is the account name. Gives the account's id.
  long long login(const std::string& name) {
    direct_->Post("/main.ashx", registerBody(name, "secret1"), "application/x-www-form-urlencoded");
    auto res = direct_->Post("/main.ashx", *XmlCommand::getUserLogin(name, "secret1").body,
                             "application/x-www-form-urlencoded");
    pugi::xml_document doc;
    doc.load_string(res ? res->body.c_str() : "");
    AccountFields::apply(doc, name, "secret1");
    return std::stoll(GlobalData::UID.empty() ? "0" : GlobalData::UID);
  }

  static std::string textOf(const std::shared_ptr<rt::DisplayObjectContainer>& in, const std::string& name) {
    auto t = in ? find<rt::TextField>(in, name) : nullptr;
    return t ? t->text() : "<missing " + name + ">";
  }

  std::filesystem::path dir_;
  std::unique_ptr<svc::LearningService> service_;
  std::unique_ptr<RecordingProxy> proxy_;
  std::unique_ptr<httplib::Client> direct_;
  std::shared_ptr<rt::Stage> stage_;
  std::shared_ptr<rt::MovieClip> root_, holder_;

 private:
  std::string world_, holderName_;
};

}  // namespace testsupport
