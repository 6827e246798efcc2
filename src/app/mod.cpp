#include "mod.hpp"

#include "com/core/ResourceLoader.hpp"
#include "com/data/GlobalData.hpp"
#include "com/data/XmlCommand.hpp"
#include "com/module/durudo/ModuleStart.hpp"
#include "rt/display/stage.hpp"

mod::mod() = default;
mod::~mod() = default;

void mod::postConstruct() {
  addEventListener(rt::events::kAddedToStage, rt::Listener::of(this, &mod::onAddedToStage));
}

void mod::onAddedToStage(rt::Event&) {
  // Once only: the hub may take the root off and put it back without a second login.
  removeEventListener(rt::events::kAddedToStage, rt::Listener::of(this, &mod::onAddedToStage));
  info_ = Info{GlobalData::UserAccount, GlobalData::UserOpenID, GlobalData::Url_Face, GlobalData::userBbName,
               GlobalData::UserSex};

  if (auto* s = stage()) GlobalData::mainStage = std::static_pointer_cast<rt::Stage>(s->self());
  GlobalData::UI = std::static_pointer_cast<rt::DisplayObjectContainer>(self());
  GlobalData::stageWidth = 1280;
  GlobalData::stageHeight = 800;
  Mark::PNAME_LIB = GlobalData::tempLib;
  Mark::PNAME_MODULE = GlobalData::localModule;

  // The reply is not read: it only has to pass the loader's reply check.
  loader_ = std::make_shared<ResourceLoader>(guard_.wrap([this] { onLoggedIn(); }));
  loader_->add(XmlCommand::sxlogin(), {.id = "", .type = "xml", .preventCache = false, .context = {}}, "初始化检测..");
  loader_->start();
}

void mod::onLoggedIn() { start_ = std::make_shared<ModuleStart>(); }
